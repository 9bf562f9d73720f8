#pragma once

#include "order/ReducaoEntrada.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace orvik {

class Mensageiro;

// Reads the entries of one file and hands each to `entrada`; returns why the reading stopped early, or
// nothing.
using LeituraEntradas = std::function<QString(const std::function<void(const EntradaArquivo&)>& entrada)>;

// Writes the entries a reader yields into the open order, in one transaction under the write lock: each
// reduced entry replaces the quantity of every product with its barcode. An entry without barcode digits,
// with an empty quantity or one the database refuses changes nothing (each entry has a savepoint of its
// own). Entries read before the reader stopped stay written. Returns the reader's reason; a transaction
// that cannot start or commit throws Falha.
QString ImportaEntradas(const QSqlDatabase& banco, const QLocale& local, const LeituraEntradas& leitura);

// "Imp. Arq" of the order form: the question of the file kind, the file dialog and the import of a text
// file or a workbook into the open order.
class ImportacaoPedido final {
public:
    struct Tela {
        // The file dialog with its filter; an empty name when it was cancelled.
        std::function<QString(const QString& filtro)> escolheArquivo = [](const QString&) {
            return QString();
        };
        // The refresh "Atualizar pedidos".
        std::function<void()> atualizarPedidos = [] {};
    };

    ImportacaoPedido(QString nomeConexao, Mensageiro& mensageiro, QLocale local, Tela tela);

    // A text file whose reading stopped at a line throws Falha with the reason, without the refresh.
    void ImportarArquivo();
    void PuxarDadosTXT();
    void PuxarDadosXLS();

private:
    bool PedidoEmEdicao() const;
    QSqlDatabase Banco() const;

    QString nomeConexao_;
    Mensageiro& mensageiro_;
    QLocale local_;
    Tela tela_;
};

} // namespace orvik

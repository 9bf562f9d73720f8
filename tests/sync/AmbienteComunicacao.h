#pragma once

#include "support/InstalacaoTeste.h"
#include "support/PassosRegistrados.h"
#include "support/RelogioTeste.h"
#include "support/ServidorTeste.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/ExecutoresTarefas.h"

#include <QJsonArray>
#include <QVariantMap>

#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE

namespace orvik::testes {

inline const QString CnpjUsuario1001 = QStringLiteral("11222333000181");

// A program folder with a copy of the model database opened on the test's thread, a running substitute
// server, the worker's shared state with recording steps, and a clock standing at 10:00 of a fixed day.
class AmbienteComunicacao final {
public:
    explicit AmbienteComunicacao(const QStringList& argumentosServidor = {});
    ~AmbienteComunicacao();
    Q_DISABLE_COPY_MOVE(AmbienteComunicacao)

    QDateTime Hoje(int hora, int minuto = 0) const;
    void Sql(const QString& sql, const QVariantMap& valores = {}) const;
    QVariant Parametro(const QString& coluna) const;
    int Linhas(const QString& tabela) const;
    // An installed representative: PARAMETROS with the user id, connection type and the server's address.
    void InstalaUsuario(const QString& usuarioId, const QString& tipoConexao = QStringLiteral("Externa"),
                        bool comEndereco = true) const;
    // The server's address as the directory service publishes it, with the given key.
    QString EnderecoCodificado(int chave) const;
    // The state the start-up leaves for an installed representative.
    void SessaoDe(const QString& usuarioId, bool comEndereco = true);

    void LigaFalha(const QString& metodo, QJsonObject falha) const;
    void DesligaFalha(const QString& metodo) const;
    // The paths the server was asked for, in order.
    QStringList CaminhosPedidos() const;
    QJsonArray Requisicoes() const;

    InstalacaoTeste instalacao;
    RelogioTeste relogio;
    ServidorTeste servidor;
    EstadoComunicacao estado;
    PassosRegistrados passos;
    ExecutoresTarefas executores;
    std::unique_ptr<ContextoComunicacao> contexto;
};

} // namespace orvik::testes

#pragma once

#include "DadosDemo.h"

#include <QSet>

#include <functional>

namespace orvik::devserver {

// What one representative may receive: the server-side part of the client's queries (the
// TV_USUARIO_CLIENTE links, validity windows, campaign and coupon owners) applied to the demo rows.
class FiltroUsuario final {
public:
    FiltroUsuario(const DadosDemo& dados, qint64 usuarioId);
    Q_DISABLE_COPY_MOVE(FiltroUsuario)

    std::function<bool(const Linha&)> Para(const Tabela& tabela) const;

private:
    bool PromocaoVigente(const Linha& linha, const Tabela& promocoes) const;

    const DadosDemo& dados_;
    qint64 usuarioId_;
    QSet<QString> clientes_; // every linked customer
    QSet<QString> clientesAtivos_;
    QSet<QString> ufs_;
    QSet<QString> cidades_;
    QSet<qint64> tiposPreco_;
    QSet<QString> tabelasPreco_;
    QSet<QString> promocoes_;
    QSet<qint64> descontos_;
    QSet<qint64> cupons_;
};

} // namespace orvik::devserver

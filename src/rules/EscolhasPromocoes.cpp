/*
 * Recovers the customer and price table that the promotions screen works with, and asks for them
 * when there are none. LeEscolhasPromocoes takes the two keys from the configuration and looks
 * each up in the local database. The table is required, while a customer that is not found still
 * gives a result.
 */
#include "rules/EscolhasPromocoes.h"

#include "app/Mensageiro.h"
#include "db/LeituraLocal.h"
#include "order/ConfigPadrao.h"

#include <QSqlRecord>

namespace orvik {

std::optional<EscolhasPromocoes> LeEscolhasPromocoes(const QSqlDatabase& banco, const ConfigPadrao& config) {
    const QString cnpj = config.Le(QStringLiteral("CNPJ"));
    const QString tabelaId = config.Le(QStringLiteral("Tabela"));
    // Both keys are needed before any query is made.
    if (cnpj.isEmpty() || tabelaId.isEmpty())
        return std::nullopt;
    EscolhasPromocoes escolhas;
    {
        LeituraLocal tabela(banco, QStringLiteral("select * from tabela_preco where tabela_id=:tabela_id"),
                            {{QStringLiteral(":tabela_id"), tabelaId}},
                            QStringLiteral("Erro ao carregar a tabela de preços"));
        // Without its row the table cannot be used, so the customer is not even looked up.
        if (!tabela.Proxima())
            return std::nullopt;
        // The query selects every column, so the fields are taken by name and do not depend on the
        // column order.
        const QSqlRecord linha = tabela.Consulta().record();
        escolhas.tabela.TABELA_ID = tabelaId;
        escolhas.tabela.NOME_TABELA = linha.value(QStringLiteral("NOME_TABELA")).toString();
        escolhas.tabela.CONDICAO_PGTO = linha.value(QStringLiteral("CONDICAO_PGTO")).toString();
    }
    LeituraLocal cliente(banco, QStringLiteral("SELECT * FROM CLIENTES WHERE CNPJ=:CNPJ"),
                         {{QStringLiteral(":CNPJ"), cnpj}}, QStringLiteral("Erro ao carregar o cliente"));
    // CNPJ is filled in only with the row found, so an unknown customer keeps all its default
    // fields rather than a lone CNPJ.
    if (cliente.Proxima()) {
        const QSqlRecord linha = cliente.Consulta().record();
        escolhas.cliente.CLIENTE_ID = linha.value(QStringLiteral("CLIENTE_ID")).toString();
        escolhas.cliente.CNPJ = cnpj;
        escolhas.cliente.RAZAO_SOCIAL = linha.value(QStringLiteral("RAZAO_SOCIAL")).toString();
        escolhas.cliente.UF = linha.value(QStringLiteral("UF")).toString();
        escolhas.cliente.CIDADE_ID = linha.value(QStringLiteral("CIDADE_ID")).toString();
        escolhas.cliente.SEGMENTO_ID = linha.value(QStringLiteral("SEGMENTO_ID")).toString();
        escolhas.cliente.TIPO_PRECO = linha.value(QStringLiteral("TIPO_PRECO")).toDouble();
    }
    return escolhas;
}

bool PerguntaEscolhasPromocoes(Mensageiro& mensageiro) {
    mensageiro.ExibirMensagem(
        QStringLiteral("Antes de iniciar é necessário selecionar uma razão social e uma tabela de preços!"),
        TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
    // The first message only informs and its answer is ignored; this second one decides the
    // result.
    return mensageiro.ExibirMensagem(QStringLiteral("Deseja informar uma razão social?"),
                                     TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao,
                                     Botao::Sim) == Botao::Sim;
}

} // namespace orvik

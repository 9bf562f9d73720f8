#pragma once

#include <QString>

namespace orvik {

// One customer of the order form's "Razão Social" lookup.
struct ClientePedido {
    QString CLIENTE_ID;
    QString RAZAO_SOCIAL;
    QString CNPJ;
    QString CNPJ_RAZAO; // CNPJ, " - " and the company name
    QString UF;
    QString CIDADE_ID;
    QString SUBSTITUICAO; // the customer's ST flag: "S" pays the tax-substitution tax
    double PRAZO_MEDIO_MAXIMO = 0;
    QString SEGMENTO_ID;
    double TIPO_PRECO = 0;

    bool PagaSt() const { return SUBSTITUICAO == QLatin1String("S"); }
};

// One price table of the chosen customer ("Tabela" lookup).
struct TabelaPedido {
    QString TABELA_ID;
    QString NOME_TABELA;
    QString CONDICAO_PGTO;
    double VALOR_MINIMO = 0;
    double PRIORIDADE = 9999; // 0 and null read as 9999
};

} // namespace orvik

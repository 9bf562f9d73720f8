#pragma once

#include <QString>
#include <QtGlobal>

namespace orvik {

// A number kept with four decimal places, as the order form's limits and totals are.
struct Fixo4 {
    qint64 escalado = 0; // value times 10000

    static Fixo4 DeDouble(double valor);
    static Fixo4 DeInteiro(qint64 valor) { return Fixo4{valor * 10000}; }
    double ParaDouble() const { return static_cast<double>(escalado) / 10000.0; }
    friend bool operator==(const Fixo4&, const Fixo4&) = default;
};

// The working settings of the order form and the commercial rules, copied from the PARAMETROS row by each
// settings refresh of the home window. Held and read on the user-interface thread.
struct ParametrosTrabalho {
    QString vinculo_prom_tabela_tipo;
    QString vinculo_prom_tabela;
    QString tabela_promo_brinde_separada;
    QString prazo_param;
    QString valor_minimo_ped_param;
    QString estoque_zerado;
    QString ver_estoque;
    QString proporcao_brinde;
    QString prazo_tipo;
    QString campos_default;
    QString uf;
    QString link_catalogo;
    QString TABELA_PROMO_COMBO_SEPARADA;
    QString VARIOS_COMBOS;
    QString RESPEITA_PRECO_MIN_PRODUTO;
    QString COR_PADRAO = QStringLiteral("clWhite");
    QString COR_BACKGROUND = QStringLiteral("clWhite");
    Fixo4 valor_minimo_pedido;
    Fixo4 qtde_parcelas;
    Fixo4 prazo;
    Fixo4 valor_minimo_parcelas;
    Fixo4 qtd_estoque_popup;
    QString perc_emb_padrao;
    Fixo4 DIF_DATA_INICIAL_PROMO;
    Fixo4 DIF_DATA_FINAL_PROMO;
    Fixo4 prazo_multiplo;
    Fixo4 prazo_limite;

    // The combos the current customer cannot be served: quoted TABELA_IDs separated by commas.
    QString CombosIndisponiveis;
};

ParametrosTrabalho& Trabalho();

} // namespace orvik

// The order form's choices kept in Config.ini: payment terms, grid font, last customer and table.
#include "order/InicioPedido.h"

#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "order/ConfigPadrao.h"

namespace orvik {

namespace {

// Indexes count from 0 and keys from 1: index 0 is Prazo1, index 11 is Prazo12.
QString ChavePrazo(int i) {
    return QStringLiteral("Prazo%1").arg(i + 1);
}

// The entries of the font list of both product grids.
bool FonteDaLista(const QString& fonte) {
    bool numero = false;
    const int tamanho = fonte.toInt(&numero);
    // Converting the number back to text refuses spellings that toInt accepts, such as "08" or
    // "+8", so the font kept is exactly a list entry.
    return numero && tamanho >= 5 && tamanho <= 17 && QString::number(tamanho) == fonte;
}

} // namespace

PrazosPedido CarregamentoInicial(const ConfigPadrao& config, const Fixo4& qtde_parcelas) {
    PrazosPedido prazos;
    prazos.Qtd = config.Le(QStringLiteral("Qtd_prazo"), QStringLiteral("1"));
    for (int i = 0; i < 12; ++i) {
        prazos.prazos[i] = config.Le(ChavePrazo(i), i == 0 ? QStringLiteral("7") : QStringLiteral("0"));
        prazos.habilitado[i] = true;
    }
    // Spaces are dropped for the comparison only, so " 0 " counts as 0 too. The first instalment
    // cannot be left unused, unlike the others, which fall back to "0" below.
    if (QString(prazos.prazos[0]).remove(QLatin1Char(' ')) == QLatin1String("0") ||
        prazos.prazos[0].isEmpty())
        prazos.prazos[0] = QStringLiteral("7");
    const QString fonte = config.Le(QStringLiteral("Font"));
    if (FonteDaLista(fonte))
        prazos.fonte = fonte;
    for (int i = 1; i < 12; ++i)
        if (prazos.prazos[i].isEmpty())
            prazos.prazos[i] = QStringLiteral("0");

    // A maximum with a fraction, such as 2.5 (25000), is not applied.
    if (qtde_parcelas.escalado % 10000 != 0)
        return prazos;
    const qint64 maximo = qtde_parcelas.escalado / 10000;
    // From 12 up there is no instalment left to switch off, and below 1 there is no maximum.
    if (maximo < 1 || maximo > 11)
        return prazos;
    // With a maximum of 3, indexes 3 to 11, the 4th to 12th instalments, are zeroed and disabled.
    for (qint64 i = maximo; i < 12; ++i) {
        prazos.prazos[i] = QStringLiteral("0");
        prazos.habilitado[i] = false;
    }
    bool numero = false;
    // toInt sets the flag before the right side of && reads it. A count of 5 under a maximum of 3
    // becomes "3"; text that is no number stays as it is.
    if (prazos.Qtd.trimmed().toInt(&numero) > maximo && numero)
        prazos.Qtd = QString::number(maximo);
    return prazos;
}

EscolhasLembradas LembraEscolhas(const ConfigPadrao& config, const QString& campos_default,
                                 ValoresEntregaPedido& entrega) {
    EscolhasLembradas lembradas;
    if (campos_default == QLatin1String("S"))
        lembradas = {config.Le(QStringLiteral("CNPJ")), config.Le(QStringLiteral("Tabela"))};
    // An order being edited overrides the remembered choice, even when campos_default is not S,
    // and each of the two values does so independently.
    if (!entrega.CnpjPedidoEdicao.isEmpty())
        lembradas.cnpj = entrega.CnpjPedidoEdicao;
    if (!entrega.TabelaPedidoEdicao.isEmpty())
        lembradas.tabelaId = entrega.TabelaPedidoEdicao;
    // The values serve one call only: the next one falls back to the remembered choices.
    entrega.CnpjPedidoEdicao.clear();
    entrega.TabelaPedidoEdicao.clear();
    return lembradas;
}

// Writes the keys that the two functions above read back. Which instalments are enabled is not
// stored, because loading derives it from the maximum each time.
void GravaEscolhas(ConfigPadrao& config, const QString& cnpj, const QString& tabelaId,
                   const PrazosPedido& prazos) {
    config.Grava(QStringLiteral("CNPJ"), cnpj);
    config.Grava(QStringLiteral("Tabela"), tabelaId);
    config.Grava(QStringLiteral("Qtd_prazo"), prazos.Qtd);
    for (int i = 0; i < 12; ++i)
        config.Grava(ChavePrazo(i), prazos.prazos[i]);
    config.Grava(QStringLiteral("Font"), prazos.fonte);
}

} // namespace orvik

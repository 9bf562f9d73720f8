#include "order/FaixaPromocional.h"

#include "order/Arredondamento.h"

#include <QStringList>

#include <cmath>

namespace orvik {

namespace {

bool RespeitaPrecoMinimo(const FaixaPromocional& faixa, const QString& RESPEITA_PRECO_MIN_PRODUTO) {
    return RESPEITA_PRECO_MIN_PRODUTO == QLatin1String("S") || faixa.FERIR_PRECO_MINIMO == QLatin1String("N");
}

double DescontoReal(const FaixaPromocional& faixa) {
    return 100 - faixa.PRECO_LIQUIDO / faixa.PRECO * 100;
}

// A discount that cannot be computed (no price) or that would be a surcharge is shown as none.
void LimitaDescontoReal(FaixaPromocional& faixa) {
    if (!std::isfinite(faixa.DESCONTO_REAL) || faixa.DESCONTO_REAL < 0)
        faixa.DESCONTO_REAL = 0;
}

// What identifies the range the list is placed on. The parts stay apart: joined into one text, the range
// 1-10 and the range 11-0 of the same discount and price would read alike.
QStringList IdentidadeFaixa(const FaixaPromocional& faixa) {
    return {QString::number(faixa.DESCONTO, 'g', 15), faixa.PRODUTO_ID,
            QString::number(faixa.QUANTIDADE, 'g', 15), QString::number(faixa.QUANTIDADE_MAXIMA, 'g', 15),
            QString::number(Arredonda2(faixa.PRECO_LIQUIDO), 'f', 2)};
}

} // namespace

void CalculaFaixaPesquisa(FaixaPromocional& faixa, const QString& RESPEITA_PRECO_MIN_PRODUTO) {
    faixa.PRECO_LIQUIDO = Arredonda2(faixa.PRECO1);
    faixa.DESCONTO_REAL = DescontoReal(faixa);
    if (RespeitaPrecoMinimo(faixa, RESPEITA_PRECO_MIN_PRODUTO) && faixa.PRECO_MINIMO > faixa.PRECO_LIQUIDO) {
        faixa.PRECO_LIQUIDO = Arredonda2(faixa.PRECO_MINIMO);
        faixa.DESCONTO_REAL = DescontoReal(faixa);
    }
    LimitaDescontoReal(faixa);
}

void CalculaFaixaPedido(FaixaPromocional& faixa, const QString& RESPEITA_PRECO_MIN_PRODUTO) {
    faixa.PRECO_LIQUIDO = faixa.PRECO1;
    faixa.DESCONTO_REAL = faixa.DESCONTO;
    if (RespeitaPrecoMinimo(faixa, RESPEITA_PRECO_MIN_PRODUTO) && faixa.PRECO_MINIMO > faixa.PRECO_LIQUIDO) {
        faixa.PRECO_LIQUIDO = faixa.PRECO_MINIMO;
        faixa.DESCONTO_REAL = DescontoReal(faixa);
    }
    LimitaDescontoReal(faixa);
}

int FaixaAplicavel(double quantidade, const std::vector<FaixaPromocional>& faixas) {
    double melhor = 50000.00;
    int escolhida = -1;
    for (std::size_t i = 0; i < faixas.size(); ++i) {
        const FaixaPromocional& faixa = faixas[i];
        const bool seAplica = quantidade >= faixa.QUANTIDADE &&
                              (faixa.QUANTIDADE_MAXIMA <= 0 || quantidade <= faixa.QUANTIDADE_MAXIMA);
        if (seAplica && melhor > faixa.PRECO_LIQUIDO) {
            escolhida = static_cast<int>(i);
            melhor = Arredonda2(faixa.PRECO_LIQUIDO);
        }
    }
    if (escolhida < 0)
        return -1;
    // The list is placed on the first range that reads as the chosen one.
    const QStringList identidade = IdentidadeFaixa(faixas[static_cast<std::size_t>(escolhida)]);
    for (int i = 0; i < escolhida; ++i) {
        if (IdentidadeFaixa(faixas[static_cast<std::size_t>(i)]) == identidade)
            return i;
    }
    return escolhida;
}

} // namespace orvik

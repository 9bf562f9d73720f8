#include "order/PrazosParcelas.h"

#include "app/ParametrosTrabalho.h"

namespace orvik {

namespace {

const QString NaoUsada = QStringLiteral("0");
const Decimal4 Zero;
const Decimal4 Um = Decimal4::Inteiro(1);

bool Usada(const ParcelasPedido& painel, std::size_t k) {
    return painel.parcelas[k] != NaoUsada;
}

Decimal4 Valor(const ParcelasPedido& painel, std::size_t k) {
    return Decimal4::DeTexto(painel.parcelas[k]);
}

// A field above the limit is never kept: the first takes the rounded "Pm Pedido" (unless that is above the
// limit too, as a multiple above the limit makes it), the others are emptied.
void PassoLimite(ParcelasPedido& painel) {
    const Decimal4 limite = painel.regras.limite;
    for (std::size_t k = 0; k < painel.parcelas.size(); ++k) {
        if (Valor(painel, k) <= limite)
            continue;
        const QString pmPedido = k == 0 ? Verifica_prazo_multiplo(painel, painel.PmPedido) : NaoUsada;
        painel.parcelas[k] = Decimal4::DeTexto(pmPedido) > limite ? NaoUsada : pmPedido;
    }
}

// Each used field after the one before it, by at least the multiple; one pass suffices because each step
// reads the value just written.
void PassoOrdem(ParcelasPedido& painel) {
    for (std::size_t k = 1; k < painel.parcelas.size(); ++k)
        if (Usada(painel, k) && (k != 1 || Usada(painel, 0)) && Valor(painel, k) <= Valor(painel, k - 1))
            painel.parcelas[k] = (Valor(painel, k - 1) + painel.regras.multiplo).Texto();
}

// Moves the first used field that follows an unused one back by one place; false when there is none.
bool FechaLacuna(ParcelasPedido& painel) {
    for (std::size_t k = 0; k + 1 < painel.parcelas.size(); ++k)
        if (!Usada(painel, k) && Usada(painel, k + 1)) {
            painel.parcelas[k] = painel.parcelas[k + 1];
            painel.parcelas[k + 1] = NaoUsada;
            return true;
        }
    return false;
}

} // namespace

RegrasPrazo RegrasPrazo::DoTrabalho(const ParametrosTrabalho& parametros) {
    RegrasPrazo regras;
    const Decimal4 limite = Decimal4::De(parametros.prazo_limite);
    if (parametros.prazo_tipo != QLatin1String("M") && limite > Zero)
        regras.limite = limite;
    const Decimal4 multiplo = Decimal4::De(parametros.prazo_multiplo);
    if (multiplo > Zero)
        regras.multiplo = multiplo;
    regras.maximo = Decimal4::De(parametros.qtde_parcelas);
    return regras;
}

QString Verifica_prazo_multiplo(const ParcelasPedido& painel, const QString& dias) {
    const Decimal4 valor = Decimal4::DeTexto(dias);
    if (valor == Zero || valor > painel.regras.limite)
        return NaoUsada;
    if (Decimal4::DeTexto(painel.PmPedido) < Decimal4::Inteiro(7))
        return QStringLiteral("1");
    const Decimal4 multiplo = painel.regras.multiplo;
    const Decimal4 arredondado = (valor / multiplo).ParteInteira() * multiplo;
    return (arredondado == Zero ? multiplo : arredondado).Texto();
}

LayoutProposto PropoeLayout(Decimal4 pmPedido, Decimal4 qtd, const RegrasPrazo& regras) {
    const Decimal4 limite = regras.limite;
    const Decimal4 multiplo = regras.multiplo;
    LayoutProposto layout;
    Decimal4 n = qtd > Zero ? qtd : Um;
    if (regras.maximo > Zero && n > regras.maximo) {
        n = regras.maximo;
        layout.qtdReduzida = true;
    }
    // n instalments I, 2I, .., nI average the order's term.
    Decimal4 intervalo = Decimal4::Inteiro(2) * pmPedido / (n + Um);
    if (n * intervalo > limite)
        intervalo = (limite / n).ParteInteira();
    intervalo = (intervalo / multiplo).ParteInteira() * multiplo;
    if (intervalo < multiplo)
        intervalo = multiplo;
    Decimal4 quantidade = n;
    if (n * intervalo > limite)
        quantidade = limite / intervalo;
    if (intervalo > limite)
        intervalo = limite;
    if (intervalo > pmPedido)
        intervalo = pmPedido;

    // The first instalment is always laid out, the k-th while the count reaches k.
    qint64 dispostas = 1;
    while (dispostas < 12 && quantidade >= Decimal4::Inteiro(dispostas + 1))
        ++dispostas;
    // Shifted s times, instalment k is (k + s)·I. With twelve laid out nothing is shifted; nor with an
    // interval of 0 ("Pm Pedido" 0), which no shift would change.
    qint64 s = 0;
    if (dispostas < 12 && intervalo > Zero && quantidade > Zero) {
        Decimal4 soma = intervalo * Decimal4::Inteiro(dispostas * (dispostas + 1) / 2);
        const Decimal4 passo = intervalo * Decimal4::Inteiro(dispostas);
        while (soma / quantidade <= pmPedido) {
            soma = soma + passo;
            ++s;
            ++layout.deslocamentos;
        }
        if (s > 0) {
            --s;
            ++layout.deslocamentos;
            while (Decimal4::Inteiro(dispostas + s) * intervalo > limite) {
                --s;
                ++layout.deslocamentos;
            }
        }
    }
    for (qint64 k = 1; k <= dispostas; ++k)
        layout.dias[static_cast<std::size_t>(k - 1)] = Decimal4::Inteiro(k + s) * intervalo;
    layout.quantidade = quantidade;
    return layout;
}

void CalculoPrazo(ParcelasPedido& painel) {
    const LayoutProposto layout =
        PropoeLayout(Decimal4::DeTexto(painel.PmPedido), Decimal4::DeTexto(painel.Qtd), painel.regras);
    for (std::size_t k = 0; k < painel.parcelas.size(); ++k)
        painel.parcelas[k] = layout.dias[k].Texto();
    painel.Qtd = layout.quantidade.Texto();
    painel.QtdReduzida = layout.qtdReduzida;
    CalculaPrazoMedioParcelas(painel);
}

void CalculaPrazoMedioParcelas(ParcelasPedido& painel) {
    Decimal4 soma;
    for (std::size_t k = 0; k < painel.parcelas.size(); ++k)
        soma = soma + Valor(painel, k);
    const Decimal4 qtd = Decimal4::DeTexto(painel.Qtd);
    painel.PmParcelas = qtd > Zero ? (soma / qtd).ParteInteira().Texto() : NaoUsada;
}

void VerificaPrazo(ParcelasPedido& painel) {
    PassoLimite(painel);
    do
        PassoOrdem(painel);
    while (FechaLacuna(painel));
    // The second limit pass may empty the last fields: they are counted after it.
    PassoLimite(painel);
    qint64 usadas = 0;
    Decimal4 soma;
    for (std::size_t k = 0; k < painel.parcelas.size(); ++k) {
        if (Usada(painel, k))
            ++usadas;
        soma = soma + Valor(painel, k).ParteInteira();
    }
    const Decimal4 media = usadas > 0 ? (soma / Decimal4::Inteiro(usadas)).ParteInteira() : Zero;
    painel.PmParcelas = media.Texto();
    painel.PrazoExcedido = usadas > 0 && media > Decimal4::DeTexto(painel.PmPedido).ParteInteira();
    painel.Qtd = QString::number(usadas);
}

void SaidaParcela(ParcelasPedido& painel, std::size_t indice) {
    QString& campo = painel.parcelas.at(indice);
    if (indice == 0) {
        if (campo.isEmpty())
            campo = painel.PmPedido;
        campo = Verifica_prazo_multiplo(painel, campo);
        if (campo == NaoUsada) {
            const Decimal4 multiplo = painel.regras.multiplo;
            campo = ((Decimal4::DeTexto(painel.PmPedido) / multiplo).ParteInteira() * multiplo).Texto();
        }
    } else {
        if (campo.isEmpty())
            campo = NaoUsada;
        campo = Verifica_prazo_multiplo(painel, campo);
    }
    VerificaPrazo(painel);
}

void EnterParcela(ParcelasPedido& painel, std::size_t indice) {
    QString& campo = painel.parcelas.at(indice);
    if (indice == 0 && campo.isEmpty())
        campo = painel.PmPedido;
    campo = Verifica_prazo_multiplo(painel, campo);
    if (painel.regras.multiplo > Decimal4::DeTexto(painel.PmPedido)) {
        painel.Qtd = QStringLiteral("1");
        painel.parcelas.fill(NaoUsada);
        painel.parcelas[0] = painel.PmPedido;
    }
}

void PropoeParcelas(ParcelasPedido& painel) {
    CalculoPrazo(painel);
    VerificaPrazo(painel);
}

void TeclaSoltaQtd(ParcelasPedido& painel) {
    if (!painel.Qtd.isEmpty())
        PropoeParcelas(painel);
}

void SaidaQtd(ParcelasPedido& painel) {
    if (Decimal4::DeTexto(painel.Qtd) == Zero)
        PropoeParcelas(painel);
}

} // namespace orvik

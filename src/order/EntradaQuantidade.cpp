/*
 * Takes the text typed in a quantity cell through a fixed chain of checks and ends with a quantity
 * and a price, a search text, or a stop. In Aceita each step receives the quantity the previous
 * one left: daily limit, stock warnings, sales multiple, closed box, then the price ranges. The
 * limit, the multiple and the box calculation are free functions over plain values, with the
 * methods adding the row's data and the dialogs. Nothing is stored here; the caller acts on the
 * returned result.
 */
#include "order/EntradaQuantidade.h"

#include "app/Mensageiro.h"
#include "app/ValoresEntregaPedido.h"
#include "order/LinhaProduto.h"

#include <QLocale>

#include <cmath>

namespace orvik {

namespace {

QString Numero(double valor) {
    return QString::number(valor, 'f', 0);
}
QString Numero(qint64 valor) {
    return QString::number(valor);
}

// NaN and infinity count as unknown, so the comparisons and integer casts that follow never meet
// them.
std::optional<double> Lido(double valor) {
    return std::isfinite(valor) ? std::optional<double>(valor) : std::nullopt;
}

std::optional<double> Lido(std::optional<double> valor) {
    return valor && std::isfinite(*valor) ? valor : std::nullopt;
}

} // namespace

EntradaQuantidade::EntradaQuantidade(Mensageiro& mensageiro, GradeItens grade, RegrasEntrada regras)
    : mensageiro_(mensageiro), grade_(grade), regras_(std::move(regras)) {}

// The result starts as Parado, so each early return that sets no other outcome leaves the row as
// it was.
ResultadoEntrada EntradaQuantidade::Aceita(const LinhaProduto& linha, QString texto,
                                           const std::vector<FaixaPromocional>& faixas) {
    // This comes before any test of the text, because a pending quantity must count even when the
    // cell is empty.
    AplicaQuantidadeImagem(texto);
    texto = texto.trimmed();
    ResultadoEntrada resultado;
    const bool removendo = texto.isEmpty() || texto == QLatin1String("0");
    // Tested before the number is parsed, since a barcode may be all digits: with the reader on,
    // "123456" is searched for while "12345" is still a quantity.
    if (regras_.leitorCodigoBarras && texto.size() > 5) {
        resultado.desfecho = ResultadoEntrada::Desfecho::CodigoBarras;
        resultado.pesquisa = texto;
        return resultado;
    }
    qint64 quantidade = 1; // stand-by value while a line is removed: it reaches the price of one unit
    if (!removendo) {
        bool numero = false;
        // Letters, decimals and values beyond 64 bits all fail to parse and stop the entry without
        // a message.
        quantidade = texto.toLongLong(&numero);
        if (!numero || quantidade < 0)
            return resultado;
        quantidade = LimiteDiario(linha, quantidade);
        AvisosEstoque(linha, quantidade);
        // Refusing the multiple abandons the whole entry, whereas refusing the closed box below
        // only keeps the quantity.
        const std::optional<qint64> multiplo =
            PerguntaMultiploVenda(mensageiro_, linha.MULTIPLO_VENDA, quantidade);
        if (!multiplo)
            return resultado;
        quantidade = CaixaFechada(linha, *multiplo);
    }
    resultado.preco = linha.PRECO;
    resultado.precoLiquido = linha.PRECO_LIQUIDO;
    Preco(linha, removendo, quantidade, faixas, resultado);
    resultado.desfecho = ResultadoEntrada::Desfecho::Aceito;
    // Left empty on removal, which is how the caller tells a line leaving the order from one with
    // a quantity.
    if (!removendo)
        resultado.quantidade = quantidade;
    return resultado;
}

// Exceeding the limit does not reject the entry: the user is told and the chain goes on with the
// limit itself.
qint64 EntradaQuantidade::LimiteDiario(const LinhaProduto& linha, qint64 quantidade) {
    const std::optional<qint64> limite = LimiteDiarioExcedido(linha.QUANTIDADE_LIMITE_VENDA, quantidade);
    if (!limite)
        return quantidade;
    const QString texto = grade_ == GradeItens::Pesquisa
                              ? QStringLiteral("Esse produto está limitado em ") + Numero(*limite) +
                                    QStringLiteral(" unidades por dia!")
                              : QStringLiteral("Esse produto está com a compra limitada em ") +
                                    Numero(*limite) + QStringLiteral(" unidades por dia!");
    mensageiro_.ExibirMensagem(texto, TipoMensagem::Aviso, Botao::Fechar, Botao::Fechar);
    return *limite;
}

// The comparison uses the limit as read and the result drops its fraction: with 10.5, a quantity
// of 10 passes and 11 comes back as 10.
std::optional<qint64> LimiteDiarioExcedido(double QUANTIDADE_LIMITE_VENDA, qint64 quantidade) {
    const std::optional<double> limite = Lido(QUANTIDADE_LIMITE_VENDA);
    if (!limite || *limite <= 0 || double(quantidade) <= *limite)
        return std::nullopt;
    return qint64(*limite);
}

void EntradaQuantidade::AvisosEstoque(const LinhaProduto& linha, qint64 quantidade) {
    const std::optional<double> estoque = Lido(linha.ESTOQ);
    if (!estoque)
        return; // an unknown stock warns of nothing
    // Silence needs both the popup threshold and the quantity to be within the stock. With
    // threshold 20 and stock 50, 30 units pass quietly and 60 warn; with stock 15, any quantity
    // falls through to the next test.
    const bool semAviso = regras_.qtd_estoque_popup <= *estoque && double(quantidade) <= *estoque;
    // Stock of 100 or more never counts as low. Entering the stored quantity again does not repeat
    // the warning, while a row without a quantity differs from every number.
    if (!semAviso && *estoque < 100 && *estoque > 0 && linha.QUANTIDADE != quantidade) {
        const QString texto =
            grade_ == GradeItens::Pesquisa
                ? QStringLiteral(
                      "Este produto está com o estoque baixo. \rExiste a possibilidade de falta deste "
                      "produto, no seu pedido!")
                : QStringLiteral(
                      "Esse produto está com o estoque baixo, haverá a \rpossibilidade de falta desse "
                      "produto, no seu pedido!");
        mensageiro_.ExibirMensagem(texto, TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
    }
    // Independent of the test above, so an empty stock is announced even when the quantity has not
    // changed. The low-stock message needs a positive stock, so the two never appear together.
    if (*estoque <= 0)
        mensageiro_.ExibirMensagem(QStringLiteral("Este produto está com o estoque zerado!"),
                                   TipoMensagem::Aviso, Botao::Fechar, Botao::Fechar);
}

// A multiple of 1 or less asks nothing, which also keeps the divisor below from being zero. A
// fractional multiple loses its decimals before use.
std::optional<qint64> PerguntaMultiploVenda(Mensageiro& mensageiro, double MULTIPLO_VENDA,
                                            qint64 quantidade) {
    const std::optional<double> lido = Lido(MULTIPLO_VENDA);
    if (!lido || *lido <= 1)
        return quantidade;
    const auto m = qint64(*lido);
    if (quantidade % m == 0)
        return quantidade;
    // Integer division finds the whole multiples already covered: 14 with a multiple of 6 gives 2,
    // so 18 is proposed. Exact multiples, including 0, have returned already.
    const qint64 proposta = (quantidade / m + 1) * m;
    const QString texto = QStringLiteral("Esse produto, só pode ser vendido em quantidades múltiplas de ") +
                          Numero(m) + QStringLiteral("!\r") + QStringLiteral("Exemplos: ") + Numero(m) +
                          QStringLiteral(", ") + Numero(2 * m) + QStringLiteral(" e ") + Numero(3 * m) +
                          QStringLiteral(".\rDeseja pedir ") + Numero(proposta) +
                          QStringLiteral(" unidades?");
    if (mensageiro.ExibirMensagem(texto, TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao, Botao::Sim) !=
        Botao::Sim)
        return std::nullopt;
    return proposta;
}

std::optional<CaixaProposta> PropostaCaixaFechada(const QString& EMBALAGEM_PADRAO,
                                                  const QString& perc_emb_padrao, qint64 quantidade) {
    bool numero = false;
    const double e = EMBALAGEM_PADRAO.trimmed().toDouble(&numero);
    bool percentualLido = false;
    const double percentual = perc_emb_padrao.trimmed().toDouble(&percentualLido);
    if (!numero || !std::isfinite(e) || e <= 0 || !percentualLido)
        return std::nullopt;
    // With boxes of 12 and 70 percent, 33 units make 2 boxes and 9 left over, or 75 percent, so 36
    // units in 3 boxes are proposed. Exactly 70 percent would not be enough.
    const double caixas = std::floor(double(quantidade) / e);
    const double resto = double(quantidade) - caixas * e;
    const double p = resto / e * 100;
    // Written as a negated condition so that a percentage read as NaN, which fails every
    // comparison, gives no proposal.
    if (!(p > percentual && p < 100))
        return std::nullopt;
    return CaixaProposta{e * (caixas + 1), caixas + 1};
}

qint64 EntradaQuantidade::CaixaFechada(const LinhaProduto& linha, qint64 quantidade) {
    const std::optional<CaixaProposta> caixa =
        PropostaCaixaFechada(linha.EMBALAGEM_PADRAO, regras_.perc_emb_padrao, quantidade);
    if (!caixa)
        return quantidade;
    const double proposta = caixa->quantidade;
    // In the search grid the question is asked only when the daily limit and the stock are both
    // known and strictly above the proposal. The order grid asks without consulting either.
    if (grade_ == GradeItens::Pesquisa) {
        const std::optional<double> limite = Lido(linha.QUANTIDADE_LIMITE_VENDA);
        const std::optional<double> estoque = Lido(linha.ESTOQ);
        if (!limite || !(*limite > 0 && *limite > proposta) || !estoque || !(*estoque > proposta))
            return quantidade;
    }
    const QString texto = QStringLiteral("Deseja arredondar a quantidade  para ") + Numero(proposta) +
                          QStringLiteral("?") + QStringLiteral("\r") + Numero(proposta) +
                          QStringLiteral(" Unidades, corresponde a ") + Numero(caixa->caixas) +
                          QStringLiteral(" Caixa(s) Fechada!");
    if (mensageiro_.ExibirMensagem(texto, TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao, Botao::Sim) ==
        Botao::Sim)
        return qint64(proposta);
    return quantidade;
}

// Gross and net are always taken as a pair from one source, the range or the table. A range
// applies unless the table's net price is lower: table 9.50 against range 10.00 takes the table,
// and a tie takes the range.
void EntradaQuantidade::Preco(const LinhaProduto& linha, bool removendo, qint64 quantidade,
                              const std::vector<FaixaPromocional>& faixas, ResultadoEntrada& resultado) {
    resultado.faixa = FaixaAplicavel(double(quantidade), faixas);
    if (resultado.faixa >= 0) {
        const FaixaPromocional& faixa = faixas[std::size_t(resultado.faixa)];
        const bool tabelaVence = linha.PRECO_LIQUIDO_TABELA < faixa.PRECO_LIQUIDO;
        resultado.preco = tabelaVence ? linha.PRECO_TABELA : faixa.PRECO;
        resultado.precoLiquido = tabelaVence ? linha.PRECO_LIQUIDO_TABELA : faixa.PRECO_LIQUIDO;
    } else {
        // The warning is for a price that rises: the product has ranges, none fits, and the
        // table's net price is above the one on the row. A removal changes the price silently.
        if (!removendo && !faixas.empty() && linha.PRECO_LIQUIDO_TABELA > linha.PRECO_LIQUIDO) {
            static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
            mensageiro_.ExibirMensagem(
                QStringLiteral(
                    "A quantidade escolhida não corresponde a nenhuma faixa de preço.\rO preço vai para "
                    "R$ ") +
                    brasil.toString(linha.PRECO_LIQUIDO_TABELA, 'f', 2),
                TipoMensagem::Aviso, Botao::Fechar, Botao::Fechar);
        }
        resultado.preco = linha.PRECO_TABELA;
        resultado.precoLiquido = linha.PRECO_LIQUIDO_TABELA;
    }
    // Whatever source was chosen, the gross price is raised to the net price if it is lower, so a
    // row never shows a net above its gross.
    if (resultado.preco < resultado.precoLiquido)
        resultado.preco = resultado.precoLiquido;
}

// Unreadable text counts as changed. The order of the final tests matters, since the stored
// quantity is dereferenced only once it is known to exist.
bool QuantidadeAlterada(const LinhaProduto& linha, const QString& texto) {
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty() || limpo == QLatin1String("0"))
        return linha.QUANTIDADE.has_value();
    bool numero = false;
    const qint64 quantidade = limpo.toLongLong(&numero);
    return !numero || !linha.QUANTIDADE || *linha.QUANTIDADE != quantidade;
}

void AplicaQuantidadeImagem(QString& texto) {
    // A reference into the shared delivery values, so setting it to 0 below is what stops the same
    // quantity from being applied to the next entry.
    int& pendente = EntregaPedido().QuantidadeImagem;
    if (pendente <= 0)
        return;
    texto = QString::number(pendente);
    pendente = 0;
}

// Only unaccented letters count as letters, so '-' or 'ç' starts a search in the order grid and is
// dropped in the search grid.
AcaoTecla AcaoTeclaQuantidade(QChar caractere, GradeItens grade) {
    const bool digito = caractere >= QLatin1Char('0') && caractere <= QLatin1Char('9');
    if (digito || caractere == QLatin1Char('\b') || caractere == QLatin1Char('\r') ||
        caractere == QLatin1Char('\n'))
        return AcaoTecla::Celula;
    const bool letra = (caractere >= QLatin1Char('A') && caractere <= QLatin1Char('Z')) ||
                       (caractere >= QLatin1Char('a') && caractere <= QLatin1Char('z'));
    if (letra || grade == GradeItens::Pedido)
        return AcaoTecla::Pesquisa;
    return AcaoTecla::Descarta;
}

} // namespace orvik

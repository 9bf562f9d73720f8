/*
 * Turns the product chosen on a catalogue page into a priced description and, on request, into a
 * quantity in the open order. CarregaEscolhas has to find both a customer and a price table first;
 * they stay in escolhas_, and Seleciona, Adiciona and CombosParaAbrir return an empty result
 * without it. Seleciona and Adiciona each take the product id from the page source themselves, so
 * adding does not depend on an earlier selection. Those two turn standard exceptions into
 * messages, while CarregaEscolhas and CombosParaAbrir let them reach the caller.
 */
#include "screens/CatalogoDigital.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "db/LeituraLocal.h"
#include "order/CombosAbrir.h"
#include "order/ConfigPadrao.h"
#include "order/EntradaQuantidade.h"
#include "order/FontesPreco.h"
#include "order/GravacaoQuantidade.h"
#include "platform/Relogio.h"
#include "screens/FaixasCatalogo.h"
#include "screens/ProdutoPagina.h"

#include <QLocale>
#include <QSqlDatabase>

namespace orvik {

namespace {

// Shared by Seleciona and Adiciona, so a product refused at either step gets the same wording.
const QString kNaoDisponivel = QStringLiteral("Este produto, não está disponível para venda!");

// Fixed notation with no decimals keeps large quantities readable: 1200000 prints as "1200000",
// where the default format would give "1.2e+06".
QString Numero(double valor) {
    return QString::number(valor, 'f', 0);
}

// Offers a single button, so the answer carries no information and is dropped.
void MostraInformacao(Mensageiro& mensageiro, const QString& texto) {
    mensageiro.ExibirMensagem(texto, TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
}

// What the add button needs of the product, when the customer may buy it.
struct ProdutoVendavel {
    QString TABELA_PROMOCIONAL_ID;
    QString EMBALAGEM_PADRAO;
    double QUANTIDADE_LIMITE_VENDA = 0;
};

// The left join looks for a block of this product for the customer's CNPJ, and "f.produto_id is
// null" keeps the product only when there is none. An unknown product and a blocked one therefore
// both come back as no value. The columns are read by position, so the select list and the Valor
// indexes must change together.
std::optional<ProdutoVendavel> LeProdutoVendavel(const QSqlDatabase& banco, const QString& cnpj,
                                                 const QString& produtoId) {
    LeituraLocal consulta(
        banco,
        QStringLiteral(
            "select a.TABELA_PROMOCIONAL_ID, a.EMBALAGEM_PADRAO, a.QUANTIDADE_LIMITE_VENDA "
            "from produtos a  left join (select f.PRODUTO_ID,c.CNPJ from PRODUTOS_BLO_CLIENTE f  "
            "inner join clientes c on(f.CLIENTE_ID=c.CLIENTE_ID) where c.CNPJ=:cnpj )f "
            "on(a.PRODUTO_ID=f.PRODUTO_ID) where a.produto_id=:produto_id and f.produto_id is null"),
        {{QStringLiteral(":cnpj"), cnpj}, {QStringLiteral(":produto_id"), produtoId}},
        QStringLiteral("Erro ao carregar o produto"));
    if (!consulta.Proxima())
        return std::nullopt;
    // The promotional id is trimmed because Adiciona tests it with isEmpty; an id made only of
    // blanks has to count as no combo.
    return ProdutoVendavel{consulta.Valor(0).toString().trimmed(), consulta.Valor(1).toString(),
                           consulta.Valor(2).toDouble()};
}

// Only an "S" in the first row of PARAMETROS counts, after trimming; an empty table means no
// package is being edited.
bool PacoteFechadoEmEdicao(const QSqlDatabase& banco) {
    LeituraLocal consulta(banco, QStringLiteral("select first 1 promocao_fechada from parametros"), {},
                          QStringLiteral("Erro ao ler os parâmetros"));
    return consulta.Proxima() && consulta.Valor(0).toString().trimmed() == QLatin1String("S");
}

} // namespace

// Members are initialised in their declared order, so nomeConexao_ copies the name before
// pesquisa_ takes it by move. Declaring pesquisa_ ahead of nomeConexao_ would leave the copy with
// a moved-from string.
CatalogoDigital::CatalogoDigital(Mensageiro& mensageiro, QString nomeConexao)
    : mensageiro_(mensageiro), nomeConexao_(nomeConexao), pesquisa_(std::move(nomeConexao)) {}

CatalogoDigital::~CatalogoDigital() = default;

// The new choices are built in a local object and published only at the end, so escolhas_ never
// holds a customer without a table.
void CatalogoDigital::CarregaEscolhas(const ConfigPadrao& config) {
    // Clearing first means that each early return below, and a read that throws, leaves no choices
    // instead of the previous customer's.
    escolhas_.reset();
    const QString cnpj = config.Le(QStringLiteral("CNPJ"));
    const QString tabelaId = config.Le(QStringLiteral("Tabela"));
    if (cnpj.isEmpty() || tabelaId.isEmpty())
        return;
    // The false argument fetches the connection as it stands, without trying to open it.
    const QSqlDatabase banco = QSqlDatabase::database(nomeConexao_, false);
    // The inner block ends the customer's reader before the table's query starts.
    EscolhasCatalogo escolhas;
    {
        LeituraLocal cliente(
            banco,
            QStringLiteral(
                "SELECT a.CLIENTE_ID, a.RAZAO_SOCIAL,a.CNPJ,a.CNPJ||' - '||a.RAZAO_SOCIAL AS "
                "CNPJ_RAZAO,a.uf,A.ST AS substituicao,A.CIDADE_ID,A.SEGMENTO_ID,A.TIPO_PRECO  FROM "
                "CLIENTES a, estados b where a.uf=b.uf and a.cnpj=:cnpj"),
            {{QStringLiteral(":cnpj"), cnpj}}, QStringLiteral("Erro ao carregar o cliente"));
        if (!cliente.Proxima())
            return;
        ClientePedido& c = escolhas.cliente;
        c.CLIENTE_ID = cliente.Valor(0).toString();
        c.RAZAO_SOCIAL = cliente.Valor(1).toString();
        c.CNPJ = cliente.Valor(2).toString();
        c.CNPJ_RAZAO = cliente.Valor(3).toString();
        c.UF = cliente.Valor(4).toString();
        c.SUBSTITUICAO = cliente.Valor(5).toString();
        c.CIDADE_ID = cliente.Valor(6).toString();
        c.SEGMENTO_ID = cliente.Valor(7).toString();
        c.TIPO_PRECO = cliente.Valor(8).toDouble();
    }
    LeituraLocal tabela(
        banco,
        QStringLiteral("SELECT TABELA_ID,NOME_TABELA,CONDICAO_PGTO,VALOR_MINIMO FROM TABELA_PRECO "
                       "where tabela_id=:tabela_id"),
        {{QStringLiteral(":tabela_id"), tabelaId}}, QStringLiteral("Erro ao carregar a tabela de preços"));
    if (!tabela.Proxima())
        return;
    escolhas.tabela.TABELA_ID = tabela.Valor(0).toString();
    escolhas.tabela.NOME_TABELA = tabela.Valor(1).toString();
    // Trimmed because Seleciona compares the condition with exactly "V"; trailing blanks would
    // turn a cash table into a term one.
    escolhas.tabela.CONDICAO_PGTO = tabela.Valor(2).toString().trimmed();
    escolhas.tabela.VALOR_MINIMO = tabela.Valor(3).toDouble();
    escolhas_ = std::move(escolhas);
}

// Only looks at what CarregaEscolhas left behind. When the answer is NovoPedido the caller opens
// the choice, and the choices must be loaded again before this returns Prontas.
CatalogoDigital::Confere CatalogoDigital::ConfereEscolhas() {
    if (escolhas_)
        return Confere::Prontas;
    MostraInformacao(
        mensageiro_,
        QStringLiteral("Antes de iniciar é necessário selecionar uma razão social e uma tabela de "
                       "preços!"));
    return mensageiro_.ExibirMensagem(
               QStringLiteral("Deseja informar uma razão social e uma tabela de preços?"),
               TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao, Botao::Sim) == Botao::Sim
               ? Confere::NovoPedido
               : Confere::Faltam;
}

// Dereferences escolhas_ unchecked, so callers test it first, as Seleciona and CombosParaAbrir do.
// The context is rebuilt at each call so that its date follows the clock.
ContextoPesquisa CatalogoDigital::Contexto() const {
    return ContextoPesquisa::DoTrabalho(escolhas_->cliente, escolhas_->tabela,
                                        Relogio::Atual().Agora().date());
}

std::optional<DetalhesCatalogo> CatalogoDigital::Seleciona(const QString& fonte) {
    if (!escolhas_)
        return std::nullopt;
    try {
        const std::optional<QString> produtoId = ProdutoSelecionadoPagina(fonte);
        if (!produtoId) {
            MostraInformacao(mensageiro_, QStringLiteral("Primeiro, selecione um produto"));
            return std::nullopt;
        }
        const ContextoPesquisa contexto = Contexto();
        // The search applies the same context that later selects the ranges, so price and ranges
        // refer to the same customer, table and day.
        std::optional<LinhaProduto> linha = pesquisa_.ItemAvulso(contexto, *produtoId);
        if (!linha) {
            MostraInformacao(mensageiro_, kNaoDisponivel);
            return std::nullopt;
        }
        DetalhesCatalogo detalhes;
        QString condicao;
        // The payment wording appears only when the context ties promotions to the table type. "V"
        // gives the cash wording, and any other condition, an empty one included, gives the term
        // wording.
        if (contexto.vinculo_prom_tabela_tipo == QLatin1String("S"))
            condicao = escolhas_->tabela.CONDICAO_PGTO == QLatin1String("V") ? QStringLiteral("À VISTA ")
                                                                             : QStringLiteral("À PRAZO ");
        static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        // The Brazilian locale is fixed so the price does not follow the machine's settings:
        // 1234.5 is shown as "R$ 1.234,50".
        detalhes.texto = linha->NOME_PRODUTO + QLatin1Char('\n') + condicao +
                         QStringLiteral("Preço da Tabela: R$ ") +
                         brasil.toString(linha->PRECO_LIQUIDO, 'f', 2);
        detalhes.faixas = FaixasCatalogo(QSqlDatabase::database(nomeConexao_, false), contexto, *produtoId,
                                         Trabalho().RESPEITA_PRECO_MIN_PRODUTO);
        // No quantity in the line leaves the text empty, which is how the panel tells "not in the
        // order" from a number.
        if (linha->QUANTIDADE)
            detalhes.quantidade = QString::number(*linha->QUANTIDADE);
        detalhes.comboNoPedido = !linha->TABELA_PROMOCIONAL_ID_COMBO.isEmpty();
        // Moved last because the text, quantity and combo flag above are read from the same line.
        detalhes.linha = std::move(*linha);
        return detalhes;
    } catch (const std::exception& erro) {
        // Two messages are shown in turn: a general one, then the cause, taken from Mensagem for a
        // Falha and from what() for other exceptions.
        mensageiro_.ExibirErro(
            QStringLiteral("Existe um erro ao inserir quantidade.\rEntre em contato com o suporte"));
        const auto* falha = dynamic_cast<const Falha*>(&erro);
        mensageiro_.ExibirErro(falha ? falha->Mensagem() : QString::fromUtf8(erro.what()));
        return std::nullopt;
    }
}

// Only rejects blank text; whether the text is a number is decided in Adiciona. Calling this first
// gives the user the specific notice, since blank text in Adiciona ends in its general error.
bool CatalogoDigital::ConfereQuantidade(const QString& texto) {
    if (!texto.trimmed().isEmpty())
        return true;
    MostraInformacao(mensageiro_, QStringLiteral("Informe uma quantidade"));
    return false;
}

// The checks run from refusal to adjustment to writing: the product must be sellable and outside a
// combo, then the quantity may be rounded and limited, and only then is it stored. Each return
// before GravaQuantidade leaves the order as it was.
CatalogoDigital::Inclusao CatalogoDigital::Adiciona(const QString& fonte, const QString& texto) {
    if (!escolhas_)
        return Inclusao::Nada;
    try {
        const std::optional<QString> produtoId = ProdutoSelecionadoPagina(fonte);
        if (!produtoId) {
            MostraInformacao(mensageiro_, QStringLiteral("Primeiro, selecione um produto"));
            return Inclusao::Nada;
        }
        bool numero = false;
        // Only whole numbers pass: "12" is accepted, while "12,5", blank text and negative values
        // end in the general error below. Zero passes and goes on to GravaQuantidade.
        qint64 quantidade = texto.trimmed().toLongLong(&numero);
        if (!numero || quantidade < 0)
            throw Falha(QStringLiteral("quantidade ilegível"));
        const QSqlDatabase banco = QSqlDatabase::database(nomeConexao_, false);
        const std::optional<ProdutoVendavel> produto =
            LeProdutoVendavel(banco, escolhas_->cliente.CNPJ, *produtoId);
        if (!produto) {
            MostraInformacao(mensageiro_, kNaoDisponivel);
            return Inclusao::Nada;
        }
        if (!produto->TABELA_PROMOCIONAL_ID.isEmpty()) {
            MostraInformacao(mensageiro_,
                             QStringLiteral("Este produto, faz parte de um combo incluído no seu "
                                            "pedido.\rPor isso, não pode ser modificado!"));
            return Inclusao::Nada;
        }
        // The proposal is only a suggestion, and answering no keeps the typed quantity. A proposal
        // of 24 units in 2 boxes asks whether to round to 24 and says that this is 2 closed boxes.
        if (const std::optional<CaixaProposta> caixa =
                PropostaCaixaFechada(produto->EMBALAGEM_PADRAO, Trabalho().perc_emb_padrao, quantidade)) {
            const QString pergunta = QStringLiteral("Deseja arredondar a quantidade  para.:") +
                                     Numero(caixa->quantidade) + QStringLiteral("?\r") +
                                     Numero(caixa->quantidade) +
                                     QStringLiteral(" Unidades, corresponde a.:") + Numero(caixa->caixas) +
                                     QStringLiteral(" Caixa(s) Fechada!");
            if (mensageiro_.ExibirMensagem(pergunta, TipoMensagem::Informacao, Botao::Sim | Botao::Nao,
                                           Botao::Sim) == Botao::Sim)
                quantidade = qint64(caixa->quantidade);
        }
        // Tested after the rounding, so that a quantity raised to full boxes is still held to the
        // limit. Unlike the rounding it is not a question: the user is told, and the limit
        // replaces the quantity.
        if (const std::optional<qint64> limite =
                LimiteDiarioExcedido(produto->QUANTIDADE_LIMITE_VENDA, quantidade)) {
            MostraInformacao(mensageiro_, QStringLiteral("Esse produto está com a compra limitada em ") +
                                              QString::number(*limite) +
                                              QStringLiteral(" unidades por dia!"));
            quantidade = *limite;
        }
        // With a closed package in edition nothing is written, whichever answer is given; yes only
        // tells the caller to go to the order, and the quantity has to be added again afterwards.
        if (PacoteFechadoEmEdicao(banco)) {
            return mensageiro_.ExibirMensagem(
                       QStringLiteral("Existe um pacote fechado em edição\rSerá necessário "
                                      "concluir para continuar as compras!"),
                       TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao, Botao::Sim) == Botao::Sim
                       ? Inclusao::NovoPedido
                       : Inclusao::Nada;
        }
        // GravaQuantidade reports failure as a text, with empty meaning success. Throwing it joins
        // the same path as database errors, where the user sees the general message and not this
        // text.
        const QString erro = GravaQuantidade(banco, *produtoId, quantidade, Relogio::Atual().Agora());
        if (!erro.isEmpty())
            throw Falha(erro);
        return Inclusao::Gravada;
    } catch (const std::exception&) {
        mensageiro_.ExibirErro(
            QStringLiteral("Existe um erro ao inserir quantidade.\rEntre em contato com o suporte!"));
        return Inclusao::Nada;
    }
}

QString CatalogoDigital::CombosParaAbrir(const LinhaProduto& linha) {
    if (!escolhas_)
        return {};
    // The namespace is spelled out because the member function hides the free function of the same
    // name. Exceptions are left to the caller here.
    return orvik::CombosParaAbrir(QSqlDatabase::database(nomeConexao_, false), linha, Contexto(),
                                  IdsCitados(Trabalho().CombosIndisponiveis));
}

} // namespace orvik

#include "order/ImportacaoPedido.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "db/LeituraLocal.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "order/EscritaPedidoAberto.h"
#include "order/LeitorTextoPedido.h"
#include "order/LeitorXlsx.h"

#include <QFile>
#include <QHash>
#include <QMultiHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <limits>

namespace orvik {

namespace {

constexpr int ProdutosPorBloco = 100;

// One statement for a block of products, each with its own quantity: a statement per product cost more
// in the driver than in the engine.
QString AtualizacaoEmBloco() {
    QStringList parametros;
    QStringList comandos;
    for (int i = 0; i < ProdutosPorBloco; ++i) {
        parametros << QStringLiteral("p%1 varchar(10) = ?, q%1 integer = ?").arg(i);
        comandos << QStringLiteral("update produtos set quantidade=:q%1 where produto_id=:p%1;").arg(i);
    }
    return QStringLiteral("execute block (") + parametros.join(QStringLiteral(", ")) +
           QStringLiteral(") as begin ") + comandos.join(u' ') + QStringLiteral(" end");
}

// The quantities of one import, by product: the products are found by barcode in memory (the barcode
// column has no index, and a statement per entry over it scanned the whole catalogue), the last entry of a
// product wins, and they are written at the end in blocks. A block the database refuses is written again a
// product at a time, so a refused product leaves the others as they are (the engine undoes a failing
// statement by itself).
class GravacaoEntradas final {
public:
    GravacaoEntradas(const QSqlDatabase& banco, EscritaPedidoAberto& escrita)
        : escrita_(escrita), bloco_(banco), um_(banco) {
        {
            QSqlQuery consulta(banco);
            consulta.setForwardOnly(true);
            if (!consulta.exec(QStringLiteral("select codigo_barra, produto_id from produtos "
                                              "where codigo_barra is not null")))
                throw Falha(MensagemBanco(consulta.lastError()));
            while (consulta.next())
                produtos_.insert(consulta.value(0).toString(), consulta.value(1).toString());
            if (consulta.lastError().isValid())
                throw Falha(MensagemBanco(consulta.lastError()));
        }
        if (!bloco_.prepare(AtualizacaoEmBloco()))
            throw Falha(MensagemBanco(bloco_.lastError()));
        if (!um_.prepare(QStringLiteral("update produtos set quantidade=? where produto_id=?")))
            throw Falha(MensagemBanco(um_.lastError()));
    }

    void Grava(const EntradaArquivo& entrada) {
        bool inteiro = false;
        const qlonglong quantidade = entrada.quantidade.toLongLong(&inteiro);
        // An empty quantity keeps what the product has; one beyond the column's range is refused like any
        // other failing entry.
        if (entrada.codigoBarra.isEmpty() || !inteiro || quantidade > std::numeric_limits<qint32>::max())
            return;
        for (auto produto = produtos_.constFind(entrada.codigoBarra);
             produto != produtos_.cend() && produto.key() == entrada.codigoBarra; ++produto) {
            if (!quantidades_.contains(produto.value()))
                ordem_.append(produto.value());
            quantidades_.insert(produto.value(), int(quantidade));
        }
    }

    // Writes what the entries read so far asked for.
    void Conclui() {
        qsizetype inicio = 0;
        for (; inicio + ProdutosPorBloco <= ordem_.size(); inicio += ProdutosPorBloco) {
            for (int i = 0; i < ProdutosPorBloco; ++i) {
                const QString& produto = ordem_.at(inicio + i);
                bloco_.bindValue(2 * i, produto);
                bloco_.bindValue(2 * i + 1, quantidades_.value(produto));
            }
            if (!escrita_.Executa(bloco_).isEmpty())
                UmAUm(inicio, inicio + ProdutosPorBloco);
        }
        UmAUm(inicio, ordem_.size());
    }

private:
    void UmAUm(qsizetype inicio, qsizetype fim) {
        for (qsizetype i = inicio; i < fim; ++i) {
            um_.bindValue(0, quantidades_.value(ordem_.at(i)));
            um_.bindValue(1, ordem_.at(i));
            escrita_.Executa(um_);
        }
    }

    EscritaPedidoAberto& escrita_;
    QSqlQuery bloco_;
    QSqlQuery um_;
    QMultiHash<QString, QString> produtos_;
    QHash<QString, int> quantidades_;
    QStringList ordem_;
};

} // namespace

QString ImportaEntradas(const QSqlDatabase& banco, const QLocale& local, const LeituraEntradas& leitura) {
    QString motivo;
    EscritaPedidoAberto escrita(banco);
    const QString erro = EscreveEmTransacao(banco, [&]() -> QString {
        // A statement that cannot run at all ends the transaction here, so it is rolled back.
        try {
            GravacaoEntradas gravacao(banco, escrita);
            motivo =
                leitura([&](const EntradaArquivo& entrada) { gravacao.Grava(ReduzEntrada(entrada, local)); });
            gravacao.Conclui();
        } catch (const Falha& falha) {
            return falha.Mensagem();
        }
        return {};
    });
    if (!erro.isEmpty())
        throw Falha(QStringLiteral("Erro ao gravar a importação: ") + erro);
    escrita.Confirmada();
    return motivo;
}

ImportacaoPedido::ImportacaoPedido(QString nomeConexao, Mensageiro& mensageiro, QLocale local, Tela tela)
    : nomeConexao_(std::move(nomeConexao)), mensageiro_(mensageiro), local_(std::move(local)),
      tela_(std::move(tela)) {}

QSqlDatabase ImportacaoPedido::Banco() const {
    return QSqlDatabase::database(nomeConexao_, false);
}

bool ImportacaoPedido::PedidoEmEdicao() const {
    LeituraLocal leitura(Banco(), QStringLiteral("select pedido_id from pedido where status='A'"), {},
                         QStringLiteral("Erro ao procurar um pedido em edição"));
    return leitura.Proxima() && !leitura.Valor(0).toString().isEmpty();
}

void ImportacaoPedido::ImportarArquivo() {
    if (PedidoEmEdicao()) {
        mensageiro_.ExibirMensagem(QStringLiteral("Existe um pedido em \"Edição\".\nPor favor, finalizar o "
                                                  "mesmo antes de criar um novo pedido"),
                                   TipoMensagem::Aviso, Botao::Fechar, Botao::Fechar);
    } else {
        const QString pergunta =
            QStringList{QStringLiteral("Deseja importar arquivo em qual formato?"),
                        QStringLiteral("Modelos."),
                        QStringLiteral("Excel: coluna\"A\"= codigo barras, coluna\"B\"= quantidade."),
                        QStringLiteral("Arquivo Texto: codigo barras e quantidade, separados por  \";\" ou "
                                       "\"=\" ou \":\".")}
                .join(QLatin1Char('\n'));
        const Botao resposta =
            mensageiro_.ExibirMensagem(pergunta, TipoMensagem::Confirmacao,
                                       Botao::Repetir | Botao::Todos | Botao::Cancelar, Botao::Repetir);
        if (resposta == Botao::Repetir)
            PuxarDadosXLS();
        else if (resposta == Botao::Todos)
            PuxarDadosTXT();
    }
    tela_.atualizarPedidos();
}

void ImportacaoPedido::PuxarDadosTXT() {
    const QString caminho = tela_.escolheArquivo(QStringLiteral("Texto (*txt)"));
    if (caminho.isEmpty())
        return;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Falha(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                        .arg(caminho, arquivo.errorString()));
    const QString motivo = ImportaEntradas(
        Banco(), local_, [&](const auto& entrada) { return LeTextoPedido(arquivo, entrada); });
    if (!motivo.isEmpty())
        throw Falha(motivo);
}

void ImportacaoPedido::PuxarDadosXLS() {
    const QString caminho = tela_.escolheArquivo(QStringLiteral("Arquivo Excel (*.xlsx*)"));
    if (caminho.isEmpty())
        return;
    const QString motivo = ImportaEntradas(
        Banco(), local_, [&](const auto& entrada) { return LePlanilhaPedido(caminho, local_, entrada); });
    if (!motivo.isEmpty())
        mensageiro_.MostraMensagem(QStringLiteral("erro\n") + motivo);
}

} // namespace orvik

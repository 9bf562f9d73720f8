/*
 * Brings a local picture folder in line with the server in one exchange: it posts the names of the
 * files held, then deletes and writes what the answer lists. For the promotional kind, pictures
 * whose table is no longer current are removed first, by the dates worked out from PARAMETROS, and
 * the ids of the current tables go along in the request. Names from the answer pass through
 * ArquivoNaPasta before the disk is touched. Changes are reported to the rest of the chain through
 * atualizaBanners in the shared context.
 */
#include "sync/DownloadBanners.h"

#include "app/Falha.h"
#include "platform/NomeArquivoServidor.h"
#include "platform/Relogio.h"
#include "sync/CargaArquivo.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/PassosInterface.h"
#include "sync/PedidoArquivos.h"
#include "sync/RequisicaoRest.h"
#include "sync/TrataErro.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

namespace orvik {

namespace {

// Bound as dates: the driver converts a date parameter from a date value, not from the text the
// original client passed ("DD.MM.YYYY").
struct Vigencia {
    // Latest start a table may have and still count as current.
    QDate dataInicial;
    // Earliest end a table may have and still count as current.
    QDate dataFinal;
};

// A promotional table is current when it started by today plus one offset and ends no earlier than
// today plus the other (both in days, from PARAMETROS).
Vigencia VigenciaDeHoje(const ContextoComunicacao& contexto) {
    // Both offsets stay 0 when the query fails or PARAMETROS has no row; a table is then current
    // when today lies between its two dates, both included.
    int difInicial = 0;
    int difFinal = 0;
    {
        QSqlQuery consulta(contexto.Banco());
        if (consulta.exec(
                QStringLiteral("SELECT DIF_DATA_INICIAL_PROMO, DIF_DATA_FINAL_PROMO FROM PARAMETROS")) &&
            consulta.next()) {
            // A NULL column reads as 0, and a fraction is cut toward zero.
            difInicial = static_cast<int>(consulta.value(0).toDouble());
            difFinal = static_cast<int>(consulta.value(1).toDouble());
        }
    }
    const QDate hoje = Relogio::Atual().Agora().date();
    // On 10 March with offsets 5 and -2, a table is current when it starts by 15 March and ends on
    // 8 March or later.
    return {hoje.addDays(difInicial), hoje.addDays(difFinal)};
}

// Nothing when the query fails.
std::optional<QStringList> TabelasVigentes(const ContextoComunicacao& contexto, const Vigencia& vigencia,
                                           const QString& tabelaId = {}) {
    QSqlQuery consulta(contexto.Banco());
    // The test is for null, not for empty: the default argument is a null string and lists all
    // current tables, while a given id narrows the list to that table.
    const QString sql =
        tabelaId.isNull()
            ? QStringLiteral("select * from tabela_promocional where data_inicial<=:data_inicial "
                             "and data_final>=:data_final ")
            : QStringLiteral(" select * from tabela_promocional where data_inicial<=:data_inicial "
                             "and data_final>=:data_final and  tabela_id=:tabela_id");
    if (!consulta.prepare(sql))
        return std::nullopt;
    consulta.bindValue(QStringLiteral(":data_inicial"), vigencia.dataInicial);
    consulta.bindValue(QStringLiteral(":data_final"), vigencia.dataFinal);
    // Bound under the same condition that chose the SQL, since the first text has no :tabela_id
    // placeholder.
    if (!tabelaId.isNull())
        consulta.bindValue(QStringLiteral(":tabela_id"), tabelaId);
    if (!consulta.exec())
        return std::nullopt;
    QStringList tabelas;
    while (consulta.next())
        tabelas.append(consulta.value(QStringLiteral("TABELA_ID")).toString());
    return tabelas;
}

// Bare names without the folder, sorted by name. Hidden and system files are included, so the
// cleaning reaches them and the server is told of them too.
QStringList Arquivos(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Only a plain file name inside the banner folder.
std::optional<QString> ArquivoNaPasta(const QString& pastaDocumentada, const QString& nome) {
    // Both separators are refused, since either could lead into another folder: "..\x.jpg" and
    // "sub/x.jpg" give nothing.
    if (nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char('/')))
        return std::nullopt;
    // The folder is passed in its documented form with a backslash; the callers use the path that
    // comes out, or treat the name as refused when none does.
    return CaminhoArquivoServidor(pastaDocumentada + QLatin1Char('\\') + nome);
}

// Applies "Deletar" and then "Arquivos" of each element and gives the names refused. Only a picture the
// request listed is deleted; another name under "Deletar" was not there. Throws Falha when a picture
// cannot be written.
QStringList AplicaResposta(ContextoComunicacao& contexto, const QString& pastaDocumentada,
                           const QStringList& enviados, const QJsonArray& dados) {
    QStringList recusados;
    for (const QJsonValue& elemento : dados) {
        // A missing or wrongly typed list reads as an empty array, so an element with only one of
        // the two lists needs no case of its own.
        for (const QJsonValue& entrada : elemento.toObject().value(QLatin1String("Deletar")).toArray()) {
            if (!entrada.toObject().contains(QLatin1String("Nome")))
                continue;
            const QString nome = entrada.toObject().value(QLatin1String("Nome")).toString();
            const auto caminho = ArquivoNaPasta(pastaDocumentada, nome);
            if (!caminho)
                recusados.append(nome);
            else if (enviados.contains(nome))
                QFile::remove(*caminho);
            contexto.atualizaBanners = true;
        }
        // Runs after the deletions of the same element, so a picture named in both lists ends up
        // written, not deleted.
        for (const QJsonValue& entrada : elemento.toObject().value(QLatin1String("Arquivos")).toArray()) {
            const QJsonObject arquivo = entrada.toObject();
            if (!arquivo.contains(QLatin1String("Nome")))
                continue;
            const QString nome = arquivo.value(QLatin1String("Nome")).toString();
            const auto caminho = ArquivoNaPasta(pastaDocumentada, nome);
            if (!caminho) {
                recusados.append(nome);
                continue;
            }
            QFile::remove(*caminho);
            // A Falha here leaves both loops at once: what earlier entries deleted or wrote stays
            // done, and the later entries are not applied.
            GravaArquivo(*caminho, DecodificaCarga(arquivo.value(QLatin1String("ArquivoBase64")).toString()));
            contexto.atualizaBanners = true;
        }
    }
    return recusados;
}

} // namespace

// "12-verao.jpg" and "12.jpg" both give "12". The dash is looked for first, so "a.b-c.jpg" gives
// "a.b"; a name with neither sign is returned whole.
QString DownloadBanners::TabelaDoBanner(const QString& nome) {
    const qsizetype traco = nome.indexOf(QLatin1Char('-'));
    if (traco >= 0)
        return nome.left(traco);
    return nome.section(QLatin1Char('.'), 0, 0);
}

// Works in a fixed order: clean the folder, list what is left, ask the server, apply the answer.
// True lets the chain go on.
bool DownloadBanners::Executa(ContextoComunicacao& contexto, const QString&) {
    const QString pastaDocumentada =
        Promocional() ? QStringLiteral("Banners Promocionais") : QStringLiteral("Banners");
    // A banner folder that leads out of the program folder is neither cleaned nor written.
    const auto pastaSegura = CaminhoArquivoServidor(pastaDocumentada);
    // The refused folder is shown to the user and the step still counts as done, so it does not
    // hold up the chain.
    if (!pastaSegura) {
        MostraArquivosRecusados(contexto, {pastaDocumentada});
        return true;
    }
    const QString pasta = *pastaSegura;
    QDir().mkpath(pasta);

    QJsonObject pedido;
    // Comes before the token test, so outdated promotional pictures go even when there is no
    // session with the server.
    if (Promocional()) {
        const Vigencia vigencia = VigenciaDeHoje(contexto);
        for (const QString& arquivo : Arquivos(pasta)) {
            const auto vigente = TabelasVigentes(contexto, vigencia, TabelaDoBanner(arquivo));
            if (!vigente || vigente->isEmpty()) {
                QFile::remove(pasta + QLatin1Char('/') + arquivo);
                contexto.atualizaBanners = true;
            }
        }
        const auto tabelas = TabelasVigentes(contexto, vigencia);
        // Without a current table there is nothing to ask for: the step ends well without a
        // request, even when the token is missing.
        if (!tabelas || tabelas->isEmpty())
            return true;
        QJsonArray promocoes;
        for (const QString& tabela : *tabelas)
            promocoes.append(QJsonObject{{QStringLiteral("TabelaId"), tabela}});
        pedido.insert(QStringLiteral("Promocoes"), promocoes);
    }
    if (contexto.estado.Conexao().TokenServidor.isEmpty())
        return false;

    contexto.passos.TextoAtualizacao(Promocional() ? QStringLiteral("Verificando banners promocionais!")
                                                   : QStringLiteral("Verificando banners!"));
    // Listed after the cleaning, so a picture just removed is not reported as held. The same list
    // later decides which names under "Deletar" may be removed.
    const QStringList enviados = Arquivos(pasta);
    QJsonArray imagens;
    for (const QString& arquivo : enviados)
        imagens.append(QJsonObject{{QStringLiteral("Nome"), arquivo}});
    QJsonObject corpo{{QStringLiteral("Imagens"), imagens}};
    if (Promocional())
        corpo.insert(QStringLiteral("Promocoes"), pedido.value(QLatin1String("Promocoes")));

    PedidoRest requisicao;
    requisicao.verbo = "POST";
    requisicao.endereco = EnderecoMetodo(contexto.estado.Conexao().EnderecoBase,
                                         Promocional() ? QStringLiteral("DownloadBannersPromocionais")
                                                       : QStringLiteral("DownloadBanners"));
    requisicao.token = contexto.estado.Conexao().TokenServidor;
    requisicao.corpo = QJsonDocument(corpo).toJson(QJsonDocument::Compact);
    const RespostaRest resposta = Requisita(contexto, requisicao);

    if (resposta.Status(200)) {
        try {
            MostraArquivosRecusados(
                contexto, AplicaResposta(contexto, pastaDocumentada, enviados,
                                         resposta.envelope.value(QLatin1String("Dados")).toArray()));
        } catch (const Falha& falha) {
            // The failure ends here as a status message; returning false keeps the job queued for
            // another try.
            contexto.passos.MensagemStatus(falha.Mensagem());
            return false;
        }
        contexto.passos.TextoAtualizacao(
            Promocional() ? QStringLiteral("Verificação de banners promocionais concluída!")
                          : QStringLiteral("Verificação de banners concluída!"));
        return true;
    }
    // A client error is shown and stops the chain for both kinds of banner.
    if (resposta.ErroCliente()) {
        MostraErroResposta(contexto, resposta);
        return false;
    }
    // No answer or another status: the promotional step lets the chain go on, the general one stops it.
    return Promocional();
}

} // namespace orvik

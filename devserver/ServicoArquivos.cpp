/*
 * Answers requests for published files by comparing what the client reports with the content of
 * folders. The constructor sets up one folder object per kind of file, and Registra binds six
 * routes to four handlers, two of which take a flag that selects the variant. A handler first
 * needs a valid token, then a body with the expected list, and it builds the whole answer before
 * passing it to RespondeDados. Text files in the same folders, such as Extras.txt and Deletar.txt,
 * steer what is sent beyond the plain comparison.
 */
#include "ServicoArquivos.h"

#include "Respostas.h"
#include "platform/VersaoArquivo.h"

#include <QMap>

namespace orvik::devserver {

namespace {

// Negative, zero or positive as version a is older, the same or newer than b ("1.0.0.1").
int ComparaVersoes(const QString& a, const QString& b) {
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    // Parts are compared as numbers up to the longer length, and a part that is missing or not a
    // number counts as 0. So "1.0" equals "1.0.0", and "1.10" is newer than "1.9" because 10 is
    // greater than 9, which a comparison as text would turn round.
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const int na = pa.value(i).toInt();
        const int nb = pb.value(i).toInt();
        if (na != nb)
            return na < nb ? -1 : 1;
    }
    return 0;
}

// A promotional banner's table: the name before the first "-", else before the first ".".
QString TabelaDoBanner(const QString& nome) {
    const qsizetype traco = nome.indexOf(QLatin1Char('-'));
    // Both "35-natal.png" and "35.png" give "35", the text that Banners looks up among the
    // TabelaId values sent by the client.
    return traco >= 0 ? nome.left(traco) : nome.section(QLatin1Char('.'), 0, 0);
}

// Collects one member from a list of objects. An entry that is no object or lacks the member adds
// an empty text instead of being skipped, so the result is as long as the list.
QStringList Nomes(const QJsonArray& lista, const char* membro) {
    QStringList nomes;
    for (const QJsonValue& valor : lista)
        nomes.append(valor.toObject().value(QLatin1String(membro)).toString());
    return nomes;
}

QJsonObject Nome(const QString& nome) {
    return {{QStringLiteral("Nome"), nome}};
}

// "Extras.txt" of a folder: lines "name sent=file of the folder", added to every answer whatever the
// client asked for, to try the client on names it must refuse.
QList<std::pair<QString, QString>> Extras(const PastaPublicada& pasta) {
    QList<std::pair<QString, QString>> extras;
    // The line is split at its first "=": "a=b=c" gives the name "a" and the file "b=c". A line
    // without "=" gives an empty file part.
    for (const QString& linha : pasta.Linhas(QStringLiteral("Extras.txt")))
        extras.append({linha.section(QLatin1Char('='), 0, 0), linha.section(QLatin1Char('='), 1)});
    return extras;
}

} // namespace

// The resources are held by reference and must outlive this service.
ServicoArquivos::ServicoArquivos(RecursosServidor& recursos)
    : r_(recursos), versoes_(recursos.opcoes.pastaVersoes), arquivos_(recursos.opcoes.pastaArquivos),
      firebird_(recursos.opcoes.pastaArquivosFirebird), banners_(recursos.opcoes.pastaBanners),
      promocionais_(recursos.opcoes.pastaBannersPromocionais) {}

// The handlers capture this, so the service has to stay alive and in place for as long as the
// routes can be called.
void ServicoArquivos::Registra(Rotas& servidor) {
    const std::string p("/datasnap/rest/TSMExemplo/");
    servidor.Post(p + "CheckVersao", [this](const auto& rq, auto& rs) { Versao(rq, rs, false); });
    servidor.Post(p + "DownloadVersao", [this](const auto& rq, auto& rs) { Versao(rq, rs, true); });
    servidor.Post(p + "DownloadArquivos", [this](const auto& rq, auto& rs) { Arquivos(rq, rs); });
    servidor.Post(p + "DownloadArquivosFirebird",
                  [this](const auto& rq, auto& rs) { ArquivosFirebird(rq, rs); });
    servidor.Post(p + "DownloadBanners", [this](const auto& rq, auto& rs) { Banners(rq, rs, false); });
    servidor.Post(p + "DownloadBannersPromocionais",
                  [this](const auto& rq, auto& rs) { Banners(rq, rs, true); });
}

// Gives an empty text when the file is not published or when neither source holds a version.
// Versao takes that as nothing newer, so such a file is not offered.
QString ServicoArquivos::VersaoPublicada(const QString& nome) const {
    const auto arquivo = versoes_.Arquivo(nome);
    if (!arquivo || !versoes_.Existe(nome))
        return {};
    const QString registrada = VersaoArquivo(*arquivo);
    // The side file is consulted just when the version record is empty; value(0) gives an empty
    // text if it has no lines.
    return registrada.isEmpty() ? versoes_.Linhas(nome + QStringLiteral(".versao")).value(0) : registrada;
}

// Serves both version methods with the same comparison. With baixar false an entry is answered
// with "S" or "N"; with baixar true it carries the file's content, or "Atualizado" when the client
// needs nothing.
void ServicoArquivos::Versao(const httplib::Request& requisicao, httplib::Response& resposta, bool baixar) {
    if (!UsuarioDoToken(r_.sessoes, requisicao, resposta))
        return;
    const auto corpo = CorpoObjeto(requisicao);
    if (!corpo || !corpo->value(QLatin1String("Aplicativos")).isArray())
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    QJsonArray dados;
    for (const QJsonValue& valor : corpo->value(QLatin1String("Aplicativos")).toArray()) {
        const QString nome = valor.toObject().value(QLatin1String("Nome")).toString();
        const QString versao = valor.toObject().value(QLatin1String("Versao")).toString();
        const QString publicada = VersaoPublicada(nome);
        // The published version must be strictly newer, so an equal one is not sent again. An
        // entry without "Versao" compares as 0, which makes a published "1.0" newer.
        const bool maisNova = !publicada.isEmpty() && ComparaVersoes(publicada, versao) > 0;
        if (baixar)
            dados.append(QJsonObject{{QStringLiteral("Nome"), nome},
                                     {QStringLiteral("ArquivoBase64"),
                                      maisNova ? versoes_.Conteudo(nome) : QStringLiteral("Atualizado")}});
        else
            dados.append(QJsonObject{
                {QStringLiteral("Nome"), nome},
                {QStringLiteral("Atualizar"), maisNova ? QStringLiteral("S") : QStringLiteral("N")}});
    }
    // Extras join the download alone; the answer to CheckVersao holds just the names asked for.
    // The first part of the pair is the name sent, the second the file whose content goes with it.
    if (baixar)
        for (const auto& [nome, publicado] : Extras(versoes_))
            dados.append(QJsonObject{{QStringLiteral("Nome"), nome},
                                     {QStringLiteral("ArquivoBase64"), versoes_.Conteudo(publicado)}});
    RespondeDados(resposta, dados);
}

// Answers one entry per file asked for, whose "Conteudo" is either the file's content or one of
// the commands "Delete" and "Ok".
void ServicoArquivos::Arquivos(const httplib::Request& requisicao, httplib::Response& resposta) {
    if (!UsuarioDoToken(r_.sessoes, requisicao, resposta))
        return;
    const auto corpo = CorpoObjeto(requisicao);
    if (!corpo || !corpo->value(QLatin1String("Arquivos")).isArray())
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    const QStringList apagar = arquivos_.Linhas(QStringLiteral("Deletar.txt"));
    // "Apelidos.txt": lines "name asked for=file of the folder", to hand out a file under any name.
    QMap<QString, QString> apelidos;
    // If a name is listed twice, the later line replaces the earlier one. A name without an alias
    // stands for itself in the lookup below.
    for (const QString& linha : arquivos_.Linhas(QStringLiteral("Apelidos.txt")))
        apelidos.insert(linha.section(QLatin1Char('='), 0, 0), linha.section(QLatin1Char('='), 1));
    QJsonArray dados;
    for (const QJsonValue& valor : corpo->value(QLatin1String("Arquivos")).toArray()) {
        const QString nome = valor.toObject().value(QLatin1String("NomeArquivo")).toString();
        const bool existe = valor.toObject().value(QLatin1String("Existe")).toString() == QLatin1String("S");
        const QString publicado = apelidos.value(nome, nome);
        QString conteudo = QStringLiteral("Ok");
        // The order of the tests matters: a name in Deletar.txt gets "Delete" even if the folder
        // holds the file. Content goes out when the client says it lacks the file and the folder
        // has it. What remains is "Ok", which therefore also answers a file that neither side has.
        if (apagar.contains(nome))
            conteudo = QStringLiteral("Delete");
        else if (!existe && arquivos_.Existe(publicado))
            conteudo = arquivos_.Conteudo(publicado);
        dados.append(
            QJsonObject{{QStringLiteral("NomeArquivo"), nome}, {QStringLiteral("Conteudo"), conteudo}});
    }
    // Here the file part may also be one of the commands "Delete" and "Ok".
    for (const auto& [nome, publicado] : Extras(arquivos_)) {
        // A line "x.dll=Delete" sends the word itself as the content, while "x.dll=y.dll" sends
        // the content of y.dll under the name x.dll.
        const bool comando = publicado == QLatin1String("Delete") || publicado == QLatin1String("Ok");
        dados.append(
            QJsonObject{{QStringLiteral("NomeArquivo"), nome},
                        {QStringLiteral("Conteudo"), comando ? publicado : arquivos_.Conteudo(publicado)}});
    }
    RespondeDados(resposta, dados);
}

void ServicoArquivos::ArquivosFirebird(const httplib::Request& requisicao, httplib::Response& resposta) {
    if (!UsuarioDoToken(r_.sessoes, requisicao, resposta))
        return;
    const auto corpo = CorpoObjeto(requisicao);
    if (!corpo || !corpo->value(QLatin1String("Arquivos")).isArray())
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    QJsonArray dados;
    // Unlike in Arquivos, a name the folder does not hold is left out of the answer without a
    // marker, and the client's "Existe" is not looked at.
    for (const QString& nome : Nomes(corpo->value(QLatin1String("Arquivos")).toArray(), "NomeArquivo"))
        if (firebird_.Existe(nome))
            dados.append(QJsonObject{{QStringLiteral("NomeArquivo"), nome},
                                     {QStringLiteral("Conteudo"), firebird_.Conteudo(nome)}});
    for (const auto& [nome, publicado] : Extras(firebird_))
        dados.append(QJsonObject{{QStringLiteral("NomeArquivo"), nome},
                                 {QStringLiteral("Conteudo"), firebird_.Conteudo(publicado)}});
    RespondeDados(resposta, dados);
}

void ServicoArquivos::Banners(const httplib::Request& requisicao, httplib::Response& resposta,
                              bool promocionais) {
    if (!UsuarioDoToken(r_.sessoes, requisicao, resposta))
        return;
    const auto corpo = CorpoObjeto(requisicao);
    // "Promocoes" is required for promotional banners alone. For the others a missing list becomes
    // an empty one, which the test below does not consult.
    if (!corpo || !corpo->value(QLatin1String("Imagens")).isArray() ||
        (promocionais && !corpo->value(QLatin1String("Promocoes")).isArray()))
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    const PastaPublicada& pasta = promocionais ? promocionais_ : banners_;
    const QStringList doCliente = Nomes(corpo->value(QLatin1String("Imagens")).toArray(), "Nome");
    const QStringList vigentes = Nomes(corpo->value(QLatin1String("Promocoes")).toArray(), "TabelaId");
    // Two lists beside the pictures, never published themselves: names always to delete (present on
    // the client or not) and names always sent again (replacing the client's picture).
    const QStringList sempreApagar = pasta.Linhas(QStringLiteral("Deletar.txt"));
    const QStringList reenviar = pasta.Linhas(QStringLiteral("Substituir.txt"));
    // Decides whether a picture is on offer: it exists, is not one of the steering lists and, for
    // promotional banners, belongs to a table the client named. With TabelaId "35" in the request,
    // "35-natal.png" is on offer and "36.png" is not.
    const auto publicado = [&](const QString& nome) {
        return nome != QLatin1String("Deletar.txt") && nome != QLatin1String("Substituir.txt") &&
               nome != QLatin1String("Extras.txt") && pasta.Existe(nome) &&
               (!promocionais || vigentes.contains(TabelaDoBanner(nome)));
    };

    QJsonArray deletar;
    // Pictures the client holds that are no longer on offer. Names from Deletar.txt are skipped
    // here because the next loop adds them, which keeps them from appearing twice.
    for (const QString& nome : doCliente)
        if (!publicado(nome) && !sempreApagar.contains(nome))
            deletar.append(Nome(nome));
    for (const QString& nome : sempreApagar)
        deletar.append(Nome(nome));
    QJsonArray arquivos;
    // If the client has a.png and b.png and the folder has b.png and c.png, then a.png goes to the
    // deletions and c.png is sent. b.png is sent again just when Substituir.txt names it.
    for (const QString& nome : pasta.Nomes())
        if (publicado(nome) && (!doCliente.contains(nome) || reenviar.contains(nome)))
            arquivos.append(QJsonObject{{QStringLiteral("Nome"), nome},
                                        {QStringLiteral("ArquivoBase64"), pasta.Conteudo(nome)}});
    for (const auto& [nome, arquivo] : Extras(pasta))
        arquivos.append(QJsonObject{{QStringLiteral("Nome"), nome},
                                    {QStringLiteral("ArquivoBase64"), pasta.Conteudo(arquivo)}});
    // Both lists travel in one object, so "Dados" has a single element here.
    RespondeDados(resposta, {QJsonObject{{QStringLiteral("Deletar"), deletar},
                                         {QStringLiteral("Arquivos"), arquivos}}});
}

} // namespace orvik::devserver

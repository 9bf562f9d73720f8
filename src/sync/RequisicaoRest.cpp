/*
 * Carries out one exchange with the server and turns it into a RespostaRest. Requisita repeats
 * Tenta while the transport fails, then sets the indicator and passes a 200, 400 or 401 body to
 * Envelope for decoding and parsing. Each try blocks its thread in a local event loop, and an
 * interruption is checked before the first try and after each one. The context carries the shared
 * state: the connection data, the interruption and the counts of useful and useless answers.
 */
#include "sync/RequisicaoRest.h"

#include "db/TravaEscrita.h"
#include "platform/Relogio.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/InterrupcaoTrocas.h"
#include "sync/PassosInterface.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSqlQuery>
#include <QStringDecoder>

#include <memory>
#include <optional>

namespace orvik {

namespace {

constexpr int Tentativas = 5;
constexpr int PausaEntreTentativasMs = 100;

struct Tentativa {
    int status = 0;
    bool erroTransporte = false;
    bool recusada = false;
    QByteArray corpo;
    QByteArray tipoConteudo;
};

QNetworkRequest MontaRequisicao(const PedidoRest& pedido) {
    QNetworkRequest requisicao{QUrl(pedido.endereco)};
    requisicao.setTransferTimeout(pedido.tempoLimiteMs);
    // Redirects are followed, but not from https down to http.
    requisicao.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            QNetworkRequest::NoLessSafeRedirectPolicy);
    requisicao.setRawHeader("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
    requisicao.setRawHeader("Accept-Charset", "utf-8, *;q=0.8");
    requisicao.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Orvik"));
    if (!pedido.token.isEmpty())
        requisicao.setRawHeader("Authorization", "Bearer " + pedido.token.toUtf8());
    if (!pedido.corpo.isEmpty())
        requisicao.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return requisicao;
}

Tentativa Tenta(QNetworkAccessManager& rede, const PedidoRest& pedido, InterrupcaoTrocas* interrupcao) {
    const QNetworkRequest requisicao = MontaRequisicao(pedido);
    // A GET goes out without pedido.corpo; any other verb carries it.
    std::unique_ptr<QNetworkReply> resposta(
        pedido.verbo == "GET" ? rede.get(requisicao)
                              : rede.sendCustomRequest(requisicao, pedido.verbo, pedido.corpo));
    QEventLoop espera;
    QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    if (interrupcao)
        interrupcao->Acompanha(resposta.get());
    // A reply that is already over has emitted its signal, and a quit before exec has no effect:
    // the loop would then wait without end.
    if (!resposta->isFinished())
        espera.exec();
    // Must come before the reply is destroyed at the end of this function, so that the
    // interruption does not keep a pointer to it.
    if (interrupcao)
        interrupcao->Solta();
    Tentativa tentativa;
    tentativa.status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    tentativa.recusada = resposta->error() == QNetworkReply::ConnectionRefusedError;
    // No answer at all, or a server error: both count as a failure of the transport.
    tentativa.erroTransporte = tentativa.status == 0 || (tentativa.status >= 500 && tentativa.status <= 599);
    // The body of a 5xx answer is not read, so callers get its status alone.
    if (!tentativa.erroTransporte) {
        tentativa.corpo = resposta->readAll();
        tentativa.tipoConteudo = resposta->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    }
    return tentativa;
}

// The charset the answer declares; UTF-8 when none.
QByteArray Charset(const Tentativa& tentativa) {
    QByteArray charset = "UTF-8";
    for (const QByteArray& parte : tentativa.tipoConteudo.split(';')) {
        const QByteArray limpa = parte.trimmed();
        // The name starts after the eight characters of "charset=", without quotes: text/html;
        // charset="ISO-8859-1" gives ISO-8859-1. If the parameter is repeated, the last one
        // counts.
        if (limpa.toLower().startsWith("charset="))
            charset = limpa.mid(8).replace('"', QByteArray());
    }
    return charset;
}

// Decoded with that charset, else as UTF-8.
QStringDecoder Decodificador(const QByteArray& charset) {
    QStringDecoder decodificador(charset.constData());
    if (!decodificador.isValid())
        decodificador = QStringDecoder(QStringDecoder::Utf8);
    return decodificador;
}

// Bodies this short may be "NULL" among blanks; longer ones are read as JSON alone.
constexpr qsizetype CorpoCurto = 64;

// Empty when the body is "NULL" or no JSON object. A long body in valid UTF-8 is parsed as its bytes came:
// decoding a refresh answer of tens of megabytes to text and back to UTF-8 held three more copies of it.
std::optional<QJsonObject> Envelope(Tentativa& tentativa) {
    // Takes the bytes out of the try, whose corpo must not be used afterwards; Charset needs only
    // tipoConteudo.
    QByteArray corpo = std::move(tentativa.corpo);
    QStringDecoder decodificador = Decodificador(Charset(tentativa));
    const bool utf8 = QStringConverter::encodingForName(decodificador.name()) == QStringConverter::Utf8;
    // Another charset, fewer than 64 bytes or invalid UTF-8 each lead to decoding. A four-byte
    // "NULL" is therefore compared as text, while a valid UTF-8 body of exactly 64 bytes goes
    // straight to the parser.
    if (!utf8 || corpo.size() < CorpoCurto || !QByteArrayView(corpo).isValidUtf8()) {
        const QString texto = decodificador.decode(corpo);
        // Frees the received bytes before the text is converted back, so that only two copies
        // exist at once.
        corpo.clear();
        if (texto.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            return std::nullopt;
        corpo = texto.toUtf8();
    }
    const QJsonDocument documento = QJsonDocument::fromJson(corpo);
    if (!documento.isObject())
        return std::nullopt;
    return documento.object();
}

// Clears the server address in the database and in the shared state. The inner block releases the
// write lock first, so AlteraConexao runs without it.
void ApagaEndereco(ContextoComunicacao& contexto) {
    {
        QSqlQuery comando(contexto.Banco());
        QMutexLocker trava(&TravaEscrita());
        comando.exec(QStringLiteral("update parametros set endereco_conexao='' "));
    }
    contexto.estado.AlteraConexao([](DadosConexao& conexao) { conexao.EnderecoBase.clear(); });
}

} // namespace

QString EnderecoMetodo(const QString& enderecoBase, const QString& metodo) {
    return enderecoBase + QStringLiteral("/datasnap/rest/TSMExemplo/") + metodo;
}

RespostaRest Requisita(ContextoComunicacao& contexto, const PedidoRest& pedido) {
    const auto interrompida = [&contexto] {
        return contexto.interrupcao && contexto.interrupcao->Interrompida();
    };
    // The program is ending: no exchange starts, and the one cut short leaves no mark.
    RespostaRest interrupcao;
    interrupcao.falhaTransporte = true;
    if (interrompida())
        return interrupcao;
    QNetworkAccessManager rede;
    Tentativa tentativa;
    // With answers 503, 503 and 200 the loop pauses twice, turns the indicator red twice and
    // leaves on the third try. Once all five fail, the last one alone decides the status and the
    // address rule below.
    for (int numero = 1; numero <= Tentativas; ++numero) {
        tentativa = Tenta(rede, pedido, contexto.interrupcao);
        // Checked before the result is looked at, because a reply cut short has status 0 and would
        // otherwise count as a transport failure, with retries and perhaps a cleared address.
        if (interrompida())
            return interrupcao;
        if (!tentativa.erroTransporte)
            break;
        Relogio::Atual().Espera(PausaEntreTentativasMs);
        contexto.passos.DefineIndicador(CorIndicador::Vermelho);
    }
    RespostaRest resposta;
    resposta.status = tentativa.status;
    if (tentativa.erroTransporte) {
        resposta.falhaTransporte = true;
        ++contexto.respostasInuteis;
        // A last status of 0 or 500 clears the address, while 502 or 503 keeps it. Callers that
        // need the address to survive set apagaEnderecoAposFalhas to false.
        if (pedido.apagaEnderecoAposFalhas &&
            (tentativa.status == 0 || tentativa.status == 500 || tentativa.recusada))
            ApagaEndereco(contexto);
        return resposta;
    }
    // Other statuses, such as 404, turn the indicator red and leave the envelope empty, yet
    // falhaTransporte stays false, so Status(404) holds for the caller.
    if (tentativa.status == 200 || tentativa.status == 400 || tentativa.status == 401) {
        contexto.passos.DefineIndicador(CorIndicador::Branco);
        const std::optional<QJsonObject> envelope = Envelope(tentativa);
        resposta.envelope = envelope.value_or(QJsonObject());
        resposta.utilizavel = envelope.has_value();
    } else {
        contexto.passos.DefineIndicador(CorIndicador::Vermelho);
    }
    // Transport failures were counted above and have returned, so an exchange is counted once; an
    // interrupted one is not counted at all.
    ++(resposta.utilizavel ? contexto.respostasUteis : contexto.respostasInuteis);
    return resposta;
}

} // namespace orvik

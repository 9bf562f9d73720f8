#include "Servidor.h"

#include "Respostas.h"

namespace orvik::devserver {

namespace {

const char* const Local = "127.0.0.1";

// The name faults are switched by: the order server's method, or "talcor/login" and "talcor/endereco".
QString NomeMetodo(const std::string& caminho) {
    // "/datasnap/rest/TSMExemplo/Login/x" gives "Login": the prefix is cut and the text up to the
    // next slash kept.
    const QString texto = QString::fromStdString(caminho);
    const QLatin1String pedidos("/datasnap/rest/TSMExemplo/");
    if (texto.startsWith(pedidos))
        return texto.mid(pedidos.size()).section(QLatin1Char('/'), 0, 0);
    // The leading slash makes section 0 empty, so in "/talcor/v1/login" section 3 is "login".
    if (texto.startsWith(QLatin1String("/talcor/v1/")))
        return QStringLiteral("talcor/") + texto.section(QLatin1Char('/'), 3, 3);
    return texto;
}

void ConfiguraTempos(httplib::Server& servidor) {
    // Short keep-alive: closing the port for a refusal waits for idle kept-alive connections to end.
    servidor.set_keep_alive_timeout(1);
    servidor.set_payload_max_length(256u * 1024u * 1024u);
}

} // namespace

// Members are built in the order the header declares them, so recursos_, registro_ and porta_ must
// stay ahead of the members that receive them. The callback must not run during construction,
// because travaEscuta_ and servicos_ come after controle_. opcoes is kept by reference and has to
// outlive this object.
Servidor::Servidor(const OpcoesServidor& opcoes, const DadosDemo& dados)
    : opcoes_(opcoes), recursos_(opcoes, dados), central_(opcoes, porta_), pedidos_(recursos_),
      atualizacao_(recursos_), arquivos_(recursos_), imagensProdutos_(opcoes.pastaImagensProdutos),
      catalogo_(dados), controle_(recursos_, registro_, central_, [this] { AjustaEscuta(); }) {
    // A rule reads "method=fault", split at the first "="; one whose right side gives no fault is
    // skipped.
    for (const QString& regra : opcoes.falhas) {
        const auto falha = FalhaSimulada::DeTexto(regra.section(QLatin1Char('='), 1));
        if (falha)
            recursos_.falhas.Liga(regra.section(QLatin1Char('='), 0, 0), *falha);
    }
}

// Destroying a std::thread that is still joinable ends the process, so both must be joined first,
// also when Inicia opened the services and then failed on the control port.
Servidor::~Servidor() {
    Para();
}

std::unique_ptr<httplib::Server> Servidor::CriaServicos() {
    auto servidor = std::make_unique<httplib::Server>();
    ConfiguraTempos(*servidor);
    Rotas rotas(*servidor,
                [this](const httplib::Request& rq, httplib::Response& rs) { return AntesDaRota(rq, rs); });
    central_.Registra(rotas);
    pedidos_.Registra(rotas);
    atualizacao_.Registra(rotas);
    arquivos_.Registra(rotas);
    imagensProdutos_.Registra(rotas);
    catalogo_.Registra(rotas);
    return servidor;
}

// Returns true when the response is already written, false when the route should still answer.
// Recording comes first, so requests answered by a fault are in the record too.
bool Servidor::AntesDaRota(const httplib::Request& requisicao, httplib::Response& resposta) {
    registro_.Registra(requisicao);
    const auto falha = recursos_.falhas.Consome(NomeMetodo(requisicao.path), false);
    if (!falha)
        return false;
    switch (falha->tipo) {
    case TipoFalha::Status500:
        resposta.status = 500;
        resposta.set_content("Internal Server Error", "text/plain");
        return true;
    case TipoFalha::Status503:
        resposta.status = 503;
        resposta.set_content("Service Unavailable", "text/plain");
        return true;
    case TipoFalha::Erro400:
    case TipoFalha::Erro401:
        RespondeErro(resposta, falha->tipo == TipoFalha::Erro400 ? 400 : 401, falha->obs, falha->contato);
        return true;
    case TipoFalha::Atraso:
        // After the wait the request gets its ordinary answer.
        recursos_.falhas.Espera(falha->atrasoMs);
        return false;
    case TipoFalha::Nulo:
        // Upper case on purpose of the fault: JSON knows only the lower-case null, so a strict
        // parser rejects this body despite status 200.
        RespondeJson(resposta, 200, "NULL");
        return true;
    case TipoFalha::NaoJson:
        resposta.status = 200;
        resposta.set_content("<html><body>Erro interno do servidor</body></html>", "text/html");
        return true;
    case TipoFalha::SemDados:
        RespondeJson(resposta, 200, R"({"Resultado":"sem dados"})");
        return true;
    default:
        return false;
    }
}

// The caller must hold travaEscuta_. With port 0 in the options the system picks one, say 40123;
// porta_ keeps it, and a later reopening asks for 40123 again. On failure the members stay as they
// were.
bool Servidor::AbreServicos(QString& erro) {
    auto servidor = CriaServicos();
    const int porta = porta_.load() != 0 ? porta_.load() : opcoes_.porta;
    const int aberta =
        porta == 0 ? servidor->bind_to_any_port(Local) : (servidor->bind_to_port(Local, porta) ? porta : -1);
    if (aberta <= 0) {
        erro = QStringLiteral("não foi possível escutar em 127.0.0.1:%1").arg(porta);
        return false;
    }
    porta_ = aberta;
    servicos_ = std::move(servidor);
    escutaServicos_ = std::thread([s = servicos_.get()] { s->listen_after_bind(); });
    return true;
}

void Servidor::FechaServicos() {
    if (!servicos_)
        return;
    servicos_->stop();
    escutaServicos_.join();
    // Only after the join, because the listening thread uses this object through a raw pointer.
    servicos_.reset();
}

// Must not be called from a handler of the services, since closing them waits for their handlers
// to end. It does nothing when the port is already in the wanted state; after a failed opening
// servicos_ stays empty, so the next call tries again.
void Servidor::AjustaEscuta() {
    const std::lock_guard trava(travaEscuta_);
    const bool recusar = recursos_.falhas.RecusaLigada();
    QString erro;
    if (recusar)
        FechaServicos();
    else if (!servicos_ && !AbreServicos(erro))
        qWarning("%s", qPrintable(erro));
}

bool Servidor::Inicia(QString& erro) {
    {
        // The lock ends with this block because AjustaEscuta takes the same non-recursive mutex.
        const std::lock_guard trava(travaEscuta_);
        if (!AbreServicos(erro))
            return false;
    }
    AjustaEscuta(); // a refusal asked for on the command line closes the port just opened
    ConfiguraTempos(servidorControle_);
    controle_.Registra(servidorControle_);
    portaControle_ =
        opcoes_.portaControle == 0
            ? servidorControle_.bind_to_any_port(Local)
            : (servidorControle_.bind_to_port(Local, opcoes_.portaControle) ? opcoes_.portaControle : -1);
    if (portaControle_ <= 0) {
        erro =
            QStringLiteral("não foi possível escutar o controle em 127.0.0.1:%1").arg(opcoes_.portaControle);
        return false;
    }
    escutaControle_ = std::thread([this] { servidorControle_.listen_after_bind(); });
    return true;
}

// The faults go first because closing the services waits for handlers still held in Espera. A
// second call finds no server and no joinable thread, and so has nothing to close.
void Servidor::Para() {
    recursos_.falhas.DesligaTodas(); // wakes delayed answers
    {
        const std::lock_guard trava(travaEscuta_);
        FechaServicos();
    }
    if (escutaControle_.joinable()) {
        servidorControle_.stop();
        escutaControle_.join();
    }
}

} // namespace orvik::devserver

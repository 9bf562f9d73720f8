/*
 * Turns the program's arguments into an OpcoesServidor, or into nothing plus a reason in erro.
 * LeOpcoes declares the options with their defaults, lets QCommandLineParser split the arguments,
 * then converts and range-checks the values one after another. The option objects built at the
 * start are also the keys for reading the values back. The first bad value ends the reading, and
 * the partly filled result is dropped.
 */
#include "OpcoesServidor.h"

#include <QCommandLineParser>

namespace orvik::devserver {

namespace {

// A non-empty valor makes the option take an argument. An empty padrao means no default, so
// value() then gives an empty string and values() an empty list.
QCommandLineOption Opcao(const char* nome, const char* descricao, const char* valor, const QString& padrao) {
    return QCommandLineOption(QString::fromLatin1(nome), QString::fromUtf8(descricao),
                              QString::fromLatin1(valor), padrao);
}

// Both limits are included, and destino changes only on success. With a maximum of 65535, "70000"
// fails just as "12x" or an empty text does.
bool Inteiro(const QString& texto, int minimo, int maximo, int& destino) {
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok || valor < minimo || valor > maximo)
        return false;
    destino = valor;
    return true;
}

} // namespace

std::optional<OpcoesServidor> LeOpcoes(const QStringList& argumentos, QString& erro) {
    OpcoesServidor o;
    QCommandLineParser leitor;
    leitor.setApplicationDescription(QStringLiteral(
        "Servidor de pedidos substituto e servico central de enderecos, com dados de demonstracao.\n"
        "Escuta somente em 127.0.0.1. Ao iniciar escreve 'porta=N' e 'controle=N' na saida padrao.\n"
        "Usuarios de demonstracao: 1001 (ativo), 1002 (ativo), 1003 (bloqueado), 1004 (CNPJ inativo)."));
    leitor.addHelpOption();
    // The numeric defaults are given as text and overwrite the initial values of the structs, so a
    // default has to be changed in both places to stay in step.
    const QCommandLineOption porta =
        Opcao("porta", "Porta dos dois servicos (0 = qualquer livre).", "N", QStringLiteral("40001"));
    const QCommandLineOption controle =
        Opcao("porta-controle", "Porta so do controle (0 = qualquer livre).", "N", QStringLiteral("0"));
    const QCommandLineOption produtos =
        Opcao("produtos", "Produtos do conjunto de dados.", "N", QStringLiteral("5000"));
    const QCommandLineOption clientes =
        Opcao("clientes", "Clientes do conjunto de dados.", "N", QStringLiteral("200"));
    const QCommandLineOption tabelas = Opcao("tabelas", "Tabelas de preco.", "N", QStringLiteral("4"));
    const QCommandLineOption semente = Opcao("semente", "Semente dos dados.", "N", QStringLiteral("1"));
    const QCommandLineOption hoje =
        Opcao("hoje", "Dia de referencia das vigencias (AAAA-MM-DD; padrao: hoje).", "dia", QString());
    // The credential defaults come from o itself, so the struct stays their single source.
    const QCommandLineOption usuarioCentral =
        Opcao("usuario-central", "Usuario do servico central.", "texto", o.usuarioCentral);
    const QCommandLineOption senhaCentral =
        Opcao("senha-central", "Senha do servico central (demo).", "texto", o.senhaCentral);
    const QCommandLineOption usuarioApi =
        Opcao("usuario-api", "Usuario da API do servidor de pedidos.", "texto", o.usuarioApi);
    const QCommandLineOption senhaApi =
        Opcao("senha-api", "Senha da API do servidor de pedidos (demo).", "texto", o.senhaApi);
    const QCommandLineOption validade =
        Opcao("validade-token", "Validade dos tokens em segundos.", "s", QStringLiteral("3600"));
    const QCommandLineOption passo =
        Opcao("passo-retornos", "Segundos por passo de status dos pedidos (0 = so por comando).", "s",
              QStringLiteral("60"));
    const QCommandLineOption versoes =
        Opcao("pasta-versoes", "Executaveis publicados (CheckVersao/DownloadVersao).", "pasta", QString());
    const QCommandLineOption arquivos =
        Opcao("pasta-arquivos",
              "Arquivos necessarios (DownloadArquivos); Deletar.txt lista os que apagar. Em toda pasta, "
              "Extras.txt (nome=arquivo) acrescenta entradas a toda resposta.",
              "pasta", QString());
    const QCommandLineOption firebird =
        Opcao("pasta-arquivos-firebird", "Arquivos do motor (DownloadArquivosFirebird).", "pasta", QString());
    const QCommandLineOption banners = Opcao("pasta-banners", "Banners gerais.", "pasta", QString());
    const QCommandLineOption promocionais =
        Opcao("pasta-banners-promocionais", "Banners promocionais.", "pasta", QString());
    const QCommandLineOption imagensProdutos =
        Opcao("pasta-imagens-produtos",
              "Fotos dos produtos (<id>.png) em /files/images/<pasta>/produto/<id>.", "pasta", QString());
    const QCommandLineOption falha = Opcao(
        "falha",
        "Falha ligada desde o inicio: Metodo=tipo[:param...]; Metodo '*' vale para todos. Tipos: 500, 503, "
        "400:Obs[:Contato], 401:Obs[:Contato], recusa, atraso:ms, null, naojson, semdados, compactruncado, "
        "compacinvalido, semcompac:n, semtoken, dadosvazios.",
        "regra", QString());
    // Built without a value name, which makes it a plain switch: it is read with isSet, not value.
    const QCommandLineOption soGerar(QStringLiteral("so-gerar"),
                                     QStringLiteral("Gera os dados, mostra tamanho e tempo, e termina."));
    // An option must be in this list before process runs; the parser knows nothing of one that is
    // merely declared above.
    leitor.addOptions(
        {soGerar, porta,          controle,     produtos,   clientes,     tabelas,         semente,
         hoje,    usuarioCentral, senhaCentral, usuarioApi, senhaApi,     validade,        passo,
         versoes, arquivos,       firebird,     banners,    promocionais, imagensProdutos, falha});
    // Takes the program name as the first element. An unknown option or a missing argument makes
    // process print a message and exit here, so erro only ever reports values that were parsed but
    // refused.
    leitor.process(argumentos);

    // The ports are quint16, which Inteiro cannot write to, so they pass through this int; the
    // 65535 limit keeps the casts lossless. In the returns below, the comma operator sets erro
    // first and then yields nullopt.
    int numero = 0;
    if (!Inteiro(leitor.value(porta), 0, 65535, numero))
        return erro = QStringLiteral("--porta inválida"), std::nullopt;
    o.porta = static_cast<quint16>(numero);
    // The catalogue page is served here; with a port chosen at start the address is not known yet.
    if (o.porta != 0)
        o.dados.linkCatalogo = QStringLiteral("http://127.0.0.1:%1/catalogo").arg(o.porta);
    if (!Inteiro(leitor.value(controle), 0, 65535, numero))
        return erro = QStringLiteral("--porta-controle inválida"), std::nullopt;
    o.portaControle = static_cast<quint16>(numero);
    // These go straight into o.dados. A failure may leave some of them set, which does no harm
    // because o is not returned then.
    if (!Inteiro(leitor.value(produtos), 20, 1000000, o.dados.produtos) ||
        !Inteiro(leitor.value(clientes), 10, 100000, o.dados.clientes) ||
        !Inteiro(leitor.value(tabelas), 1, 50, o.dados.tabelasPreco))
        return erro = QStringLiteral("escala inválida (produtos >= 20, clientes >= 10, tabelas 1 a 50)"),
               std::nullopt;
    // The seed uses the full unsigned 64-bit range, too wide for Inteiro; a negative number is
    // refused.
    bool ok = false;
    o.dados.semente = leitor.value(semente).toULongLong(&ok);
    if (!ok)
        return erro = QStringLiteral("--semente inválida"), std::nullopt;
    // Without the option the date stays null, which is not an error. A given day must exist:
    // 2024-02-30 is refused.
    if (leitor.isSet(hoje)) {
        o.dados.hoje = QDate::fromString(leitor.value(hoje), Qt::ISODate);
        if (!o.dados.hoje.isValid())
            return erro = QStringLiteral("--hoje inválido"), std::nullopt;
    }
    // A token must last at least one second, but a step of 0 is allowed: PedidosRecebidos then
    // ignores the clock and moves orders by command only.
    if (!Inteiro(leitor.value(validade), 1, 100000000, o.validadeTokenSegundos) ||
        !Inteiro(leitor.value(passo), 0, 100000000, o.passoRetornosSegundos))
        return erro = QStringLiteral("--validade-token ou --passo-retornos inválido"), std::nullopt;
    // Texts and folder paths are taken as given, without checking that a folder exists. When an
    // option is repeated, value() gives the last one.
    o.usuarioCentral = leitor.value(usuarioCentral);
    o.senhaCentral = leitor.value(senhaCentral);
    o.usuarioApi = leitor.value(usuarioApi);
    o.senhaApi = leitor.value(senhaApi);
    o.pastaVersoes = leitor.value(versoes);
    o.pastaArquivos = leitor.value(arquivos);
    o.pastaArquivosFirebird = leitor.value(firebird);
    o.pastaBanners = leitor.value(banners);
    o.pastaBannersPromocionais = leitor.value(promocionais);
    o.pastaImagensProdutos = leitor.value(imagensProdutos);
    // values() keeps every repetition in order, so several faults can be given at once; the rules
    // are not parsed here.
    o.falhas = leitor.values(falha);
    o.soGerar = leitor.isSet(soGerar);
    return o;
}

} // namespace orvik::devserver

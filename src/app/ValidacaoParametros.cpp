/*
 * Reads the PARAMETROS row and derives from it the working settings, the home menu and the window
 * title. ValidacaoInicial drives the sequence: it copies the row, loads the settings, builds menu
 * and title, and empties the commercial tables when the status is N. The helpers signal failure by
 * throwing, and ValidacaoInicial turns that into a result with the error menu.
 */
#include "app/ValidacaoParametros.h"

#include "app/Falha.h"
#include "db/InvalidacaoCatalogo.h"
#include "db/InvalidacaoPedidoAberto.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace orvik::ValidacaoParametros {

namespace {

QString texto(const QSqlRecord& linha, const char* coluna) {
    const QVariant valor = linha.value(QString::fromLatin1(coluna));
    // A NULL value and a column absent from the record both read as an empty text.
    return valor.isNull() ? QString() : valor.toString();
}

double numero(const QSqlRecord& linha, const char* coluna) {
    // NULL, an absent column and text that is not a number all give 0, which CarregaParametros
    // treats as "not set" for some limits.
    return linha.value(QString::fromLatin1(coluna)).toDouble();
}

Fixo4 fixo(const QSqlRecord& linha, const char* coluna) {
    return Fixo4::DeDouble(numero(linha, coluna));
}

// Each statement is its own short write under the write lock.
void executa(const QSqlDatabase& banco, const QString& sql) {
    // The lambda reports failure through its text, so an empty result means the statement
    // succeeded.
    const QString erro = EscreveEmTransacao(banco, [&] {
        QSqlQuery consulta(banco);
        return consulta.exec(sql) ? QString() : MensagemBanco(consulta.lastError());
    });
    if (!erro.isEmpty())
        throw Falha(erro);
}

} // namespace

// Overwrites the settings one by one and leaves CombosIndisponiveis as it was, since that does not
// come from this row. Nothing is restored if a later step of the refresh fails.
void CarregaParametros(const QSqlRecord& linha, ParametrosTrabalho& p) {
    p.vinculo_prom_tabela_tipo = texto(linha, "VINCULO_PROM_TABELA_TIPO");
    p.vinculo_prom_tabela = texto(linha, "VINCULO_PROM_TABELA");
    p.tabela_promo_brinde_separada = texto(linha, "TABELA_PROMO_BRINDE_SEPARADA");
    p.prazo_param = texto(linha, "PRAZO_PARAM");
    p.valor_minimo_ped_param = texto(linha, "VALOR_MINIMO_PED_PARAM");
    p.estoque_zerado = texto(linha, "ESTOQUE_ZERADO");
    p.ver_estoque = texto(linha, "VER_ESTOQUE");
    p.proporcao_brinde = texto(linha, "PROPORCAO_BRINDE");
    p.prazo_tipo = texto(linha, "PRAZO_TIPO");
    p.campos_default = texto(linha, "CAMPOS_DEFAULT");
    p.uf = texto(linha, "UF");
    p.link_catalogo = texto(linha, "LINK_CATALOGO");
    p.TABELA_PROMO_COMBO_SEPARADA = texto(linha, "TABELA_PROMO_COMBO_SEPARADA");
    p.VARIOS_COMBOS = texto(linha, "VARIOS_COMBOS");
    p.RESPEITA_PRECO_MIN_PRODUTO = texto(linha, "RESPEITA_PRECO_MIN_PRODUTO");
    if (p.RESPEITA_PRECO_MIN_PRODUTO.isEmpty())
        p.RESPEITA_PRECO_MIN_PRODUTO = QStringLiteral("S");
    // A NULL colour replaces the "clWhite" default of the struct with an empty text, so that
    // default lasts only until the first load.
    p.COR_PADRAO = texto(linha, "COR_PADRAO");
    p.COR_BACKGROUND = texto(linha, "COR_BACKGROUND");
    p.valor_minimo_pedido = fixo(linha, "VALOR_MINIMO_PEDIDO");
    p.qtde_parcelas = fixo(linha, "QTDE_PARCELAS");
    p.prazo = fixo(linha, "PRAZO");
    p.valor_minimo_parcelas = fixo(linha, "VALOR_MINIMO_PARCELAS");
    p.qtd_estoque_popup = fixo(linha, "QTD_ESTOQUE_POPUP");
    // Kept as text with a decimal point whatever the locale: 12.5 gives "12.5" and NULL gives "0".
    p.perc_emb_padrao = QString::number(numero(linha, "PERC_EMB_PADRAO"));
    // The day differences are read as whole numbers and then scaled, so 3 is stored as 30000.
    p.DIF_DATA_INICIAL_PROMO =
        Fixo4::DeInteiro(linha.value(QStringLiteral("DIF_DATA_INICIAL_PROMO")).toLongLong());
    p.DIF_DATA_FINAL_PROMO =
        Fixo4::DeInteiro(linha.value(QStringLiteral("DIF_DATA_FINAL_PROMO")).toLongLong());
    p.prazo_multiplo = fixo(linha, "PRAZO_MULTIPLO");
    // The test is on the scaled value, after rounding to four places: 0.00004 becomes 0 and is
    // therefore replaced by 1.
    if (p.prazo_multiplo.escalado == 0)
        p.prazo_multiplo = Fixo4::DeInteiro(1);
    p.prazo_limite = fixo(linha, "PRAZO_LIMITE");
    // This needs prazo_tipo already loaded above. Type M gets the limit 5000 even when the row
    // holds another value, and a missing limit gets it for any type.
    if (p.prazo_limite.escalado == 0 || p.prazo_tipo == QLatin1String("M"))
        p.prazo_limite = Fixo4::DeInteiro(5000);
}

MenuHome RegrasMenu(const QString& status, const QString& portifolio, const QString& catalogo,
                    const QString& linkCatalogo, const QString& conexaoRemota) {
    const QString sim = QStringLiteral("S");
    MenuHome menu;
    // Any status but an exact "S", including an empty one, leaves the entries at their defaults,
    // with only AtualizaDados open. Utilitarios and Configuracoes are not granted here under any
    // status.
    if (status == sim) {
        menu.Portifolio = portifolio == sim;
        menu.Catalogo = catalogo == sim && !linkCatalogo.isEmpty();
        menu.Helvaro = conexaoRemota == sim;
        menu.NovoPedido = menu.Pedidos = menu.Promocoes = menu.Titulos = true;
    }
    // The button depends on the link alone, outside the status test, so it can be true while the
    // Catalogo entry is false.
    menu.BotaoCatalogo = !linkCatalogo.isEmpty();
    return menu;
}

MenuHome MenuErro() {
    // The member defaults of MenuHome are the error menu, so changing a default there changes what
    // stays reachable after a failure.
    return MenuHome{};
}

QString TituloHome(const QString& nomeEmpresa, const QString& usuarioId, const QString& nomeUsuario,
                   const QDateTime& dataHoraAtualizacao) {
    const QString atualizacao = dataHoraAtualizacao.isValid()
                                    ? dataHoraAtualizacao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                    : QStringLiteral("Nunca");
    const QString titulo = QStringLiteral("Torvane - ") + nomeEmpresa + QStringLiteral(" -> Usuário - ") +
                           usuarioId + QLatin1Char(' ') + nomeUsuario + QStringLiteral(" -> Atualização - ") +
                           atualizacao;
    // The upper case applies to the whole title, names included; without a valid date it ends in
    // "ATUALIZAÇÃO - NUNCA".
    return titulo.toUpper();
}

void LimpaRepresentanteInativo(const QSqlDatabase& banco) {
    static const char* const Comandos[] = {
        "delete from Estoque",
        "delete from Estoque_novo",
        "delete from Estoque_temp",
        "Delete from produtos where QUANTIDADE is null or quantidade=0",
        "delete from tabela_preco_cliente",
        "delete from Tabela_preco_item",
        "delete from Tabela_preco",
        "delete from Tabela_promocional_cliente",
        "delete from Tabela_promocional_item",
        "delete from Tabela_promocional",
        "delete from titulos",
        "delete from Tabela_promocional_item_brinde",
        "delete from tabela_promocional_tabela",
    };
    // Each statement is written separately, so when one throws, the tables before it stay emptied
    // and the two invalidations below are not reached.
    for (const char* comando : Comandos)
        executa(banco, QString::fromLatin1(comando));
    InvalidaPedidoAberto();
    InvalidaCatalogo();
}

ResultadoValidacao ValidacaoInicial(const QSqlDatabase& banco, const QString& nomeEmpresa,
                                    ParametrosTrabalho& destino) {
    ResultadoValidacao resultado;
    try {
        QSqlRecord linha;
        {
            // The query lives only in this block and the record is a copy, so the read is over
            // before the clean-up starts deleting.
            QSqlQuery consulta(banco);
            consulta.setForwardOnly(true);
            if (!consulta.exec(QStringLiteral("select * from parametros")))
                throw Falha(consulta.lastError().text());
            // With no row yet every setting reads as empty, as the original's empty dataset did.
            consulta.next();
            linha = consulta.record();
        }
        CarregaParametros(linha, destino);
        const QString status = texto(linha, "STATUS");
        resultado.menu = RegrasMenu(status, texto(linha, "PORTIFOLIO"), texto(linha, "CATALOGO"),
                                    texto(linha, "LINK_CATALOGO"), texto(linha, "CONEXAO_REMOTA"));
        resultado.titulo = TituloHome(nomeEmpresa, texto(linha, "USUARIO_ID"), texto(linha, "NOME_USUARIO"),
                                      linha.value(QStringLiteral("DATA_HORA_ATUALIZACAO")).toDateTime());
        // Only an exact "N" deletes data; an empty or unknown status just closes the menu entries.
        if (status == QLatin1String("N"))
            LimpaRepresentanteInativo(banco);
        resultado.sucesso = true;
    } catch (const std::exception&) {
        // The menu may already have been built when the clean-up throws, so it is replaced here. A
        // title set before the failure stays in the result.
        resultado.menu = MenuErro();
        resultado.sucesso = false;
    }
    return resultado;
}

} // namespace orvik::ValidacaoParametros

#pragma once

#include "app/ParametrosTrabalho.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

namespace orvik {

// Which entries of the home menu the representative may use.
struct MenuHome {
    bool NovoPedido = false;
    bool Pedidos = false;
    bool Titulos = false;
    bool Promocoes = false;
    bool Portifolio = false;
    bool Catalogo = false;
    bool BotaoCatalogo = false; // the button inside the catalogue entry
    bool Helvaro = false;
    bool AtualizaDados = true;
    bool Utilitarios = false;
    bool Configuracoes = false;
    friend bool operator==(const MenuHome&, const MenuHome&) = default;
};

// What one settings refresh decided: the menu always, the title when the row could be read.
struct ResultadoValidacao {
    MenuHome menu;
    std::optional<QString> titulo;
    bool sucesso = false;
};

namespace ValidacaoParametros {

// Copies the row's settings into the working settings with their conversions.
void CarregaParametros(const QSqlRecord& linha, ParametrosTrabalho& destino);

MenuHome RegrasMenu(const QString& status, const QString& portifolio, const QString& catalogo,
                    const QString& linkCatalogo, const QString& conexaoRemota);
// With the settings unreadable only the data refresh stays reachable.
MenuHome MenuErro();

QString TituloHome(const QString& nomeEmpresa, const QString& usuarioId, const QString& nomeUsuario,
                   const QDateTime& dataHoraAtualizacao);

// Empties the commercial tables of an inactive representative, keeping the products that have stock in the
// open order. Throws Falha on the first statement that fails.
void LimpaRepresentanteInativo(const QSqlDatabase& banco);

// The whole settings refresh: settings, menu, title and the clean-up of an inactive representative. Any
// failure gives the error menu; settings replaced before it stay replaced.
ResultadoValidacao ValidacaoInicial(const QSqlDatabase& banco, const QString& nomeEmpresa,
                                    ParametrosTrabalho& destino);

} // namespace ValidacaoParametros

} // namespace orvik

#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace orvik::Banners {

// The promotion a banner file belongs to: its name up to the first "-", without "-" up to the first ".",
// without either the whole name.
QString IdPromocao(const QString& nomeArquivo);
// The same for a name of the banner list; promotional ones carry a leading "*".
QString IdPromocaoListado(const QString& nomeListado);

bool Promocional(const QString& nomeListado);
// Banners that lead somewhere when double-clicked show the hand cursor.
bool Clicavel(const QString& nomeListado);

// The real path of a name of the banner list.
QString Caminho(const QString& nomeListado);

// Deletes the promotional banners whose promotion does not overlap the window from today plus the start
// offset to today plus the end offset, then lists the pictures to show: promotional ones first ("*" and
// the file name), then those of "Banners"; only names matching "*.jpg*".
QStringList ProcessaBanners(const QSqlDatabase& banco, const QDate& hoje, int difInicial, int difFinal);

// What a double click on a banner does.
struct AcaoBanner {
    enum Tipo { Nenhuma, AbrePromocoes, AbrePedido } tipo = Nenhuma;
    QString PromocaoBanner;
    QString ComboBanner;
};
AcaoBanner CliqueDuplo(const QSqlDatabase& banco, const QString& nomeListado);

} // namespace orvik::Banners

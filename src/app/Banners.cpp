/*
 * Keeps the two banner folders in step with the promotions in the database and decides what a
 * click on a picture opens. ProcessaBanners deletes outdated promotional files and returns a list
 * in which a leading "*" marks the promotional ones. That mark is the only record of the folder a
 * name came from, so the other functions must get the listed name unchanged: Caminho picks the
 * folder by it and CliqueDuplo finds the promotion by the id after it.
 */
#include "app/Banners.h"

#include "platform/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>

namespace orvik::Banners {

namespace {

const QString PastaPromocionais = QStringLiteral("Banners Promocionais");
const QString PastaComuns = QStringLiteral("Banners");

// Without filters every file counts, whatever its extension. The list is complete before it is
// returned, so a caller may delete files while it loops over it.
QStringList Arquivos(const QString& pasta, const QStringList& filtros = {}) {
    return QDir(PastaPrograma::Caminho(pasta)).entryList(filtros, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// True when the promotion starts on or before inicio and ends on or after fim. With inicio on the
// 12th and fim on the 9th, one running from the 11th to the 20th passes and one that ended on the
// 8th does not. A query that fails gives false, as a missing row does.
bool PromocaoVigente(const QSqlDatabase& banco, const QString& id, const QDate& inicio, const QDate& fim) {
    QSqlQuery consulta(banco);
    consulta.prepare(QStringLiteral(" select * from tabela_promocional where data_inicial<=:data_inicial and "
                                    "data_final>=:data_final and  tabela_id=:tabela_id"));
    consulta.bindValue(QStringLiteral(":data_inicial"), inicio);
    consulta.bindValue(QStringLiteral(":data_final"), fim);
    consulta.bindValue(QStringLiteral(":tabela_id"), id);
    return consulta.exec() && consulta.next();
}

} // namespace

// "9001-oferta.jpg" and "9001.jpg" both give "9001".
QString IdPromocao(const QString& nomeArquivo) {
    qsizetype fim = nomeArquivo.indexOf(QLatin1Char('-'));
    if (fim < 0)
        fim = nomeArquivo.indexOf(QLatin1Char('.'));
    return fim < 0 ? nomeArquivo : nomeArquivo.left(fim);
}

QString IdPromocaoListado(const QString& nomeListado) {
    return IdPromocao(Promocional(nomeListado) ? nomeListado.mid(1) : nomeListado);
}

bool Promocional(const QString& nomeListado) {
    return nomeListado.startsWith(QLatin1Char('*'));
}

bool Clicavel(const QString& nomeListado) {
    return Promocional(nomeListado) ||
           nomeListado.startsWith(QLatin1String("promocoes"), Qt::CaseInsensitive);
}

QString Caminho(const QString& nomeListado) {
    if (Promocional(nomeListado))
        return PastaPrograma::Caminho(PastaPromocionais) + QLatin1Char('/') + nomeListado.mid(1);
    return PastaPrograma::Caminho(PastaComuns) + QLatin1Char('/') + nomeListado;
}

QStringList ProcessaBanners(const QSqlDatabase& banco, const QDate& hoje, int difInicial, int difFinal) {
    const QDate inicio = hoje.addDays(difInicial);
    const QDate fim = hoje.addDays(difFinal);
    const QString pastaPromocionais = PastaPrograma::Caminho(PastaPromocionais);
    // This pass has no name filter, so files that the list below would not show are checked too.
    // It runs before the listing, which then reads the folder again and finds only what is left.
    for (const QString& arquivo : Arquivos(PastaPromocionais))
        if (!PromocaoVigente(banco, IdPromocao(arquivo), inicio, fim))
            QFile::remove(pastaPromocionais + QLatin1Char('/') + arquivo);

    const QStringList jpg{QStringLiteral("*.jpg*")};
    QStringList lista;
    for (const QString& arquivo : Arquivos(PastaPromocionais, jpg))
        lista << QLatin1Char('*') + arquivo;
    lista << Arquivos(PastaComuns, jpg);
    return lista;
}

AcaoBanner CliqueDuplo(const QSqlDatabase& banco, const QString& nomeListado) {
    AcaoBanner acao;
    // A promotional name starts with "*" and so cannot match here, even when its file name begins
    // with "promocoes"; it goes on to the table lookup.
    if (nomeListado.startsWith(QLatin1String("promocoes"), Qt::CaseInsensitive)) {
        acao.tipo = AcaoBanner::AbrePromocoes;
    } else if (Promocional(nomeListado)) {
        const QString id = IdPromocaoListado(nomeListado);
        QSqlQuery consulta(banco);
        consulta.prepare(QStringLiteral("select * from tabela_promocional where tabela_id=:tabela_id"));
        consulta.bindValue(QStringLiteral(":tabela_id"), id);
        if (consulta.exec() && consulta.next()) {
            // Type "A" fills PromocaoBanner and type "F" ComboBanner, never both. A promotion that
            // is not found or has another type leaves the action at Nenhuma.
            const QString tipo = consulta.value(QStringLiteral("TIPO")).toString();
            if (tipo == QLatin1String("A")) {
                acao.tipo = AcaoBanner::AbrePedido;
                acao.PromocaoBanner = id;
            } else if (tipo == QLatin1String("F")) {
                acao.tipo = AcaoBanner::AbrePedido;
                acao.ComboBanner = id;
            }
        }
    }
    return acao;
}

} // namespace orvik::Banners

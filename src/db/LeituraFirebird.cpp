/*
 * Turns named parameters into positional ones, runs the statement while constructing, and then
 * steps through its rows, turning an engine error at either stage into Falha.
 */
#include "db/LeituraFirebird.h"

#include "app/Falha.h"

#include <QStringList>

namespace orvik {

namespace {

// The statement with each ":nome" outside quotes as "?", and the names in their order.
QString Posicional(const QString& sql, QStringList& nomes) {
    // Names keep their colon, so the keys of parametros need it too: "A=:ID AND B=':x'" becomes
    // "A=? AND B=':x'" with the single name ":ID".
    QString texto;
    texto.reserve(sql.size());
    QChar aspa;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!aspa.isNull()) {
            aspa = c == aspa ? QChar() : aspa;
        } else if (c == u'\'' || c == u'"') {
            aspa = c;
        } else if (c == u':' && i + 1 < sql.size() && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')) {
            qsizetype fim = i + 1;
            while (fim < sql.size() && (sql.at(fim).isLetterOrNumber() || sql.at(fim) == u'_'))
                ++fim;
            nomes.append(sql.mid(i, fim - i));
            texto += u'?';
            i = fim - 1;
            continue;
        }
        texto += c;
    }
    return texto;
}

} // namespace

// nomes_ is declared before comando_, so it already exists when Posicional fills it during
// comando_'s initialisation.
LeituraFirebird::LeituraFirebird(const QSqlDatabase& banco, const QString& sql,
                                 const QVariantHash& parametros, QString falha)
    : transacao_(banco, TransacaoFirebird::Modo::Leitura), comando_(transacao_, Posicional(sql, nomes_)),
      falha_(std::move(falha)) {
    // A name used twice is bound at both places; one without a value is bound as an invalid
    // QVariant.
    for (int i = 0; i < nomes_.size(); ++i)
        comando_.Liga(i, parametros.value(nomes_.at(i)));
    if (!comando_.Executa(transacao_))
        Falhou();
}

bool LeituraFirebird::Proxima() {
    if (comando_.Proxima())
        return true;
    if (!comando_.Erro().isEmpty())
        Falhou();
    return false;
}

void LeituraFirebird::Falhou() const {
    throw Falha(falha_ + QStringLiteral(": ") + comando_.Erro());
}

} // namespace orvik

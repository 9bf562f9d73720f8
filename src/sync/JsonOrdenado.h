#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

namespace orvik {

// A JSON object of text members written in the given order (QJsonObject sorts its keys, and the servers'
// login bodies have a fixed member order).
QByteArray ObjetoJsonOrdenado(const QList<QPair<QString, QString>>& membros);

// A JSON object written member by member, in the order the members are added; values of any JSON type, or
// JSON text written already (nested arrays and objects).
class EscritaJsonOrdenada final {
public:
    EscritaJsonOrdenada& Membro(const QString& nome, const QJsonValue& valor);
    EscritaJsonOrdenada& MembroJson(const QString& nome, const QByteArray& json);
    QByteArray Objeto() const { return "{" + membros_ + "}"; }

private:
    QByteArray membros_;
};

// A JSON array of elements written already.
QByteArray ListaJson(const QList<QByteArray>& elementos);

} // namespace orvik

#include "sync/JsonOrdenado.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace orvik {

namespace {

// The text as a JSON string literal, escaped by the JSON writer itself.
QByteArray TextoJson(const QString& texto) {
    const QByteArray lista = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
    return lista.mid(1, lista.size() - 2);
}

} // namespace

QByteArray ObjetoJsonOrdenado(const QList<QPair<QString, QString>>& membros) {
    QByteArray json("{");
    for (const auto& [nome, valor] : membros) {
        if (json.size() > 1)
            json += ',';
        json += TextoJson(nome) + ':' + TextoJson(valor);
    }
    return json + '}';
}

} // namespace orvik

#include "sync/JsonOrdenado.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace orvik {

namespace {

// One value as JSON text, escaped and formatted by the JSON writer itself (integers without a fraction,
// other numbers with a decimal point).
QByteArray ValorJson(const QJsonValue& valor) {
    const QByteArray lista = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    return lista.mid(1, lista.size() - 2);
}

QByteArray TextoJson(const QString& texto) {
    return ValorJson(texto);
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

EscritaJsonOrdenada& EscritaJsonOrdenada::Membro(const QString& nome, const QJsonValue& valor) {
    return MembroJson(nome, ValorJson(valor));
}

EscritaJsonOrdenada& EscritaJsonOrdenada::MembroJson(const QString& nome, const QByteArray& json) {
    if (!membros_.isEmpty())
        membros_ += ',';
    membros_ += TextoJson(nome) + ':' + json;
    return *this;
}

QByteArray ListaJson(const QList<QByteArray>& elementos) {
    return "[" + elementos.join(',') + "]";
}

} // namespace orvik

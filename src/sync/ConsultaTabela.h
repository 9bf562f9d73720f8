#pragma once

#include <QJsonObject>
#include <QString>

namespace orvik {

// The server query of one local table, in plain text.
struct TextosConsulta {
    QString select;
    QString where; // with the user id inserted; may be empty
    QString index; // key columns separated by ";"
};

// The catalogue text of a table for a user; three empty texts for a table that is not in the catalogue.
TextosConsulta TextosConsultaTabela(const QString& tabela, qint64 usuarioId);

// The request descriptor of one table: {"Tabela", "Select", "Where", "Index"}, the last three packed.
QJsonObject MontaConsultaTabela(const QString& tabela, qint64 usuarioId);

} // namespace orvik

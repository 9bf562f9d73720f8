#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class QAbstractItemModel;
class QPrinter;

namespace orvik {

// What a printed grid shows: its rows as the model gives them (texts, colours, bold, alignment), column
// widths in proportion, the footer line of sums, and on every page the title above and the time of
// printing below.
struct ImpressaoGrade {
    QString titulo;
    const QAbstractItemModel* modelo = nullptr;
    QVector<int> larguras; // one per column, scaled to the page
    QStringList rodape;    // one text per column, may be empty
    QDateTime agora;

    void Imprime(QPrinter& impressora) const;
    // "Data e Hora Impressão: 22/12/2026 11:30:05"
    QString TextoRodapePagina() const;
};

} // namespace orvik

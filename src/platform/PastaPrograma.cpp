/*
 * Resolves documented names to real paths under one root held in a static string. Raiz falls back
 * to the executable's folder on first use, provided the application object already exists;
 * otherwise it stays empty until Define is called. Caminho builds on that root.
 */
#include "platform/PastaPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orvik::PastaPrograma {

namespace {
QString& raizAtual() {
    static QString raiz;
    return raiz;
}

QString resolveParte(const QString& pasta, const QString& parte) {
    QDir dir(pasta);
    // An exact spelling wins, so if "Logo" and "logo" both exist the one asked for is taken.
    if (dir.exists(parte))
        return parte;
    const QStringList entradas = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entrada : entradas)
        if (entrada.compare(parte, Qt::CaseInsensitive) == 0)
            return entrada;
    return parte.compare(QLatin1String("db"), Qt::CaseInsensitive) == 0 ? QStringLiteral("db") : parte;
}
} // namespace

void Define(const QString& raiz) { raizAtual() = QDir::cleanPath(QFileInfo(raiz).absoluteFilePath()); }

QString Raiz() {
    if (raizAtual().isEmpty() && QCoreApplication::instance())
        Define(QCoreApplication::applicationDirPath());
    return raizAtual();
}

QString Caminho(const QString& nomeDocumentado) {
    QString caminho = Raiz();
    const QStringList partes = QString(nomeDocumentado).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                   .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        if (parte == QLatin1String(".."))
            continue; // documented names never leave the program folder
        // Each part is looked up inside the folder resolved so far, so every level gets its real
        // spelling.
        caminho += QLatin1Char('/') + resolveParte(caminho, parte);
    }
    return caminho;
}

} // namespace orvik::PastaPrograma

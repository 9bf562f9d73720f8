#include "db/ListasEsquema.h"

#include <QFile>
#include <QStringList>

// Resources of a static library must be pulled in by name, and only from the global namespace.
static void iniciaRecursoEsquema() {
    Q_INIT_RESOURCE(Esquema);
}

namespace orvik {

namespace {

QStringList linhas(const QString& texto) {
    QString normalizado = texto;
    normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList resultado = normalizado.split(QLatin1Char('\n'));
    if (!resultado.isEmpty() && resultado.constLast().isEmpty())
        resultado.removeLast(); // the line break that ends the last line opens no new one
    return resultado;
}

// Missing fields read as empty; whatever follows the fields a line needs (an empty field, a tab) is ignored.
QString campo(const QStringList& campos, qsizetype indice) {
    return indice < campos.size() ? campos.at(indice).trimmed() : QString();
}

QString leRecurso(const QString& nome) {
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        qFatal("schema list %s missing from the program", qPrintable(nome));
    return QString::fromUtf8(arquivo.readAll());
}

} // namespace

ListasEsquema::ListasEsquema(const QString& textoColunas, const QString& textoRestricoes) {
    for (const QString& linha : linhas(textoColunas)) {
        if (linha.trimmed().isEmpty()) {
            linhasColunas_.append(std::nullopt);
            continue;
        }
        const QStringList campos = linha.split(QLatin1Char('|'));
        linhasColunas_.append(ColunaEsquema{campo(campos, 0), campo(campos, 1), campo(campos, 2),
                                            campo(campos, 3), campo(campos, 4)});
    }
    for (const QString& linha : linhas(textoRestricoes)) {
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList campos = linha.split(QLatin1Char('|'));
        restricoes_.append(RestricaoEsquema{campo(campos, 0), campo(campos, 1), campo(campos, 2)});
    }
}

const ListasEsquema& ListasEsquema::DoPrograma() {
    static const ListasEsquema listas = [] {
        iniciaRecursoEsquema();
        return ListasEsquema(leRecurso(QStringLiteral(":/esquema/colunas.txt")),
                             leRecurso(QStringLiteral(":/esquema/restricoes.txt")));
    }();
    return listas;
}

} // namespace orvik

/*
 * Builds the HTML pages for browsing a local folder. EntradasPastaLocal reads and sorts the
 * folder, then PaginaPastaLocal appends one script call per entry to the template that
 * ModeloPaginaPastaLocal loads from the resources. Names, sizes and dates pass through
 * EscapaTextoScript before they enter a script string. The not-found page stands apart and needs
 * no template.
 */
#include "screens/PaginaPastaLocal.h"

#include <QDir>
#include <QFile>

#include <algorithm>

// Resources of a static library must be pulled in by name, and only from the global namespace.
static void iniciaRecursoPaginasLocais() {
    Q_INIT_RESOURCE(PaginasLocais);
}

namespace orvik {

QString EscapaTextoScript(const QString& texto) {
    QString resultado;
    resultado.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u > 255 || u < 0x20 || u == 0x7F || u == u'<' || u == u'>' || u == u'&')
            resultado += QStringLiteral("\\u%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0'));
        else if (u == u'"' || u == u'\\')
            resultado += u'\\' + QString(c);
        else
            resultado += c;
    }
    return resultado;
}

QString TextoTamanhoArquivo(qint64 bytes, const QLocale& local) {
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    // Taken out before the division, so the value in PB stays below 1024 and the unit table is
    // enough.
    if (bytes >= (qint64(1) << 60))
        return QStringLiteral("big");
    static const char* const unidades[] = {"kB", "MB", "GB", "TB", "PB"};
    int indice = 0;
    // The first division already brings the value to kB, index 0: 1536 bytes give "1.5 kB" and
    // 5242880 bytes give one more step, "5.0 MB", with a point as decimal separator.
    double valor = static_cast<double>(bytes) / 1024.0;
    while (indice < 4 && valor >= 1024.0) {
        valor /= 1024.0;
        ++indice;
    }
    // Values from 1000 to 1023 would otherwise get a thousands separator; the copy leaves the
    // caller's locale unchanged.
    QLocale semGrupos = local;
    semGrupos.setNumberOptions(semGrupos.numberOptions() | QLocale::OmitGroupSeparator);
    return semGrupos.toString(valor, 'f', 1) + u' ' + QLatin1String(unidades[indice]);
}

std::vector<EntradaPastaLocal> EntradasPastaLocal(const QString& pasta, bool incluiPai) {
    std::vector<EntradaPastaLocal> entradas;
    // Hidden and system entries are listed too. "." and ".." are filtered out here, and ".." is
    // added by hand only when asked for.
    const QFileInfoList lista =
        QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (incluiPai)
        entradas.push_back(
            {QStringLiteral(".."), true, 0, QFileInfo(pasta + QStringLiteral("/..")).lastModified()});
    for (const QFileInfo& info : lista)
        entradas.push_back(
            {info.fileName(), info.isDir(), info.isDir() ? 0 : info.size(), info.lastModified()});
    // Being stable, the sort leaves names that differ only in case in the order the folder listing
    // gave them.
    std::stable_sort(entradas.begin(), entradas.end(),
                     [](const EntradaPastaLocal& a, const EntradaPastaLocal& b) {
                         if (a.Pasta != b.Pasta)
                             return a.Pasta;
                         return a.Nome.compare(b.Nome, Qt::CaseInsensitive) < 0;
                     });
    return entradas;
}

QByteArray PaginaPastaLocal(const QByteArray& modelo, const QString& local,
                            const std::vector<EntradaPastaLocal>& entradas, const QLocale& formato) {
    // The location always ends in one backslash before escaping, which then doubles it inside the
    // script string.
    QString linhas = QStringLiteral("<script>start(\"%1\");</script>\n")
                         .arg(EscapaTextoScript(local.endsWith(u'\\') ? local : local + u'\\'));
    for (const EntradaPastaLocal& entrada : entradas) {
        const QString nome = EscapaTextoScript(entrada.Nome);
        // All values go in with a single arg call, so a file name that contains "%2" is not taken
        // for a placeholder. The name serves as both the label and the link.
        linhas += QStringLiteral("<script>addRow(\"%1\",\"%1\",%2,\"%3\",\"%4\");</script>\n")
                      .arg(nome, entrada.Pasta ? QStringLiteral("1") : QStringLiteral("0"),
                           entrada.Pasta ? QString()
                                         : EscapaTextoScript(TextoTamanhoArquivo(entrada.Tamanho, formato)),
                           EscapaTextoScript(
                               formato.toString(entrada.Modificacao.toLocalTime(), QLocale::ShortFormat)));
    }
    return modelo + linhas.toUtf8();
}

QByteArray PaginaNaoEncontradaLocal(const QString& caminho) {
    return QByteArrayLiteral(
               "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
               "</head><body><h1>") +
           caminho.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</h1><h2>not found</h2></body></html>");
}

QByteArray ModeloPaginaPastaLocal() {
    // Must run before the file is opened, or the resource path may not be registered. If opening
    // fails the template is empty, and the folder page is then made of the script lines alone.
    iniciaRecursoPaginasLocais();
    QFile arquivo(QStringLiteral(":/paginas/CEFFILESCHEMEDIR"));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace orvik

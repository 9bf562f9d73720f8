#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <vector>

namespace orvik {

// One entry of a folder page.
struct EntradaPastaLocal {
    QString Nome;
    bool Pasta = false;
    qint64 Tamanho = 0;
    QDateTime Modificacao;
};

// A text inside a double-quoted script string: a character above 255 as "\u" and four hex digits, a double
// quote or a backslash preceded by a backslash. Control characters and "<", ">", "&" go as "\u" too, so a
// file name can neither end the string nor the script element around it.
QString EscapaTextoScript(const QString& texto);

// "%d B" below 1024 bytes, then one decimal and "kB" ... "PB" (the largest unit keeping the value at least
// 1), "big" from 2^60 bytes on. The decimal separator is the locale's.
QString TextoTamanhoArquivo(qint64 bytes, const QLocale& local);

// The entries of a folder, without ".": folders first, then by name without regard to case. ".." is
// listed unless the folder is the top of what is served.
std::vector<EntradaPastaLocal> EntradasPastaLocal(const QString& pasta, bool incluiPai);

// The folder page: the template (which defines start(location) and addRow(name, url, isdir, size,
// date_modified)) followed by the script lines that fill it. A folder's size text is empty.
QByteArray PaginaPastaLocal(const QByteArray& modelo, const QString& local,
                            const std::vector<EntradaPastaLocal>& entradas, const QLocale& formato);

// The page of an address that names nothing; the path is shown as text, never as markup.
QByteArray PaginaNaoEncontradaLocal(const QString& caminho);

// The template of the program's resources (resource name CEFFILESCHEMEDIR).
QByteArray ModeloPaginaPastaLocal();

} // namespace orvik

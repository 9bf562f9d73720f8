/*
 * Copies unescaped stretches in one go and breaks off only at characters JSON requires to be
 * escaped. For a"b it copies a, writes the escaped quote, then copies b after the loop.
 */
#include "EscritaJson.h"

namespace orvik::devserver {

void EscreveTextoJson(QByteArray& saida, const QString& texto) {
    saida += '"';
    qsizetype inicio = 0;
    const auto copiaAte = [&](qsizetype fim) {
        if (fim > inicio)
            saida += QStringView(texto).mid(inicio, fim - inicio).toUtf8();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        // Surrogates pass this test, so a pair is never split between two UTF-8 conversions.
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        copiaAte(i);
        inicio = i + 1;
        switch (c) {
        case u'"':
            saida += "\\\"";
            break;
        case u'\\':
            saida += "\\\\";
            break;
        case u'\n':
            saida += "\\n";
            break;
        case u'\r':
            saida += "\\r";
            break;
        case u'\t':
            saida += "\\t";
            break;
        default:
            saida += "\\u00";
            saida += QByteArray::number(c, 16).rightJustified(2, '0');
        }
    }
    copiaAte(texto.size());
    saida += '"';
}

} // namespace orvik::devserver

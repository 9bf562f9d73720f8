/*
 * Parses number, date and time texts by fixed rules instead of the system locale, and returns no
 * value when a text does not fit them. LeNumero decides which mark is the decimal one and rebuilds
 * the number with a plain point before converting it. LeDataHoraEscrita matches the date forms and
 * keeps the offset written; LeDataHora converts its result to local time, and LeHora falls back on
 * that for texts with a date. PadraoHora and HoraDoTexto give them all the same time syntax and
 * range checks.
 */
#include "sync/LeituraValor.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace orvik {

namespace {

// Accepts ASCII digits only. An empty text is refused, so callers that allow a missing part test
// for that first.
bool SoDigitos(QStringView texto) {
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Digits grouped by a thousands mark: the first group 1 to 3 digits, every other exactly 3.
bool GruposMilhar(QStringView parteInteira, QChar marca) {
    // "1.234.567" splits into 1, 234 and 567 and passes; "12.34.567" fails at 34, and ".234" at
    // its empty first group.
    const auto grupos = parteInteira.split(marca);
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QStringView grupo = grupos.at(i);
        if (!SoDigitos(grupo) || (i == 0 ? grupo.size() > 3 : grupo.size() != 3))
            return false;
    }
    return true;
}

std::optional<QTime> HoraDoTexto(const QString& horas, const QString& minutos, const QString& segundos,
                                 const QString& fracao) {
    // Pads or cuts the fraction to three digits, without rounding: "5" is 500 ms and "123987" is
    // 123 ms.
    const int ms =
        fracao.isEmpty() ? 0 : QStringView(fracao).left(3).toString().leftJustified(3, u'0').toInt();
    const QTime hora(horas.toInt(), minutos.toInt(), segundos.isEmpty() ? 0 : segundos.toInt(), ms);
    if (!hora.isValid())
        return std::nullopt;
    return hora;
}

// Holds four capture groups. The patterns built around it count their own groups past these, so a
// group added here shifts the numbers read after each match.
const QString PadraoHora = QStringLiteral(R"((\d{1,2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)");

} // namespace

std::optional<double> LeNumero(QStringView texto) {
    texto = texto.trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    QString numero;
    qsizetype inicio = 0;
    if (texto.front() == u'-' || texto.front() == u'+') {
        numero += texto.front();
        inicio = 1;
    }
    QStringView corpo = texto.mid(inicio);
    QStringView expoente;
    const qsizetype posE = corpo.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (posE >= 0) {
        expoente = corpo.mid(posE + 1);
        corpo = corpo.left(posE);
        const QStringView digitos =
            (!expoente.isEmpty() && (expoente.front() == u'-' || expoente.front() == u'+')) ? expoente.mid(1)
                                                                                            : expoente;
        // A comma is refused beside an exponent: "1.5e3" is 1500, but "1,5e3" gives no value.
        if (!SoDigitos(digitos) || corpo.contains(u','))
            return std::nullopt;
    }
    const qsizetype ultimoPonto = corpo.lastIndexOf(u'.');
    const qsizetype ultimaVirgula = corpo.lastIndexOf(u',');
    // A null mark means the text has none of that kind. In "1.234,56" the comma comes last, so it
    // is decimal and the point groups thousands.
    QChar decimal;
    QChar milhar;
    if (ultimoPonto >= 0 && ultimaVirgula >= 0) {
        decimal = ultimoPonto > ultimaVirgula ? u'.' : u',';
        milhar = decimal == u'.' ? u',' : u'.';
    } else if (ultimoPonto >= 0 || ultimaVirgula >= 0) {
        const QChar marca = ultimoPonto >= 0 ? u'.' : u',';
        if (corpo.count(marca) > 1)
            milhar = marca;
        else
            decimal = marca;
    }
    QStringView parteInteira = corpo;
    QStringView fracao;
    if (!decimal.isNull()) {
        // An extra decimal mark stays in the integer part and fails the digit checks there, as in
        // "1,234.5.6".
        const qsizetype pos = corpo.lastIndexOf(decimal);
        parteInteira = corpo.left(pos);
        fracao = corpo.mid(pos + 1);
        if (!fracao.isEmpty() && !SoDigitos(fracao))
            return std::nullopt;
    }
    if (!milhar.isNull()) {
        if (!GruposMilhar(parteInteira, milhar))
            return std::nullopt;
        numero += parteInteira.toString().remove(milhar);
    } else {
        // Either side of the decimal mark may be missing, as in ".5" or "5.", but not both: the
        // test below refuses a lone sign, a lone mark and "e5".
        if (!parteInteira.isEmpty() && !SoDigitos(parteInteira))
            return std::nullopt;
        numero += parteInteira;
    }
    if (parteInteira.isEmpty() && fracao.isEmpty())
        return std::nullopt;
    if (!fracao.isEmpty())
        numero += u'.' + fracao.toString();
    if (!expoente.isEmpty())
        numero += u'e' + expoente.toString();
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    // Also refuses a number too large for a double, such as "1e999".
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

QString TextoDeNumero(double valor) {
    // The limit keeps the cast within qint64 and in the range where a double holds every integer
    // exactly. 12.0 gives "12"; 0.1 + 0.2 gives "0.3", as 15 digits hide the binary remainder.
    return valor == std::trunc(valor) && std::abs(valor) < 1e15 ? QString::number(qint64(valor))
                                                                : QString::number(valor, 'g', 15);
}

std::optional<QDateTime> LeDataHora(QStringView texto) {
    const auto momento = LeDataHoraEscrita(texto);
    return momento ? std::optional<QDateTime>(momento->toLocalTime()) : std::nullopt;
}

std::optional<QDateTime> LeDataHoraEscrita(QStringView texto) {
    static thread_local const QRegularExpression isoCompleto(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[T ])") + PadraoHora +
        QStringLiteral(R"()?(Z|[+-]\d{2}:?\d{2})?$)"));
    // \2 demands the same separator twice, so "05/03.2024" does not match. That separator takes a
    // group of its own, which puts the month in group 3 and the time in groups 5 to 8.
    static thread_local const QRegularExpression brasileiro(
        QStringLiteral(R"(^(\d{1,2})([/.])(\d{1,2})\2(\d{4})(?:[T ])") + PadraoHora +
        QStringLiteral(R"()?$)"));
    const QString limpo = texto.trimmed().toString();
    int ano = 0;
    int mes = 0;
    int dia = 0;
    // Midnight stands when no time is written. A time out of range, such as 25:00, empties it, and
    // the whole text is then refused below.
    std::optional<QTime> hora = QTime(0, 0);
    QString deslocamento;
    if (const auto m = isoCompleto.match(limpo); m.hasMatch()) {
        ano = m.captured(1).toInt();
        mes = m.captured(2).toInt();
        dia = m.captured(3).toInt();
        if (m.capturedLength(4) > 0)
            hora = HoraDoTexto(m.captured(4), m.captured(5), m.captured(6), m.captured(7));
        deslocamento = m.captured(8);
    } else if (const auto b = brasileiro.match(limpo); b.hasMatch()) {
        dia = b.captured(1).toInt();
        mes = b.captured(3).toInt();
        ano = b.captured(4).toInt();
        if (b.capturedLength(5) > 0)
            hora = HoraDoTexto(b.captured(5), b.captured(6), b.captured(7), b.captured(8));
    } else {
        return std::nullopt;
    }
    // The patterns check only the count of digits; this refuses dates such as 31/02/2024.
    const QDate data(ano, mes, dia);
    if (!data.isValid() || !hora)
        return std::nullopt;
    if (deslocamento.isEmpty())
        return QDateTime(data, *hora);
    int segundos = 0;
    if (deslocamento != QLatin1String("Z")) {
        // "-03:00" and "-0300" both leave "0300": 180 minutes, 10800 seconds, then negated.
        const QString digitos = deslocamento.mid(1).remove(u':');
        segundos = (digitos.left(2).toInt() * 60 + digitos.mid(2).toInt()) * 60;
        if (deslocamento.front() == u'-')
            segundos = -segundos;
    }
    return QDateTime(data, *hora, QTimeZone(segundos));
}

std::optional<QTime> LeHora(QStringView texto) {
    static thread_local const QRegularExpression so(QStringLiteral("^") + PadraoHora + QStringLiteral("$"));
    const QString limpo = texto.trimmed().toString();
    if (const auto m = so.match(limpo); m.hasMatch())
        return HoraDoTexto(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
    // A date alone gives 00:00, and a time with an offset comes back converted to local time.
    if (const auto dataHora = LeDataHora(limpo))
        return dataHora->time();
    return std::nullopt;
}

} // namespace orvik

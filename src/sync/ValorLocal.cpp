/*
 * Converts values to the form a local column stores and tells whether they fit it.
 * ConverteParaLocal comes first: it leaves values already in that form alone and sends the rest
 * through a conversion chosen by the column's kind. ForaDoIntervalo then expects the converted
 * value, because numbers too large to round are passed on unrounded for it to refuse.
 * UnidadesNaEscala turns fixed-point numbers into whole units for comparison, and TiposCompativeis
 * judges column kinds without looking at a value.
 */
#include "sync/ValorLocal.h"

#include "sync/LeituraValor.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace orvik {

namespace {

// Text and bytes go through LeNumero and a boolean counts as 1 or 0; other types rely on
// QVariant's own conversion. Nothing is returned when no number can be read, so that bad input is
// not taken for zero.
std::optional<double> Numero(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QString:
        return LeNumero(valor.toString());
    case QMetaType::QByteArray:
        return LeNumero(QString::fromUtf8(valor.toByteArray()));
    case QMetaType::Bool:
        return valor.toBool() ? 1.0 : 0.0;
    default:
        break;
    }
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    return ok ? std::optional<double>(numero) : std::nullopt;
}

// A plain date becomes midnight of that day. Numbers and other types are not taken as moments.
std::optional<QDateTime> Momento(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return valor.toDateTime();
    case QMetaType::QDate:
        return QDateTime(valor.toDate(), QTime(0, 0));
    case QMetaType::QString:
        return LeDataHoraEscrita(valor.toString());
    default:
        return std::nullopt;
    }
}

QString Texto(const QVariant& valor, const ColunaLocal& coluna) {
    QString texto;
    switch (valor.typeId()) {
    case QMetaType::QByteArray:
        texto = QString::fromUtf8(valor.toByteArray());
        break;
    case QMetaType::Double:
        texto = TextoDeNumero(valor.toDouble());
        break;
    case QMetaType::QDate:
        texto = valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        break;
    case QMetaType::QDateTime:
        texto = valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        break;
    default:
        texto = valor.toString();
    }
    // A fixed-width column comes back from the database padded with blanks. Cutting them on both
    // sides makes "AB" and "AB  " the same value; other white space is kept.
    if (coluna.tamanhoFixo) {
        qsizetype fim = texto.size();
        while (fim > 0 && texto.at(fim - 1) == u' ')
            --fim;
        texto.truncate(fim);
    }
    return texto;
}

// The table covers scales 0 to 18 with exact powers; std::pow serves only scales outside it.
double Potencia10(int escala) {
    static const double potencias[] = {1,    10,   100,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                       1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return escala >= 0 && escala < int(std::size(potencias)) ? potencias[escala] : std::pow(10.0, escala);
}

// Beyond this a scaled value no longer fits the 64-bit integer the database stores it in.
constexpr double LimiteEscalado = 9.2e18;

// `numero` at `escala` decimals, half away from zero as its decimal text reads. Where the binary value is
// clearly off a half the binary rounding agrees; near a half the shortest text that reads back as the
// same double decides (1.005 is 1.00499999... in binary and still rounds to 1.01).
double ArredondaNaEscala(double numero, int escala) {
    const double fator = Potencia10(escala);
    const double escalado = numero * fator;
    // Written as a negation so that NaN, which fails every comparison, also leaves here.
    if (!(std::abs(escalado) < LimiteEscalado))
        return numero; // refused by ForaDoIntervalo
    const double resto = std::abs(escalado - std::trunc(escalado));
    // Below 1e9 the error of the product is far smaller than 1e-6, so a remainder that far from
    // 0.5 rounds reliably: 2.344 at scale 2 gives 234.4, then 234 and 2.34.
    if (std::abs(escalado) < 1e9 && std::abs(resto - 0.5) > 1e-6)
        return double(std::llround(escalado)) / fator;
    // Large enough for the longest fixed notation of a double. The text is made from the absolute
    // value, so no sign has to be parsed.
    char texto[400];
    const auto fim =
        std::to_chars(texto, texto + sizeof texto, std::abs(numero), std::chars_format::fixed).ptr;
    const char* ponto = std::find(texto, fim, '.');
    qint64 inteiro = 0;
    for (const char* c = texto; c < ponto; ++c)
        inteiro = inteiro * 10 + (*c - '0');
    // For 1.005 at scale 2 the whole part 1 takes in the digits 0 and 0 to become 100; the next
    // digit, 5, raises it to 101, which gives 1.01. Digits missing from the text count as 0, so
    // 12345678901.5 becomes 1234567890150. The limit checked above keeps the sum within 64 bits.
    const char* decimais = ponto < fim ? ponto + 1 : fim;
    for (int i = 0; i < escala; ++i)
        inteiro = inteiro * 10 + (decimais + i < fim ? decimais[i] - '0' : 0);
    if (decimais + escala < fim && decimais[escala] >= '5')
        ++inteiro;
    // The sign dropped for the text returns here: -1.005 gives -1.01.
    return std::copysign(double(inteiro) / fator, numero);
}

// The largest magnitude a column of that integer kind holds.
qint64 MaximoInteiro(TipoLocal tipo) {
    switch (tipo) {
    case TipoLocal::Inteiro16:
        return std::numeric_limits<qint16>::max();
    case TipoLocal::Inteiro32:
        return std::numeric_limits<qint32>::max();
    default:
        return std::numeric_limits<qint64>::max();
    }
}

// The value held, when it is a T.
template <typename T> const T* Como(const QVariant& valor) {
    // The type must match exactly, without conversion: an int is no qlonglong. The pointer leads
    // into the variant and is good only while that variant lives unchanged.
    return valor.metaType() == QMetaType::fromType<T>() ? static_cast<const T*>(valor.constData()) : nullptr;
}

// Whether the value already is what the column holds and needs no normalising.
bool JaConvertido(const QVariant& valor, const ColunaLocal& coluna) {
    switch (coluna.tipo) {
    case TipoLocal::Texto:
    case TipoLocal::TextoLongo:
        return !coluna.tamanhoFixo && Como<QString>(valor);
    case TipoLocal::Inteiro16:
    case TipoLocal::Inteiro32:
    case TipoLocal::Inteiro64:
        return Como<qlonglong>(valor);
    case TipoLocal::Flutuante:
        return coluna.escala < 0 && Como<double>(valor);
    default:
        return false;
    }
}

std::optional<QVariant> Convertido(const QVariant& valor, const ColunaLocal& coluna) {
    switch (coluna.tipo) {
    case TipoLocal::Texto:
    case TipoLocal::TextoLongo:
        return QVariant(Texto(valor, coluna));
    case TipoLocal::Inteiro16:
    case TipoLocal::Inteiro32:
    case TipoLocal::Inteiro64: {
        // Whole numbers skip the route through double, which would lose digits beyond 2^53.
        if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int)
            return QVariant(valor.toLongLong());
        const auto numero = Numero(valor);
        if (!numero)
            return std::nullopt;
        // std::llround has no defined result outside the 64-bit range, so such a number stays a
        // double.
        if (!(std::abs(*numero) < LimiteEscalado))
            return QVariant(*numero); // refused by ForaDoIntervalo
        // A fraction is rounded half away from zero: "2.5" becomes 3 and -2.5 becomes -3.
        return QVariant(qlonglong(std::llround(*numero)));
    }
    case TipoLocal::Flutuante: {
        const auto numero = Numero(valor);
        if (!numero)
            return std::nullopt;
        // A negative scale marks a true floating-point column, which is not rounded.
        if (coluna.escala < 0)
            return QVariant(*numero);
        return QVariant(ArredondaNaEscala(*numero, coluna.escala));
    }
    case TipoLocal::Data: {
        const auto momento = Momento(valor);
        return momento ? std::optional<QVariant>(QVariant(momento->date())) : std::nullopt;
    }
    case TipoLocal::DataHora: {
        const auto momento = Momento(valor);
        if (!momento)
            return std::nullopt;
        // The result is rebuilt from date and time alone, which drops the zone or offset of the
        // source. On a clock three hours behind UTC, 01:30 UTC on the 2nd becomes 22:30 on the
        // 1st, while a date column keeps the 2nd.
        const QDateTime local = momento->toLocalTime();
        return QVariant(
            QDateTime(local.date(), QTime::fromMSecsSinceStartOfDay(local.time().msecsSinceStartOfDay())));
    }
    case TipoLocal::Hora: {
        if (valor.typeId() == QMetaType::QTime)
            return valor;
        if (valor.typeId() == QMetaType::QDateTime)
            return QVariant(valor.toDateTime().time());
        const auto hora = LeHora(valor.toString());
        return hora ? std::optional<QVariant>(QVariant(*hora)) : std::nullopt;
    }
    case TipoLocal::Outro:
        return valor;
    }
    return std::nullopt;
}

} // namespace

bool ConverteParaLocal(QVariant& valor, const ColunaLocal& coluna) {
    // Code that receives the result tests isValid, so nulls must end up as the invalid QVariant.
    if (valor.isNull()) {
        valor = QVariant();
        return true;
    }
    if (JaConvertido(valor, coluna))
        return true;
    auto convertido = Convertido(valor, coluna);
    if (!convertido)
        return false;
    valor = std::move(*convertido);
    return true;
}

QString ForaDoIntervalo(const QVariant& valor, const ColunaLocal& coluna) {
    if (!valor.isValid())
        return {};
    qint64 maximo = 0;
    double escalado = 0;
    switch (coluna.tipo) {
    case TipoLocal::Inteiro16:
    case TipoLocal::Inteiro32:
    case TipoLocal::Inteiro64:
        maximo = MaximoInteiro(coluna.tipo);
        escalado = valor.toDouble();
        break;
    case TipoLocal::Flutuante:
        if (coluna.escala < 0)
            return {};
        // NUMERIC(p,s) is stored as a 16-, 32- or 64-bit integer of its units of the last decimal.
        maximo = MaximoInteiro(coluna.precisao <= 4   ? TipoLocal::Inteiro16
                               : coluna.precisao <= 9 ? TipoLocal::Inteiro32
                                                      : TipoLocal::Inteiro64);
        // With precision 9 and scale 2, 1234.56 is tested as 123456 units.
        escalado = valor.toDouble() * Potencia10(coluna.escala);
        break;
    default:
        return {};
    }
    // The declared precision can be stricter than the integer behind it: precision 4 allows 9999,
    // not 32767. A precision of 0 or above 18 leaves the integer's own limit.
    if (coluna.precisao > 0 && coluna.precisao < 19)
        maximo = qMin(maximo, qint64(Potencia10(coluna.precisao)) - 1);
    // The first test refuses NaN and keeps std::llround within its range. A qlonglong is then
    // compared as an integer, since a double could round a large one.
    const bool cabe = std::abs(escalado) < LimiteEscalado &&
                      (Como<qlonglong>(valor) ? std::abs(*Como<qlonglong>(valor)) <= maximo
                                              : std::llround(std::abs(escalado)) <= maximo);
    if (cabe)
        return {};
    return QStringLiteral("o valor %1 não cabe na coluna %2.")
        .arg(TextoDeNumero(valor.toDouble()), coluna.nome);
}

// Rounding absorbs the binary error of the product: 0.29 at scale 2 comes to slightly under 29 and
// still gives 29. The scaled number must fit 64 bits, which ForaDoIntervalo checks beforehand.
qint64 UnidadesNaEscala(double numero, int escala) {
    return std::llround(numero * Potencia10(escala));
}

bool TiposCompativeis(TipoCampo servidor, TipoLocal local) {
    switch (servidor) {
    case TipoCampo::Texto:
    case TipoCampo::TextoLongo:
        return local == TipoLocal::Texto || local == TipoLocal::TextoLongo;
    case TipoCampo::Inteiro16:
        return local == TipoLocal::Inteiro16 || local == TipoLocal::Inteiro32 ||
               local == TipoLocal::Inteiro64 || local == TipoLocal::Flutuante;
    // A 64-bit server column may feed a 32-bit local one, so fitting kinds do not prove that each
    // value fits; ForaDoIntervalo decides that by value.
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64:
        return local == TipoLocal::Inteiro32 || local == TipoLocal::Inteiro64 ||
               local == TipoLocal::Flutuante;
    case TipoCampo::Flutuante:
        return local == TipoLocal::Flutuante;
    case TipoCampo::Moeda:
    case TipoCampo::Decimal:
        return false; // no local column is of these kinds: fixed-point columns are read as floating point
    case TipoCampo::Data:
        return local == TipoLocal::Data;
    case TipoCampo::DataHora:
        return local == TipoLocal::DataHora;
    case TipoCampo::Hora:
        return local == TipoLocal::Hora;
    case TipoCampo::Booleano:
    case TipoCampo::Bytes:
    case TipoCampo::Guid:
    case TipoCampo::Outro:
        return local == TipoLocal::Outro;
    }
    return false;
}

} // namespace orvik

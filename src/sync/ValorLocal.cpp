#include "sync/ValorLocal.h"

#include "sync/LeituraValor.h"

#include <QDateTime>
#include <QHashFunctions>

#include <cmath>

namespace orvik {

namespace {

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

std::optional<QDateTime> Momento(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return valor.toDateTime();
    case QMetaType::QDate:
        return QDateTime(valor.toDate(), QTime(0, 0));
    case QMetaType::QString:
        return LeDataHora(valor.toString());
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
    if (coluna.tamanhoFixo) {
        qsizetype fim = texto.size();
        while (fim > 0 && texto.at(fim - 1) == u' ')
            --fim;
        texto.truncate(fim);
    }
    return texto;
}

double Potencia10(int escala) {
    static const double potencias[] = {1,    10,   100,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                       1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return escala >= 0 && escala < int(std::size(potencias)) ? potencias[escala] : std::pow(10.0, escala);
}

// The value held, when it is a T.
template <typename T> const T* Como(const QVariant& valor) {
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
        if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int)
            return QVariant(valor.toLongLong());
        const auto numero = Numero(valor);
        if (!numero || std::abs(*numero) > 9.2e18)
            return std::nullopt;
        return QVariant(qlonglong(std::llround(*numero)));
    }
    case TipoLocal::Flutuante: {
        const auto numero = Numero(valor);
        if (!numero)
            return std::nullopt;
        if (coluna.escala < 0)
            return QVariant(*numero);
        const double fator = Potencia10(coluna.escala);
        return QVariant(double(std::llround(*numero * fator)) / fator);
    }
    case TipoLocal::Data: {
        const auto momento = Momento(valor);
        return momento ? std::optional<QVariant>(QVariant(momento->date())) : std::nullopt;
    }
    case TipoLocal::DataHora: {
        const auto momento = Momento(valor);
        if (!momento)
            return std::nullopt;
        return QVariant(QDateTime(momento->date(),
                                  QTime::fromMSecsSinceStartOfDay(momento->time().msecsSinceStartOfDay())));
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

bool ValoresIguais(const QVariant& a, const QVariant& b, const ColunaLocal& coluna) {
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    switch (coluna.tipo) {
    case TipoLocal::Texto:
    case TipoLocal::TextoLongo:
        if (const QString* x = Como<QString>(a), *y = Como<QString>(b); x && y)
            return *x == *y;
        return a.toString() == b.toString();
    case TipoLocal::Inteiro16:
    case TipoLocal::Inteiro32:
    case TipoLocal::Inteiro64:
        if (const qlonglong* x = Como<qlonglong>(a), *y = Como<qlonglong>(b); x && y)
            return *x == *y;
        return a.toLongLong() == b.toLongLong();
    case TipoLocal::Flutuante:
        if (coluna.escala >= 0)
            return std::llround(a.toDouble() * Potencia10(coluna.escala)) ==
                   std::llround(b.toDouble() * Potencia10(coluna.escala));
        return a.toDouble() == b.toDouble();
    case TipoLocal::Data:
        return a.toDate() == b.toDate();
    case TipoLocal::DataHora: {
        // Both are local wall-clock times: compared as such, as HashValor hashes them.
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x.date() == y.date() && x.time() == y.time();
    }
    case TipoLocal::Hora:
        return a.toTime() == b.toTime();
    case TipoLocal::Outro:
        return a.toString() == b.toString();
    }
    return false;
}

size_t HashValor(const QVariant& valorLocal, const ColunaLocal& coluna) {
    if (!valorLocal.isValid())
        return 0x9e3779b97f4a7c15u;
    switch (coluna.tipo) {
    case TipoLocal::Texto:
    case TipoLocal::TextoLongo:
    case TipoLocal::Outro:
        if (const QString* texto = Como<QString>(valorLocal))
            return qHash(*texto);
        return qHash(valorLocal.toString());
    case TipoLocal::Inteiro16:
    case TipoLocal::Inteiro32:
    case TipoLocal::Inteiro64:
        if (const qlonglong* inteiro = Como<qlonglong>(valorLocal))
            return qHash(*inteiro);
        return qHash(valorLocal.toLongLong());
    case TipoLocal::Flutuante: {
        if (coluna.escala >= 0)
            return qHash(qint64(std::llround(valorLocal.toDouble() * Potencia10(coluna.escala))));
        const double numero = valorLocal.toDouble();
        return qHash(numero == 0 ? 0.0 : numero); // -0 equals 0
    }
    case TipoLocal::Data:
        return qHash(valorLocal.toDate().toJulianDay());
    case TipoLocal::DataHora: {
        const QDateTime momento = valorLocal.toDateTime();
        return qHash(momento.date().toJulianDay() * 86400000 + momento.time().msecsSinceStartOfDay());
    }
    case TipoLocal::Hora:
        return qHash(valorLocal.toTime().msecsSinceStartOfDay());
    }
    return 0;
}

bool TiposCompativeis(TipoCampo servidor, TipoLocal local) {
    switch (servidor) {
    case TipoCampo::Texto:
    case TipoCampo::TextoLongo:
        return local == TipoLocal::Texto || local == TipoLocal::TextoLongo;
    case TipoCampo::Inteiro16:
        return local == TipoLocal::Inteiro16 || local == TipoLocal::Inteiro32 ||
               local == TipoLocal::Inteiro64 || local == TipoLocal::Flutuante;
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64:
        return local == TipoLocal::Inteiro32 || local == TipoLocal::Inteiro64 ||
               local == TipoLocal::Flutuante;
    case TipoCampo::Flutuante:
    case TipoCampo::Moeda:
    case TipoCampo::Decimal:
        return local == TipoLocal::Flutuante;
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

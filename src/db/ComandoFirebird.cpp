/*
 * Runs one prepared Firebird statement through the client library's XSQLDA areas. The constructor
 * prepares the text, has the engine describe columns and parameters, and ties both descriptions to
 * buffers owned by the object. Liga() then converts values into the parameter buffers, Executa()
 * sends them, and Proxima() fills the same column buffers again for each row. The reading methods
 * decode those buffers in place, so they need a Proxima() that returned true, and their results
 * describe the current row only. Failures are kept as text in erro_ rather than thrown.
 */
#include "db/ComandoFirebird.h"

#include "db/StatusFirebird.h"

#include <QDateTime>

#include <cmath>
#include <cstring>

namespace orvik {

namespace {

// Day 0 of the engine's dates (17 Nov 1858) as a Julian day.
constexpr qint64 InicioDatas = 2400001;
// Beyond this a scaled value no longer fits the 64-bit integer the engine takes.
constexpr double LimiteEscalado = 9.2e18;

// Powers from 0 to 18 come from the table, which covers the decimals a 64-bit fixed-point number
// can have; another exponent falls back to std::pow.
double Potencia10(int expoente) {
    static const double potencias[] = {1,    10,   100,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                       1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return expoente >= 0 && expoente < int(std::size(potencias)) ? potencias[expoente]
                                                                 : std::pow(10.0, expoente);
}

// Copies the bytes instead of casting the pointer, because a char buffer read through another type
// breaks the aliasing rules and may be misaligned.
template <typename T> T Le(const char* dados) {
    T valor;
    std::memcpy(&valor, dados, sizeof valor);
    return valor;
}

template <typename T> void Escreve(char* dados, T valor) {
    std::memcpy(dados, &valor, sizeof valor);
}

// Tells Liga() which values can go through toLongLong() unchanged. Texts and floating-point values
// answer false and take the scaling path, which rounds them.
bool EhInteiro(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Null as the Qt driver binds it: also a null text, date or time.
bool EhNulo(const QVariant& valor) {
    // In Qt 6 this is true for an empty QVariant but not for one that holds a null QString or
    // QDate, hence the look at the held value below. An empty text that is not null stays a value.
    if (valor.isNull())
        return true;
    switch (valor.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(valor.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(valor.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(valor.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime*>(valor.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(valor.constData())->isNull();
    default:
        return false;
    }
}

} // namespace

ComandoFirebird::ComandoFirebird(TransacaoFirebird& transacao, const QString& sql)
    : anexo_(*transacao.Anexo()) {
    if (!transacao.Erro().isEmpty()) {
        erro_ = transacao.Erro();
        return;
    }
    ISC_STATUS_ARRAY status{};
    // The handle is put back to 0 on failure so that the destructor does not try to drop a
    // statement that was never allocated.
    if (isc_dsql_allocate_statement(status, &anexo_, &comando_)) {
        comando_ = 0;
        Falhou(status);
        return;
    }
    const QByteArray texto = sql.toUtf8();
    // The order matters: only a prepared statement can be described, and the chain stops at the
    // first failure, so status still holds that failure's message. The length 0 says the text ends
    // at its null byte.
    if (isc_dsql_prepare(status, transacao.Handle(), &comando_, 0, texto.constData(), SQL_DIALECT_V6,
                         nullptr) ||
        !(saida_ = Descreve(false, status)) || !(entrada_ = Descreve(true, status))) {
        Falhou(status);
        return;
    }
    // Sized once and never again: entrada_ points into these elements, and a reallocation would
    // leave it pointing at freed memory.
    parametros_.resize(size_t(entrada_->sqld));
    for (int i = 0; i < entrada_->sqld; ++i) {
        // Kind, scale and size are copied because Liga() overwrites them in the sqlvar with those
        // of the value sent. Later calls still have to convert by what the engine first described.
        parametros_[size_t(i)].tipo = short(entrada_->sqlvar[i].sqltype & ~1);
        parametros_[size_t(i)].escala = entrada_->sqlvar[i].sqlscale;
        parametros_[size_t(i)].tamanho = entrada_->sqlvar[i].sqllen;
        // Binding null at once gives each parameter valid data and indicator pointers, so one the
        // caller never binds is sent as null.
        Liga(i, QVariant());
    }
    PreparaColunas();
    preparado_ = erro_.isEmpty();
}

ComandoFirebird::~ComandoFirebird() {
    if (comando_) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &comando_, DSQL_drop);
    }
}

// Returns true, meaning "it failed", so that Executa() can record the message and return false in
// one expression.
bool ComandoFirebird::Falhou(const ISC_STATUS* status) {
    erro_ = MensagemComandoFirebird(status);
    return true;
}

// The engine sets sqld to the real count even when the area is too small. With 12 columns the
// first pass offers 8 slots and gets sqld 12, and the second allocates 12 and fits. Null means the
// call failed and status says why.
ComandoFirebird::Area ComandoFirebird::Descreve(bool parametros, ISC_STATUS* status) {
    for (short tamanho = 8;;) {
        Area area(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(tamanho))));
        area->version = SQLDA_VERSION1;
        area->sqln = tamanho;
        if (parametros ? isc_dsql_describe_bind(status, &comando_, SQL_DIALECT_V6, area.get())
                       : isc_dsql_describe(status, &comando_, SQL_DIALECT_V6, area.get()))
            return nullptr;
        if (area->sqld <= area->sqln)
            return area;
        tamanho = area->sqld;
    }
}

// Lays all columns out in one row buffer, refusing a column of a kind Valor() cannot decode before
// any row is read. The refusal leaves erro_ set, which keeps preparado_ false.
void ComandoFirebird::PreparaColunas() {
    const int colunas = saida_->sqld;
    std::vector<size_t> inicio(static_cast<size_t>(colunas));
    size_t tamanho = 0;
    for (int c = 0; c < colunas; ++c) {
        XSQLVAR& coluna = saida_->sqlvar[c];
        switch (coluna.sqltype & ~1) {
        case SQL_VARYING:
        case SQL_TEXT:
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP:
        case SQL_BOOLEAN:
            break;
        default:
            erro_ = QStringLiteral("A coluna %1 é de um tipo que esta leitura não lê.")
                        .arg(QString::fromUtf8(coluna.sqlname, coluna.sqlname_length));
            return;
        }
        coluna.sqltype |= 1; // every column reports its nulls
        inicio[size_t(c)] = tamanho;
        // Room for the data plus the two-byte length that precedes a varying text, rounded up to 8
        // so each column starts at a multiple of 8. A 40-byte VARCHAR takes (40 + 2 + 7) & ~7 = 48
        // bytes, an INTEGER 8.
        tamanho += (size_t(coluna.sqllen) + sizeof(short) + 7) & ~size_t(7);
    }
    // Pointers are set in a second pass because the buffer can only be allocated once the total is
    // known. Resizing linha_ or nulos_ afterwards would invalidate them.
    linha_.assign(tamanho, 0);
    nulos_.assign(size_t(colunas), 0);
    for (int c = 0; c < colunas; ++c) {
        saida_->sqlvar[c].sqldata = linha_.data() + inicio[size_t(c)];
        saida_->sqlvar[c].sqlind = &nulos_[size_t(c)];
    }
}

// Describes the value anew on each call, so a parameter may change kind between runs. An index out
// of range, or a statement that could not be described, is ignored. The value is kept until the
// next Liga() for the same parameter.
void ComandoFirebird::Liga(int i, const QVariant& valor) {
    if (!entrada_ || i < 0 || i >= entrada_->sqld)
        return;
    Parametro& p = parametros_[size_t(i)];
    XSQLVAR& var = entrada_->sqlvar[i];
    var.sqlind = &p.nulo;
    var.sqldata = p.dados;
    p.nulo = EhNulo(valor) ? -1 : 0;
    // The low bit of the type says that the parameter may be null, which makes the engine look at
    // sqlind.
    const auto como = [&](short tipo, short tamanho, short escala) {
        var.sqltype = short(tipo | 1);
        var.sqllen = tamanho;
        var.sqlscale = escala;
    };
    // With the indicator at -1 the data is not read, so the type and length left from before can
    // stay.
    if (p.nulo) {
        var.sqltype = short(var.sqltype | 1);
        return;
    }
    switch (p.tipo) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        // Always 64 bits at the parameter's scale: the engine checks the range of the column itself.
        if (p.escala == 0 && EhInteiro(valor)) {
            Escreve<ISC_INT64>(p.dados, valor.toLongLong());
            como(SQL_INT64, 8, 0);
            break;
        }
        // The scale is zero or negative, so its opposite is the number of decimals. For
        // NUMERIC(15,2), scale -2, 12.346 becomes 1234.6 and is sent as 1235; the integer 5 also
        // comes this way and is sent as 500.
        const double escalado = valor.toDouble() * Potencia10(-p.escala);
        if (std::abs(escalado) < LimiteEscalado) {
            Escreve<ISC_INT64>(p.dados, std::llround(escalado));
            como(SQL_INT64, 8, p.escala);
        } else {
            Escreve<double>(p.dados, valor.toDouble()); // refused by the engine as too large
            como(SQL_DOUBLE, 8, 0);
        }
        break;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        Escreve<double>(p.dados, valor.toDouble());
        como(SQL_DOUBLE, 8, 0);
        break;
    case SQL_TYPE_DATE:
        // Counts days from the engine's day 0: 1 January 2000 is Julian day 2451545 and is sent as
        // 51544.
        Escreve<ISC_DATE>(p.dados, ISC_DATE(valor.toDate().toJulianDay() - InicioDatas));
        como(SQL_TYPE_DATE, 4, 0);
        break;
    case SQL_TYPE_TIME:
        // The engine counts tenths of a millisecond: 08:30 is 30600000 ms and is sent as
        // 306000000.
        Escreve<ISC_TIME>(p.dados, ISC_TIME(valor.toTime().msecsSinceStartOfDay()) * 10);
        como(SQL_TYPE_TIME, 4, 0);
        break;
    case SQL_TIMESTAMP: {
        // Date and time are taken as the QDateTime shows them, with no conversion between time
        // zones.
        const QDateTime momento = valor.toDateTime();
        const ISC_TIMESTAMP carimbo{ISC_DATE(momento.date().toJulianDay() - InicioDatas),
                                    ISC_TIME(momento.time().msecsSinceStartOfDay()) * 10};
        Escreve<ISC_TIMESTAMP>(p.dados, carimbo);
        como(SQL_TIMESTAMP, 8, 0);
        break;
    }
    case SQL_BOOLEAN:
        Escreve<FB_BOOLEAN>(p.dados, valor.toBool() ? FB_TRUE : FB_FALSE);
        como(SQL_BOOLEAN, 1, 0);
        break;
    default: {
        // Text, as the engine takes it in the connection's character set; one longer than its column is
        // refused by the engine, never cut here. Within the described size the engine converts it as it
        // does the driver's, with the same message.
        const QByteArray utf8 = valor.toString().toUtf8();
        // 32765 bytes and the two-byte length make 32767, the largest short.
        const auto tamanho = short(qMin<qsizetype>(utf8.size(), 32765));
        // The buffer covers the larger of the text and the described size, as sqllen below
        // announces. "ação" for a 40-byte parameter takes 6 bytes of text in a 42-byte buffer,
        // with 6 in the length prefix. The resize may move the buffer, so sqldata is set after it.
        p.texto.resize(qsizetype(sizeof(short)) + qMax(tamanho, p.tamanho));
        Escreve<short>(p.texto.data(), tamanho);
        std::memcpy(p.texto.data() + sizeof(short), utf8.constData(), size_t(tamanho));
        var.sqldata = p.texto.data();
        var.sqltype = SQL_VARYING | 1;
        var.sqllen = qMax(tamanho, p.tamanho);
        var.sqlscale = 0;
        break;
    }
    }
}

bool ComandoFirebird::Executa(TransacaoFirebird& transacao) {
    if (!preparado_)
        return false; // Erro() says why
    ISC_STATUS_ARRAY status{};
    // Rows left unread by an earlier run keep the cursor open, and the engine refuses to run a
    // statement in that state. DSQL_close ends the cursor but keeps the statement prepared.
    if (aberto_) {
        isc_dsql_free_statement(status, &comando_, DSQL_close);
        aberto_ = false;
    }
    if (isc_dsql_execute(status, transacao.Handle(), &comando_, SQL_DIALECT_V6,
                         entrada_->sqld ? entrada_.get() : nullptr))
        return !Falhou(status);
    erro_.clear();
    // A statement without columns opens nothing, so Proxima() returns false for it straight away.
    aberto_ = saida_->sqld > 0;
    return true;
}

// A fetch gives 0 for a row, 100 at the end and another code on failure. Both false results look
// alike to the caller; since Executa() cleared erro_, a text in it afterwards means the reading
// broke off.
bool ComandoFirebird::Proxima() {
    if (!aberto_)
        return false;
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS lida = isc_dsql_fetch(status, &comando_, SQL_DIALECT_V6, saida_.get());
    if (lida == 0)
        return true;
    if (lida != 100)
        Falhou(status);
    aberto_ = false;
    ISC_STATUS_ARRAY fecha{};
    isc_dsql_free_statement(fecha, &comando_, DSQL_close);
    return false;
}

// Reads the indicator the last fetch wrote, negative for null. The column number is not checked
// and must be from 0 to Colunas() - 1.
bool ComandoFirebird::Nulo(int coluna) const {
    return *Coluna(coluna).sqlind < 0;
}

namespace {

// The stored integer without its scale: 12.34 in a column of scale -2 gives 1234. The default
// branch reads 8 bytes, so callers first make sure that the column is an integer kind.
qint64 InteiroBruto(const XSQLVAR& coluna) {
    switch (coluna.sqltype & ~1) {
    case SQL_SHORT:
        return Le<short>(coluna.sqldata);
    case SQL_LONG:
        return Le<ISC_LONG>(coluna.sqldata);
    default:
        return Le<ISC_INT64>(coluna.sqldata);
    }
}

bool EhInteiroBruto(const XSQLVAR& coluna) {
    const int tipo = coluna.sqltype & ~1;
    return tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64;
}

} // namespace

QVariant ComandoFirebird::Valor(int c) const {
    if (Nulo(c))
        return {};
    const XSQLVAR& coluna = Coluna(c);
    switch (coluna.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        return Texto(c);
    case SQL_SHORT:
    case SQL_LONG:
        // A scale other than 0 marks fixed point, which is given as a double; a plain SMALLINT or
        // INTEGER fits an int.
        return coluna.sqlscale ? QVariant(Numero(c)) : QVariant(int(InteiroBruto(coluna)));
    case SQL_INT64:
        return coluna.sqlscale ? QVariant(Numero(c)) : QVariant(qlonglong(InteiroBruto(coluna)));
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Numero(c);
    case SQL_TYPE_DATE:
        return QDate::fromJulianDay(Le<ISC_DATE>(coluna.sqldata) + InicioDatas);
    case SQL_TYPE_TIME:
        // The division drops the tenths of a millisecond, which QTime cannot hold.
        return QTime::fromMSecsSinceStartOfDay(int(Le<ISC_TIME>(coluna.sqldata) / 10));
    case SQL_TIMESTAMP: {
        const auto carimbo = Le<ISC_TIMESTAMP>(coluna.sqldata);
        return QDateTime(QDate::fromJulianDay(carimbo.timestamp_date + InicioDatas),
                         QTime::fromMSecsSinceStartOfDay(int(carimbo.timestamp_time / 10)));
    }
    case SQL_BOOLEAN:
        return Le<FB_BOOLEAN>(coluna.sqldata) != 0;
    default:
        return {};
    }
}

QString ComandoFirebird::Texto(int c) const {
    if (Nulo(c))
        return {};
    const XSQLVAR& coluna = Coluna(c);
    switch (coluna.sqltype & ~1) {
    case SQL_VARYING:
        return QString::fromUtf8(coluna.sqldata + sizeof(short), Le<short>(coluna.sqldata));
    case SQL_TEXT:
        // A CHAR has no length prefix: all sqllen bytes are taken, including the blanks that pad
        // it.
        return QString::fromUtf8(coluna.sqldata, coluna.sqllen);
    default:
        if (EhInteiroBruto(coluna) && coluna.sqlscale == 0)
            return QString::number(InteiroBruto(coluna));
        // Valor() calls back into Texto() for text kinds only, and those were answered above, so
        // the two cannot loop.
        return Valor(c).toString();
    }
}

double ComandoFirebird::Numero(int c) const {
    if (Nulo(c))
        return 0;
    const XSQLVAR& coluna = Coluna(c);
    if (EhInteiroBruto(coluna))
        return coluna.sqlscale ? double(InteiroBruto(coluna)) / Potencia10(-coluna.sqlscale)
                               : double(InteiroBruto(coluna));
    switch (coluna.sqltype & ~1) {
    case SQL_FLOAT:
        return Le<float>(coluna.sqldata);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Le<double>(coluna.sqldata);
    default:
        return Valor(c).toDouble();
    }
}

qint64 ComandoFirebird::Inteiro(int c) const {
    if (Nulo(c))
        return 0;
    const XSQLVAR& coluna = Coluna(c);
    // Returned without passing through double, which would lose digits above 2^53.
    if (EhInteiroBruto(coluna) && coluna.sqlscale == 0)
        return InteiroBruto(coluna);
    if (EhInteiroBruto(coluna) || (coluna.sqltype & ~1) == SQL_FLOAT || (coluna.sqltype & ~1) == SQL_DOUBLE ||
        (coluna.sqltype & ~1) == SQL_D_FLOAT)
        return std::llround(Numero(c));
    return Valor(c).toLongLong();
}

// Points into the row buffer without copying. Like the other stored-form readers below it does not
// look at the null indicator, so the caller asks Nulo() first.
std::optional<QByteArrayView> ComandoFirebird::Utf8(int c) const {
    const XSQLVAR& coluna = Coluna(c);
    switch (coluna.sqltype & ~1) {
    case SQL_VARYING:
        return QByteArrayView(coluna.sqldata + sizeof(short), Le<short>(coluna.sqldata));
    case SQL_TEXT:
        return QByteArrayView(coluna.sqldata, coluna.sqllen);
    default:
        return std::nullopt;
    }
}

// `escala` is positive while the engine's scale is negative: 2 matches a column of scale -2, where
// 12.34 gives 1234. Another scale gives nullopt instead of a rescaled number.
std::optional<qint64> ComandoFirebird::Unidades(int c, int escala) const {
    const XSQLVAR& coluna = Coluna(c);
    if (!EhInteiroBruto(coluna) || coluna.sqlscale != -escala)
        return std::nullopt;
    return InteiroBruto(coluna);
}

std::optional<qint64> ComandoFirebird::DiaJuliano(int c) const {
    const XSQLVAR& coluna = Coluna(c);
    if ((coluna.sqltype & ~1) != SQL_TYPE_DATE)
        return std::nullopt;
    return Le<ISC_DATE>(coluna.sqldata) + InicioDatas;
}

// The day is widened to 64 bits before multiplying, as the product far exceeds 32: midnight of 1
// January 2000 gives 2451545 * 86400000 = 211813488000000.
std::optional<qint64> ComandoFirebird::MsJulianos(int c) const {
    const XSQLVAR& coluna = Coluna(c);
    if ((coluna.sqltype & ~1) != SQL_TIMESTAMP)
        return std::nullopt;
    const auto carimbo = Le<ISC_TIMESTAMP>(coluna.sqldata);
    // Whole milliseconds, as Valor() reads it.
    return (qint64(carimbo.timestamp_date) + InicioDatas) * 86400000 + carimbo.timestamp_time / 10;
}

std::optional<qint64> ComandoFirebird::MsDoDia(int c) const {
    const XSQLVAR& coluna = Coluna(c);
    if ((coluna.sqltype & ~1) != SQL_TYPE_TIME)
        return std::nullopt;
    return Le<ISC_TIME>(coluna.sqldata) / 10;
}

} // namespace orvik

/*
 * Turns the server's JSON table into typed rows ready for the local database. The column
 * descriptions are read first and fix a kind for each column; loading then pairs those columns by
 * position with the local ones and reads the package's rows in parallel bands. Each cell is read
 * as its server kind, converted to its local kind and appended to the band's compact values, and
 * the bands are joined in row order at the end. An unreadable value refuses the whole table, while
 * one that is merely out of range refuses its row.
 */
#include "sync/TabelaMemoria.h"

#include "app/Falha.h"
#include "sync/FaixasParalelas.h"
#include "sync/LeituraValor.h"
#include "sync/PacoteTabela.h"
#include "sync/ValorLocal.h"

#include <QHash>
#include <QJsonObject>

#include <cmath>
#include <map>
#include <mutex>
#include <numeric>

namespace orvik {

namespace {

// Tags are compared without regard to letter case. The two date tags are crossed on purpose: a "TDateField"
// holds a date and time, a "TDateTimeField" a date alone.
std::optional<TipoCampo> TipoDoTag(const QString& tag) {
    static const QHash<QString, TipoCampo> tipos{
        {QStringLiteral("TSTRINGFIELD"), TipoCampo::Texto},
        {QStringLiteral("TWIDESTRINGFIELD"), TipoCampo::Texto},
        {QStringLiteral("TMEMOFIELD"), TipoCampo::TextoLongo},
        {QStringLiteral("TWIDEMEMOFIELD"), TipoCampo::TextoLongo},
        {QStringLiteral("TSMALLINTFIELD"), TipoCampo::Inteiro16},
        {QStringLiteral("TSHORTINTFIELD"), TipoCampo::Inteiro16},
        {QStringLiteral("TBYTEFIELD"), TipoCampo::Inteiro16},
        {QStringLiteral("TWORDFIELD"), TipoCampo::Inteiro16},
        {QStringLiteral("TINTEGERFIELD"), TipoCampo::Inteiro32},
        {QStringLiteral("TAUTOINCFIELD"), TipoCampo::Inteiro32},
        {QStringLiteral("TLONGWORDFIELD"), TipoCampo::Inteiro32},
        {QStringLiteral("TLARGEINTFIELD"), TipoCampo::Inteiro64},
        {QStringLiteral("TFLOATFIELD"), TipoCampo::Flutuante},
        {QStringLiteral("TSINGLEFIELD"), TipoCampo::Flutuante},
        {QStringLiteral("TEXTENDEDFIELD"), TipoCampo::Flutuante},
        {QStringLiteral("TCURRENCYFIELD"), TipoCampo::Moeda},
        {QStringLiteral("TBCDFIELD"), TipoCampo::Decimal},
        {QStringLiteral("TFMTBCDFIELD"), TipoCampo::Decimal},
        {QStringLiteral("TBOOLEANFIELD"), TipoCampo::Booleano},
        {QStringLiteral("TTIMEFIELD"), TipoCampo::Hora},
        {QStringLiteral("TSQLTIMESTAMPFIELD"), TipoCampo::DataHora},
        {QStringLiteral("TSQLTIMESTAMPOFFSETFIELD"), TipoCampo::DataHora},
        {QStringLiteral("TDATEFIELD"), TipoCampo::DataHora},
        {QStringLiteral("TDATETIMEFIELD"), TipoCampo::Data},
        {QStringLiteral("TBYTESFIELD"), TipoCampo::Bytes},
        {QStringLiteral("TVARBYTESFIELD"), TipoCampo::Bytes},
        {QStringLiteral("TBLOBFIELD"), TipoCampo::Bytes},
        {QStringLiteral("TGRAPHICFIELD"), TipoCampo::Bytes},
        {QStringLiteral("TGUIDFIELD"), TipoCampo::Guid},
        {QStringLiteral("TVARIANTFIELD"), TipoCampo::Outro},
        {QStringLiteral("TINTERFACEFIELD"), TipoCampo::Outro},
        {QStringLiteral("TIDISPATCHFIELD"), TipoCampo::Outro},
        {QStringLiteral("TADTFIELD"), TipoCampo::Outro},
        {QStringLiteral("TARRAYFIELD"), TipoCampo::Outro},
        {QStringLiteral("TREFERENCEFIELD"), TipoCampo::Outro},
        {QStringLiteral("TDATASETFIELD"), TipoCampo::Outro},
    };
    // The keys are in upper case, so the tag is raised before the lookup. A tag not listed gives
    // nullopt, which CriaCamposTabela turns into a Falha.
    const auto tipo = tipos.constFind(tag.toUpper());
    if (tipo == tipos.constEnd())
        return std::nullopt;
    return *tipo;
}

// Also supplies the text quoted in refusal messages. Null, absent and invalid cells give an empty
// text.
QString TextoDoValor(const CelulaJson& valor) {
    switch (valor.tipo) {
    case CelulaJson::Tipo::Texto:
        return valor.texto;
    case CelulaJson::Tipo::Numero:
        return TextoDeNumero(valor.numero);
    case CelulaJson::Tipo::Booleano:
        return valor.booleano ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return {};
    }
}

// Accepts a number written as a JSON text as well as a JSON number. Booleans are not taken as 0 or
// 1 here, so a true in a numeric column refuses the table.
std::optional<double> NumeroDoValor(const CelulaJson& valor) {
    if (valor.tipo == CelulaJson::Tipo::Numero)
        return valor.numero;
    if (valor.tipo == CelulaJson::Tipo::Texto)
        return LeNumero(valor.texto);
    return std::nullopt;
}

std::optional<QVariant> Inteiro(const CelulaJson& valor) {
    const auto numero = NumeroDoValor(valor);
    // A fraction is not rounded: 12.0 passes and becomes 12, while 12.5 gives nullopt and the
    // table is refused. NaN also stops here, since it differs from itself.
    if (!numero || *numero != std::trunc(*numero))
        return std::nullopt;
    // Too large for any integer: kept as read, so that its row is refused and not the table.
    if (!(std::abs(*numero) < 9.2e18))
        return QVariant(*numero);
    // The bound above lies just under the largest 64-bit integer, about 9.22e18, so this cast
    // cannot overflow. Whether the number fits a narrower local column is checked later by
    // ForaDoIntervalo.
    return QVariant(qlonglong(*numero));
}

// Any number other than zero is true, so 2 and -1 are too. Texts are matched after trimming and
// without regard to case, so " s " is true; a text outside the two lists gives nullopt and not
// false.
std::optional<QVariant> Booleano(const CelulaJson& valor) {
    if (valor.tipo == CelulaJson::Tipo::Booleano)
        return QVariant(valor.booleano);
    if (valor.tipo == CelulaJson::Tipo::Numero)
        return QVariant(valor.numero != 0);
    if (valor.tipo != CelulaJson::Tipo::Texto)
        return std::nullopt;
    const QString texto = valor.texto.trimmed().toUpper();
    if (texto == QLatin1String("S") || texto == QLatin1String("T") || texto == QLatin1String("TRUE") ||
        texto == QLatin1String("1"))
        return QVariant(true);
    if (texto == QLatin1String("N") || texto == QLatin1String("F") || texto == QLatin1String("FALSE") ||
        texto == QLatin1String("0"))
        return QVariant(false);
    return std::nullopt;
}

// The text of a date or time column; other JSON kinds cannot be read as one.
QStringView TextoTemporal(const CelulaJson& valor) {
    return valor.tipo == CelulaJson::Tipo::Texto ? QStringView(valor.texto) : QStringView();
}

// The value of one cell; nullopt when the value cannot be read as the column's kind.
std::optional<QVariant> LeValor(const CelulaJson& valor, const CampoMemoria& campo) {
    if (valor.tipo == CelulaJson::Tipo::Invalido)
        return std::nullopt;
    // A null QVariant inside the optional is a database null, a valid result; nullopt alone means
    // unreadable. A member absent from the row is treated as null.
    if (valor.tipo == CelulaJson::Tipo::Nulo || valor.tipo == CelulaJson::Tipo::Ausente)
        return QVariant();
    // A text of blanks alone counts as null for numbers, booleans, dates and times. Text, GUID,
    // byte and untyped columns do not use this flag and keep the blanks.
    const bool textoVazio = valor.tipo == CelulaJson::Tipo::Texto && valor.texto.trimmed().isEmpty();
    switch (campo.tipo) {
    case TipoCampo::Texto: {
        const QString texto = TextoDoValor(valor);
        // Longer text is cut, not refused: with a size of 3, "ABCDE" is kept as "ABC". A size of 0
        // leaves it whole.
        return QVariant(campo.tamanho > 0 ? texto.left(campo.tamanho) : texto);
    }
    case TipoCampo::TextoLongo:
    case TipoCampo::Guid:
        return QVariant(TextoDoValor(valor));
    case TipoCampo::Inteiro16:
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64:
        return textoVazio ? QVariant() : Inteiro(valor);
    case TipoCampo::Flutuante:
    case TipoCampo::Moeda:
    case TipoCampo::Decimal: {
        if (textoVazio)
            return QVariant();
        const auto numero = NumeroDoValor(valor);
        return numero ? std::optional<QVariant>(QVariant(*numero)) : std::nullopt;
    }
    case TipoCampo::Booleano:
        return textoVazio ? QVariant() : Booleano(valor);
    case TipoCampo::Data:
    case TipoCampo::DataHora: {
        if (textoVazio)
            return QVariant();
        // Kept at the offset written: a date column takes its calendar date, a timestamp its local time.
        const auto momento = LeDataHoraEscrita(TextoTemporal(valor));
        if (!momento)
            return std::nullopt;
        // The time of day is dropped for a date column, so 2024-05-10 23:30 gives 2024-05-10 with
        // no shift of day from a time zone.
        return campo.tipo == TipoCampo::Data ? QVariant(momento->date()) : QVariant(*momento);
    }
    case TipoCampo::Hora: {
        if (textoVazio)
            return QVariant();
        const auto hora = LeHora(TextoTemporal(valor));
        return hora ? std::optional<QVariant>(QVariant(*hora)) : std::nullopt;
    }
    case TipoCampo::Bytes:
        return QVariant(TextoDoValor(valor).toUtf8());
    case TipoCampo::Outro:
        switch (valor.tipo) {
        case CelulaJson::Tipo::Numero:
            return QVariant(valor.numero);
        case CelulaJson::Tipo::Booleano:
            return QVariant(valor.booleano);
        default:
            return QVariant(valor.texto);
        }
    }
    return std::nullopt;
}

QString ValorInvalido(const QString& valor, const QString& coluna) {
    return QStringLiteral("Valor inválido \"%1\" na coluna %2.").arg(valor, coluna);
}

// Whether a text of the column reaches the local column as it is written, but for the size of a
// "TStringField" and a CHAR column's blanks at its end.
bool TextoComoEscrito(const CampoMemoria& campo, const ColunaLocal& coluna) {
    return (campo.tipo == TipoCampo::Texto || campo.tipo == TipoCampo::TextoLongo) &&
           (coluna.tipo == TipoLocal::Texto || coluna.tipo == TipoLocal::TextoLongo);
}

// Appends one cell of the row read, as its local column stores it. Returns why the table is refused when
// the value can be neither read nor converted; notes in `recusaLinha` the first reason to refuse the row.
std::optional<QString> AcrescentaCelula(const PacoteTabela::Leitor& leitor, QByteArrayView nome,
                                        qsizetype& posicao, const CampoMemoria& campo,
                                        const ColunaLocal& coluna, ValoresCompactos& valores,
                                        QString& recusaLinha) {
    // Most cells are texts of ASCII characters: kept as the general path below keeps them, with no string
    // made for each.
    if (TextoComoEscrito(campo, coluna))
        if (auto texto = leitor.TextoAscii(nome, posicao)) {
            // In ASCII one byte is one character, so cutting bytes here gives the same result as
            // cutting characters in LeValor.
            if (campo.tamanho > 0 && texto->size() > campo.tamanho)
                texto = texto->first(campo.tamanho);
            valores.AcrescentaUtf8(*texto, coluna.tamanhoFixo);
            return std::nullopt;
        }
    const CelulaJson bruto = leitor.Celula(nome, posicao);
    auto valor = LeValor(bruto, campo);
    // This message names the server column because reading failed; the next one names the local
    // column because conversion failed.
    if (!valor)
        return ValorInvalido(TextoDoValor(bruto), campo.nome);
    // The conversion changes the value in place, so the range check and the append below both work
    // on the local form.
    if (!ConverteParaLocal(*valor, coluna))
        return ValorInvalido(valor->toString(), coluna.nome);
    if (recusaLinha.isEmpty())
        recusaLinha = ForaDoIntervalo(*valor, coluna);
    // The value is appended even when its row is refused. Each row must add one value per column,
    // or the cells of the following rows would shift out of place.
    valores.Acrescenta(*valor);
    return std::nullopt;
}

} // namespace

void TabelaMemoria::CriaCamposTabela(const QJsonArray& estrutura) {
    // Columns from an earlier call are discarded. If a later description throws, the list holds
    // just the fields read before it, so the table must not be loaded after a failure.
    campos_.clear();
    for (const QJsonValue& elemento : estrutura) {
        const QJsonObject descricao = elemento.toObject();
        CampoMemoria campo;
        campo.nome = descricao.value(QLatin1String("fieldName")).toString();
        const QString tag = descricao.value(QLatin1String("fieldclass")).toString();
        const auto tipo = TipoDoTag(tag);
        if (campo.nome.isEmpty() || !tipo)
            throw Falha(
                QStringLiteral("Descrição de coluna inválida: \"%1\" do tipo \"%2\".").arg(campo.nome, tag));
        campo.tipo = *tipo;
        // Just the "TStringField" tag brings a size limit. "TWideStringField" has the same kind
        // but stays unlimited, and a negative size becomes 0, which also means no limit.
        if (campo.tipo == TipoCampo::Texto &&
            tag.compare(QLatin1String("TStringField"), Qt::CaseInsensitive) == 0)
            campo.tamanho = qMax(0, descricao.value(QLatin1String("size")).toInt());
        campos_.append(campo);
    }
}

ValoresCompactos TabelaMemoria::CarregaDadosTabela(const PacoteTabela& pacote,
                                                   const QList<ColunaLocal>& locais,
                                                   std::vector<QString>& recusas) const {
    // Server field and local column are paired by index alone in the loops below, so both lists
    // need the same length and order.
    Q_ASSERT(locais.size() == campos_.size());
    const auto colunas = size_t(campos_.size());
    std::vector<QByteArray> nomes;
    // The names are encoded once here and then shared, read-only, by the bands, instead of being
    // converted again for each cell.
    for (const CampoMemoria& campo : campos_)
        nomes.push_back(campo.nome.toUtf8());
    struct Faixa {
        ValoresCompactos valores;
        std::vector<std::pair<qsizetype, QString>> recusadas; // row, and the first reason found in it
    };
    std::mutex trava;
    // Bands may finish in any order; the ordered map restores the row order. If those starting at
    // 1000, 0 and 500 finish in that sequence, they are still joined as 0, 500, 1000.
    std::map<qsizetype, Faixa> faixas; // by their first row
    const auto erro =
        EmFaixasParalelas(pacote.Linhas(), [&](qsizetype de, qsizetype ate) -> std::optional<QString> {
            Faixa faixa{ValoresCompactos(locais), {}};
            faixa.valores.Reserva(size_t(ate - de));
            // One position per column, starting at its own index and kept from row to row within
            // the band. Each band has its own list and its own reader, so these need no lock.
            std::vector<qsizetype> posicoes(colunas);
            std::iota(posicoes.begin(), posicoes.end(), qsizetype(0));
            PacoteTabela::Leitor leitor(pacote);
            for (qsizetype i = de; i < ate; ++i) {
                leitor.Le(i);
                QString recusa;
                for (size_t c = 0; c < colunas; ++c)
                    if (auto erro = AcrescentaCelula(leitor, nomes[c], posicoes[c], campos_.at(qsizetype(c)),
                                                     locais.at(qsizetype(c)), faixa.valores, recusa))
                        return erro;
                if (!recusa.isEmpty())
                    faixa.recusadas.emplace_back(i, std::move(recusa));
            }
            // The lock covers just the hand-over of a finished band; reading and converting run
            // without it.
            const std::lock_guard guarda(trava);
            faixas.emplace(de, std::move(faixa));
            return std::nullopt;
        });
    if (erro)
        throw Falha(*erro);
    ValoresCompactos valores(locais);
    for (auto& [inicio, faixa] : faixas) {
        // The first band is moved in whole and later ones are appended to it, which spares one
        // copy of its rows.
        if (inicio == 0)
            valores = std::move(faixa.valores);
        else
            valores.AcrescentaLinhas(faixa.valores);
        // Each band's values are released as soon as they are joined, so that the table is not
        // held twice until the loop ends.
        faixa.valores = ValoresCompactos();
        for (auto& [linha, motivo] : faixa.recusadas) {
            // Sizing happens just when a refused row exists, which keeps the list empty otherwise.
            // Repeating it for further refused rows changes nothing, and row indexes are those of
            // the whole package, not of the band.
            recusas.resize(size_t(pacote.Linhas()));
            recusas[size_t(linha)] = std::move(motivo);
        }
    }
    return valores;
}

} // namespace orvik

#include "sync/TabelaMemoria.h"

#include "app/Falha.h"
#include "sync/FaixasParalelas.h"
#include "sync/LeituraValor.h"

#include <QHash>
#include <QJsonObject>

#include <cmath>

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
    const auto tipo = tipos.constFind(tag.toUpper());
    if (tipo == tipos.constEnd())
        return std::nullopt;
    return *tipo;
}

QString TextoDoValor(const QJsonValue& valor) {
    if (valor.isString())
        return valor.toString();
    if (valor.isDouble())
        return TextoDeNumero(valor.toDouble());
    if (valor.isBool())
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return {};
}

std::optional<double> NumeroDoValor(const QJsonValue& valor) {
    if (valor.isDouble())
        return valor.toDouble();
    if (valor.isString())
        return LeNumero(valor.toString());
    return std::nullopt;
}

std::optional<QVariant> Inteiro(const QJsonValue& valor) {
    const auto numero = NumeroDoValor(valor);
    if (!numero || *numero != std::trunc(*numero) || std::abs(*numero) > 9.2e18)
        return std::nullopt;
    return QVariant(qlonglong(*numero));
}

std::optional<QVariant> Booleano(const QJsonValue& valor) {
    if (valor.isBool())
        return QVariant(valor.toBool());
    if (valor.isDouble())
        return QVariant(valor.toDouble() != 0);
    const QString texto = valor.toString().trimmed().toUpper();
    if (texto == QLatin1String("S") || texto == QLatin1String("T") || texto == QLatin1String("TRUE") ||
        texto == QLatin1String("1"))
        return QVariant(true);
    if (texto == QLatin1String("N") || texto == QLatin1String("F") || texto == QLatin1String("FALSE") ||
        texto == QLatin1String("0"))
        return QVariant(false);
    return std::nullopt;
}

// The value of one cell; nullopt when the value cannot be read as the column's kind.
std::optional<QVariant> LeValor(const QJsonValue& valor, const CampoMemoria& campo) {
    if (valor.isNull() || valor.isUndefined())
        return QVariant();
    const bool textoVazio = valor.isString() && valor.toString().trimmed().isEmpty();
    switch (campo.tipo) {
    case TipoCampo::Texto: {
        const QString texto = TextoDoValor(valor);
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
        const auto momento = LeDataHora(valor.toString());
        if (!momento)
            return std::nullopt;
        return campo.tipo == TipoCampo::Data ? QVariant(momento->date()) : QVariant(*momento);
    }
    case TipoCampo::Hora: {
        if (textoVazio)
            return QVariant();
        const auto hora = LeHora(valor.toString());
        return hora ? std::optional<QVariant>(QVariant(*hora)) : std::nullopt;
    }
    case TipoCampo::Bytes:
        return QVariant(TextoDoValor(valor).toUtf8());
    case TipoCampo::Outro:
        return valor.toVariant();
    }
    return std::nullopt;
}

} // namespace

void TabelaMemoria::CriaCamposTabela(const QJsonArray& estrutura) {
    campos_.clear();
    valores_.clear();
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
        if (campo.tipo == TipoCampo::Texto &&
            tag.compare(QLatin1String("TStringField"), Qt::CaseInsensitive) == 0)
            campo.tamanho = qMax(0, descricao.value(QLatin1String("size")).toInt());
        campo.precisao = qMax(0, descricao.value(QLatin1String("precision")).toInt());
        campos_.append(campo);
    }
}

void TabelaMemoria::CarregaDadosTabela(const QJsonArray& dados) {
    const auto colunas = size_t(campos_.size());
    const size_t inicio = valores_.size();
    valores_.resize(inicio + size_t(dados.size()) * colunas);
    const auto erro =
        EmFaixasParalelas(dados.size(), [&](qsizetype de, qsizetype ate) -> std::optional<QString> {
            for (qsizetype i = de; i < ate; ++i) {
                const QJsonObject linha = dados.at(i).toObject();
                for (size_t c = 0; c < colunas; ++c) {
                    const CampoMemoria& campo = campos_.at(qsizetype(c));
                    const QJsonValue bruto = linha.value(campo.nome);
                    auto valor = LeValor(bruto, campo);
                    if (!valor)
                        return QStringLiteral("Valor inválido \"%1\" na coluna %2.")
                            .arg(bruto.toVariant().toString(), campo.nome);
                    valores_[inicio + size_t(i) * colunas + c] = std::move(*valor);
                }
            }
            return std::nullopt;
        });
    if (erro) {
        valores_.resize(inicio);
        throw Falha(*erro);
    }
}

} // namespace orvik

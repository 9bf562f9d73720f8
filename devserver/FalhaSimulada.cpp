/*
 * Translates faults between their text names and the struct the server works with. Both the
 * control endpoint's JSON and the command line look the kind up in one name table, and Json uses
 * the same table in reverse. An unknown kind yields no fault at all rather than a default one.
 */
#include "FalhaSimulada.h"

#include <array>
#include <utility>

namespace orvik::devserver {

namespace {

// A new kind needs a row here and a larger array size; without a row it cannot be switched on by
// name and is reported with an empty name.
constexpr std::array<std::pair<TipoFalha, const char*>, 18> Nomes{{
    {TipoFalha::Status500, "500"},
    {TipoFalha::Status503, "503"},
    {TipoFalha::Erro400, "400"},
    {TipoFalha::Erro401, "401"},
    {TipoFalha::Recusa, "recusa"},
    {TipoFalha::Atraso, "atraso"},
    {TipoFalha::Nulo, "null"},
    {TipoFalha::NaoJson, "naojson"},
    {TipoFalha::SemDados, "semdados"},
    {TipoFalha::CompacTruncado, "compactruncado"},
    {TipoFalha::CompacInvalido, "compacinvalido"},
    {TipoFalha::SemCompac, "semcompac"},
    {TipoFalha::SemToken, "semtoken"},
    {TipoFalha::DadosVazios, "dadosvazios"},
    {TipoFalha::GuardaDerruba, "guardaderruba"},
    {TipoFalha::GuardaAtrasa, "guardaatrasa"},
    {TipoFalha::PedidoZero, "pedidozero"},
    {TipoFalha::NumeroInvalido, "numeroinvalido"},
}};

std::optional<TipoFalha> TipoPorNome(const QString& nome) {
    for (const auto& [tipo, texto] : Nomes)
        if (nome.compare(QLatin1String(texto), Qt::CaseInsensitive) == 0)
            return tipo;
    return std::nullopt;
}

const char* NomeDoTipo(TipoFalha tipo) {
    for (const auto& [candidato, texto] : Nomes)
        if (candidato == tipo)
            return texto;
    return "";
}

} // namespace

std::optional<FalhaSimulada> FalhaSimulada::DeJson(const QJsonObject& json) {
    const auto tipo = TipoPorNome(json.value(QLatin1String("Tipo")).toString());
    if (!tipo)
        return std::nullopt;
    FalhaSimulada falha;
    falha.tipo = *tipo;
    falha.obs = json.value(QLatin1String("Obs")).toString();
    falha.contato = json.value(QLatin1String("Contato")).toString();
    // An absent or non-integer value falls back to the member's default: 35000 ms, element 1, and
    // -1 for no limit.
    falha.atrasoMs = json.value(QLatin1String("AtrasoMs")).toInt(falha.atrasoMs);
    falha.elemento = json.value(QLatin1String("Elemento")).toInt(falha.elemento);
    falha.vezes = json.value(QLatin1String("Vezes")).toInt(falha.vezes);
    return falha;
}

std::optional<FalhaSimulada> FalhaSimulada::DeTexto(const QString& texto) {
    const QStringList partes = texto.split(QLatin1Char(':'));
    const auto tipo = TipoPorNome(partes.value(0));
    if (!tipo)
        return std::nullopt;
    FalhaSimulada falha;
    falha.tipo = *tipo;
    // Everything after the second colon belongs to the contact, colons included: "401:texto:a:b"
    // gives obs "texto" and contato "a:b".
    if (*tipo == TipoFalha::Erro400 || *tipo == TipoFalha::Erro401) {
        falha.obs = partes.value(1);
        falha.contato = partes.mid(2).join(QLatin1Char(':'));
    } else if (partes.size() > 1) {
        // The single number goes to the delay or to the element, depending on the kind:
        // "atraso:5000" sets 5000 ms, "semcompac:3" picks element 3. "atraso:x" and "atraso:" are
        // refused, while plain "atraso" keeps the default.
        bool ok = false;
        const int numero = partes.at(1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        (*tipo == TipoFalha::Atraso || *tipo == TipoFalha::GuardaAtrasa ? falha.atrasoMs : falha.elemento) =
            numero;
    }
    return falha;
}

// A new kind that a method's handler applies itself must be added here; otherwise it is classed
// with those that replace the whole answer.
bool FalhaSimulada::DeConteudo() const {
    return tipo == TipoFalha::CompacTruncado || tipo == TipoFalha::CompacInvalido ||
           tipo == TipoFalha::SemCompac || tipo == TipoFalha::SemToken || tipo == TipoFalha::DadosVazios ||
           tipo == TipoFalha::GuardaDerruba || tipo == TipoFalha::GuardaAtrasa ||
           tipo == TipoFalha::PedidoZero || tipo == TipoFalha::NumeroInvalido;
}

QJsonObject FalhaSimulada::Json() const {
    return {{QStringLiteral("Tipo"), QString::fromLatin1(NomeDoTipo(tipo))},
            {QStringLiteral("Obs"), obs},
            {QStringLiteral("Contato"), contato},
            {QStringLiteral("AtrasoMs"), atrasoMs},
            {QStringLiteral("Elemento"), elemento},
            {QStringLiteral("Vezes"), vezes}};
}

} // namespace orvik::devserver

#include "order/PadraoLike.h"

namespace orvik {

namespace {

// The position after the character that starts at `i`.
size_t Proximo(std::string_view texto, size_t i) {
    ++i;
    while (i < texto.size() && (static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// Without "_" every piece between the "%" is plain text: the first must open the text, the last close
// it, and the others come in order between them, each as early as it can.
bool CasaPedacos(std::string_view padrao, std::string_view texto) {
    const size_t primeiro = padrao.find('%');
    if (primeiro == std::string_view::npos)
        return padrao == texto;
    const std::string_view abre = padrao.substr(0, primeiro);
    const std::string_view fecha = padrao.substr(padrao.rfind('%') + 1);
    if (texto.size() < abre.size() + fecha.size() || !texto.starts_with(abre) || !texto.ends_with(fecha))
        return false;
    size_t posicao = abre.size();
    const size_t limite = texto.size() - fecha.size();
    size_t inicio = primeiro + 1;
    while (inicio < padrao.size() - fecha.size()) {
        const size_t fim = padrao.find('%', inicio);
        const std::string_view pedaco = padrao.substr(inicio, fim - inicio);
        inicio = fim + 1;
        if (pedaco.empty())
            continue;
        const size_t achado = texto.substr(0, limite).find(pedaco, posicao);
        if (achado == std::string_view::npos)
            return false;
        posicao = achado + pedaco.size();
    }
    return true;
}

// With "_": the usual walk that, on a mismatch, lets the last "%" take one more character.
bool CasaComCuringas(std::string_view padrao, std::string_view texto) {
    size_t p = 0;
    size_t t = 0;
    size_t aposEstrela = std::string_view::npos;
    size_t marca = 0;
    while (t < texto.size()) {
        if (p < padrao.size() && padrao[p] == '%') {
            aposEstrela = ++p;
            marca = t;
        } else if (p < padrao.size() && padrao[p] == '_') {
            ++p;
            t = Proximo(texto, t);
        } else if (p < padrao.size() && padrao[p] == texto[t]) {
            ++p;
            ++t;
        } else if (aposEstrela != std::string_view::npos) {
            p = aposEstrela;
            marca = Proximo(texto, marca);
            t = marca;
        } else {
            return false;
        }
    }
    while (p < padrao.size() && padrao[p] == '%')
        ++p;
    return p == padrao.size();
}

} // namespace

std::string DobraLike(const QString& texto) {
    std::string dobrado = texto.toStdString();
    for (char& c : dobrado)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return dobrado;
}

bool CasaLike(std::string_view padrao, std::string_view texto) {
    if (padrao.find('_') == std::string_view::npos)
        return CasaPedacos(padrao, texto);
    return CasaComCuringas(padrao, texto);
}

} // namespace orvik

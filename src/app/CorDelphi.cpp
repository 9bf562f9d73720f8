/*
 * Turns the colour texts of Delphi settings into 0xRRGGBB. CorPorNome tries the fixed names, then
 * the system names, then a number; a number passes through DeNumero, which tells plain colours
 * from system colour indexes by the highest byte. The tables already hold red-green-blue values,
 * so only plain numbers have their bytes swapped.
 */
#include "app/CorDelphi.h"

#include <array>
#include <utility>

namespace orvik {

namespace {

constexpr quint32 Branco = 0xFFFFFF;

struct CorNomeada {
    const char* nome;
    quint32 rgb;
};

// clNone and clDefault stand for no colour of their own and are given as white, the same answer
// DeNumero has for their numbers.
constexpr std::array<CorNomeada, 24> CoresFixas{{
    {"clBlack", 0x000000},      {"clMaroon", 0x800000},  {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},       {"clPurple", 0x800080},  {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0xFF0000},     {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0}, {"clMedGray", 0xA0A0A4},
    {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080},  {"clNone", 0xFFFFFF},  {"clDefault", 0xFFFFFF},
}};

// The system colours in the order of their indexes, with the classic default scheme of the platform.
constexpr std::array<std::pair<const char*, quint32>, 31> CoresSistema{{
    {"clScrollBar", 0xC8C8C8},
    {"clBackground", 0x000000},
    {"clActiveCaption", 0x99B4D1},
    {"clInactiveCaption", 0xBFCDDB},
    {"clMenu", 0xF0F0F0},
    {"clWindow", 0xFFFFFF},
    {"clWindowFrame", 0x646464},
    {"clMenuText", 0x000000},
    {"clWindowText", 0x000000},
    {"clCaptionText", 0x000000},
    {"clActiveBorder", 0xB4B4B4},
    {"clInactiveBorder", 0xF4F7FC},
    {"clAppWorkSpace", 0xABABAB},
    {"clHighlight", 0x0078D7},
    {"clHighlightText", 0xFFFFFF},
    {"clBtnFace", 0xF0F0F0},
    {"clBtnShadow", 0xA0A0A0},
    {"clGrayText", 0x6D6D6D},
    {"clBtnText", 0x000000},
    {"clInactiveCaptionText", 0x000000},
    {"clBtnHighlight", 0xFFFFFF},
    {"cl3DDkShadow", 0x696969},
    {"cl3DLight", 0xE3E3E3},
    {"clInfoText", 0x000000},
    {"clInfoBk", 0xFFFFE1},
    {"", 0x000000},
    {"clHotLight", 0x0066CC},
    {"clGradientActiveCaption", 0xB9D1EA},
    {"clGradientInactiveCaption", 0xD7E4F2},
    {"clMenuHighlight", 0x3399FF},
    {"clMenuBar", 0xF0F0F0},
}};

// Swaps the outer bytes and leaves green in place: 0xFFCC99 becomes 0x99CCFF.
quint32 DeBgr(quint32 bgr) {
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// High byte 0 is a plain colour. 0x80 or 0xFF marks a system colour whose low 24 bits index
// CoresSistema, so its entries must keep their places; the unnamed entry 25 only holds its place
// and gives nothing. 0xFF00000F has index 15, clBtnFace, and returns 0xF0F0F0. Apart from the two
// special values below, other high bytes name no colour.
std::optional<quint32> DeNumero(quint32 valor) {
    const quint32 alto = valor >> 24;
    if (alto == 0)
        return DeBgr(valor);
    const quint32 indice = valor & 0xFFFFFF;
    if ((alto == 0x80 || alto == 0xFF) && indice < CoresSistema.size() && *CoresSistema[indice].first)
        return CoresSistema[indice].second;
    if (valor == 0x1FFFFFFF || valor == 0x20000000) // clNone, clDefault
        return Branco;
    return std::nullopt;
}

} // namespace

std::optional<quint32> CorPorNome(const QString& nome) {
    const QString texto = nome.trimmed();
    for (const auto& cor : CoresFixas)
        if (texto.compare(QLatin1String(cor.nome), Qt::CaseInsensitive) == 0)
            return cor.rgb;
    for (const auto& [nomeSistema, rgb] : CoresSistema)
        if (*nomeSistema && texto.compare(QLatin1String(nomeSistema), Qt::CaseInsensitive) == 0)
            return rgb;
    bool ok = false;
    qint64 numero = 0;
    if (texto.startsWith(QLatin1Char('$')))
        numero = texto.mid(1).toLongLong(&ok, 16);
    else if (texto.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        numero = texto.mid(2).toLongLong(&ok, 16);
    else
        numero = texto.toLongLong(&ok, 10);
    // The range admits both spellings of a 32-bit value, signed and unsigned: -16777201 becomes
    // 0xFF00000F in the cast, just as "$FF00000F" does. Empty text fails the conversion and ends
    // here.
    if (!ok || numero < -0x80000000LL || numero > 0xFFFFFFFFLL)
        return std::nullopt;
    return DeNumero(static_cast<quint32>(numero));
}

// Black is 0 but still a colour found; only a text without a colour becomes white.
quint32 CorOuBranco(const QString& nome) {
    return CorPorNome(nome).value_or(Branco);
}

} // namespace orvik

/*
 * Turns the message types and button flags of Mensageiro into the Portuguese texts of the dialogs,
 * and a button set into an ordered list. LegendaTempo builds on Legenda, so a caption changed
 * there changes in the timed dialog too, except for the two words it replaces.
 */
#include "app/LegendasMensagem.h"

namespace orvik::LegendasMensagem {

QString Titulo(TipoMensagem tipo) {
    switch (tipo) {
    case TipoMensagem::Aviso:
        return QStringLiteral("     Atenção");
    case TipoMensagem::Erro:
        return QStringLiteral("     Erro");
    case TipoMensagem::Informacao:
        return QStringLiteral("     Informação");
    case TipoMensagem::Confirmacao:
        return QStringLiteral("     Confirmação");
    }
    return {};
}

// Retry, Ignore, All and Help carry file-format names so that one dialog can offer a choice of formats.
QString Legenda(Botao botao) {
    switch (botao) {
    case Botao::Sim:
        return QStringLiteral("&Sim");
    case Botao::Nao:
        return QStringLiteral("&Não");
    case Botao::Cancelar:
        return QStringLiteral("&Cancelar");
    case Botao::Abortar:
        return QStringLiteral("&Abortar");
    case Botao::Repetir:
        return QStringLiteral("&Excel");
    case Botao::Ignorar:
        return QStringLiteral("&Modelo 1");
    case Botao::Todos:
        return QStringLiteral("&Texto");
    case Botao::Ajuda:
        return QStringLiteral("&Modelo 2");
    case Botao::Fechar:
        return QStringLiteral("&Fechar");
    case Botao::Ok:
    case Botao::Nenhum:
        break;
    }
    // OK and Nenhum end here with an empty text, which LegendaTempo tests so that it adds no
    // countdown to them.
    return {};
}

// The timed dialog keeps the plain words for Ignore and Help.
QString LegendaTempo(Botao botao, int segundosRestantes) {
    QString palavra;
    switch (botao) {
    case Botao::Ignorar:
        palavra = QStringLiteral("&Ignorar");
        break;
    case Botao::Ajuda:
        palavra = QStringLiteral("&Ajunda");
        break;
    default:
        palavra = Legenda(botao);
    }
    if (palavra.isEmpty())
        return {};
    // Sim with 5 seconds left becomes "&Sim 5".
    return palavra + QLatin1Char(' ') + QString::number(segundosRestantes);
}

QList<Botao> BotoesDoConjunto(Botoes botoes) {
    // The result follows this array, not the order in which the caller combined the flags: Fechar
    // | Sim gives Sim, then Fechar. A button missing from the array is dropped from the list, so a
    // new one must be added here as well.
    static constexpr Botao ordem[] = {Botao::Sim,    Botao::Nao,     Botao::Ok,    Botao::Cancelar,
                                      Botao::Abortar, Botao::Repetir, Botao::Ignorar, Botao::Todos,
                                      Botao::Ajuda,  Botao::Fechar};
    QList<Botao> lista;
    for (Botao b : ordem)
        if (botoes.testFlag(b))
            lista.append(b);
    return lista;
}

} // namespace orvik::LegendasMensagem

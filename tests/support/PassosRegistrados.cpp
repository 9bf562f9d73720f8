/*
 * Turns each call into a line of text, a name and then its arguments after colons, so a test can
 * check the order of calls by comparing strings. Beside the log it keeps which screens are open
 * and the indicator's colour. These change before the line is added, so the aoPassar hook finds
 * the state as the step left it.
 */
#include "support/PassosRegistrados.h"

namespace orvik::testes {

// Compares only the start, with case: "Progresso" also brings the "ProgressoAtualizacao" steps,
// while "Progresso:" leaves them out.
QStringList PassosRegistrados::Com(const QString& inicio) const {
    QStringList encontrados;
    for (const QString& passo : passos)
        if (passo.startsWith(inicio))
            encontrados.append(passo);
    return encontrados;
}

void PassosRegistrados::Registra(const QString& passo) {
    passos.append(passo);
    // Called inside the step itself, with its line already last in passos, so a test can act at
    // that exact point.
    if (aoPassar)
        aoPassar(passo);
}

void PassosRegistrados::AbreAtualizaEsquema() {
    // Opening a screen sets all three flags, so the one open before counts as closed, without a
    // "Fecha" line.
    telas = {false, false, true};
    Registra(QStringLiteral("AbreAtualizaEsquema"));
}

void PassosRegistrados::AbreConfInicio() {
    telas = {true, false, false};
    Registra(QStringLiteral("AbreConfInicio"));
}

bool PassosRegistrados::AbreAtualizacao() {
    // Read before the flags are overwritten: two calls in a row give true, then false, and closing
    // the screen makes the next one true again.
    const bool criada = !telas.atualizacao;
    telas = {false, true, false};
    Registra(QStringLiteral("AbreAtualizacao"));
    return criada;
}

void PassosRegistrados::FechaConfInicio() {
    // Clears only its own flag; another screen that is open stays so.
    telas.confInicio = false;
    Registra(QStringLiteral("FechaConfInicio"));
}

void PassosRegistrados::FechaAtualizacao() {
    telas.atualizacao = false;
    Registra(QStringLiteral("FechaAtualizacao"));
}

void PassosRegistrados::DefineIndicador(CorIndicador cor) {
    indicador = cor;
    // Counts calls, not changes: red, red, white leaves 2 here and white as the colour.
    if (cor == CorIndicador::Vermelho)
        ++indicadoresVermelhos;
    Registra(cor == CorIndicador::Branco ? QStringLiteral("Indicador:Branco")
                                         : QStringLiteral("Indicador:Vermelho"));
}

void PassosRegistrados::DefineProgresso(int maximo, int posicao) {
    // The maximum comes first: 3 of 10 is logged as "Progresso:10:3".
    Registra(QStringLiteral("Progresso:%1:%2").arg(maximo).arg(posicao));
}

void PassosRegistrados::TextoAtualizacao(const QString& texto) {
    Registra(QStringLiteral("TextoAtualizacao:") + texto);
}

void PassosRegistrados::ProgressoAtualizacao(int maximo, int posicao) {
    Registra(QStringLiteral("ProgressoAtualizacao:%1:%2").arg(maximo).arg(posicao));
}

void PassosRegistrados::MensagemConfiguracao(const QString& texto) {
    Registra(QStringLiteral("MensagemConfiguracao:") + texto);
}

void PassosRegistrados::MensagemStatus(const QString& texto) {
    Registra(QStringLiteral("MensagemStatus:") + texto);
}

void PassosRegistrados::Alerta(const QString& titulo, const QString& texto, const QString& dica) {
    // Colons inside the arguments are not escaped, so comparing the whole line is surer than
    // splitting it.
    Registra(QStringLiteral("Alerta:") + titulo + QLatin1Char(':') + texto + QLatin1Char(':') + dica);
}

void PassosRegistrados::ExibeErro(const QString& texto) {
    Registra(QStringLiteral("ExibeErro:") + texto);
}

void PassosRegistrados::EncerraAplicacao() {
    Registra(QStringLiteral("EncerraAplicacao"));
}

void PassosRegistrados::MensagemTempo(const QString& texto, int segundos) {
    // The text is joined after arg() has run, so a "%1" inside it stays as it is.
    Registra(QStringLiteral("MensagemTempo:%1:").arg(segundos) + texto);
}

void PassosRegistrados::ReiniciaAplicacao(const QString& programa) {
    Registra(QStringLiteral("ReiniciaAplicacao:") + programa);
}

void PassosRegistrados::ValidacaoInicial() {
    Registra(QStringLiteral("ValidacaoInicial"));
}

void PassosRegistrados::ProcessaBanners() {
    Registra(QStringLiteral("ProcessaBanners"));
}

void PassosRegistrados::AbreTela(const QString& nome) {
    Registra(QStringLiteral("AbreTela:") + nome);
}

void PassosRegistrados::InvalidaListaProdutos() {
    Registra(QStringLiteral("InvalidaListaProdutos"));
}

void PassosRegistrados::RecarregaPedidos() {
    Registra(QStringLiteral("RecarregaPedidos"));
}

} // namespace orvik::testes

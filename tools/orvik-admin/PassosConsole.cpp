#include "PassosConsole.h"

namespace orvik::admin {

void PassosConsole::Linha(const QString& texto) {
    saida_ << texto << '\n';
    saida_.flush();
}

// Only a change of colour is worth a line: every answer sets it.
void PassosConsole::DefineIndicador(CorIndicador cor) {
    const bool vermelho = cor == CorIndicador::Vermelho;
    if (vermelho != vermelho_)
        Linha(vermelho ? QStringLiteral("conexão: falha") : QStringLiteral("conexão: ok"));
    vermelho_ = vermelho;
}

// Progress in steps of ten per cent.
void PassosConsole::DefineProgresso(int maximo, int posicao) {
    if (maximo <= 0)
        return;
    const int percentual = posicao * 10 / maximo * 10;
    if (percentual != progresso_)
        Linha(QStringLiteral("progresso: %1%").arg(percentual));
    progresso_ = percentual;
}

void PassosConsole::MensagemConfiguracao(const QString& texto) {
    if (!texto.isEmpty())
        Linha(texto);
}

void PassosConsole::Alerta(const QString& titulo, const QString& texto, const QString&) {
    Linha(QStringLiteral("alerta: %1: %2").arg(titulo, texto));
}

void PassosConsole::ReiniciaAplicacao(const QString& programa) {
    Linha(QStringLiteral("o programa seria reiniciado: ") + programa);
}

} // namespace orvik::admin

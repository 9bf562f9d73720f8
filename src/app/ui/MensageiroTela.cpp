#include "app/ui/MensageiroTela.h"

#include "app/ValoresShell.h"
#include "app/ui/DialogoMensagem.h"

#include <QApplication>

namespace orvik {

// The help context of the original dialogs pointed into a help file that does not exist here.
Botao MensageiroTela::ExibirMensagem(const QString& texto, TipoMensagem tipo, Botoes botoes, Botao padrao, int) {
    DialogoMensagem dialogo(texto, tipo, botoes, padrao, DialogoMensagem::SemContagem, QApplication::activeWindow());
    return dialogo.Executa();
}

Botao MensageiroTela::ExibirMensagemTempo(const QString& texto, int segundos, TipoMensagem tipo, Botao padrao, int,
                                          Botoes botoes) {
    DialogoMensagem dialogo(texto, tipo, botoes, padrao, std::max(segundos, 0), QApplication::activeWindow());
    return dialogo.Executa();
}

void MensageiroTela::MostraMensagem(const QString& texto) {
    QMessageBox caixa(QMessageBox::NoIcon, Shell().TituloAplicacao, texto, QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.exec();
}

} // namespace orvik

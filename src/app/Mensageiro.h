#pragma once

#include <QFlags>
#include <QString>

namespace orvik {

enum class TipoMensagem { Aviso, Erro, Informacao, Confirmacao };

// The buttons a dialog may offer; the result of a dialog is the one pressed.
enum class Botao {
    Nenhum = 0,
    Sim = 0x001,
    Nao = 0x002,
    Ok = 0x004,
    Cancelar = 0x008,
    Abortar = 0x010,
    Repetir = 0x020,
    Ignorar = 0x040,
    Todos = 0x080,
    Ajuda = 0x100,
    Fechar = 0x200,
};
Q_DECLARE_FLAGS(Botoes, Botao)
Q_DECLARE_OPERATORS_FOR_FLAGS(Botoes)

// Every question or notice to the user passes through here: core code never opens a dialog itself.
// The screens show the real dialog; tests script the answers and record the texts.
class Mensageiro {
public:
    virtual ~Mensageiro() = default;

    virtual Botao ExibirMensagem(const QString& texto, TipoMensagem tipo, Botoes botoes, Botao padrao,
                                 int contextoAjuda = 0) = 0;
    // Closes itself after the given seconds with Cancelar.
    virtual Botao ExibirMensagemTempo(const QString& texto, int segundos, TipoMensagem tipo, Botao padrao,
                                      int contextoAjuda, Botoes botoes) = 0;
    // The plain message box with the application title and an OK button.
    virtual void MostraMensagem(const QString& texto) = 0;

    // The error dialog of the whole program: type error, the single button "&Fechar".
    void ExibirErro(const QString& texto) { ExibirMensagem(texto, TipoMensagem::Erro, Botao::Fechar, Botao::Fechar); }
};

} // namespace orvik

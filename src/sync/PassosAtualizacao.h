#pragma once

#include <QString>

namespace orvik {

// The windows a table refresh touches, each step run on the user-interface thread while the refresh waits.
class PassosAtualizacao {
public:
    PassosAtualizacao() = default;
    virtual ~PassosAtualizacao() = default;
    Q_DISABLE_COPY_MOVE(PassosAtualizacao)

    // The update screen's status line, when that screen is open.
    virtual void TextoAtualizacao(const QString& texto) = 0;
    // The home window's progress bar.
    virtual void DefineProgresso(int maximo, int posicao) = 0;
    // Open the window, or bring it to the front when it is open already.
    virtual void AbreDescontoAdicional() = 0;
    virtual void AbreCupons() = 0;
    // The shortage window; when open it also reloads its list.
    virtual void AbreFaltas() = 0;
};

} // namespace orvik

#pragma once

#include <QString>

namespace orvik {

// What the migration tells whoever shows it: a text for the screen's label, the progress bar of the home
// window, and a chance to repaint between steps (it runs on the user-interface thread).
class ProgressoMigracao {
public:
    virtual ~ProgressoMigracao() = default;

    virtual void MostraTexto(const QString& texto) = 0;
    virtual void DefineFaixa(int maximo) = 0; // 0 .. maximo
    virtual void DefinePosicao(int posicao) = 0;
    virtual void Repinta() = 0;
};

} // namespace orvik

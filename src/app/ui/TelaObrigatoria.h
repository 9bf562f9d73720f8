#pragma once

#include <QWidget>

#include <functional>

namespace orvik {

class Mensageiro;

// A child screen that must be finished before work can go on: while its finish-required flag is set,
// closing it asks whether to leave the program. Closing gives the home menu back.
class TelaObrigatoria : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TelaObrigatoria)

public:
    ~TelaObrigatoria() override;

    bool NaoFecharForm() const { return naoFecharForm_; }
    void DefineNaoFecharForm(bool valor) { naoFecharForm_ = valor; }

    // Set by whoever opens the screen; one left unset does nothing.
    std::function<void(bool habilitado)> HabilitaMenuHome;
    std::function<void()> EncerraPrograma;

protected:
    TelaObrigatoria(Mensageiro& mensageiro, QWidget* pai);
    void closeEvent(QCloseEvent* evento) override;

    Mensageiro& mensageiro_;

private:
    bool naoFecharForm_ = true;
};

} // namespace orvik

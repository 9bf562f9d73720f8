#pragma once

#include "app/ui/TelaObrigatoria.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace orvik {

// The update screen: holds the installation while a full data refresh runs. After three minutes it may
// be closed without the question.
class TFAtualizacao final : public TelaObrigatoria {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFAtualizacao)

public:
    static constexpr int TempoObrigatorioMs = 180000;

    explicit TFAtualizacao(Mensageiro& mensageiro, QWidget* pai = nullptr);
    ~TFAtualizacao() override;

    QProgressBar* BarraProgresso() const { return ProgressBar1; }
    QLabel* Rotulo() const { return Label1; }
    QTimer* Temporizador() const { return Timer1; }
    void DefineCorPadrao(const QString& cor);

private:
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;
};

} // namespace orvik

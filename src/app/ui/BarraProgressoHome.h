#pragma once

#include "db/ProgressoMigracao.h"

class QProgressBar;

namespace orvik {

// The home window's progress bar as the migration sees it: range and position only.
class BarraProgressoHome final : public ProgressoMigracao {
public:
    explicit BarraProgressoHome(QProgressBar& barra) : barra_(barra) {}
    Q_DISABLE_COPY_MOVE(BarraProgressoHome)

    void MostraTexto(const QString&) override {}
    void DefineFaixa(int maximo) override;
    void DefinePosicao(int posicao) override;
    void Repinta() override;

private:
    QProgressBar& barra_;
};

} // namespace orvik

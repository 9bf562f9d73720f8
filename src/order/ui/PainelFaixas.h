#pragma once

#include <QWidget>

class QFrame;

namespace orvik {

class GradeTextoVazio;
class ModeloFaixas;

// The side panel of the order form with the range grid. Beside the search grid it spans both product
// grids; beside the order grid it covers the order grid only. While its grid has rows it blinks between
// slate and teal.
class PainelFaixas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelFaixas)

public:
    explicit PainelFaixas(QWidget* pai = nullptr);
    ~PainelFaixas() override;

    GradeTextoVazio* Grade() const { return grade_; }
    ModeloFaixas* Modelo() const { return modelo_; }
    // topo: how far down the panel the covered grid starts; 0 spans the whole height.
    void Cobre(int topo);
    int Topo() const { return topo_; }
    // One blink step; without rows the panel stays slate.
    void Pisca();
    QColor Cor() const;

private:
    void DefineCor(const QColor& cor);

    QWidget* espaco_ = nullptr;
    QFrame* moldura_ = nullptr;
    GradeTextoVazio* grade_ = nullptr;
    ModeloFaixas* modelo_ = nullptr;
    int topo_ = 0;
    bool aceso_ = false;
};

} // namespace orvik

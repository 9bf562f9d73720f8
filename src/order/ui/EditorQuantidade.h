#pragma once

#include "order/GradeItens.h"

#include <QLineEdit>

#include <functional>

namespace orvik {

// The in-place editor of a "Qtde." cell: digits, Backspace and Enter stay in the cell, letters (in the order
// grid any other character) go to the search box, a lone "0" is taken back at once.
class EditorQuantidade final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorQuantidade)

public:
    EditorQuantidade(GradeItens grade, QWidget* pai = nullptr);
    ~EditorQuantidade() override;

    GradeItens Grade() const { return grade_; }
    // Asked before each character: false drops it (no customer or price table chosen yet).
    std::function<bool()> podeDigitar = [] { return true; };

signals:
    void ParaPesquisa(const QString& caractere);
    void TeclaPressionada();
    void TeclaSolta();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    GradeItens grade_;
};

} // namespace orvik

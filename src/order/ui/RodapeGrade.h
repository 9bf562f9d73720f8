#pragma once

#include <QWidget>

class QTableView;

namespace orvik {

class ModeloLinhasProduto;

// The footer under the order grid: each footer sum under its column while that column is shown.
class RodapeGrade final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RodapeGrade)

public:
    RodapeGrade(QTableView& grade, const ModeloLinhasProduto& modelo, QWidget* pai = nullptr);
    ~RodapeGrade() override;

    // The text shown under the column of footer sum i (0 to 5).
    QString TextoSoma(std::size_t i) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QTableView& grade_;
    const ModeloLinhasProduto& modelo_;
};

} // namespace orvik

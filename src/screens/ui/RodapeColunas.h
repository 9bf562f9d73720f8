#pragma once

#include <QWidget>

#include <functional>

class QTableView;

namespace orvik {

// A footer line under a grid: the text of each column, when it has one, under that column, following the
// grid's widths and scrolling.
class RodapeColunas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RodapeColunas)

public:
    RodapeColunas(QTableView& grade, std::function<QString(int coluna)> texto, QWidget* pai = nullptr);
    ~RodapeColunas() override;

    QString Texto(int coluna) const { return texto_(coluna); }
    // Widens the columns whose footer text does not fit, after the grid sized them to their cells.
    void AlargaColunas();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QFont Fonte() const;

    QTableView& grade_;
    std::function<QString(int)> texto_;
};

} // namespace orvik

#pragma once

#include <QObject>

namespace orvik {

// While it exists, every mouse-wheel turn of the application becomes an arrow key for the focused widget:
// forward the Up arrow, backward the Down arrow.
class RodaParaSetas final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RodaParaSetas)

public:
    explicit RodaParaSetas(QObject* pai = nullptr);
    ~RodaParaSetas() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace orvik

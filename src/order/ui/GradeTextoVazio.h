#pragma once

#include <QString>
#include <QTableView>

namespace orvik {

// A grid that says so when it has no rows.
class GradeTextoVazio final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradeTextoVazio)

public:
    explicit GradeTextoVazio(QString textoVazio, QWidget* pai = nullptr);
    ~GradeTextoVazio() override;

    const QString& TextoVazio() const { return textoVazio_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString textoVazio_;
};

} // namespace orvik

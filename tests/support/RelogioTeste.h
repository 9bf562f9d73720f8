#pragma once

#include "platform/Relogio.h"

#include <QList>

#include <functional>

namespace orvik::testes {

// A clock that stands still until told and whose waits return at once (after running a hook); installed for
// the life of the object.
class RelogioTeste final : public Relogio {
public:
    explicit RelogioTeste(QDateTime agora = QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    ~RelogioTeste() override;
    Q_DISABLE_COPY_MOVE(RelogioTeste)

    QDateTime Agora() const override { return agora_; }
    void Espera(int milissegundos) override;

    void Define(const QDateTime& agora) { agora_ = agora; }

    QList<int> esperas;
    std::function<void(int numeroDaEspera)> aoEsperar;

private:
    QDateTime agora_;
};

} // namespace orvik::testes

#pragma once

#include <QMutex>

class QNetworkReply;

namespace orvik {

// Lets the thread that ends the worker cut short the exchange the worker is waiting on, so that closing
// the program never waits for a slow server. Once interrupted, every later exchange ends at once.
class InterrupcaoTrocas final {
public:
    InterrupcaoTrocas() = default;
    Q_DISABLE_COPY_MOVE(InterrupcaoTrocas)

    // Any thread.
    void Interrompe();
    bool Interrompida() const;

    // The worker's thread: the answer being waited for, from its request until it is released.
    void Acompanha(QNetworkReply* resposta);
    void Solta();

private:
    mutable QMutex trava_;
    bool interrompida_ = false;
    QNetworkReply* atual_ = nullptr;
};

} // namespace orvik

#pragma once

#include <QObject>

class QSocketNotifier;

namespace orvik {

// Turns SIGTERM, SIGINT and SIGHUP (logout, system shutdown, a terminal's Ctrl+C) into a signal on the
// user-interface thread. The embedded database engine catches SIGTERM and SIGINT for its own shutdown and
// the process would otherwise never end; install this after the database is open so ours win.
class SinaisEncerramento final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SinaisEncerramento)

public:
    explicit SinaisEncerramento(QObject* pai = nullptr);
    ~SinaisEncerramento() override;

signals:
    void EncerramentoSolicitado();

private:
    QSocketNotifier* notificador_ = nullptr;
};

} // namespace orvik

#pragma once

#include <QDateTime>
#include <QString>

namespace orvik {

// Spaces the worker's new tries after answers it could not use (no answer, a server error, a body that is
// not an object): 1, 2, 4 ... and at most 300 s between them, back to none after a tick whose answers were
// all usable. What is being tried (the job at the head, the user or CNPJ being logged in) is its subject:
// a new subject is tried at once.
class EsperaNovaTentativa final {
public:
    static constexpr int MaximoSegundos = 300;

    // The whole seconds still to wait before the subject may be tried; 0 when it may be tried now.
    int Restante(const QDateTime& agora, const QString& assunto);
    // The tick's exchanges met an unusable answer: the next try waits twice as long as the last wait.
    // Returns the seconds of that wait.
    int Falhou(const QDateTime& agora, const QString& assunto);
    void Conseguiu();

private:
    QString assunto_;
    int falhas_ = 0;
    QDateTime proxima_;
};

} // namespace orvik

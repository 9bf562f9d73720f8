/*
 * Holds the job queue and the connection data behind one mutex; each method locks it for its whole
 * body, and readers get copies. A job stays at the head while it runs: CabecaValida only reads it,
 * RemoveCabeca takes it out afterwards.
 */
#include "sync/EstadoComunicacao.h"

namespace orvik {

bool EstadoComunicacao::AdicionaTarefa(const QString& tarefa) {
    QMutexLocker trava(&trava_);
    // The match is one-way: "BuscaRetornosNotas" is still added while only "BuscaRetornos" waits.
    if (fila_.join(QLatin1Char('\n')).contains(tarefa))
        return false;
    fila_.append(tarefa);
    return true;
}

void EstadoComunicacao::AdicionaTarefaSempre(const QString& tarefa) {
    QMutexLocker trava(&trava_);
    fila_.append(tarefa);
}

QString EstadoComunicacao::CabecaValida() {
    QMutexLocker trava(&trava_);
    while (!fila_.isEmpty() && QString(fila_.first()).remove(QLatin1Char(' ')).trimmed().isEmpty())
        fila_.removeFirst();
    return fila_.isEmpty() ? QString() : fila_.first();
}

void EstadoComunicacao::RemoveCabeca(const QString& tarefa) {
    QMutexLocker trava(&trava_);
    // The queue may have been cleared and refilled during the run, so another job's head must
    // stay.
    if (!fila_.isEmpty() && fila_.first() == tarefa)
        fila_.removeFirst();
}

void EstadoComunicacao::LimpaFila() {
    QMutexLocker trava(&trava_);
    fila_.clear();
}

QStringList EstadoComunicacao::Tarefas() const {
    QMutexLocker trava(&trava_);
    return fila_;
}

bool EstadoComunicacao::FilaVazia() const {
    QMutexLocker trava(&trava_);
    return fila_.isEmpty();
}

bool EstadoComunicacao::FilaContem(const QString& trecho) const {
    QMutexLocker trava(&trava_);
    for (const QString& tarefa : fila_)
        if (tarefa.contains(trecho))
            return true;
    return false;
}

DadosConexao EstadoComunicacao::Conexao() const {
    QMutexLocker trava(&trava_);
    return conexao_;
}

void EstadoComunicacao::AlteraConexao(const std::function<void(DadosConexao&)>& alteracao) {
    QMutexLocker trava(&trava_);
    // Runs under the lock, which is not recursive: a callback that calls this object again would
    // deadlock.
    alteracao(conexao_);
}

} // namespace orvik

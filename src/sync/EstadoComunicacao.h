#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

// What the worker knows of its servers; shared by the worker and the screens.
struct DadosConexao {
    QString EnderecoBase;  // "http://host:porta" of the order server
    QString TokenServidor; // bearer token of the order server
    QString TokenCentral;  // bearer token of the central directory service
    QString UsuarioSessao; // the representative's user id, digits only
    QString CnpjPendente;  // 14-digit CNPJ typed on the first-configuration screen
};

// The job queue FilaTarefas and the connection state, guarded by one lock: the screens add jobs and read
// the state, the worker runs and removes the head. Each operation is atomic; none calls out while locked.
class EstadoComunicacao final {
public:
    EstadoComunicacao() = default;
    Q_DISABLE_COPY_MOVE(EstadoComunicacao)

    // Add-if-absent: the name is appended only when it occurs nowhere in the queue's text (the entries
    // joined by line breaks), so "BuscaRetornos" is not added while "BuscaRetornosNotas" waits.
    bool AdicionaTarefa(const QString& tarefa);
    // Appends without the test (the schema-update screen's full refresh).
    void AdicionaTarefaSempre(const QString& tarefa);
    // Drops heads that are blank once their blanks are removed; returns the head that remains, or empty.
    QString CabecaValida();
    // Removes the head when it is still the given job (it ran successfully).
    void RemoveCabeca(const QString& tarefa);
    void LimpaFila();
    QStringList Tarefas() const;
    bool FilaVazia() const;
    // True when some queued name contains the text ("Atualiza" for either refresh).
    bool FilaContem(const QString& trecho) const;

    DadosConexao Conexao() const;
    void AlteraConexao(const std::function<void(DadosConexao&)>& alteracao);

private:
    mutable QMutex trava_;
    QStringList fila_;
    DadosConexao conexao_;
};

} // namespace orvik

#pragma once

#include <QString>
#include <QTextStream>

namespace orvik::admin {

enum class ResultadoTarefa { Sucesso = 0, Falha = 1, ErroUso = 2 };

// Runs one job of the communication worker once, with the worker's own code, against the servers of the
// program folder's Instalacao.ini: the state the worker starts with is read from the folder's database, the
// address and the token are obtained as the worker obtains them, and the job runs as the worker runs the
// head of its queue. Steps are written to saida, setup errors to erro.
ResultadoTarefa ExecutaTarefa(const QString& pasta, const QString& tarefa, QTextStream& saida,
                              QTextStream& erro);

// The jobs the worker knows.
bool TarefaConhecida(const QString& tarefa);

} // namespace orvik::admin

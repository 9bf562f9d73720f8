#pragma once

namespace orvik {

class ExecutoresTarefas;
struct ContextoComunicacao;

// Runs the job at the head of the queue (after dropping blank heads) and removes it when it succeeded.
// Unexpected errors of a runner pass through to the caller; the job then stays at the head.
void DespachaTarefa(ContextoComunicacao& contexto, const ExecutoresTarefas& executores);

} // namespace orvik

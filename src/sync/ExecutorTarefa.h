#pragma once

#include <QString>

namespace orvik {

struct ContextoComunicacao;

// The runners of the jobs and of the steps of the two update chains.
enum class EtapaTarefa {
    BuscaVersao,
    BuscaArquivosFirebird,
    BuscaArquivos,
    AtualizacaoTabelas,
    BuscaBannersPromocional,
    BuscaBanners,
    EnviaPedidos,
    BuscaRetornos,
};

// One job runner, called on the worker's thread; false leaves the job at the head of the queue.
class ExecutorTarefa {
public:
    ExecutorTarefa() = default;
    virtual ~ExecutorTarefa() = default;
    Q_DISABLE_COPY_MOVE(ExecutorTarefa)

    // tarefa: the queued job being run ("AtualizaGeral", "BuscaRetornosNotas", ...), from which some
    // runners choose what to do.
    virtual bool Executa(ContextoComunicacao& contexto, const QString& tarefa) = 0;
};

} // namespace orvik

#pragma once

#include "order/BancoMemoria.h"
#include "order/FiltroPesquisa.h"
#include "order/ListaMestra.h"
#include "order/PesquisaProdutos.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace orvik {

// What a customer's first search builds before it can filter: the master list, the memory tables of the
// price sources and the filter over them.
struct ConjuntoPesquisa {
    std::unique_ptr<BancoMemoria> memoria;
    ListaMestra mestra;
    FiltroPesquisa filtro;
};

// Builds the set on `banco`; the price rows are read on a connection of their own meanwhile.
// combosIndisponiveis: CombosDesc's list for the customer. `cancelada`, when given, is looked at between
// the steps: a build nobody waits for any more stops there.
ConjuntoPesquisa ConstroiConjunto(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                                  const QDateTime& agora, const QString& combosIndisponiveis,
                                  const QString& promocaoBanner,
                                  const std::atomic<bool>* cancelada = nullptr);

struct ConjuntoPreparado {
    ConjuntoPesquisa conjunto;
    quint64 geracao = 0; // GeracaoDados() when its reads began
};

// The set built ahead, on a thread with its own connection to the database file, once the customer and the
// table are chosen, so that the first search only picks it up. It counts as the rebuild that the cleared
// flag ListaProdutosCarregada asks for: starting it sets the flag, and it is used only while the flag is
// still set, for the same choices, the same day and the same data; otherwise the search builds as it
// always did.
class PreparacaoPesquisa final {
public:
    PreparacaoPesquisa();
    // Waits for the threads still running: each closes its own connection.
    ~PreparacaoPesquisa();
    Q_DISABLE_COPY_MOVE(PreparacaoPesquisa)

    // Reads ahead the customer-independent catalogue, which every build starts from.
    void IniciaCatalogo(const QString& arquivo);
    // Starts the build for these choices, unless one for the same choices and data is under way or done.
    void Inicia(const QString& arquivo, const ContextoPesquisa& contexto, const QDateTime& agora,
                const QString& combosIndisponiveis);
    // Waits for the build started last and hands it over when it still holds for `contexto` on `arquivo`;
    // rethrows the failure of a build that does. Either way nothing is prepared afterwards.
    std::optional<ConjuntoPreparado> Toma(const QString& arquivo, const ContextoPesquisa& contexto);
    // Waits until the build started last has finished (whatever its outcome).
    void Espera() const;

private:
    struct Execucao;
    void Abandona();

    std::shared_future<void> catalogo_;
    std::unique_ptr<Execucao> atual_;
    std::vector<std::unique_ptr<Execucao>> abandonadas_;
};

} // namespace orvik

#pragma once

#include "sync/ExecutorTarefa.h"

namespace orvik {

// The last two steps of both update chains: BuscaBannersPromocional keeps the folder "Banners
// Promocionais" in step with the current promotional tables, BuscaBanners the folder "Banners". Whenever
// a picture is deleted or written the home window reloads them at the end of the chain.
class DownloadBanners final : public ExecutorTarefa {
public:
    enum class Tipo { Promocionais, Gerais };

    explicit DownloadBanners(Tipo tipo) : tipo_(tipo) {}
    Q_DISABLE_COPY_MOVE(DownloadBanners)

    bool Executa(ContextoComunicacao& contexto, const QString& tarefa) override;

    // A promotional banner's table id: the name before the first "-", else before the first ".".
    static QString TabelaDoBanner(const QString& nome);

private:
    bool Promocional() const { return tipo_ == Tipo::Promocionais; }

    const Tipo tipo_;
};

} // namespace orvik

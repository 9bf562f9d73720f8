#pragma once

#include "screens/ui/ModuloNavegador.h"

#include <QWidget>

namespace orvik::testes {

// Stands in for the browser kit: remembers where it was sent.
class NavegadorRegistrado final : public NavegadorProduto {
public:
    explicit NavegadorRegistrado(QWidget* pai) : widget_(new QWidget(pai)) {}
    QWidget* Widget() const override { return widget_; }
    void Navega(const QUrl& endereco) override { endereco_ = endereco; }
    QUrl Endereco() const override { return endereco_; }

    // Installed for the life of the object.
    struct Instalado {
        Instalado() {
            DefineFabricaNavegadorProduto([](QWidget* pai, const ConfiguracaoNavegador&) {
                return std::make_unique<NavegadorRegistrado>(pai);
            });
        }
        ~Instalado() { DefineFabricaNavegadorProduto({}); }
        Q_DISABLE_COPY_MOVE(Instalado)
    };

private:
    QWidget* widget_;
    QUrl endereco_;
};

} // namespace orvik::testes

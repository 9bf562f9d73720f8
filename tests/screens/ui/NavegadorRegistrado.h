#pragma once

#include "screens/ui/ModuloNavegador.h"

#include <QTimer>
#include <QWidget>

namespace orvik::testes {

// Stands in for the browser kit: remembers where it was sent and answers the page source it is given.
class NavegadorRegistrado final : public NavegadorProduto {
public:
    explicit NavegadorRegistrado(QWidget* pai) : widget_(new QWidget(pai)) {
        widget_->setFocusPolicy(Qt::StrongFocus);
        ultimo = this;
    }
    ~NavegadorRegistrado() override {
        if (ultimo == this)
            ultimo = nullptr;
    }
    QWidget* Widget() const override { return widget_; }
    void Navega(const QUrl& endereco) override { endereco_ = endereco; }
    QUrl Endereco() const override { return endereco_; }
    // Answers later, as the kit does; never when `responde` is false.
    void PedeFonteHtml(std::function<void(const QString& fonte)> resposta) override {
        ++pedidosFonte;
        if (responde)
            QTimer::singleShot(0, widget_,
                               [resposta = std::move(resposta), fonte = fonte] { resposta(fonte); });
    }
    double NivelZoom() const override { return zoom_; }
    void DefineNivelZoom(double nivel) override { zoom_ = nivel; }

    QString fonte;
    bool responde = true;
    int pedidosFonte = 0;
    // The one made last, while it lives.
    static inline NavegadorRegistrado* ultimo = nullptr;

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
    double zoom_ = 0;
};

} // namespace orvik::testes

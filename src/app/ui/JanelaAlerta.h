#pragma once

#include <QWidget>

class QPushButton;

namespace orvik {

// A small notice in the corner of the home window, with a caption, a text and, when it carries a hint,
// the button "Abrir". It closes by itself after a while.
class JanelaAlerta final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JanelaAlerta)

public:
    static constexpr int TempoVisivelMs = 20000;

    JanelaAlerta(const QString& titulo, const QString& texto, const QString& dica, QWidget* pai);
    ~JanelaAlerta() override;

    QString Dica() const { return dica_; }
    QPushButton* BotaoAbrir() const { return botaoAbrir_; }

signals:
    void AbrirPressionado(const QString& dica);

private:
    QString dica_;
    QPushButton* botaoAbrir_ = nullptr;
};

} // namespace orvik

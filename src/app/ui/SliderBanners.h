#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QTimer;

namespace orvik {

// The rotating banner area behind the child windows: one picture at a time, scaled to fit, changing every
// 15 s; a click holds the current one for a minute.
class SliderBanners final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SliderBanners)

public:
    static constexpr int IntervaloMs = 15000;
    static constexpr int IntervaloCliqueMs = 60000;

    explicit SliderBanners(QWidget* pai = nullptr);
    ~SliderBanners() override;

    // Stops the timer and forgets every picture.
    void Limpa();
    // The pictures in slider order (names of the banner list) and their files; shows the first and starts.
    void Carrega(const QStringList& nomes, const QStringList& arquivos);

    QStringList Nomes() const { return nomes_; }
    int Atual() const { return atual_; }
    QString NomeAtual() const { return nomes_.value(atual_); }
    QTimer* TimerBanners() const { return timer_; }
    void Avanca();

signals:
    void CliqueDuplo(const QString& nome);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    void MostraImagem(int indice);
    void Reinicia(int intervalo);

    QStringList nomes_;
    QList<QPixmap> imagens_;
    int atual_ = -1;
    QTimer* timer_ = nullptr;
};

} // namespace orvik

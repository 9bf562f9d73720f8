#pragma once

#include "app/Mensageiro.h"

#include <QHash>
#include <QMessageBox>

class QAbstractButton;
class QTimer;

namespace orvik {

// The program's message dialog: titles and captions in Portuguese, the chosen default button focused, and
// for the timed form a count-down in every caption that closes the dialog with Cancelar.
class DialogoMensagem final : public QMessageBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogoMensagem)

public:
    static constexpr int SemContagem = -1;

    DialogoMensagem(const QString& texto, TipoMensagem tipo, Botoes botoes, Botao padrao, int segundos = SemContagem,
                    QWidget* pai = nullptr);

    Botao Executa();
    // One tick of the count-down ("MsgTimer").
    void MsgTimerTimer();

    QAbstractButton* BotaoDe(Botao botao) const { return botoes_.value(botao); }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void AtualizaLegendas();

    QHash<Botao, QAbstractButton*> botoes_;
    QAbstractButton* padrao_ = nullptr;
    QTimer* timer_ = nullptr;
    int segundosRestantes_ = SemContagem;
    bool esgotado_ = false;
};

} // namespace orvik

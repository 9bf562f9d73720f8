#pragma once

#include "app/ui/TelaObrigatoria.h"
#include "db/ProgressoMigracao.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class QLabel;
class QTimer;

namespace orvik {

// The schema-update screen: a child window that brings the database up to the program's schema when its
// stamp differs from the program's version, then hands over to the first configuration or the update
// screen. It shows the migration's texts on its label and moves the home window's progress bar.
class TFAtualizaEsquema final : public TelaObrigatoria, public ProgressoMigracao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFAtualizaEsquema)

public:
    // barraHome receives the range and position of the progress; its texts and repaints are not used.
    TFAtualizaEsquema(QSqlDatabase banco, Mensageiro& mensageiro, ProgressoMigracao& barraHome,
                      QWidget* pai = nullptr);
    ~TFAtualizaEsquema() override;

    // Hand-overs to what opens after this screen; one left unset does nothing.
    std::function<void()> AbreConfInicio;
    std::function<void()> AbreAtualizacao;
    // Appends to the job queue as it stands, without the add-if-absent test of the other callers.
    std::function<void(const QString& tarefa)> AcrescentaTarefa;

    void DefineVersaoPrograma(const QString& versao) { versaoPrograma_ = versao; }
    void DefineCorPadrao(const QString& cor) { corPadrao_ = cor; }

    bool Ocupado() const { return ocupado_; }

    QString TextoRotulo() const;

    void MostraTexto(const QString& texto) override;
    void DefineFaixa(int maximo) override;
    void DefinePosicao(int posicao) override;
    void Repinta() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Timer1Timer();

    QSqlDatabase banco_;
    ProgressoMigracao& barraHome_;
    QString versaoPrograma_;
    QString corPadrao_;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
    bool ocupado_ = false;
    bool iniciado_ = false;
};

} // namespace orvik

#pragma once

#include "db/ProgressoMigracao.h"

#include <QSqlDatabase>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace orvik {

class Mensageiro;

// The schema-update screen: a child window that brings the database up to the program's schema when its
// stamp differs from the program's version, then hands over to the first configuration or the update
// screen. It shows the migration's texts on its label and moves the home window's progress bar.
class TFAtualizaEsquema final : public QWidget, public ProgressoMigracao {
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
    std::function<void(bool habilitado)> HabilitaMenuHome;
    std::function<void()> EncerraPrograma;

    void DefineVersaoPrograma(const QString& versao) { versaoPrograma_ = versao; }
    void DefineCorPadrao(const QString& cor) { corPadrao_ = cor; }

    bool Ocupado() const { return ocupado_; }
    bool NaoFecharForm() const { return naoFecharForm_; }
    // The home window and the sibling screens clear it to close this one without the question.
    void DefineNaoFecharForm(bool valor) { naoFecharForm_ = valor; }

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
    Mensageiro& mensageiro_;
    ProgressoMigracao& barraHome_;
    QString versaoPrograma_;
    QString corPadrao_;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
    bool ocupado_ = false;
    bool naoFecharForm_ = false;
    bool iniciado_ = false;
};

} // namespace orvik

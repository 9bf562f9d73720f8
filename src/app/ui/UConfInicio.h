#pragma once

#include "app/ui/TelaObrigatoria.h"

#include <QSqlDatabase>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

class EstadoComunicacao;

// The first configuration: the representative identifies himself by the company's CNPJ or by his user id
// and chooses the connection type; the communication thread takes the value from the connection state.
class TFConfInicio final : public TelaObrigatoria {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFConfInicio)

public:
    TFConfInicio(QSqlDatabase banco, EstadoComunicacao& estado, Mensageiro& mensageiro,
                 QWidget* pai = nullptr);
    ~TFConfInicio() override;

    bool ModoCnpj() const { return modoCnpj_; }
    void AlternaModo();
    void Confirma();
    // The communication thread's progress and error texts.
    void DefineStatus(const QString& texto);
    void DefineCorPadrao(const QString& cor);

    QLabel* Rotulo() const { return Label2; }
    QLabel* Status() const { return Label3; }
    QComboBox* TipoConexao() const { return ComboBox1; }
    QLineEdit* Cnpj() const { return MaskEdit1; }
    QLineEdit* Usuario() const { return Edit1; }
    QPushButton* BotaoConfirmar() const { return Button1; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Edit1Enter();

    QSqlDatabase banco_;
    EstadoComunicacao& estado_;
    bool modoCnpj_ = true;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* MaskEdit1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
};

} // namespace orvik

#pragma once

#include <QSqlDatabase>
#include <QWidget>

class QPlainTextEdit;
class QSqlQueryModel;
class QTableView;
class QToolBar;

namespace orvik {

class Mensageiro;

// The maintenance console "Acesso ao banco": Ctrl+Enter runs the typed statement on the local database
// and the grid shows its result. The rows of one whole table ("select * from TABELA") can be edited,
// inserted and deleted; any other result is read only.
class TFAcessoBancoDados final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFAcessoBancoDados)

public:
    TFAcessoBancoDados(QSqlDatabase banco, Mensageiro& mensageiro, QWidget* pai = nullptr);
    ~TFAcessoBancoDados() override;

    QPlainTextEdit* Texto() const { return Memo1; }
    QTableView* Grade() const { return cxGrid1DBTableView1; }
    QSqlQueryModel* Modelo() const { return modelo_; }
    bool Editavel() const;

    // Runs the box's whole text; a database error is shown and the window stays.
    void Executa();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaNavegador();
    void Insere();
    void Exclui();
    void Grava();
    void Cancela();

    QSqlDatabase banco_;
    Mensageiro& mensageiro_;
    QPlainTextEdit* Memo1 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QToolBar* navegador_ = nullptr;
    QSqlQueryModel* modelo_ = nullptr;
};

} // namespace orvik

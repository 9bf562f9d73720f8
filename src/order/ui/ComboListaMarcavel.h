#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QStandardItemModel;
class QToolButton;

namespace orvik {

// A drop-down list of check boxes that shows its checked entries joined by " - " (or its empty text when
// none is checked), with the buttons "Todos" and "Limpar"; Ctrl+N unchecks every entry.
class ComboListaMarcavel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComboListaMarcavel)

public:
    explicit ComboListaMarcavel(QString textoVazio, QWidget* pai = nullptr);
    ~ComboListaMarcavel() override;

    void DefineItens(const QStringList& itens); // all unchecked
    QStringList Itens() const;
    QStringList Marcados() const;
    void Marca(const QString& item, bool marcado);
    void MarcaTodos();
    void Limpa();
    QString TextoExibido() const;

    QComboBox* Lista() const { return lista_; }
    QToolButton* BotaoTodos() const { return todos_; }
    QToolButton* BotaoLimpar() const { return limpar_; }

signals:
    void Alterado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MarcaTudo(bool marcado);
    void Inverte(int linha);

    QString textoVazio_;
    QComboBox* lista_ = nullptr;
    QStandardItemModel* itens_ = nullptr;
    QToolButton* todos_ = nullptr;
    QToolButton* limpar_ = nullptr;
    bool pressionadoNaLista_ = false;
};

} // namespace orvik

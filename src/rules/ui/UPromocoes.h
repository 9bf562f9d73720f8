#pragma once

#include "rules/EscolhasPromocoes.h"
#include "rules/ExtensoesPromocoes.h"

#include <QSet>
#include <QWidget>

#include <optional>

class QMenu;
class QTreeView;

namespace orvik {

class DelegadoPromocoes;
class JanelaMaximizada;
class ModeloPromocoes;
class TFHome;

// "Promoções": the promotions the last chosen customer may buy with the last chosen price table, their
// items and the items' gifts; quantities of ordinary promotions typed here go straight into the open order.
class TFPromocoes final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFPromocoes)

public:
    explicit TFPromocoes(TFHome& home, QWidget* pai = nullptr);
    ~TFPromocoes() override;

    ExtensoesPromocoes& Extensoes() { return extensoes_; }
    // The start-up: runs on show and again on every activation.
    void Inicio();

    QTreeView* Grade() const { return cxGrid1_; }
    ModeloPromocoes* Modelo() const { return modelo_; }
    DelegadoPromocoes* Delegado() const { return delegado_; }
    // The items' pop-up menu, prepared for the focused row (not shown).
    QMenu* MenuItens();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Expandido(const QModelIndex& indice);
    void ReleItens();
    bool TeclaNaQuantidade(QKeyEvent* evento, bool noEditor);
    void AceitaQuantidade(const QString& tabelaId, const QString& produtoId, double minimo,
                          const QString& texto, bool proximaLinha);
    void CopiaCampo(bool codigoBarra);
    void Fecha();

    TFHome& home_;
    ExtensoesPromocoes extensoes_;
    std::optional<EscolhasPromocoes> escolhas_;
    QSet<QString> combosIndisponiveis_;
    JanelaMaximizada* ajuste_ = nullptr;
    QTreeView* cxGrid1_ = nullptr;
    ModeloPromocoes* modelo_ = nullptr;
    DelegadoPromocoes* delegado_ = nullptr;
    QMenu* menuItens_ = nullptr;
    bool iniciando_ = false;
    bool fechando_ = false; // the start-up found no customer and table
    bool aceitando_ = false;
    bool expandindo_ = false;
    bool enterNoEditor_ = false;
};

} // namespace orvik

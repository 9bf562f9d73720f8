#pragma once

#include "order/FaixasPedido.h"
#include "order/GradeItens.h"

#include <QObject>

#include <array>

class QTimer;

namespace orvik {

class EditorQuantidade;
class GradeTextoVazio;
class ModeloLinhasProduto;
class TFEmissaoPedido;
class TFHome;
struct ContextoPesquisa;
struct LinhaProduto;

// Binds the order form's "Qtde." cells and its range panel to item entry: what a key does in the cell, the
// ranges of the focused product while typing, and each accepted quantity stored in the open order. The
// rules are core's (EntradaQuantidade, FaixasPedido); this object only moves values between them and the
// widgets.
class EntradaItensPedido final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntradaItensPedido)

public:
    EntradaItensPedido(TFEmissaoPedido& pedido, TFHome& home);
    ~EntradaItensPedido() override;

    // The grid the range panel follows.
    GradeItens GradeAtiva() const { return ativa_; }
    QTimer* TempoTotais() const { return tempoTotais_; }
    // The "Abrir Combo" button of a row.
    void BotaoCombo(const LinhaProduto& linha);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CarregaPromocoes();
    void QuantidadeDigitada(const LinhaProduto& linha, const QString& texto, GradeItens grade);
    void Grava(const LinhaProduto& linha, GradeItens grade, const struct ResultadoEntrada& resultado);
    void EditorCriado(EditorQuantidade* editor, GradeItens grade, int linha);
    void Digitando(GradeItens grade, const QString& texto);
    void Troca(GradeItens grade);
    void MostraFaixas();
    void PesquisaCodigo(const QString& codigo);
    void FocaPesquisaLeitor();
    void FocoMudou(QWidget* antes, QWidget* agora);
    void Esquece();
    bool ExigeEscolhas();
    bool Leitor() const;
    ContextoPesquisa Contexto() const;
    GradeTextoVazio* Grade(GradeItens grade) const;
    ModeloLinhasProduto* Modelo(GradeItens grade) const;

    TFEmissaoPedido& pedido_;
    TFHome& home_;
    FaixasPedido faixas_;
    GradeItens ativa_ = GradeItens::Pesquisa;
    // The quantity text remembered while typing, per grid, and the product being typed into.
    std::array<QString, 2> textos_;
    QString produtoId_;
    bool aceitando_ = false;
    QTimer* tempoTotais_ = nullptr;
};

} // namespace orvik

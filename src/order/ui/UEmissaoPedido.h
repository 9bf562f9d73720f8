/*
 * Declares the order form as one widget that gathers the controls, the loaded customers and price
 * tables, the product search and the current order's number in a single object. Other code reaches
 * the controls through the read accessors and plugs later steps in through the extensions object.
 * Customer, price table, search and grid handling are private methods that work on the same
 * fields, so a change to one of those fields can affect several of them. Widgets and models are
 * held as plain pointers that start null, while lists, settings and search are held by value.
 */
#pragma once

#include "order/ConfigPadrao.h"
#include "order/DadosPedido.h"
#include "order/ExtensoesPedido.h"
#include "order/PesquisaProdutos.h"

#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;

namespace orvik {

// Forward declarations are enough here because the form only keeps pointers or references to these
// types. A source file that calls their methods must include their headers itself.
class ComboListaMarcavel;
class ComboLookup;
class EntradaItensPedido;
class GradeTextoVazio;
class JanelaMaximizada;
class LigacaoTotais;
class ModeloLinhasProduto;
class PainelFaixas;
class PainelParcelas;
class PainelTotais;
class RodapeGrade;
class TFHome;

// The order form: customer and price table, product search, the open order's lines, instalments and totals.
// The open order itself lives in the database; the form shows it and forwards what belongs to later steps
// (quantities, promotions, combos, terms, totals, saving) to its extensions.
class TFEmissaoPedido final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFEmissaoPedido)

public:
    explicit TFEmissaoPedido(TFHome& home, QWidget* pai = nullptr);
    ~TFEmissaoPedido() override;

    // The reference stays valid only as long as the form does, and changes made through it act on
    // the form's own object.
    ExtensoesPedido& Extensoes() { return extensoes_; }

    // The start-up sequence; runs each time the form is shown.
    void Inicio();
    // The refresh "Atualizar pedidos": order lines read again, ST and stock display, then the totals.
    void AtualizarPedidos();
    // Sets the grid font ("5".."17"), fits the columns and writes the choices to Config.ini.
    void AplicaFonteGrid(const QString& tamanho);

    // Returned by value: a caller that keeps the number does not see a later change of order and
    // has to ask again.
    int PedidoAtual() const { return PedidoAtual_; }
    const ClientePedido* Cliente() const;
    const TabelaPedido* Tabela() const;

    // These accessors hand out the stored pointer as it is, null until the control has been
    // created. They are const for the form only: the control behind the pointer can still be
    // changed by the caller.
    ComboLookup* LookupCliente() const { return cbCliente_; }
    ComboLookup* LookupTabela() const { return cbTabela_; }
    QLineEdit* PedidoCliente() const { return edPedidoCliente_; }
    QLineEdit* Pesquisa() const { return edPesquisa_; }
    QCheckBox* ProdutosEmFalta() const { return ckFaltas_; }
    QCheckBox* ProdutosSemSt() const { return ckSemSt_; }
    QCheckBox* ProdutosComEstoque() const { return ckComEstoque_; }
    QCheckBox* LeitorCodigoBarras() const { return ckLeitor_; }
    QCheckBox* CodigoInternoCliente() const { return ckCodigoCliente_; }
    ComboListaMarcavel* Fabricantes() const { return cbFabricantes_; }
    ComboListaMarcavel* Categorias() const { return cbCategorias_; }
    QComboBox* FonteGrid() const { return cbFonte_; }
    GradeTextoVazio* GradePesquisa() const { return gradePesquisa_; }
    GradeTextoVazio* GradePedido() const { return gradePedido_; }
    GradeTextoVazio* GradeFaixas() const { return gradeFaixas_; }
    PainelFaixas* Faixas() const { return painelFaixas_; }
    EntradaItensPedido* Itens() const { return itens_; }
    ModeloLinhasProduto* ModeloPesquisa() const { return modeloPesquisa_; }
    ModeloLinhasProduto* ModeloPedido() const { return modeloPedido_; }
    RodapeGrade* Rodape() const { return rodape_; }
    PainelParcelas* Parcelas() const { return parcelas_; }
    PainelTotais* Totais() const { return totais_; }
    LigacaoTotais* TotaisPedido() const { return totaisPedido_; }
    QPushButton* BotaoBonus() const { return btBonus_; }
    QPushButton* BotaoCombos() const { return btCombos_; }
    QLabel* LinkPrincipio() const { return lkPrincipio_; }
    QLabel* LinkReferencia() const { return lkReferencia_; }
    QTimer* TempoCombo() const { return tempoCombo_; }
    QTimer* TempoPisca() const { return tempoPisca_; }
    // The pop-up menu of a grid, prepared for its focused row (not shown).
    QMenu* MenuGrade(QTableView* grade);

protected:
    // Qt also delivers a show event when the window system restores a minimised window;
    // spontaneous() on the event tells that case from a show made by the program.
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    // Sees events only of objects on which the form was installed as a filter. Returning true
    // stops the event before its target gets it, so unhandled events must go on to the base class.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaTela();
    QWidget* MontaCabecalho();
    QWidget* MontaFiltros();
    QWidget* MontaGrades();
    QWidget* MontaRodape();
    void Conecta();

    void EscolheCliente(int indice);
    void CarregaTabelas();
    bool EscolheTabelaObrigatoria();
    void ClienteEnter();
    void ClienteListaFechada();
    void ClienteSaida();
    void TabelaEnter();
    void TabelaSaida();
    void AplicaVisibilidadeSt();
    void AplicaExibicaoEstoque();
    void FocaPrimeiroVazio();
    bool ExigeEscolhas();
    // Like Filtros, returns an object of its own and leaves the form's fields unchanged.
    ContextoPesquisa Contexto() const;
    // Starts building the first search's lists once both choices are made.
    void PreparaPesquisa();
    FiltrosPesquisa Filtros() const;

    void PesquisaEnter();
    bool Lista(TipoPesquisa tipo, const QString& valor);
    void FaltasAlterado(bool marcado);
    void LinkClicado(TipoPesquisa tipo);
    void AtualizaLinks();
    void CopiaCampo(QTableView* grade, bool codigoBarra);
    void GravaConfig();
    const LinhaProduto* LinhaFocada(QTableView* grade) const;

    // A reference, not owned: the home object must outlive the form.
    TFHome& home_;
    // The members held by value are built in the order declared here and destroyed in reverse,
    // whatever order a constructor's list uses. Keep this in mind before moving one that another
    // needs while it is built or torn down.
    ExtensoesPedido extensoes_;
    ConfigPadrao config_;
    PesquisaProdutos pesquisa_;
    // The elements live inside the vectors, so reloading or growing either list invalidates
    // pointers and references taken into it before.
    std::vector<ClientePedido> clientes_;
    std::vector<TabelaPedido> tabelas_;
    int PedidoAtual_ = 0;
    bool iniciando_ = false;

    // Destroying the form does not delete anything through these plain pointers. A control or
    // helper object added here needs a Qt parent, or its own deletion, to be freed with the form.
    ComboLookup* cbCliente_ = nullptr;
    ComboLookup* cbTabela_ = nullptr;
    QLineEdit* edPedidoCliente_ = nullptr;
    QCheckBox* ckFaltas_ = nullptr;
    QCheckBox* ckSemSt_ = nullptr;
    QCheckBox* ckComEstoque_ = nullptr;
    QCheckBox* ckLeitor_ = nullptr;
    QCheckBox* ckCodigoCliente_ = nullptr;
    ComboListaMarcavel* cbFabricantes_ = nullptr;
    ComboListaMarcavel* cbCategorias_ = nullptr;
    QComboBox* cbFonte_ = nullptr;
    QLineEdit* edPesquisa_ = nullptr;
    GradeTextoVazio* gradePesquisa_ = nullptr;
    GradeTextoVazio* gradePedido_ = nullptr;
    GradeTextoVazio* gradeFaixas_ = nullptr;
    ModeloLinhasProduto* modeloPesquisa_ = nullptr;
    ModeloLinhasProduto* modeloPedido_ = nullptr;
    PainelFaixas* painelFaixas_ = nullptr;
    EntradaItensPedido* itens_ = nullptr;
    RodapeGrade* rodape_ = nullptr;
    QLabel* lkPrincipio_ = nullptr;
    QLabel* lkReferencia_ = nullptr;
    PainelParcelas* parcelas_ = nullptr;
    PainelTotais* totais_ = nullptr;
    QPushButton* btFinalizar_ = nullptr;
    QPushButton* btCancelar_ = nullptr;
    QPushButton* btImpArq_ = nullptr;
    QPushButton* btBonus_ = nullptr;
    QPushButton* btCombos_ = nullptr;
    QMenu* menuGrade_ = nullptr;
    QTimer* tempoCombo_ = nullptr;
    QTimer* tempoPisca_ = nullptr;
    JanelaMaximizada* ajuste_ = nullptr;
    LigacaoTotais* totaisPedido_ = nullptr;
};

} // namespace orvik

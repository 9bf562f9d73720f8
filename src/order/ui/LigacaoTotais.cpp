/*
 * Joins the order form's widgets to the objects that compute totals and finish an order. Those
 * objects get bundles of callbacks, through which they read the form and write results back, while
 * the form's extension hooks are pointed at them. Edits to the order's lines reach the totals
 * through a short timer, whereas the hook for updating totals runs at once. Finishing works on a
 * copy of the order gathered from the form when it is asked for.
 */
#include "order/ui/LigacaoTotais.h"

#include "app/ParametrosTrabalho.h"
#include "app/ui/ProtegeAcao.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "order/CancelamentoPedido.h"
#include "order/PrazoFinalizacao.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/PainelParcelas.h"
#include "order/ui/PainelTotais.h"
#include "order/ui/UEmissaoPedido.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace orvik {

namespace {

// QColor::fromRgb ignores the alpha byte, so a value such as 0x00FF0000 gives an opaque red, not a
// transparent one.
QColor Cor(quint32 rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

LigacaoTotais::LigacaoTotais(TFEmissaoPedido& pedido, TFHome& home)
    : QObject(&pedido), pedido_(pedido), home_(home) {
    // Must exist before the finishing object below, which receives a reference to it.
    totais_ = std::make_unique<AtualizacaoTotais>(TDM::NomeConexao, home_.Prompter(), Tela());
    finalizacao_ = std::make_unique<FinalizacaoPedido>(TDM::NomeConexao, home_.Prompter(), home_.Estado(),
                                                       *totais_, Formulario(), Prazos());
    tempoTotais_ = new QTimer(this);
    tempoTotais_->setSingleShot(true);
    // Each change restarts the single-shot timer, so a burst of edits less than 30 ms apart leads
    // to one recalculation, 30 ms after the last edit.
    tempoTotais_->setInterval(30);
    connect(tempoTotais_, &QTimer::timeout, this,
            Protegida(home_.Prompter(), [this] { totais_->AtualizaTotais(); }));
    // The overload without arguments is chosen, so the signal's indexes are dropped and the
    // interval set above stays in force.
    connect(pedido_.ModeloPedido(), &QAbstractItemModel::dataChanged, tempoTotais_,
            qOverload<>(&QTimer::start));

    ExtensoesPedido& extensoes = pedido_.Extensoes();
    extensoes.AtualizarPedidos = [this] { totais_->AposLeituraLinhas(); };
    // The instalment panel calls this from inside its event filters: a failure ends there.
    extensoes.AtualizaTotais = [this] {
        ProtegeAcao(home_.Prompter(), [this] { totais_->AtualizaTotais(); });
    };
    extensoes.TotalDisponivel = [this] { return totais_->TotalDispAtual(); };
    extensoes.FaixaBonusAtiva = [this] { return totais_->FaixaBonusAtiva(); };
    extensoes.Finalizar = [this] { finalizacao_->Finalizar(); };
    // The closing step is handed over as a callback, so the cancellation code decides whether and
    // when it runs.
    extensoes.Cancelar = [this] {
        CancelaPedido(home_.DM().conexao(), home_.Prompter(), [this] { Fecha(); });
    };
}

LigacaoTotais::~LigacaoTotais() = default;

// Every entry reads the form at the moment it is called, so the totals see the current customer,
// price table, sums and instalment texts, not those present at construction.
TelaTotais LigacaoTotais::Tela() {
    TelaTotais tela;
    tela.cliente = [this] { return pedido_.Cliente(); };
    tela.tabela = [this] { return pedido_.Tabela(); };
    tela.somas = [this] { return pedido_.ModeloPedido()->Somas(); };
    tela.qtd = [this] { return pedido_.Parcelas()->Qtd()->text(); };
    tela.pmParcelas = [this] { return pedido_.Parcelas()->PmParcelas()->text(); };
    tela.pmPedido = [this] { return pedido_.Parcelas()->PmPedido()->text(); };
    tela.mostraTotais = [this](const ValoresTotais& valores) { Mostra(valores); };
    tela.mostraBonus = [this](bool ativa) { MostraBonus(ativa); };
    tela.corPmParcelas = [this](quint32 cor) { pedido_.Parcelas()->DefineCorPmParcelas(Cor(cor)); };
    tela.atualizarPedidos = [this] { pedido_.AtualizarPedidos(); };
    // The hook is fetched from the form at call time, so one assigned after this bundle was built
    // is still the one used.
    tela.verificaPrazo = [this] { pedido_.Extensoes().VerificaPrazo(); };
    return tela;
}

// Supplies the finishing steps with the form's actions and with a fresh copy of the order on each
// request.
FormularioFinalizacao LigacaoTotais::Formulario() {
    FormularioFinalizacao formulario;
    formulario.tabela = [this] { return pedido_.Tabela(); };
    formulario.validaCombosInseridos = [this] { pedido_.Extensoes().ValidaCombosInseridos(); };
    formulario.atualizarPedidos = [this] { pedido_.AtualizarPedidos(); };
    formulario.processaEventos = [] { QCoreApplication::processEvents(); };
    formulario.pedido = [this] {
        PedidoParaGravar gravar;
        gravar.pedidoId = pedido_.PedidoAtual();
        // The customer and the price table may be null; the copy then keeps that field's default
        // value.
        if (const ClientePedido* cliente = pedido_.Cliente())
            gravar.cliente = *cliente;
        if (const TabelaPedido* tabela = pedido_.Tabela())
            gravar.tabela = *tabela;
        gravar.pedidoCliente = pedido_.PedidoCliente()->text();
        gravar.somas = pedido_.ModeloPedido()->Somas();
        gravar.linhas = Copias(pedido_.ModeloPedido()->Linhas());
        return gravar;
    };
    formulario.fecha = [this] { Fecha(); };
    return formulario;
}

// The instalment panel and its payment-term rules, as "Finalizar" runs them.
PrazosGravacao LigacaoTotais::Prazos() {
    PrazosGravacao prazos;
    // Focus passes through the first instalment field and ends on the quantity field, so both get
    // their focus events in that order.
    prazos.passaPelosCampos = [this] {
        pedido_.Parcelas()->Parcela(0)->setFocus();
        pedido_.Parcelas()->Qtd()->setFocus();
    };
    prazos.completaQtd = [this] {
        // The panel's state is taken out, completed and then shown again; without the last call
        // the completed value would stay in this local copy.
        ParcelasPedido painel = pedido_.Parcelas()->Estado();
        CompletaQtdParaGravar(painel);
        pedido_.Parcelas()->Mostra(painel);
    };
    prazos.verificaPrazo = [this] { pedido_.Parcelas()->VerificaPrazo(); };
    prazos.avisosPrazoExcedido = [this] { return AvisosPrazoExcedido(pedido_.Parcelas()->Estado()); };
    prazos.avisoValorMinimoParcela = [this](double totalPedido) {
        return AvisoValorMinimoParcela(totalPedido, pedido_.Parcelas()->Qtd()->text(),
                                       Trabalho().valor_minimo_parcelas);
    };
    prazos.focaPrimeiraParcela = [this] { pedido_.Parcelas()->Parcela(0)->setFocus(); };
    prazos.parcelas = [this] {
        // Always twelve texts, read by position from 0 to 11, so the panel must provide a field
        // for each of those indexes.
        std::array<QString, 12> textos;
        for (std::size_t i = 0; i < textos.size(); ++i)
            textos[i] = pedido_.Parcelas()->Parcela(i)->text();
        return textos;
    };
    return prazos;
}

// Writes one set of computed values to the totals panel, and the average term to the instalment
// panel.
void LigacaoTotais::Mostra(const ValoresTotais& valores) {
    PainelTotais* painel = pedido_.Totais();
    // The locale is fixed, so amounts look the same whatever the system's settings: 1234.5 is
    // shown as 1.234,50.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const std::pair<PainelTotais::Total, double> campos[] = {
        {PainelTotais::TotalPedido, valores.totalPedido}, {PainelTotais::TotalDisp, valores.totalDisp},
        {PainelTotais::TotalSt, valores.totalSt},         {PainelTotais::DescFin, valores.descFin},
        {PainelTotais::DescBonus, valores.descBonus},     {PainelTotais::TotalLiquido, valores.totalLiquido}};
    // Built once because the six fields share the same background; name() yields the #rrggbb form
    // that the style sheet accepts.
    const QString estilo =
        QStringLiteral("QLineEdit { background: %1; color: yellow; }").arg(Cor(valores.corPainel).name());
    for (const auto& [total, valor] : campos) {
        painel->Campo(total)->setText(brasil.toString(valor, 'f', 2));
        painel->Campo(total)->setStyleSheet(estilo);
    }
    painel->ValorParcela()->setText(valores.valorParcela);
    painel->DefineCorValorParcela(Cor(valores.corValorParcela));
    pedido_.Parcelas()->PmPedido()->setText(valores.pmPedido);
}

// The bonus button and the bonus discount row appear and disappear together.
void LigacaoTotais::MostraBonus(bool ativa) {
    pedido_.BotaoBonus()->setVisible(ativa);
    pedido_.Totais()->MostraLinha(PainelTotais::DescBonus, ativa);
}

void LigacaoTotais::Fecha() {
    // Closes the widget that holds the form when there is one; a form without a parent closes
    // itself.
    QWidget* janela = pedido_.parentWidget() ? pedido_.parentWidget() : &pedido_;
    janela->close();
}

} // namespace orvik

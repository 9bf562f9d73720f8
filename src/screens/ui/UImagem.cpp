/*
 * Shows a product's picture in a modal dialog and takes a quantity for it. The shared
 * EntregaPedido() values carry the data both ways: AbreImagemProduto writes the name, id and
 * current quantity, showEvent reads them, and Confirma hands the typed quantity back. They must
 * therefore be filled before the dialog is shown. The quantity is guarded twice, by a key filter
 * while typing and by a cleanup of the whole text on every change.
 */
#include "screens/ui/UImagem.h"

#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "app/ui/CorTela.h"
#include "app/ui/UHome.h"
#include "screens/EnderecoImagens.h"
#include "screens/ImagemProduto.h"
#include "screens/ui/ModuloNavegador.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvik {

TFImagem::TFImagem(const QString& enderecoBase, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint), enderecoBase_(enderecoBase) {
    setObjectName(QStringLiteral("FImagem"));
    setWindowTitle(QStringLiteral("Imagem"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorTela(Trabalho().COR_PADRAO));
    setPalette(paleta);

    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("CabecalhoImagem"));
    cabecalho->setStyleSheet(QStringLiteral("#CabecalhoImagem { background: #2F3B4C; }"));
    lbNome_ = new QLabel(cabecalho);
    lbNome_->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    btFechar_ = new QPushButton(QStringLiteral("X"), cabecalho);
    btFechar_->setFlat(true);
    btFechar_->setCursor(Qt::PointingHandCursor);
    // Keeps the keyboard focus on the quantity when the X is pressed.
    btFechar_->setFocusPolicy(Qt::NoFocus);
    btFechar_->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; font-weight: bold; "
                                            "padding: 2px 8px; } QPushButton:hover { color: red; }"));
    connect(btFechar_, &QPushButton::clicked, this, &TFImagem::Fecha);
    auto* linhaCabecalho = new QHBoxLayout(cabecalho);
    linhaCabecalho->setContentsMargins(8, 4, 4, 4);
    linhaCabecalho->addWidget(lbNome_, 1);
    linhaCabecalho->addWidget(btFechar_);

    navegador_ = CriaNavegadorProduto(this);
    // Without a browser a label with the message takes its place, so the layout and the quantity
    // field work the same.
    QWidget* areaImagem = navegador_ ? navegador_->Widget()
                                     : new QLabel(QString::fromUtf16(MensagemNavegadorIndisponivel), this);
    areaImagem->setMinimumSize(480, 400);

    edQuantidade_ = new QLineEdit(this);
    edQuantidade_->setPlaceholderText(QStringLiteral("Qtde."));
    edQuantidade_->setMaximumWidth(120);
    edQuantidade_->installEventFilter(this);
    connect(edQuantidade_, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // setText() emits textChanged again, so this handler runs a second time. The comparison
        // ends it, provided that TextoQuantidadeImagem returns an already clean text unchanged.
        // This also covers pasted text, which the key filter does not check.
        if (TextoQuantidadeImagem(texto) != texto)
            edQuantidade_->setText(TextoQuantidadeImagem(texto));
    });
    btConfirmar_ = new QPushButton(QStringLiteral("Confirmar"), this);
    // A QDialog's auto-default button would answer Enter by itself; here Enter is handled in
    // eventFilter.
    btConfirmar_->setAutoDefault(false);
    connect(btConfirmar_, &QPushButton::clicked, this, &TFImagem::Confirma);
    auto* linhaQuantidade = new QHBoxLayout;
    linhaQuantidade->addStretch(1);
    linhaQuantidade->addWidget(new QLabel(QStringLiteral("Quantidade:"), this));
    linhaQuantidade->addWidget(edQuantidade_);
    linhaQuantidade->addWidget(btConfirmar_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(cabecalho);
    layout->addWidget(areaImagem, 1);
    layout->addLayout(linhaQuantidade);
}

TFImagem::~TFImagem() = default;

// The text is set before selectAll(), so the first digit typed replaces the current quantity.
void TFImagem::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    const ValoresEntregaPedido& entrega = EntregaPedido();
    lbNome_->setText(entrega.NomeProdutoImagem);
    edQuantidade_->setText(entrega.QuantidadeAtualImagem);
    edQuantidade_->setFocus();
    edQuantidade_->selectAll();
    if (navegador_ && !enderecoBase_.isEmpty())
        navegador_->Navega(QUrl(EnderecoImagemProduto(enderecoBase_, entrega.ProdutoIdImagem)));
}

bool TFImagem::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == edQuantidade_ && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Returning true after Confirma() keeps the key from the field and the dialog, which
            // would otherwise handle Enter too.
            Confirma();
            return true;
        }
        // Keys that type something must be digits or Backspace; moving keys pass.
        const QString texto = tecla->text();
        // Arrow keys carry no text and Backspace carries a control character, so neither is
        // printable and both pass. Printable characters pass only if TeclaQuantidadeImagem accepts
        // them.
        if (!texto.isEmpty() && texto.at(0).isPrint() && !TeclaQuantidadeImagem(texto.at(0)))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFImagem::Confirma() {
    // Must come before Fecha(), which runs LimpaProdutoImagem on the same shared values.
    ConfirmaQuantidadeImagem(EntregaPedido(), edQuantidade_->text());
    Fecha();
}

// Reached directly from the X, it closes without handing the typed quantity over.
void TFImagem::Fecha() {
    LimpaProdutoImagem(EntregaPedido());
    close();
}

void AbreImagemProduto(QWidget& home, const QString& nome, const QString& produtoId,
                       const QString& quantidade) {
    // Checked before the shared values are touched. The message needs the home window's Prompter,
    // so with another kind of widget the function just returns.
    if (!NavegadorDisponivel()) {
        if (auto* tfHome = qobject_cast<TFHome*>(&home))
            tfHome->Prompter().ExibirMensagem(QString::fromUtf16(MensagemNavegadorIndisponivel),
                                              TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
        return;
    }
    ValoresEntregaPedido& entrega = EntregaPedido();
    entrega.NomeProdutoImagem = nome;
    entrega.ProdutoIdImagem = produtoId;
    entrega.QuantidadeAtualImagem = quantidade;
    QApplication::processEvents();
    auto* janela = new TFImagem(EnderecoImagens(), &home);
    // Gives the dialog its final width before it is shown, which the centring below needs.
    janela->adjustSize();
    const QRect tela = (home.screen() ? home.screen() : QApplication::primaryScreen())->availableGeometry();
    const int centro = home.mapToGlobal(home.rect().center()).x();
    // With the home window's centre at x = 960 and a dialog 500 wide, the left edge goes to 960 -
    // 250 = 710. The available geometry leaves out desktop panels, so the top edge starts below
    // one.
    janela->move(centro - janela->width() / 2, tela.top());
    // Blocks until the dialog closes. Because of WA_DeleteOnClose it is deleted before exec()
    // returns, so janela must not be used after this call.
    janela->exec();
}

} // namespace orvik

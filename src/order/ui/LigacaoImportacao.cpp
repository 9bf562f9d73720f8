/*
 * Connects the order form's file import action to an import object, giving it two callbacks: one
 * asks the user for a file, the other refreshes the order. The dialog is created once and reused,
 * with its filter set on each request.
 */
#include "order/ui/LigacaoImportacao.h"

#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "order/ImportacaoPedido.h"
#include "order/ui/UEmissaoPedido.h"

#include <QFileDialog>

namespace orvik {

LigacaoImportacao::LigacaoImportacao(TFEmissaoPedido& pedido, TFHome& home) : QObject(&pedido) {
    dialogo_ = new QFileDialog(&pedido);
    dialogo_->setObjectName(QStringLiteral("OpenDialog1"));
    dialogo_->setFileMode(QFileDialog::ExistingFile);
    dialogo_->setOption(QFileDialog::DontUseNativeDialog);
    ImportacaoPedido::Tela tela;
    tela.escolheArquivo = [this](const QString& filtro) { return EscolheArquivo(filtro); };
    tela.atualizarPedidos = [&pedido] { pedido.AtualizarPedidos(); };
    importacao_ = std::make_unique<ImportacaoPedido>(TDM::NomeConexao, home.Prompter(), QLocale(), tela);
    pedido.Extensoes().ImportarArquivo = [this] { importacao_->ImportarArquivo(); };
}

LigacaoImportacao::~LigacaoImportacao() = default;

QString LigacaoImportacao::EscolheArquivo(const QString& filtro) {
    dialogo_->setNameFilter(filtro);
    // A cancelled dialog or an empty selection comes back as an empty string.
    if (dialogo_->exec() != QDialog::Accepted || dialogo_->selectedFiles().isEmpty())
        return {};
    return dialogo_->selectedFiles().constFirst();
}

} // namespace orvik

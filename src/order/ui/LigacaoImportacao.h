#pragma once

#include <QObject>

#include <memory>

class QFileDialog;

namespace orvik {

class ImportacaoPedido;
class TFEmissaoPedido;
class TFHome;

// Binds the order form's "Imp. Arq" to the import of order files, with the form's file dialog.
class LigacaoImportacao final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LigacaoImportacao)

public:
    LigacaoImportacao(TFEmissaoPedido& pedido, TFHome& home);
    ~LigacaoImportacao() override;

    QFileDialog* Dialogo() const { return dialogo_; }

private:
    QString EscolheArquivo(const QString& filtro);

    std::unique_ptr<ImportacaoPedido> importacao_;
    QFileDialog* dialogo_ = nullptr;
};

} // namespace orvik

#include "support/PlanilhaTeste.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace orvik::testes {

namespace {

void EscreveLinha(lxw_worksheet* planilha, lxw_row_t linha, const std::vector<CelulaTeste>& celulas) {
    for (size_t coluna = 0; coluna < celulas.size(); ++coluna) {
        const CelulaTeste& celula = celulas[coluna];
        if (celula.typeId() == QMetaType::QString)
            worksheet_write_string(planilha, linha, lxw_col_t(coluna), celula.toString().toUtf8().constData(),
                                   nullptr);
        else if (celula.isValid())
            worksheet_write_number(planilha, linha, lxw_col_t(coluna), celula.toDouble(), nullptr);
    }
}

} // namespace

void EscrevePlanilha(const QString& caminho, const std::vector<std::vector<CelulaTeste>>& linhas,
                     bool textosEmLinha, const std::vector<CelulaTeste>& segunda) {
    // The inline-string form is the writer's constant-memory mode, which needs a folder for its rows.
    QTemporaryDir temporario;
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = textosEmLinha ? LXW_TRUE : LXW_FALSE;
    const QByteArray pasta = QFile::encodeName(temporario.path());
    opcoes.tmpdir = const_cast<char*>(pasta.constData());
    lxw_workbook* pastaTrabalho = workbook_new_opt(QFile::encodeName(caminho).constData(), &opcoes);
    ASSERT_NE(pastaTrabalho, nullptr);
    lxw_worksheet* primeira = workbook_add_worksheet(pastaTrabalho, "Pedido");
    lxw_worksheet* outra = segunda.empty() ? nullptr : workbook_add_worksheet(pastaTrabalho, "Outra");
    for (size_t linha = 0; linha < linhas.size(); ++linha)
        EscreveLinha(primeira, lxw_row_t(linha), linhas[linha]);
    if (outra)
        EscreveLinha(outra, 0, segunda);
    ASSERT_EQ(workbook_close(pastaTrabalho), LXW_NO_ERROR);
}

} // namespace orvik::testes

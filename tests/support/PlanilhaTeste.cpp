/*
 * Writes small .xlsx files for tests and can swap the XML of the first sheet inside a finished
 * one. A workbook is built and closed with libxlsxwriter; the swap then reopens that file as a zip
 * with libzip and overwrites one entry, so the workbook must exist first. The oversized sheet is
 * written to a file beside the workbook, handed to the same swap and then deleted. Failures use
 * gtest's fatal assertions, which leave only the function they stand in.
 */
#include "support/PlanilhaTeste.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace orvik::testes {

namespace {

void EscreveLinha(lxw_worksheet* planilha, lxw_row_t linha, const std::vector<CelulaTeste>& celulas) {
    for (size_t coluna = 0; coluna < celulas.size(); ++coluna) {
        const CelulaTeste& celula = celulas[coluna];
        // An invalid QVariant writes no cell at all: a text, nothing and the number 5 fill A and
        // C, and B stays absent.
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
    // The options hold a raw pointer into this array, so it needs a name and must not be a
    // temporary.
    const QByteArray pasta = QFile::encodeName(temporario.path());
    opcoes.tmpdir = const_cast<char*>(pasta.constData());
    lxw_workbook* pastaTrabalho = workbook_new_opt(QFile::encodeName(caminho).constData(), &opcoes);
    ASSERT_NE(pastaTrabalho, nullptr);
    lxw_worksheet* primeira = workbook_add_worksheet(pastaTrabalho, "Pedido");
    lxw_worksheet* outra = segunda.empty() ? nullptr : workbook_add_worksheet(pastaTrabalho, "Outra");
    // Constant-memory mode flushes a row once a later one starts, so rows go in ascending order.
    for (size_t linha = 0; linha < linhas.size(); ++linha)
        EscreveLinha(primeira, lxw_row_t(linha), linhas[linha]);
    if (outra)
        EscreveLinha(outra, 0, segunda);
    ASSERT_EQ(workbook_close(pastaTrabalho), LXW_NO_ERROR);
}

void TrocaPlanilha(const QString& caminho, const QString& conteudo) {
    int erro = 0;
    zip_t* zip = zip_open(QFile::encodeName(caminho).constData(), 0, &erro);
    ASSERT_NE(zip, nullptr);
    zip_source_t* fonte = zip_source_file(zip, QFile::encodeName(conteudo).constData(), 0, -1);
    ASSERT_GE(zip_file_add(zip, "xl/worksheets/sheet1.xml", fonte, ZIP_FL_OVERWRITE), 0);
    // libzip reads the source file only here, so the content file must not be deleted before this
    // call.
    ASSERT_EQ(zip_close(zip), 0);
}

void TrocaPorBombaZip(const QString& caminho, const QString& barra, const QString& quantidade) {
    const QString parte = caminho + QStringLiteral(".sheet1.xml");
    QFile arquivo(parte);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(
        QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>%1</t></is>"
                       "</c><c r=\"B1\" t=\"inlineStr\"><is><t>%2</t></is></c></row><row r=\"2\">")
            .arg(barra, quantidade)
            .toUtf8());
    // 1 << 20 is 1,048,576 bytes, written 150 times; the XML then ends inside row 2 with no
    // closing tags.
    const QByteArray brancos(1 << 20, ' ');
    for (int mega = 0; mega < 150; ++mega)
        arquivo.write(brancos);
    arquivo.close();
    TrocaPlanilha(caminho, parte);
    QFile::remove(parte);
}

} // namespace orvik::testes

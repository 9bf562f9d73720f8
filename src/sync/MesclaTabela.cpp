#include "sync/MesclaTabela.h"

#include "app/Mensageiro.h"
#include "db/GeracaoDados.h"
#include "db/TransacaoFirebird.h"
#include "sync/PassosAtualizacao.h"

#include <QStringList>

namespace orvik {

namespace {

// The rows with the structure's columns in its order; nothing when another table or not every column was
// read.
std::optional<ValoresCompactos> Projeta(LinhasLocais& lidas, const EstruturaMescla& e) {
    if (lidas.tabela != e.tabela)
        return std::nullopt;
    std::vector<qsizetype> origem;
    for (const ColunaLocal& coluna : e.colunas) {
        qsizetype i = 0;
        while (i < lidas.colunas.size() && lidas.colunas.at(i).nome != coluna.nome)
            ++i;
        if (i == lidas.colunas.size())
            return std::nullopt;
        origem.push_back(i);
    }
    const auto largura = size_t(lidas.colunas.size());
    bool mesmaOrdem = origem.size() == largura;
    for (size_t i = 0; mesmaOrdem && i < origem.size(); ++i)
        mesmaOrdem = origem[i] == qsizetype(i);
    // The usual case, and a table's rows are the largest thing the refresh holds: never two copies.
    if (mesmaOrdem)
        return std::move(lidas.valores);
    const size_t linhas = lidas.valores.Linhas();
    ValoresCompactos valores(e.colunas);
    valores.Reserva(linhas);
    for (size_t l = 0; l < linhas; ++l)
        for (const qsizetype i : origem)
            valores.AcrescentaCelula(lidas.valores, l * largura + size_t(i));
    lidas.valores = ValoresCompactos();
    return valores;
}

// "COLUNA=valor" for each key column, as the user reads the row.
QString TextoChave(const EstruturaMescla& e, const QVariant* valores, bool soChaves) {
    QStringList partes;
    for (qsizetype i = 0; i < e.chaves.size(); ++i) {
        const int coluna = e.chaves.at(i);
        partes.append(e.colunas.at(coluna).nome + u'=' + valores[soChaves ? i : coluna].toString());
    }
    return partes.join(QLatin1String(", "));
}

// Enough to find the rows; a batch where every row failed would otherwise list hundreds.
constexpr qsizetype RecusasListadas = 20;

QString TextoRecusas(const QString& tabela, const QStringList& recusadas) {
    QString texto = QStringLiteral("O banco de dados recusou %1 linha(s) da tabela %2:")
                        .arg(recusadas.size())
                        .arg(tabela);
    for (qsizetype i = 0; i < qMin(recusadas.size(), RecusasListadas); ++i)
        texto += u'\n' + recusadas.at(i);
    if (recusadas.size() > RecusasListadas)
        texto += QStringLiteral("\n... e mais %1.").arg(recusadas.size() - RecusasListadas);
    return texto;
}

} // namespace

MesclaTabela::MesclaTabela(QSqlDatabase banco, PassosAtualizacao& passos, Mensageiro& mensageiro)
    : banco_(std::move(banco)), passos_(passos), mensageiro_(mensageiro) {}

DiferencaTabela MesclaTabela::Compara(const EstruturaMescla& e, const ValoresCompactos& servidor,
                                      std::optional<LinhasLocais> lidas) {
    return Compara(e, servidor, ChavesServidor(e, servidor), std::move(lidas));
}

DiferencaTabela MesclaTabela::Compara(const EstruturaMescla& e, const ValoresCompactos& servidor,
                                      const ChavesServidor& chaves, std::optional<LinhasLocais> lidas) {
    std::optional<ValoresCompactos> local;
    if (lidas)
        local = Projeta(*lidas, e);
    if (!local)
        local = std::move(LeLinhasLocais(banco_, e.tabela, e.colunas).valores);
    return CalculaDiferenca(e, servidor, chaves, *local);
}

ResultadoMescla MesclaTabela::Grava(const EstruturaMescla& e, const ValoresCompactos& servidor,
                                    const DiferencaTabela& diferenca, const std::vector<QString>& recusas) {
    const auto indice = [&](qsizetype i) { return size_t(diferenca.linhasGravar[size_t(i)]); };
    const auto linha = [&](qsizetype i) { return servidor.Linha(indice(i)); };
    const auto chaveLinha = [&](qsizetype i) { return TextoChave(e, linha(i).data(), false); };
    std::function<QString(qsizetype)> recusa;
    if (!recusas.empty())
        recusa = [&](qsizetype i) { return recusas[indice(i)]; };
    ComandoLote merge{
        TextoMerge(e),
        [&](ComandoFirebird& comando, qsizetype i) { VinculaMerge(comando, e, linha(i).data()); }, chaveLinha,
        recusa, nullptr};
    // Into a table that had no rows plain inserts are faster. A key the database holds equal to one
    // inserted before (trailing blanks, collation) fails its batch, which is then merged as usual.
    ComandoLote insercao{
        TextoInsert(e),
        [&](ComandoFirebird& comando, qsizetype i) { VinculaInsert(comando, e, linha(i).data()); },
        chaveLinha, recusa, nullptr};
    ResultadoMescla resultado;
    const auto aGravar = qsizetype(diferenca.linhasGravar.size());
    resultado.gravadas = ExecutaLotes(e.tabela, aGravar, diferenca.localVazio ? insercao : merge,
                                      diferenca.localVazio ? &merge : nullptr, resultado.lotesComFalha);
    // Every new or changed row refused: the answer is not trusted to empty the table.
    if (aGravar > 0 && resultado.gravadas == 0) {
        resultado.exclusoesSuspensas = !diferenca.chavesApagar.empty();
        return resultado;
    }

    const auto chaves = size_t(e.chaves.size());
    const auto chave = [&](qsizetype i) { return &diferenca.chavesApagar[size_t(i) * chaves]; };
    ComandoLote exclusao{
        TextoDelete(e),
        [&](ComandoFirebird& comando, qsizetype i) { VinculaDelete(comando, chave(i), qsizetype(chaves)); },
        [&](qsizetype i) { return TextoChave(e, chave(i), true); },
        {},
        nullptr};
    resultado.apagadas = ExecutaLotes(e.tabela, qsizetype(diferenca.chavesApagar.size() / chaves), exclusao,
                                      nullptr, resultado.lotesComFalha);
    return resultado;
}

qsizetype MesclaTabela::ExecutaLotes(const QString& tabela, qsizetype quantidade, ComandoLote& comando,
                                     ComandoLote* alternativo, int& lotesComFalha) {
    if (quantidade == 0)
        return 0;
    passos_.DefineProgresso(int(quantidade), 0);
    qsizetype feitas = 0;
    for (qsizetype inicio = 0; inicio < quantidade; inicio += LinhasPorLote) {
        const qsizetype fim = qMin(quantidade, inicio + LinhasPorLote);
        QString erro = ExecutaLote(comando, inicio, fim);
        if (!erro.isEmpty() && alternativo)
            erro = ExecutaLote(*alternativo, inicio, fim);
        if (erro.isEmpty()) {
            feitas += fim - inicio;
        } else {
            QStringList recusadas;
            feitas += ExecutaUmAUm(alternativo ? *alternativo : comando, inicio, fim, recusadas);
            ++lotesComFalha;
            // The dialog and the progress bar wait for the user-interface thread: never under the lock.
            mensageiro_.ExibirErro(TextoRecusas(tabela, recusadas));
        }
        // The search's cached prices and stock are stale once anything here was committed.
        if (feitas > 0)
            AvancaGeracaoDados();
        passos_.DefineProgresso(int(quantidade), int(fim));
    }
    return feitas;
}

// Through the client library: the driver made every write statement fail and throw inside the library
// before it ran, which cost more than the write itself.
QString MesclaTabela::ExecutaLote(ComandoLote& lote, qsizetype inicio, qsizetype fim) {
    if (lote.recusa)
        for (qsizetype i = inicio; i < fim; ++i)
            if (QString motivo = lote.recusa(i); !motivo.isEmpty())
                return motivo;
    return EscreveEmTransacaoFirebird(banco_, [&](TransacaoFirebird& transacao) {
        if (!lote.preparado)
            lote.preparado = std::make_unique<ComandoFirebird>(transacao, lote.texto);
        ComandoFirebird& comando = *lote.preparado;
        for (qsizetype i = inicio; i < fim; ++i) {
            lote.vincula(comando, i);
            if (!comando.Executa(transacao))
                return comando.Erro();
        }
        return QString();
    });
}

qsizetype MesclaTabela::ExecutaUmAUm(ComandoLote& lote, qsizetype inicio, qsizetype fim,
                                     QStringList& recusadas) {
    qsizetype feitas = 0;
    for (qsizetype i = inicio; i < fim; ++i) {
        const QString erro = ExecutaLote(lote, i, i + 1);
        if (erro.isEmpty())
            ++feitas;
        else
            recusadas.append(lote.chave(i) + QStringLiteral(": ") + erro);
    }
    return feitas;
}

} // namespace orvik

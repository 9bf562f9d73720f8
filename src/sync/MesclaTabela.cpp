#include "sync/MesclaTabela.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "db/MensagemBanco.h"
#include "db/TravaEscrita.h"
#include "sync/PassosAtualizacao.h"
#include "sync/ValorLocal.h"

#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace orvik {

MesclaTabela::MesclaTabela(QSqlDatabase banco, PassosAtualizacao& passos, Mensageiro& mensageiro)
    : banco_(std::move(banco)), passos_(passos), mensageiro_(mensageiro) {}

DiferencaTabela MesclaTabela::Compara(const EstruturaMescla& e, const std::vector<QVariant>& servidor) {
    return CalculaDiferenca(e, servidor, LeLocal(e));
}

ResultadoMescla MesclaTabela::Grava(const EstruturaMescla& e, const std::vector<QVariant>& servidor,
                                    const DiferencaTabela& diferenca) {
    const auto colunas = size_t(e.colunas.size());
    ResultadoMescla resultado;

    const QString merge = TextoMerge(e);
    resultado.gravadas = ExecutaLotes(
        merge, qsizetype(diferenca.linhasGravar.size()),
        [&](QSqlQuery& comando, qsizetype i) {
            VinculaMerge(comando, e, &servidor[size_t(diferenca.linhasGravar[size_t(i)]) * colunas]);
        },
        resultado.lotesComFalha);

    const auto chaves = size_t(e.chaves.size());
    resultado.apagadas = ExecutaLotes(
        TextoDelete(e), qsizetype(diferenca.chavesApagar.size() / chaves),
        [&](QSqlQuery& comando, qsizetype i) {
            VinculaDelete(comando, &diferenca.chavesApagar[size_t(i) * chaves], qsizetype(chaves));
        },
        resultado.lotesComFalha);
    return resultado;
}

std::vector<QVariant> MesclaTabela::LeLocal(const EstruturaMescla& e) {
    QStringList nomes;
    for (const ColunaLocal& coluna : e.colunas)
        nomes.append(coluna.nome);
    std::vector<QVariant> valores;
    // The reading transaction lasts as long as the query: read everything, then let it go.
    QSqlQuery consulta(banco_);
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral("SELECT ") + nomes.join(QLatin1String(", ")) +
                       QStringLiteral(" FROM ") + e.tabela))
        throw Falha(QStringLiteral("Não foi possível ler a tabela %1: %2")
                        .arg(e.tabela, MensagemBanco(consulta.lastError())));
    while (consulta.next())
        for (int i = 0; i < e.colunas.size(); ++i) {
            const QVariant bruto = consulta.value(i);
            auto valor = ConverteParaLocal(bruto, e.colunas.at(i));
            valores.push_back(valor ? std::move(*valor) : bruto);
        }
    return valores;
}

qsizetype MesclaTabela::ExecutaLotes(const QString& texto, qsizetype quantidade,
                                     const std::function<void(QSqlQuery&, qsizetype)>& vincula,
                                     int& lotesComFalha) {
    if (quantidade == 0)
        return 0;
    passos_.DefineProgresso(int(quantidade), 0);
    qsizetype feitas = 0;
    for (qsizetype inicio = 0; inicio < quantidade; inicio += LinhasPorLote) {
        const qsizetype fim = qMin(quantidade, inicio + LinhasPorLote);
        QString erro;
        {
            const QMutexLocker trava(&TravaEscrita());
            if (!banco_.transaction()) {
                erro = MensagemBanco(banco_.lastError());
            } else {
                {
                    QSqlQuery comando(banco_);
                    if (!comando.prepare(texto))
                        erro = MensagemBanco(comando.lastError());
                    for (qsizetype i = inicio; erro.isEmpty() && i < fim; ++i) {
                        vincula(comando, i);
                        if (!comando.exec())
                            erro = MensagemBanco(comando.lastError());
                    }
                }
                if (erro.isEmpty() && !banco_.commit())
                    erro = MensagemBanco(banco_.lastError());
                if (!erro.isEmpty())
                    banco_.rollback();
            }
        }
        // The dialog and the progress bar wait for the user-interface thread: never under the lock.
        if (erro.isEmpty()) {
            feitas += fim - inicio;
        } else {
            ++lotesComFalha;
            mensageiro_.ExibirErro(erro);
        }
        passos_.DefineProgresso(int(quantidade), int(fim));
    }
    return feitas;
}

} // namespace orvik

#include "AmbienteAtualizacaoTeste.h"

#include "db/GeracaoDados.h"
#include "support/RelogioTeste.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// Lists built from the local tables are out of date as soon as a merge committed rows, even when the
// refresh failed afterwards; a refresh that wrote nothing leaves them valid.
TEST(GeracaoDados, AvancaComCadaMesclaGravadaMesmoQueAAtualizacaoFalheDepois) {
    RelogioTeste relogio{QDateTime::currentDateTime()};
    ServidorTeste servidor;
    BancoTeste banco;
    PassosGravados passos;
    MensageiroRoteirizado mensageiro;
    const auto atualiza = [&] {
        const AmbienteAtualizacao ambiente{
            banco.Banco(), 1001,      TokenServidor(servidor.Metodo({})), ChamadaHttp(servidor.Metodo({})),
            passos,        mensageiro};
        return AtualizacaoTabelas(QStringLiteral("AtualizaGeral"), ambiente).sucesso;
    };

    servidor.Controle("POST", QStringLiteral("/controle/falhas"),
                      {{"Metodo", "BuscaAtualizacao"}, {"Tipo", "semcompac"}, {"Elemento", 3}});
    const quint64 antes = GeracaoDados();
    EXPECT_FALSE(atualiza());
    EXPECT_GT(GeracaoDados(), antes);

    servidor.Controle("DELETE", QStringLiteral("/controle/falhas"), {});
    EXPECT_TRUE(atualiza());
    const quint64 completa = GeracaoDados();
    EXPECT_TRUE(atualiza());
    EXPECT_EQ(GeracaoDados(), completa);
}

} // namespace
} // namespace orvik::testes

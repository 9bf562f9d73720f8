/*
 * Checks the task queue kept by EstadoComunicacao: adding by name, skipping blank entries, and
 * removing the head. AdicionaTarefa refuses a name found anywhere in the queue's text, while
 * AdicionaTarefaSempre appends regardless.
 */
#include "sync/EstadoComunicacao.h"

#include <gtest/gtest.h>

using namespace orvik;

TEST(FilaTarefas, AdicionaSoQuandoONomeNaoApareceNoTextoDaFila) {
    EstadoComunicacao estado;
    EXPECT_TRUE(estado.AdicionaTarefa(QStringLiteral("BuscaRetornosNotas")));
    // Refused because "BuscaRetornosNotas" contains it; a task whose name is part of another can
    // thus be held back.
    EXPECT_FALSE(estado.AdicionaTarefa(QStringLiteral("BuscaRetornos"))); // a part of a queued name
    EXPECT_TRUE(estado.AdicionaTarefa(QStringLiteral("EnviaPedidos")));
    EXPECT_FALSE(estado.AdicionaTarefa(QStringLiteral("EnviaPedidos")));
    estado.AdicionaTarefaSempre(QStringLiteral("EnviaPedidos"));
    EXPECT_EQ(estado.Tarefas(), QStringList({QStringLiteral("BuscaRetornosNotas"), QStringLiteral("EnviaPedidos"),
                                             QStringLiteral("EnviaPedidos")}));
    EXPECT_TRUE(estado.FilaContem(QStringLiteral("Notas")));
}

TEST(FilaTarefas, CabecasEmBrancoSaemERemocaoSoDaCabecaQueRodou) {
    EstadoComunicacao estado;
    estado.AdicionaTarefaSempre(QStringLiteral("   "));
    estado.AdicionaTarefaSempre(QString());
    estado.AdicionaTarefaSempre(QStringLiteral("ValidaUsuario"));
    estado.AdicionaTarefaSempre(QStringLiteral("EnviaPedidos"));
    // Reading the head also drops the two blank entries before it, which is why two of the four
    // tasks remain below.
    EXPECT_EQ(estado.CabecaValida(), QStringLiteral("ValidaUsuario"));
    estado.RemoveCabeca(QStringLiteral("EnviaPedidos")); // not the head: nothing happens
    EXPECT_EQ(estado.Tarefas().size(), 2);
    estado.RemoveCabeca(QStringLiteral("ValidaUsuario"));
    EXPECT_EQ(estado.CabecaValida(), QStringLiteral("EnviaPedidos"));
    estado.LimpaFila();
    EXPECT_TRUE(estado.FilaVazia());
    // An empty queue yields an empty string.
    EXPECT_EQ(estado.CabecaValida(), QString());
}

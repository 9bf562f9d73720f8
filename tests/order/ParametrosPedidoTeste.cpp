/*
 * Checks that the closed-order payment type is read from the parameter row, and that the multiple
 * of the payment term is lowered to the customer's maximum.
 */
#include "order/ParametrosPedido.h"

#include "app/BancoAppTeste.h"
#include "app/ParametrosTrabalho.h"
#include "order/DadosPedido.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

class ParametrosPedido : public BancoAppTeste {};

TEST_F(ParametrosPedido, TipoPgtoFechadaDaLinhaDeParametros) {
    EXPECT_EQ(TipoPgtoFechada(banco), QString());
    Executa(QStringLiteral("update parametros set tipo_pgto_fechada='B'"));
    EXPECT_EQ(TipoPgtoFechada(banco), QStringLiteral("B"));
    Executa(QStringLiteral("delete from parametros"));
    // A missing row gives the same empty text as a column that was not filled in.
    EXPECT_EQ(TipoPgtoFechada(banco), QString());
}

TEST(LimitaPrazoMultiplo, SoDesceAtePrazoMedioMaximoDoCliente) {
    const struct {
        // A maximum of 0 is a real limit, not "no limit": 7 becomes 0. A multiple already below
        // the maximum, 14 against 28, stays.
        double multiplo, maximo, esperado;
    } casos[] = {{30, 28, 28}, {28, 28, 28}, {14, 28, 14}, {7, 0, 0}};
    for (const auto& caso : casos) {
        ParametrosTrabalho parametros;
        parametros.prazo_multiplo = Fixo4::DeDouble(caso.multiplo);
        ClientePedido cliente;
        cliente.PRAZO_MEDIO_MAXIMO = caso.maximo;
        LimitaPrazoMultiplo(parametros, cliente);
        EXPECT_EQ(parametros.prazo_multiplo, Fixo4::DeDouble(caso.esperado))
            << caso.multiplo << " " << caso.maximo;
    }
}

} // namespace

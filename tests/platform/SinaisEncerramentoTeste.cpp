/*
 * Raises each termination signal in the test process and waits up to five seconds for it to arrive
 * as a Qt signal.
 */
#include "platform/SinaisEncerramento.h"

#include <QSignalSpy>

#include <csignal>

#include <gtest/gtest.h>

using namespace orvik;

TEST(SinaisEncerramento, SinalDeTerminoViraPedidoDeEncerramento) {
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        // Has to exist before the raise, as the default action of these signals ends the process.
        SinaisEncerramento sinais;
        QSignalSpy pedidos(&sinais, &SinaisEncerramento::EncerramentoSolicitado);
        ASSERT_EQ(std::raise(sinal), 0);
        EXPECT_TRUE(pedidos.wait(5000)) << sinal;
    }
}

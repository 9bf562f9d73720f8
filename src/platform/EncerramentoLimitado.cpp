/*
 * Starts a detached timer thread that ends the process if it is still running when the time is up.
 */
#include "platform/EncerramentoLimitado.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace orvik {

void LimitaEncerramento(int segundos, int codigoSaida) {
    // Values are captured by copy because the caller returns long before the thread wakes. _exit
    // skips destructors and exit handlers, so none of them can block it.
    std::thread([segundos, codigoSaida] {
        std::this_thread::sleep_for(std::chrono::seconds(segundos));
        ::_exit(codigoSaida);
    }).detach();
}

} // namespace orvik

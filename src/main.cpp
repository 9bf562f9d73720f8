/*
 * Makes both memory calls before ExecutaOrvik starts, and returns its exit code.
 */
#include "app/ui/Aplicacao.h"
#include "platform/ArenasMemoria.h"
#include "platform/DespejoMemoria.h"

int main(int argc, char** argv) {
    orvik::DesativaDespejoMemoria();
    orvik::LimitaArenasMemoria();
    return orvik::ExecutaOrvik(argc, argv);
}

#include "app/ui/Aplicacao.h"
#include "platform/DespejoMemoria.h"

int main(int argc, char** argv) {
    orvik::DesativaDespejoMemoria();
    return orvik::ExecutaOrvik(argc, argv);
}

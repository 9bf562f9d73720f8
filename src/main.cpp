#include "app/ui/Aplicacao.h"

int main(int argc, char** argv) { return orvik::ExecutaOrvik(argc, argv); }

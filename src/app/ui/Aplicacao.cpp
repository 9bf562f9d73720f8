#include "app/ui/Aplicacao.h"

#include <QApplication>

namespace orvik {

int ExecutaOrvik(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    return 0;
}

} // namespace orvik

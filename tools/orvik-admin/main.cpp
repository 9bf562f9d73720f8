// orvik-admin: installation tasks on the core alone (no screens).
#include "app/Falha.h"
#include "db/ConexaoFirebird.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

int usoCorreto(QTextStream& erro) {
    erro << "uso: orvik-admin cria-banco <arquivo.FBD>\n"
            "  cria-banco   cria um banco de dados vazio (semente DB_NOVO.FBD)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    QTextStream erro(stderr);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (argumentos.size() != 2 || argumentos.at(0) != QLatin1String("cria-banco"))
        return usoCorreto(erro);
    try {
        orvik::ConexaoFirebird::CriaBanco(argumentos.at(1));
    } catch (const orvik::Falha& falha) {
        erro << falha.Mensagem() << '\n';
        return 1;
    }
    return 0;
}

// Draws the demo installation's pictures: general and promotional banners, the logo among the required
// files and, given a fourth folder, product pictures, in the folders the substitute server hands them out
// from.
#include "ImagensDemo.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace orvik::devserver;

namespace {

bool Grava(const QImage& imagem, const QString& pasta, const QString& nome) {
    if (!QDir().mkpath(pasta) || !imagem.save(pasta + QLatin1Char('/') + nome)) {
        std::fprintf(stderr, "Não foi possível gravar %s/%s\n", qPrintable(pasta), qPrintable(nome));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    if (argumentos.size() != 4 && argumentos.size() != 5) {
        std::fprintf(stderr, "uso: orvik-imagens-demo <pasta banners> <pasta banners promocionais> "
                             "<pasta arquivos> [<pasta imagens de produtos>]\n");
        return 2;
    }
    const QString banners = argumentos.at(1);
    const QString promocionais = argumentos.at(2);
    const QString arquivos = argumentos.at(3);

    bool ok =
        Grava(DesenhaBanner({QStringLiteral("Sua farmácia sempre abastecida"),
                             QStringLiteral("Pedidos até as 16h entregues no dia seguinte em toda a região."),
                             QStringLiteral("Entrega em 24h"), QColor(0x15, 0x65, 0xC0)}),
              banners, QStringLiteral("entrega-rapida.jpg"));
    // A general banner whose name begins with "promocoes" opens the promotions screen.
    ok =
        Grava(DesenhaBanner({QStringLiteral("Promoções da semana"),
                             QStringLiteral("Clique duas vezes para ver todas as ofertas e combos vigentes."),
                             QStringLiteral("Confira!"), QColor(0x2E, 0x7D, 0x32)}),
              banners, QStringLiteral("promocoes-da-semana.jpg")) &&
        ok;
    ok = Grava(DesenhaBanner({QStringLiteral("Campanha de Inverno"),
                              QStringLiteral("Antigripais, vitaminas e xaropes com condições especiais."),
                              QStringLiteral("Até 10% off"), QColor(0x00, 0x83, 0x8F)}),
               banners, QStringLiteral("campanha-inverno.jpg")) &&
         ok;

    // The demo data's promotional tables are 9001 onwards, every third a combo; the server hands out
    // only the banners of the tables that are current.
    for (int i = 0; i < 12; ++i) {
        const QString tabela = QString::number(9001 + i);
        const bool combo = i % 3 == 2;
        const Banner banner =
            combo ? Banner{QStringLiteral("Combo ") + tabela,
                           QStringLiteral(
                               "Kit de produtos com preço fechado. Aproveite enquanto durar o estoque!"),
                           QStringLiteral("Preço especial"), QColor(0x6A, 0x1B, 0x9A)}
                  : Banner{QStringLiteral("Oferta ") + tabela,
                           QStringLiteral("Desconto progressivo: quanto mais unidades, maior o desconto."),
                           QStringLiteral("Leve mais, pague menos"), QColor(0xEF, 0x6C, 0x00)};
        ok = Grava(DesenhaBanner(banner), promocionais, tabela + QStringLiteral("-oferta.jpg")) && ok;
    }
    ok = Grava(DesenhaLogo(QStringLiteral("Brenal Distribuidora")), arquivos + QStringLiteral("/logo"),
               QStringLiteral("logo.png")) &&
         ok;
    // Pictures of the first demo products for the catalogue image server.
    if (argumentos.size() == 5) {
        const QColor cores[] = {QColor(0x15, 0x65, 0xC0), QColor(0xC6, 0x28, 0x28), QColor(0x2E, 0x7D, 0x32),
                                QColor(0x6A, 0x1B, 0x9A), QColor(0xEF, 0x6C, 0x00), QColor(0x00, 0x83, 0x8F)};
        for (int i = 0; i < 12; ++i) {
            const QString produto = QString::number(10001 + i);
            ok = Grava(DesenhaProduto(produto, cores[i % 6]), argumentos.at(4),
                       produto + QStringLiteral(".png")) &&
                 ok;
        }
    }
    return ok ? 0 : 1;
}

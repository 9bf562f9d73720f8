/*
 * Checks how banner file names are tied to promotions: which files survive the clean-up, which are
 * listed, and what a double click on one leads to. The fixture puts promotion rows in a copy of
 * the model database and banner files in the program folder. ProcessaBanners then compares the two
 * for a given day, and the tests look at the files left on disk as well as the returned list.
 */
#include "app/Banners.h"

#include "app/BancoAppTeste.h"

#include <QDir>
#include <QFile>

using namespace orvik;
using namespace orvik::testes;

namespace {

// The id is what stands before the first hyphen or dot, or the whole name when there is neither:
// "55-a.b.jpg" gives 55. IdPromocaoListado also drops the asterisk that marks a promotion's banner
// in the list. Without an asterisk, a name is clickable here only when it starts with "promocoes".
TEST(Banners, IdDaPromocaoPeloNome) {
    EXPECT_EQ(Banners::IdPromocao(QStringLiteral("123-summer.jpg")), QStringLiteral("123"));
    EXPECT_EQ(Banners::IdPromocao(QStringLiteral("1234.png")), QStringLiteral("1234"));
    EXPECT_EQ(Banners::IdPromocao(QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(Banners::IdPromocao(QStringLiteral("55-a.b.jpg")), QStringLiteral("55"));
    EXPECT_EQ(Banners::IdPromocaoListado(QStringLiteral("*77-combo.jpg")), QStringLiteral("77"));
    EXPECT_TRUE(Banners::Clicavel(QStringLiteral("*77.jpg")));
    EXPECT_TRUE(Banners::Clicavel(QStringLiteral("promocoes-marco.jpg")));
    EXPECT_FALSE(Banners::Clicavel(QStringLiteral("institucional.jpg")));
}

class ProcessaBanners : public BancoAppTeste {
protected:
    void Promocao(const char* id, const char* inicio, const char* fim, const char* tipo = "A") {
        Executa(QStringLiteral("insert into tabela_promocional (tabela_id, data_inicial, data_final, tipo) "
                               "values ('%1', '%2', '%3', '%4')")
                    .arg(QLatin1String(id), QLatin1String(inicio), QLatin1String(fim), QLatin1String(tipo)));
    }
    // One byte is no image, so what the tests expect depends on the file's name and folder alone.
    void Banner(const QString& relativo) { instalacao.EscreveArquivo(relativo, "x"); }
    bool Existe(const QString& relativo) const { return QFile::exists(instalacao.Caminho(relativo)); }
};

TEST_F(ProcessaBanners, MantemSoOsDasPromocoesDaJanelaEListaComAsterisco) {
    // With offsets 1 and 5 the window runs from 11 to 15 March, and a promotion must cover all of
    // it to keep its files.
    const QDate hoje(2026, 3, 10);
    // Window: from today+1 (start offset) to today+5 (end offset).
    Promocao("123", "2026-03-01", "2026-03-31");  // covers the window
    Promocao("124", "2026-03-01", "2026-03-12");  // ends before today+5
    Promocao("1234", "2026-03-11", "2026-03-15"); // starts exactly at today+1, ends at today+5
    Banner(QStringLiteral("Banners Promocionais/123-summer.jpg"));
    Banner(QStringLiteral("Banners Promocionais/124-winter.jpg"));
    Banner(QStringLiteral("Banners Promocionais/1234.png"));
    Banner(QStringLiteral("Banners Promocionais/1234"));
    // No promotion 999 exists, so this file must go as well.
    Banner(QStringLiteral("Banners Promocionais/999.jpg"));
    Banner(QStringLiteral("Banners/institucional.jpg"));
    Banner(QStringLiteral("Banners/promocoes.JPG"));
    Banner(QStringLiteral("Banners/leia-me.txt"));

    const QStringList lista = Banners::ProcessaBanners(banco, hoje, 1, 5);

    EXPECT_TRUE(Existe(QStringLiteral("Banners Promocionais/123-summer.jpg")));
    EXPECT_FALSE(Existe(QStringLiteral("Banners Promocionais/124-winter.jpg")));
    EXPECT_TRUE(Existe(QStringLiteral("Banners Promocionais/1234.png")));
    EXPECT_TRUE(Existe(QStringLiteral("Banners Promocionais/1234")));
    EXPECT_FALSE(Existe(QStringLiteral("Banners Promocionais/999.jpg")));
    EXPECT_TRUE(Existe(QStringLiteral("Banners/leia-me.txt"))); // plain banners are never deleted
    // The promotion files 1234.png and 1234 stay on disk but are not listed, and neither is
    // leia-me.txt: the listed names all end in .jpg, in either case. Promotion banners carry the
    // asterisk and come before the plain ones.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("*123-summer.jpg"), QStringLiteral("institucional.jpg"),
                                  QStringLiteral("promocoes.JPG")}));
    // Caminho finds the promotions folder from the asterisk, which is not part of the file name.
    EXPECT_EQ(Banners::Caminho(lista[0]),
              instalacao.Caminho(QStringLiteral("Banners Promocionais/123-summer.jpg")));

    // A day later promotion 1234 no longer starts early enough.
    Banners::ProcessaBanners(banco, hoje.addDays(-1), 1, 5);
    // Seen from 9 March the window is 10 to 14 March. Promotion 1234 starts on the 11th, so both
    // its files go, while 123 still covers the window.
    EXPECT_FALSE(Existe(QStringLiteral("Banners Promocionais/1234.png")));
    EXPECT_FALSE(Existe(QStringLiteral("Banners Promocionais/1234")));
    EXPECT_TRUE(Existe(QStringLiteral("Banners Promocionais/123-summer.jpg")));
}

TEST_F(ProcessaBanners, CliqueDuploLevaAoPedidoOuAsPromocoes) {
    // The promotion's type decides which field receives the id: A fills PromocaoBanner, F fills
    // ComboBanner. Both open an order.
    Promocao("10", "2026-01-01", "2026-12-31", "A");
    Promocao("20", "2026-01-01", "2026-12-31", "F");
    const auto promocao = Banners::CliqueDuplo(banco, QStringLiteral("*10-verao.jpg"));
    EXPECT_EQ(promocao.tipo, Banners::AcaoBanner::AbrePedido);
    EXPECT_EQ(promocao.PromocaoBanner, QStringLiteral("10"));
    EXPECT_TRUE(promocao.ComboBanner.isEmpty());
    const auto combo = Banners::CliqueDuplo(banco, QStringLiteral("*20.jpg"));
    EXPECT_EQ(combo.tipo, Banners::AcaoBanner::AbrePedido);
    EXPECT_EQ(combo.ComboBanner, QStringLiteral("20"));
    EXPECT_EQ(Banners::CliqueDuplo(banco, QStringLiteral("promocoes.jpg")).tipo,
              Banners::AcaoBanner::AbrePromocoes);
    // The asterisk alone is not enough: promotion 30 has no row, so the click does nothing.
    EXPECT_EQ(Banners::CliqueDuplo(banco, QStringLiteral("*30.jpg")).tipo, Banners::AcaoBanner::Nenhuma);
    EXPECT_EQ(Banners::CliqueDuplo(banco, QStringLiteral("institucional.jpg")).tipo,
              Banners::AcaoBanner::Nenhuma);
}

} // namespace

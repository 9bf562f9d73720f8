#pragma once

#include "order/FaixaPromocional.h"
#include "order/GradeItens.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvik {

class Mensageiro;
struct LinhaProduto;

// What became of a value typed in the "Qtde." cell.
struct ResultadoEntrada {
    enum class Desfecho {
        Aceito,       // store `quantidade` and show the prices
        Parado,       // nothing is stored
        CodigoBarras, // nothing is stored: `pesquisa` is searched for instead
    };
    Desfecho desfecho = Desfecho::Parado;
    std::optional<qint64> quantidade; // Aceito: empty when the line leaves the order
    double preco = 0;
    double precoLiquido = 0;
    int faixa = -1;   // the range the range grid is placed on; -1: none
    QString pesquisa; // CodigoBarras
};

struct RegrasEntrada {
    double qtd_estoque_popup = 0;
    QString perc_emb_padrao;
    bool leitorCodigoBarras = false; // "Consulta com leitor código barras"
};

// Accepting a quantity typed in one of the order form's product grids: the daily limit, the stock warnings,
// the sales multiple and the closed box, each asked or told through the prompter in the grid's own words,
// and the price the row takes from the product's ranges.
class EntradaQuantidade final {
public:
    EntradaQuantidade(Mensageiro& mensageiro, GradeItens grade, RegrasEntrada regras);

    // linha: the row as it is stored; faixas: its product's ranges in the grid's range list. A pending
    // image-window quantity replaces the text and is used up.
    ResultadoEntrada Aceita(const LinhaProduto& linha, QString texto,
                            const std::vector<FaixaPromocional>& faixas);

private:
    qint64 LimiteDiario(const LinhaProduto& linha, qint64 quantidade);
    void AvisosEstoque(const LinhaProduto& linha, qint64 quantidade);
    qint64 CaixaFechada(const LinhaProduto& linha, qint64 quantidade);
    void Preco(const LinhaProduto& linha, bool removendo, qint64 quantidade,
               const std::vector<FaixaPromocional>& faixas, ResultadoEntrada& resultado);

    Mensageiro& mensageiro_;
    GradeItens grade_;
    RegrasEntrada regras_;
};

// The sales multiple: a quantity that is not a whole multiple of it asks whether the next multiple up is
// wanted. Returns that multiple on "&Sim", nothing on "&Não", and the quantity itself when no question is
// due.
std::optional<qint64> PerguntaMultiploVenda(Mensageiro& mensageiro, double MULTIPLO_VENDA, qint64 quantidade);

// The closed box: when the units beyond the last whole box are more than perc_emb_padrao percent of a box,
// the quantity of one whole box more and the number of boxes it makes. None when no rounding is due or the
// box size or the percentage cannot be read.
struct CaixaProposta {
    double quantidade = 0;
    double caixas = 0;
};
std::optional<CaixaProposta> PropostaCaixaFechada(const QString& EMBALAGEM_PADRAO,
                                                  const QString& perc_emb_padrao, qint64 quantidade);

// The daily limit a quantity goes beyond; none when it stays within it or there is no limit (0 or less).
std::optional<qint64> LimiteDiarioExcedido(double QUANTIDADE_LIMITE_VENDA, qint64 quantidade);

// The text typed differs from the row's stored quantity ("" and "0" both mean none).
bool QuantidadeAlterada(const LinhaProduto& linha, const QString& texto);

// The image window's pending quantity, when there is one, replaces the text being typed and is used up.
void AplicaQuantidadeImagem(QString& texto);

// What a character typed in the "Qtde." cell does: digits, Backspace and Enter are the cell's; a letter
// goes to the search box, and in the order grid any other character too; the rest is dropped.
enum class AcaoTecla { Celula, Pesquisa, Descarta };
AcaoTecla AcaoTeclaQuantidade(QChar caractere, GradeItens grade);

} // namespace orvik

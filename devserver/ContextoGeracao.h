/*
 * Gives the data generators one vocabulary and one shared state. Short helpers build column
 * descriptions and cell values, while the context carries the random source, the target data set
 * and the keys already produced. The Gera functions take the same context and communicate only
 * through it, so a list must be filled before a later step indexes into it.
 */
#pragma once

#include "Aleatorio.h"
#include "DadosDemo.h"
#include "ParametrosDados.h"

#include <QHash>
#include <QStringList>

namespace orvik::devserver {

inline Campo Txt(const char* nome, int tamanho) {
    return {QString::fromLatin1(nome), TipoCampo::Texto, tamanho};
}
inline Campo Int(const char* nome) {
    return {QString::fromLatin1(nome), TipoCampo::Inteiro, 0};
}
inline Campo Gde(const char* nome) {
    return {QString::fromLatin1(nome), TipoCampo::Grande, 0};
}
inline Campo Num(const char* nome) {
    return {QString::fromLatin1(nome), TipoCampo::Real, 0};
}
inline Campo Dia(const char* nome) {
    return {QString::fromLatin1(nome), TipoCampo::Data, 0};
}

inline Valor V(const QString& texto) {
    return texto;
}
inline Valor V(const char* texto) {
    return QString::fromUtf8(texto);
}
inline Valor V(qint64 numero) {
    return numero;
}
inline Valor V(int numero) {
    // Widened so that whole numbers are held as qint64; FiltroUsuario reads number cells as that
    // type and would see 0 for another.
    return static_cast<qint64>(numero);
}
inline Valor V(double numero) {
    return numero;
}
inline Valor V(const QDate& dia) {
    return dia;
}

// What the generator steps share while they build one data set; each step reads what the earlier ones made.
struct ContextoGeracao {
    // Parameters and data are kept by reference and must outlive the context; only the random
    // source is its own, started from the seed.
    ContextoGeracao(const ParametrosDados& p, DadosDemo& d) : parametros(p), sorteio(p.semente), dados(d) {}
    Q_DISABLE_COPY_MOVE(ContextoGeracao)

    Tabela& Nova(const char* nome, QList<Campo> campos) {
        const QString chave = QString::fromLatin1(nome);
        // Map nodes do not move, so the returned reference stays valid while further tables are
        // added. A name already present keeps its old table, and that one is returned.
        return dados.tabelas.emplace(chave, Tabela(chave, std::move(campos))).first->second;
    }

    const ParametrosDados& parametros;
    Aleatorio sorteio;
    DadosDemo& dados;

    QStringList categorias;
    QStringList grupos;
    QStringList fabricantes;
    QStringList produtos;
    // The product maps are keyed by product code and get an entry for each code appended to
    // produtos.
    QHash<QString, QString> fabricanteDoProduto;
    QHash<QString, QString> grupoDoProduto;
    QHash<QString, double> precoDoProduto;
    QHash<QString, double> precoMinimoDoProduto;
    QHash<QString, QString> ferirMinimoDoProduto;
    QStringList clientes;
    QHash<QString, QString> ufDoCliente;
    QHash<QString, QString> cidadeDoCliente;
    QStringList tabelasPreco;
    QStringList promocoes;
    const QList<qint64> tiposPreco{1, 2};
    const QStringList ufsClientes{"SP", "MG", "RJ", "PR", "SC", "RS", "GO", "BA"};
};

void GeraUsuarios(ContextoGeracao& contexto);
void GeraCatalogo(ContextoGeracao& contexto);
void GeraClientes(ContextoGeracao& contexto);
void GeraPrecos(ContextoGeracao& contexto);
void GeraPromocoes(ContextoGeracao& contexto);
void GeraCampanhas(ContextoGeracao& contexto);

} // namespace orvik::devserver

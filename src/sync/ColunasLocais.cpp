/*
 * Turns the raw schema list into a lookup from table name to typed columns. The constructor walks
 * the list once, and the declared type and size text of an entry are classified into a TipoLocal
 * before the column joins its table. No method changes the map afterwards, so lookups are plain
 * reads and the pointers they hand out last as long as the object.
 */
#include "sync/ColunasLocais.h"

#include "db/ListasEsquema.h"

#include <QRegularExpression>

namespace orvik {

namespace {

ColunaLocal Descreve(const ColunaEsquema& coluna) {
    ColunaLocal local;
    local.nome = coluna.coluna.toUpper();
    const QString tipo = coluna.tipo.trimmed().toUpper();
    // The size text is read as "(precision)" or "(precision, scale)": "(10, 2)" gives 10 and 2,
    // while "(5)" gives 5 and, from the empty second capture, 0. Text without the parentheses does
    // not match and leaves both at 0.
    static const QRegularExpression tamanho(QStringLiteral(R"(^\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\)$)"));
    const auto partes = tamanho.match(coluna.tamanho.trimmed());
    const int precisao = partes.hasMatch() ? partes.captured(1).toInt() : 0;
    const int escala = partes.hasMatch() ? partes.captured(2).toInt() : 0;
    if (tipo == QLatin1String("VARCHAR") || tipo == QLatin1String("CHAR")) {
        local.tipo = TipoLocal::Texto;
        local.tamanhoFixo = tipo == QLatin1String("CHAR");
    } else if (tipo.startsWith(QLatin1String("BLOB"))) {
        local.tipo =
            coluna.tamanho.trimmed() == QLatin1String("1") ? TipoLocal::TextoLongo : TipoLocal::Outro;
    } else if (tipo == QLatin1String("SMALLINT")) {
        local.tipo = TipoLocal::Inteiro16;
    } else if (tipo == QLatin1String("INTEGER")) {
        local.tipo = TipoLocal::Inteiro32;
    } else if (tipo == QLatin1String("BIGINT")) {
        local.tipo = TipoLocal::Inteiro64;
    } else if (tipo == QLatin1String("NUMERIC") || tipo == QLatin1String("DECIMAL")) {
        local.precisao = precisao;
        // The scale is recorded only when decimals are declared; "(9,0)" and "(9)" both keep
        // escala at -1 and become an integer type.
        if (escala > 0) {
            local.tipo = TipoLocal::Flutuante;
            local.escala = escala;
        } else {
            // The digits decide the width: 4 fit in 16 bits, 9 fit in 32 (999999999 is below
            // 2147483647), and 10 or more take 64.
            local.tipo = precisao <= 4   ? TipoLocal::Inteiro16
                         : precisao <= 9 ? TipoLocal::Inteiro32
                                         : TipoLocal::Inteiro64;
        }
    } else if (tipo == QLatin1String("DOUBLE PRECISION") || tipo == QLatin1String("DOUBLE") ||
               tipo == QLatin1String("FLOAT")) {
        local.tipo = TipoLocal::Flutuante;
    } else if (tipo == QLatin1String("DATE")) {
        local.tipo = TipoLocal::Data;
    } else if (tipo == QLatin1String("TIMESTAMP")) {
        local.tipo = TipoLocal::DataHora;
    } else if (tipo == QLatin1String("TIME")) {
        local.tipo = TipoLocal::Hora;
    } else {
        local.tipo = TipoLocal::Outro;
    }
    return local;
}

} // namespace

ColunasLocais::ColunasLocais(const ListasEsquema& listas) {
    for (const auto& linha : listas.LinhasColunas()) {
        if (!linha)
            continue;
        QList<ColunaLocal>& colunas = tabelas_[linha->tabela.toUpper()];
        const ColunaLocal coluna = Descreve(*linha);
        // The first entry of a name wins. A plain == is enough because Descreve has already
        // upper-cased both names.
        const bool repetida = std::any_of(colunas.cbegin(), colunas.cend(),
                                          [&](const ColunaLocal& c) { return c.nome == coluna.nome; });
        if (!repetida)
            colunas.append(coluna);
    }
}

const ColunasLocais& ColunasLocais::DoPrograma() {
    static const ColunasLocais colunas(ListasEsquema::DoPrograma());
    return colunas;
}

const ColunaLocal* ColunasLocais::Coluna(const QString& tabela, const QString& coluna) const {
    // The table name must come in upper case, as the constructor stored it; only the column name
    // ignores case.
    const auto colunas = tabelas_.constFind(tabela);
    if (colunas == tabelas_.constEnd())
        return nullptr;
    for (const ColunaLocal& local : *colunas)
        if (local.nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return &local;
    return nullptr;
}

} // namespace orvik

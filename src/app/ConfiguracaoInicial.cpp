/*
 * Handles the first setup, in which the user identifies the installation by CNPJ or by user id.
 * Confirma clears both values in the shared communication state, stores the connection type and
 * then checks the typed text, so an invalid entry leaves both values empty but the connection type
 * already submitted.
 */
#include "app/ConfiguracaoInicial.h"

#include "app/Mensageiro.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "sync/EstadoComunicacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace orvik::ConfiguracaoInicial {

// Only length and digits are checked, not the CNPJ's check digits. "12.345.678/0001-9_" leaves 13
// characters and gives nothing.
std::optional<QString> CnpjDigitos(const QString& textoMascara) {
    QString digitos = textoMascara;
    // "_" marks an empty position of the mask; a CNPJ missing a digit must not pass as 14 characters.
    for (const char separador : {'/', ' ', '.', '-', '_'})
        digitos.remove(QLatin1Char(separador));
    if (digitos.size() != 14)
        return std::nullopt;
    // The comparison with '0' and '9' also refuses the digits of other scripts.
    for (const QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return digitos;
}

// The number is written out anew, so " 007 " becomes "7". Empty text is read as 0 and refused with
// it.
std::optional<QString> UsuarioValido(const QString& texto) {
    const QString id = texto.trimmed().isEmpty() ? QStringLiteral("0") : texto.trimmed();
    bool ok = false;
    const qlonglong numero = id.toLongLong(&ok);
    if (!ok || numero <= 0)
        return std::nullopt;
    return QString::number(numero);
}

Resultado Confirma(const QSqlDatabase& banco, EstadoComunicacao& estado, Mensageiro& mensageiro,
                   bool modoCnpj, const QString& tipoConexao, const QString& texto) {
    // Clearing both first means this call leaves at most one of them filled, even after a change
    // from one mode to the other.
    estado.AlteraConexao([](DadosConexao& conexao) {
        conexao.CnpjPendente.clear();
        conexao.UsuarioSessao.clear();
    });
    EscreveEmTransacao(banco, [&] {
        QSqlQuery consulta(banco);
        consulta.prepare(QStringLiteral("update parametros set tipo_conexao=:tipo_conexao "));
        consulta.bindValue(QStringLiteral(":tipo_conexao"), tipoConexao);
        return consulta.exec() ? QString() : MensagemBanco(consulta.lastError());
    });
    if (modoCnpj) {
        const auto cnpj = CnpjDigitos(texto);
        if (!cnpj) {
            mensageiro.ExibirErro(QStringLiteral("Informe um CNPJ válido!"));
            return Resultado::CnpjInvalido;
        }
        estado.AlteraConexao([&](DadosConexao& conexao) { conexao.CnpjPendente = *cnpj; });
        return Resultado::Entregue;
    }
    // Unlike the CNPJ branch this one shows no message; the caller learns of the refusal from the
    // result alone.
    const auto usuario = UsuarioValido(texto);
    if (!usuario)
        return Resultado::UsuarioInvalido;
    estado.AlteraConexao([&](DadosConexao& conexao) { conexao.UsuarioSessao = *usuario; });
    return Resultado::Entregue;
}

} // namespace orvik::ConfiguracaoInicial

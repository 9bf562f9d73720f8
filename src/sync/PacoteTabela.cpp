#include "sync/PacoteTabela.h"

#include "app/Falha.h"

#include <QJsonObject>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>

namespace orvik {

struct PacoteTabela::Documento {
    QByteArray texto; // parsed in place: the document's strings point into it
    rapidjson::Document raiz;
    const rapidjson::Value* dados = nullptr; // "Dados" when it is an array
};

namespace {

using Valor = rapidjson::Value;

// Iterative, so that a forged deep nesting cannot exhaust the stack; numbers as exact as the text.
constexpr unsigned Opcoes = rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag |
                            rapidjson::kParseIterativeFlag;

QString TextoDe(const Valor& valor) {
    return QString::fromUtf8(valor.GetString(), qsizetype(valor.GetStringLength()));
}

// Levels of arrays and objects a field description or a cell may nest; the tree walks below recurse, so a
// forged deeper nesting would exhaust the stack.
constexpr int ProfundidadeMaxima = 64;

bool DentroDaProfundidade(const Valor& valor, int nivel = 0) {
    if (nivel > ProfundidadeMaxima)
        return false;
    if (valor.IsArray())
        for (const Valor& item : valor.GetArray())
            if (!DentroDaProfundidade(item, nivel + 1))
                return false;
    if (valor.IsObject())
        for (const auto& membro : valor.GetObject())
            if (!DentroDaProfundidade(membro.value, nivel + 1))
                return false;
    return true;
}

// Only for values within ProfundidadeMaxima.
QJsonValue ParaJsonQt(const Valor& valor) {
    switch (valor.GetType()) {
    case rapidjson::kNullType:
        return QJsonValue::Null;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return valor.GetBool();
    case rapidjson::kNumberType:
        return valor.GetDouble();
    case rapidjson::kStringType:
        return TextoDe(valor);
    case rapidjson::kArrayType: {
        QJsonArray lista;
        for (const Valor& item : valor.GetArray())
            lista.append(ParaJsonQt(item));
        return lista;
    }
    case rapidjson::kObjectType: {
        QJsonObject objeto;
        for (const auto& membro : valor.GetObject())
            objeto.insert(TextoDe(membro.name), ParaJsonQt(membro.value));
        return objeto;
    }
    }
    return {};
}

const Valor* Membro(const Valor& objeto, const char* nome) {
    if (!objeto.IsObject())
        return nullptr;
    const auto membro = objeto.FindMember(nome);
    return membro == objeto.MemberEnd() ? nullptr : &membro->value;
}

bool MesmoNome(const Valor& nome, QByteArrayView procurado) {
    return qsizetype(nome.GetStringLength()) == procurado.size() &&
           std::memcmp(nome.GetString(), procurado.data(), size_t(procurado.size())) == 0;
}

CelulaJson CelulaDe(const Valor& valor) {
    CelulaJson celula;
    switch (valor.GetType()) {
    case rapidjson::kNullType:
        celula.tipo = CelulaJson::Tipo::Nulo;
        break;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        celula.tipo = CelulaJson::Tipo::Booleano;
        celula.booleano = valor.GetBool();
        break;
    case rapidjson::kNumberType:
        celula.tipo = CelulaJson::Tipo::Numero;
        celula.numero = valor.GetDouble();
        break;
    case rapidjson::kStringType:
        celula.tipo = CelulaJson::Tipo::Texto;
        celula.texto = TextoDe(valor);
        break;
    case rapidjson::kArrayType:
    case rapidjson::kObjectType: {
        if (!DentroDaProfundidade(valor)) {
            celula.tipo = CelulaJson::Tipo::Invalido;
            break;
        }
        celula.tipo = CelulaJson::Tipo::Composto;
        rapidjson::StringBuffer saida;
        rapidjson::Writer<rapidjson::StringBuffer> escritor(saida);
        valor.Accept(escritor);
        celula.texto = QString::fromUtf8(saida.GetString(), qsizetype(saida.GetSize()));
        break;
    }
    }
    return celula;
}

} // namespace

PacoteTabela::PacoteTabela(QByteArray json) : documento_(std::make_unique<Documento>()) {
    documento_->texto = std::move(json);
    // The text must end where its bytes end: the parser reads up to the terminating zero.
    documento_->raiz.ParseInsitu<Opcoes>(documento_->texto.data());
    if (documento_->raiz.GetParseError() == rapidjson::kParseErrorStringInvalidEncoding)
        throw Falha(QStringLiteral("o pacote tem texto que não é UTF-8 válido (posição %1).")
                        .arg(documento_->raiz.GetErrorOffset()));
    if (documento_->raiz.HasParseError())
        throw Falha(
            QStringLiteral("JSON inválido na posição %1: %2")
                .arg(documento_->raiz.GetErrorOffset())
                .arg(QString::fromUtf8(rapidjson::GetParseError_En(documento_->raiz.GetParseError()))));
    if (!documento_->raiz.IsObject())
        throw Falha(QStringLiteral("O pacote da tabela não é um objeto JSON."));
    const Valor* dados = Membro(documento_->raiz, "Dados");
    if (dados && dados->IsArray())
        documento_->dados = dados;
}

PacoteTabela::~PacoteTabela() = default;
PacoteTabela::PacoteTabela(PacoteTabela&&) noexcept = default;
PacoteTabela& PacoteTabela::operator=(PacoteTabela&&) noexcept = default;

QString PacoteTabela::Texto(QLatin1StringView membro) const {
    const Valor* valor = Membro(documento_->raiz, QByteArray(membro.data(), membro.size()).constData());
    return valor && valor->IsString() ? TextoDe(*valor) : QString();
}

bool PacoteTabela::TemEstrutura() const {
    const Valor* estrutura = Membro(documento_->raiz, "Structure");
    return estrutura && estrutura->IsArray() && !estrutura->Empty();
}

QJsonArray PacoteTabela::Estrutura() const {
    const Valor* estrutura = Membro(documento_->raiz, "Structure");
    if (!estrutura || !estrutura->IsArray())
        return {};
    if (!DentroDaProfundidade(*estrutura))
        throw Falha(QStringLiteral("a descrição das colunas passa de %1 níveis.").arg(ProfundidadeMaxima));
    return ParaJsonQt(*estrutura).toArray();
}

qsizetype PacoteTabela::Linhas() const {
    return documento_->dados ? qsizetype(documento_->dados->Size()) : 0;
}

CelulaJson PacoteTabela::Celula(qsizetype linha, QByteArrayView nome, qsizetype& posicao) const {
    const Valor& registro = (*documento_->dados)[rapidjson::SizeType(linha)];
    if (!registro.IsObject())
        return {};
    const auto membros = registro.GetObject();
    const auto quantidade = qsizetype(registro.MemberCount());
    if (posicao >= 0 && posicao < quantidade && MesmoNome(membros.begin()[posicao].name, nome))
        return CelulaDe(membros.begin()[posicao].value);
    for (qsizetype i = 0; i < quantidade; ++i)
        if (MesmoNome(membros.begin()[i].name, nome)) {
            posicao = i;
            return CelulaDe(membros.begin()[i].value);
        }
    return {};
}

} // namespace orvik

#include "sync/PacoteTabela.h"

#include "app/Falha.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>

// The parser's vector scan of plain runs of text (every x86-64 has SSE2). This file is the parser's only
// user, so no other instantiation of it differs.
#if defined(__SSE2__)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace orvik {

namespace {

using Valor = rapidjson::Value;

// Where an element lies in the text: [inicio, fim); inicio < 0 for a row that is no object.
struct Trecho {
    qsizetype inicio = -1;
    qsizetype fim = -1;
};

// What the text holds besides the rows' cells.
struct ResumoPacote {
    QHash<QByteArray, QString> textos; // the package's text members
    std::optional<Trecho> estrutura;   // "Structure" when it is an array
    unsigned elementosEstrutura = 0;
    std::vector<Trecho> linhas; // the elements of "Dados" when it is an array
};

// Iterative, so that a forged deep nesting cannot exhaust the stack; numbers as exact as the text. The
// encoding is checked once for the whole text, before it is parsed.
constexpr unsigned Opcoes = rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag;
// A row again, once the whole text was checked: it ends where its object closes.
constexpr unsigned OpcoesLinha = Opcoes | rapidjson::kParseStopWhenDoneFlag;

// Where the first byte that is no part of well-formed UTF-8 lies (no overlong form, no surrogate, nothing
// past U+10FFFF); -1 when there is none. Runs of ASCII are passed eight bytes at a time.
qsizetype PrimeiroUtf8Invalido(QByteArrayView texto) {
    const auto* p = reinterpret_cast<const uchar*>(texto.data());
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        if (quint64 oito = 0;
            i + 8 <= n && (std::memcpy(&oito, p + i, 8), (oito & 0x8080808080808080u) == 0)) {
            i += 8;
            continue;
        }
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The bytes that follow the first, and the range the second may take.
        int seguintes = 0;
        uchar minimo = 0x80;
        uchar maximo = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            seguintes = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguintes = 2;
            minimo = c == 0xE0 ? 0xA0 : 0x80;
            maximo = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            seguintes = 3;
            minimo = c == 0xF0 ? 0x90 : 0x80;
            maximo = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        if (n - i <= seguintes || p[i + 1] < minimo || p[i + 1] > maximo)
            return i;
        for (int k = 2; k <= seguintes; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
        i += seguintes + 1;
    }
    return -1;
}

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

// Checks the whole text and notes the package's text members, where "Structure" lies and where each element
// of "Dados" lies. Of a member given twice the first counts. With the iterative parser a container's
// handler runs while the stream still stands on its bracket.
class Sumario final : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Sumario> {
public:
    Sumario(const rapidjson::StringStream& fluxo, ResumoPacote& resumo) : fluxo_(fluxo), resumo_(resumo) {}

    bool RaizObjeto() const { return raizObjeto_; }

    bool Default() {
        if (nivel_ == 2 && dentro_ == Dentro::Dados)
            resumo_.linhas.push_back({});
        return true;
    }
    bool String(const char* texto, rapidjson::SizeType tamanho, bool) {
        if (nivel_ == 1 && membroNovo_)
            resumo_.textos.insert(membro_, QString::fromUtf8(texto, qsizetype(tamanho)));
        return Default();
    }
    bool Key(const char* texto, rapidjson::SizeType tamanho, bool) {
        if (nivel_ == 1) {
            membro_ = QByteArray(texto, qsizetype(tamanho));
            membroNovo_ = !vistos_.contains(membro_);
            vistos_.insert(membro_);
        }
        return true;
    }
    bool StartObject() {
        if (nivel_ == 0)
            raizObjeto_ = true;
        if (nivel_ == 2 && dentro_ == Dentro::Dados)
            inicio_ = qsizetype(fluxo_.Tell());
        ++nivel_;
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        --nivel_;
        if (nivel_ == 2 && dentro_ == Dentro::Dados)
            resumo_.linhas.push_back({inicio_, qsizetype(fluxo_.Tell()) + 1});
        return true;
    }
    bool StartArray() {
        if (nivel_ == 1 && membroNovo_ && membro_ == "Dados") {
            dentro_ = Dentro::Dados;
        } else if (nivel_ == 1 && membroNovo_ && membro_ == "Structure") {
            dentro_ = Dentro::Estrutura;
            inicio_ = qsizetype(fluxo_.Tell());
        } else {
            Default();
        }
        ++nivel_;
        return true;
    }
    bool EndArray(rapidjson::SizeType elementos) {
        --nivel_;
        if (nivel_ == 1 && dentro_ == Dentro::Estrutura) {
            resumo_.estrutura = Trecho{inicio_, qsizetype(fluxo_.Tell()) + 1};
            resumo_.elementosEstrutura = elementos;
        }
        if (nivel_ == 1)
            dentro_ = Dentro::Nada;
        return true;
    }

private:
    enum class Dentro { Nada, Dados, Estrutura }; // the member of the package being read
    const rapidjson::StringStream& fluxo_;
    ResumoPacote& resumo_;
    int nivel_ = 0; // containers open
    bool raizObjeto_ = false;
    QByteArray membro_; // the package's member being read
    bool membroNovo_ = false;
    QSet<QByteArray> vistos_;
    Dentro dentro_ = Dentro::Nada;
    qsizetype inicio_ = 0; // where the row or "Structure" being noted starts
};

} // namespace

struct PacoteTabela::Documento {
    QByteArray texto;
    ResumoPacote resumo;

    const char* Inicio(const Trecho& trecho) const { return texto.constData() + trecho.inicio; }
};

PacoteTabela::PacoteTabela(QByteArray json) : documento_(std::make_unique<Documento>()) {
    documento_->texto = std::move(json);
    if (const qsizetype invalido = PrimeiroUtf8Invalido(documento_->texto); invalido >= 0)
        throw Falha(QStringLiteral("o pacote tem texto que não é UTF-8 válido (posição %1).").arg(invalido));
    // The text must end where its bytes end: the parser reads up to the terminating zero.
    rapidjson::StringStream fluxo(documento_->texto.constData());
    Sumario sumario(fluxo, documento_->resumo);
    rapidjson::Reader leitor;
    leitor.Parse<Opcoes>(fluxo, sumario);
    if (leitor.HasParseError())
        throw Falha(QStringLiteral("JSON inválido na posição %1: %2")
                        .arg(leitor.GetErrorOffset())
                        .arg(QString::fromUtf8(rapidjson::GetParseError_En(leitor.GetParseErrorCode()))));
    if (!sumario.RaizObjeto())
        throw Falha(QStringLiteral("O pacote da tabela não é um objeto JSON."));
}

PacoteTabela::~PacoteTabela() = default;
PacoteTabela::PacoteTabela(PacoteTabela&&) noexcept = default;
PacoteTabela& PacoteTabela::operator=(PacoteTabela&&) noexcept = default;

QString PacoteTabela::Texto(QLatin1StringView membro) const {
    return documento_->resumo.textos.value(QByteArray(membro.data(), membro.size()));
}

bool PacoteTabela::TemEstrutura() const {
    return documento_->resumo.estrutura && documento_->resumo.elementosEstrutura > 0;
}

QJsonArray PacoteTabela::Estrutura() const {
    const std::optional<Trecho>& trecho = documento_->resumo.estrutura;
    if (!trecho)
        return {};
    rapidjson::Document estrutura;
    estrutura.Parse<Opcoes>(documento_->Inicio(*trecho), size_t(trecho->fim - trecho->inicio));
    if (!DentroDaProfundidade(estrutura))
        throw Falha(QStringLiteral("a descrição das colunas passa de %1 níveis.").arg(ProfundidadeMaxima));
    return ParaJsonQt(estrutura).toArray();
}

qsizetype PacoteTabela::Linhas() const {
    return qsizetype(documento_->resumo.linhas.size());
}

struct PacoteTabela::Leitor::Linha {
    // Most rows fit in this buffer, so reading one allocates nothing.
    alignas(std::max_align_t) char espaco[16384];
    rapidjson::MemoryPoolAllocator<> memoria{espaco, sizeof espaco};
    rapidjson::Document valor{&memoria};
};

PacoteTabela::Leitor::Leitor(const PacoteTabela& pacote)
    : pacote_(pacote), linha_(std::make_unique<Linha>()) {}

PacoteTabela::Leitor::~Leitor() = default;

void PacoteTabela::Leitor::Le(qsizetype linha) {
    const Documento& documento = *pacote_.documento_;
    const Trecho& trecho = documento.resumo.linhas[size_t(linha)];
    linha_->valor.SetNull();
    linha_->memoria.Clear();
    // The whole text was checked: a row that is an object parses again as one, and stops where it closes.
    if (trecho.inicio >= 0) {
        rapidjson::StringStream fluxo(documento.Inicio(trecho));
        linha_->valor.ParseStream<OpcoesLinha>(fluxo);
    }
}

namespace {

// Member `nome` of a row, looked for first where it was in the previous row; nothing when absent.
const Valor* Membro(const rapidjson::Document& registro, QByteArrayView nome, qsizetype& posicao) {
    if (registro.HasParseError() || !registro.IsObject())
        return nullptr;
    const auto membros = registro.GetObject();
    const auto quantidade = qsizetype(registro.MemberCount());
    if (posicao >= 0 && posicao < quantidade && MesmoNome(membros.begin()[posicao].name, nome))
        return &membros.begin()[posicao].value;
    for (qsizetype i = 0; i < quantidade; ++i)
        if (MesmoNome(membros.begin()[i].name, nome)) {
            posicao = i;
            return &membros.begin()[i].value;
        }
    return nullptr;
}

} // namespace

CelulaJson PacoteTabela::Leitor::Celula(QByteArrayView nome, qsizetype& posicao) const {
    const Valor* valor = Membro(linha_->valor, nome, posicao);
    return valor ? CelulaDe(*valor) : CelulaJson{};
}

std::optional<QByteArrayView> PacoteTabela::Leitor::TextoAscii(QByteArrayView nome,
                                                               qsizetype& posicao) const {
    const Valor* valor = Membro(linha_->valor, nome, posicao);
    if (!valor || !valor->IsString())
        return std::nullopt;
    const QByteArrayView texto(valor->GetString(), qsizetype(valor->GetStringLength()));
    for (const char c : texto)
        if (uchar(c) >= 0x80)
            return std::nullopt;
    return texto;
}

} // namespace orvik

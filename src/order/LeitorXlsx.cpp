/*
 * Reads barcode and quantity from the first sheet of an .xlsx file, which is a ZIP archive of XML
 * parts linked by relationship parts. LePlanilha follows those links from the archive's root to
 * the workbook, then to its first sheet and the shared texts, and LeituraPlanilha hands the rows
 * to the receiver one at a time. XmlDaEntrada feeds the parser in blocks, so a part is never held
 * decompressed as a whole. Problems travel as ErroPlanilha up to LePlanilhaPedido, which returns
 * their text; rows delivered before that stay delivered.
 */
#include "order/LeitorXlsx.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace orvik {

namespace {

const QString RelacaoDocumento =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
const QString RelacaoStrings =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings");
// The namespace of the id attribute on a <sheet>, not a relationship type like the two above.
const QString EspacoRelacoes =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// What stops the reading; its text is the reason shown to the user.
struct ErroPlanilha {
    QString motivo;
};

// Discarding closes the archive without writing anything back.
struct FechaZip {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
// An entry has to be closed before its archive; the readers therefore live inside the lifetime of
// the zip pointer in LePlanilha.
struct FechaEntrada {
    void operator()(zip_file_t* arquivo) const { zip_fclose(arquivo); }
};

// The XML of one entry of the archive, decompressed as it is parsed, never more than the limit.
class XmlDaEntrada final {
public:
    XmlDaEntrada(zip_t* zip, const QString& nome) : nome_(nome) {
        // Without flags the name must match exactly, including upper and lower case.
        const zip_int64_t indice = zip_name_locate(zip, nome.toUtf8().constData(), 0);
        if (indice < 0)
            throw ErroPlanilha{QStringLiteral("a parte \"%1\" não existe no arquivo.").arg(nome)};
        arquivo_.reset(zip_fopen_index(zip, zip_uint64_t(indice), 0));
        if (!arquivo_)
            throw ErroPlanilha{QStringLiteral("a parte \"%1\" não pode ser aberta: %2")
                                   .arg(nome, QString::fromLocal8Bit(zip_strerror(zip)))};
    }

    // The next token; a broken or oversized part throws.
    QXmlStreamReader::TokenType Proximo() {
        while (true) {
            const QXmlStreamReader::TokenType tipo = xml_.readNext();
            if (tipo != QXmlStreamReader::Invalid)
                return tipo;
            // Running out of input is normal while the part has more to give, and the parser goes
            // on after new data. Once the end was reached, the same error means a truncated
            // document.
            if (xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError || fim_)
                throw ErroPlanilha{
                    QStringLiteral("a parte \"%1\" está corrompida: %2").arg(nome_, xml_.errorString())};
            Alimenta();
        }
    }
    QXmlStreamReader& Xml() { return xml_; }
    // The text up to the end of the current element, nested elements included.
    QString Texto() {
        // The start tag is already consumed, hence level 1. On return the reader stands on the
        // matching end tag, so callers must not count that element in their own depth.
        QString texto;
        for (int nivel = 1; nivel > 0;) {
            switch (Proximo()) {
            case QXmlStreamReader::StartElement:
                ++nivel;
                break;
            case QXmlStreamReader::EndElement:
                --nivel;
                break;
            case QXmlStreamReader::Characters:
                texto += xml_.text();
                if (texto.size() > MaximoTamanhoTexto)
                    throw ErroPlanilha{
                        QStringLiteral("a parte \"%1\" tem um texto longo demais.").arg(nome_)};
                break;
            case QXmlStreamReader::EndDocument:
                throw ErroPlanilha{
                    QStringLiteral("a parte \"%1\" termina no meio de um elemento.").arg(nome_)};
            default:
                break;
            }
        }
        return texto;
    }

private:
    static constexpr qsizetype MaximoTamanhoTexto = 32 * 1024;

    void Alimenta() {
        // Hands one more block to the parser; called only when it has run dry.
        char bloco[64 * 1024];
        const zip_int64_t lidos = zip_fread(arquivo_.get(), bloco, sizeof bloco);
        if (lidos < 0)
            throw ErroPlanilha{QStringLiteral("a parte \"%1\" não pode ser lida: %2")
                                   .arg(nome_, QString::fromLocal8Bit(zip_file_strerror(arquivo_.get())))};
        total_ += lidos;
        // Counts decompressed bytes, so a small archive that expands enormously is stopped here.
        if (total_ > MaximoDescompactado)
            throw ErroPlanilha{QStringLiteral("a parte \"%1\" passa de %2 MB descompactada.")
                                   .arg(nome_)
                                   .arg(MaximoDescompactado / (1024 * 1024))};
        // Zero bytes mark the end of the part; Proximo then treats a further request for data as
        // an error.
        if (lidos == 0)
            fim_ = true;
        xml_.addData(QByteArray(bloco, qsizetype(lidos)));
    }

    QString nome_;
    std::unique_ptr<zip_file_t, FechaEntrada> arquivo_;
    QXmlStreamReader xml_;
    qint64 total_ = 0;
    bool fim_ = false;
};

// Compares the local name, so a namespace prefix in the file makes no difference.
bool Inicio(XmlDaEntrada& xml, QStringView nome) {
    return xml.Xml().isStartElement() && xml.Xml().name() == nome;
}

// The targets of a relationships part by id, and the first target of a given type.
struct Relacoes {
    QHash<QString, QString> porId;
    QHash<QString, QString> porTipo;
};

// A target relative to the folder of the part that names it ("/x" is from the archive's root).
QString Resolve(const QString& pasta, const QString& alvo) {
    // From folder "xl", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and "/xl/a.xml"
    // gives "xl/a.xml". Archive names have no leading slash, so none is produced.
    QStringList partes =
        alvo.startsWith(QLatin1Char('/')) ? QStringList() : pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& parte : alvo.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A ".." at the root has nothing to remove and is dropped.
        if (parte == QLatin1String(".."))
            partes.isEmpty() ? void() : partes.removeLast();
        else if (parte != QLatin1String("."))
            partes.append(parte);
    }
    return partes.join(QLatin1Char('/'));
}

Relacoes LeRelacoes(zip_t* zip, const QString& nome, const QString& pasta) {
    Relacoes relacoes;
    XmlDaEntrada xml(zip, nome);
    while (xml.Proximo() != QXmlStreamReader::EndDocument) {
        if (!Inicio(xml, u"Relationship"))
            continue;
        const QXmlStreamAttributes atributos = xml.Xml().attributes();
        const QString alvo = Resolve(pasta, atributos.value(QLatin1String("Target")).toString());
        // Targets are stored already resolved, so they can be used directly as entry names. A
        // repeated id keeps the last target, a repeated type the first.
        relacoes.porId.insert(atributos.value(QLatin1String("Id")).toString(), alvo);
        const QString tipo = atributos.value(QLatin1String("Type")).toString();
        if (!relacoes.porTipo.contains(tipo))
            relacoes.porTipo.insert(tipo, alvo);
    }
    return relacoes;
}

QString Pasta(const QString& parte) {
    const qsizetype barra = parte.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : parte.left(barra);
}

// The links of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels". For a part without a folder,
// lastIndexOf gives -1 and mid(0) takes the whole name.
QString RelacoesDe(const QString& parte) {
    return Resolve(Pasta(parte), QStringLiteral("_rels/") +
                                     parte.mid(parte.lastIndexOf(QLatin1Char('/')) + 1) +
                                     QStringLiteral(".rels"));
}

// The relationship id of the first sheet in workbook order.
QString PrimeiraPlanilha(zip_t* zip, const QString& pastaTrabalho) {
    XmlDaEntrada xml(zip, pastaTrabalho);
    while (xml.Proximo() != QXmlStreamReader::EndDocument)
        if (Inicio(xml, u"sheet"))
            return xml.Xml().attributes().value(EspacoRelacoes, QLatin1String("id")).toString();
    throw ErroPlanilha{QStringLiteral("a pasta de trabalho não tem planilhas.")};
}

// Adds one text for each <si>, even an empty one, because cells refer to them by position.
QStringList LeStrings(zip_t* zip, const QString& nome) {
    QStringList strings;
    XmlDaEntrada xml(zip, nome);
    while (xml.Proximo() != QXmlStreamReader::EndDocument) {
        if (!Inicio(xml, u"si"))
            continue;
        QString texto;
        // Rich text runs carry their text in <t>; phonetic runs (<rPh>) are not shown.
        for (int nivel = 1; nivel > 0;) {
            // Texto() consumes <t> and <rPh> with their end tags, so these leave the level alone;
            // other elements, such as a run <r>, raise it and lower it again.
            const QXmlStreamReader::TokenType tipo = xml.Proximo();
            if (tipo == QXmlStreamReader::EndElement)
                --nivel;
            else if (Inicio(xml, u"t"))
                texto += xml.Texto();
            else if (Inicio(xml, u"rPh"))
                xml.Texto();
            else if (tipo == QXmlStreamReader::StartElement)
                ++nivel;
        }
        strings.append(texto);
        // Allows two texts for each row the sheet may have.
        if (strings.size() > MaximoLinhasPlanilha * 2)
            throw ErroPlanilha{QStringLiteral("a tabela de textos da planilha é grande demais.")};
    }
    return strings;
}

// "B12" → column 2, row 12; zero where a part is missing.
void Referencia(QStringView referencia, qint64& coluna, qint64& linha) {
    coluna = 0;
    linha = 0;
    // Columns count in base 26 with A as 1: "AB12" gives 1 * 26 + 2 = 28 and row 12. Both values
    // are capped at each step, so an endless reference cannot overflow. Letters after a digit are
    // ignored.
    for (const QChar caractere : referencia) {
        const char16_t c = caractere.unicode();
        if (c >= u'A' && c <= u'Z' && linha == 0)
            coluna = qMin<qint64>(coluna * 26 + (c - u'A' + 1), 1 << 20);
        else if (c >= u'0' && c <= u'9')
            linha = qMin<qint64>(linha * 10 + (c - u'0'), MaximoLinhasPlanilha * 10);
    }
}

// The file writes numbers with a point, and the result follows the given locale: "1.5" becomes
// "1,5" where the comma is the decimal sign. Fixed notation writes a long barcode out in full, so
// "7.891E12" becomes "7891000000000". An empty value is not a number and comes back empty.
QString TextoNumero(const QString& valor, const QLocale& local) {
    bool numero = false;
    const double convertido = valor.toDouble(&numero);
    if (!numero)
        return valor;
    return local.toString(convertido, 'f', QLocale::FloatingPointShortest);
}

// The sheet's rows from row 1, columns A and B, until the first empty A cell.
class LeituraPlanilha final {
public:
    LeituraPlanilha(zip_t* zip, const QString& nome, const QStringList& strings, const QLocale& local,
                    const std::function<void(const EntradaArquivo&)>& entrada)
        : xml_(zip, nome), strings_(strings), local_(local), entrada_(entrada) {
        // With group separators, 1234 could come out as "1.234" and no longer read as the same
        // digits.
        local_.setNumberOptions(QLocale::OmitGroupSeparator);
    }

    void Le() {
        // The number the next row must have. Rows 1, 2 and 4 deliver two entries and stop at the
        // third; a row without a readable number is taken as the next one.
        qint64 esperada = 1;
        while (xml_.Proximo() != QXmlStreamReader::EndDocument) {
            if (!Inicio(xml_, u"row"))
                continue;
            bool numerada = false;
            const qint64 linha = xml_.Xml().attributes().value(QLatin1String("r")).toLongLong(&numerada);
            if (numerada ? linha != esperada : false)
                return; // a row left out is an empty row
            if (esperada > MaximoLinhasPlanilha)
                throw ErroPlanilha{
                    QStringLiteral("a planilha tem mais de %1 linhas.")
                        .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaximoLinhasPlanilha))};
            const EntradaArquivo celulas = Linha();
            // The first row without a barcode ends the list, even if more rows follow.
            if (celulas.codigoBarra.isEmpty())
                return;
            entrada_(celulas);
            ++esperada;
        }
    }

private:
    // The reader stands on the <row> start. Cells past column B are still parsed, to move the
    // reader on, but their text is dropped.
    EntradaArquivo Linha() {
        EntradaArquivo celulas;
        qint64 posicao = 0;
        while (true) {
            const QXmlStreamReader::TokenType tipo = xml_.Proximo();
            if (tipo == QXmlStreamReader::EndElement && xml_.Xml().name() == u"row")
                return celulas;
            if (!Inicio(xml_, u"c"))
                continue;
            const QXmlStreamAttributes atributos = xml_.Xml().attributes();
            qint64 coluna = 0;
            qint64 linha = 0;
            Referencia(atributos.value(QLatin1String("r")), coluna, linha);
            // A cell without a reference lies one to the right of the previous cell.
            posicao = coluna > 0 ? coluna : posicao + 1;
            const QString texto = Celula(atributos.value(QLatin1String("t")).toString());
            if (posicao == 1)
                celulas.codigoBarra = texto;
            else if (posicao == 2)
                celulas.quantidade = texto;
        }
    }

    // The cell's text as shown; the reader stands on the <c> start.
    QString Celula(const QString& tipo) {
        QString valor;
        QString inline_;
        // Only <v> and <is> are kept; a formula's own text is walked over, so its stored result is
        // what counts.
        for (int nivel = 1; nivel > 0;) {
            const QXmlStreamReader::TokenType token = xml_.Proximo();
            if (Inicio(xml_, u"v"))
                valor = xml_.Texto();
            else if (Inicio(xml_, u"is"))
                inline_ = InlineString();
            else if (token == QXmlStreamReader::StartElement)
                ++nivel;
            else if (token == QXmlStreamReader::EndElement)
                --nivel;
        }
        // The value is an index into the shared texts. It comes from the file, so it is checked
        // before use.
        if (tipo == QLatin1String("s")) {
            bool indice = false;
            const qsizetype posicao = valor.toLongLong(&indice);
            if (!indice || posicao < 0 || posicao >= strings_.size())
                throw ErroPlanilha{QStringLiteral("uma célula aponta um texto que não existe.")};
            return strings_[posicao];
        }
        if (tipo == QLatin1String("inlineStr"))
            return inline_;
        if (tipo == QLatin1String("b"))
            return valor == QLatin1String("1") ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
        if (tipo == QLatin1String("str") || tipo == QLatin1String("e"))
            return valor;
        // The remaining types are treated as numbers; a cell without a value gives an empty text.
        return TextoNumero(valor, local_);
    }

    // Joins the <t> pieces of a text stored in the cell itself, leaving out phonetic runs as
    // LeStrings does.
    QString InlineString() {
        QString texto;
        for (int nivel = 1; nivel > 0;) {
            const QXmlStreamReader::TokenType token = xml_.Proximo();
            if (Inicio(xml_, u"t"))
                texto += xml_.Texto();
            else if (Inicio(xml_, u"rPh"))
                xml_.Texto();
            else if (token == QXmlStreamReader::StartElement)
                ++nivel;
            else if (token == QXmlStreamReader::EndElement)
                --nivel;
        }
        return texto;
    }

    XmlDaEntrada xml_;
    // Refers to the caller's list, which must outlive the reading; the locale below is a copy
    // because its options are changed.
    const QStringList& strings_;
    QLocale local_;
    const std::function<void(const EntradaArquivo&)>& entrada_;
};

void LePlanilha(const QString& caminho, const QLocale& local,
                const std::function<void(const EntradaArquivo&)>& entrada) {
    int erro = 0;
    std::unique_ptr<zip_t, FechaZip> zip(zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro));
    if (!zip) {
        // These two codes mean the content is no valid archive; other failures, such as a missing
        // file, carry the library's own text.
        if (erro == ZIP_ER_NOZIP || erro == ZIP_ER_INCONS)
            throw ErroPlanilha{QStringLiteral("o arquivo não é uma planilha do Excel (.xlsx).")};
        zip_error_t detalhe;
        zip_error_init_with_code(&detalhe, erro);
        // Copied before zip_error_fini releases what the message may point to.
        const QString texto = QString::fromLocal8Bit(zip_error_strerror(&detalhe));
        zip_error_fini(&detalhe);
        throw ErroPlanilha{QStringLiteral("o arquivo não pode ser aberto: %1").arg(texto)};
    }
    // The workbook is found by its relationship type, so its name and folder inside the archive
    // may vary.
    const QString trabalho =
        LeRelacoes(zip.get(), QStringLiteral("_rels/.rels"), QString()).porTipo.value(RelacaoDocumento);
    if (trabalho.isEmpty())
        throw ErroPlanilha{QStringLiteral("o arquivo não tem uma pasta de trabalho do Excel.")};
    const QString id = PrimeiraPlanilha(zip.get(), trabalho);
    // The sheet's id has meaning only within the workbook's own relationships, and their targets
    // are relative to the workbook's folder.
    const Relacoes relacoes = LeRelacoes(zip.get(), RelacoesDe(trabalho), Pasta(trabalho));
    const QString planilha = relacoes.porId.value(id);
    if (planilha.isEmpty())
        throw ErroPlanilha{QStringLiteral("a primeira planilha não foi encontrada no arquivo.")};
    // A workbook may have no shared texts; the empty list then serves, and a cell that still
    // refers to one is refused in Celula.
    const QString partesStrings = relacoes.porTipo.value(RelacaoStrings);
    const QStringList strings = partesStrings.isEmpty() ? QStringList() : LeStrings(zip.get(), partesStrings);
    LeituraPlanilha(zip.get(), planilha, strings, local, entrada).Le();
}

} // namespace

QString LePlanilhaPedido(const QString& caminho, const QLocale& local,
                         const std::function<void(const EntradaArquivo&)>& entrada) {
    // Only the reader's own errors become a returned text; an exception of another type from the
    // receiver passes through to the caller.
    try {
        LePlanilha(caminho, local, entrada);
    } catch (const ErroPlanilha& erro) {
        return erro.motivo;
    }
    return {};
}

} // namespace orvik

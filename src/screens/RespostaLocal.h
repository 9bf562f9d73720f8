#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <functional>

namespace orvik {

// What the "local" scheme answers to one address: a file to stream (Arquivo), or a page in Corpo.
struct RespostaLocal {
    int Status = 404;
    QByteArray TextoStatus = QByteArrayLiteral("Not found");
    QByteArray TipoConteudo = QByteArrayLiteral("text/html");
    QString Arquivo;
    QByteArray Corpo;
};

struct OpcoesEsquemaLocal {
    // The folder the drive "c" names.
    QString RaizUnidadeC = QStringLiteral("/");
    QLocale Formato;
    // The type registered for an extension (".pdf"), empty when none is.
    std::function<QString(const QString& extensao)> TipoRegistrado;
};

// The content type of a file: the registered one for its extension, else "application/pdf" for ".pdf" in
// any case, else "application/octet-stream".
QByteArray TipoConteudoArquivoLocal(const QString& nomeArquivo,
                                    const std::function<QString(const QString&)>& tipoRegistrado);

// The type known to the system for an extension (the MIME database), empty when it knows none.
QString TipoRegistradoSistema(const QString& extensao);

RespostaLocal RespondeEnderecoLocal(const QString& endereco, const OpcoesEsquemaLocal& opcoes);

} // namespace orvik

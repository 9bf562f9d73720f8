/*
 * Answers one address of the local scheme: the address becomes a path, the path a real file or
 * folder, and the result a file to stream, a folder page or the not-found page.
 */
#include "screens/RespostaLocal.h"

#include "screens/EnderecoLocal.h"
#include "screens/PaginaPastaLocal.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace orvik {

QByteArray TipoConteudoArquivoLocal(const QString& nomeArquivo,
                                    const std::function<QString(const QString&)>& tipoRegistrado) {
    const QString sufixo = QFileInfo(nomeArquivo).suffix();
    const QString extensao = sufixo.isEmpty() ? QString() : u'.' + sufixo;
    // tipoRegistrado may be an empty function; it is then skipped, as it is for a name without a
    // suffix.
    const QString registrado = tipoRegistrado && !extensao.isEmpty() ? tipoRegistrado(extensao) : QString();
    if (!registrado.isEmpty())
        return registrado.toUtf8();
    if (extensao.compare(QLatin1String(".pdf"), Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("application/pdf");
    return QByteArrayLiteral("application/octet-stream");
}

QString TipoRegistradoSistema(const QString& extensao) {
    // The database matches whole file names, so a one-letter stem is put before the extension, as
    // in "x.pdf". No file is opened.
    const QList<QMimeType> tipos = QMimeDatabase().mimeTypesForFileName(u'x' + extensao);
    return tipos.isEmpty() ? QString() : tipos.first().name();
}

RespostaLocal RespondeEnderecoLocal(const QString& endereco, const OpcoesEsquemaLocal& opcoes) {
    RespostaLocal resposta;
    const QString caminho = CaminhoEnderecoLocal(endereco);
    const std::optional<QString> real = ArquivoCaminhoLocal(caminho, opcoes.RaizUnidadeC);
    // Without a resolved path this holds an empty name, and the tests on real lead to the last
    // branch.
    const QFileInfo info(real.value_or(QString()));
    if (real && info.isFile()) {
        resposta.Status = 200;
        resposta.TextoStatus = QByteArrayLiteral("OK");
        resposta.TipoConteudo = TipoConteudoArquivoLocal(info.fileName(), opcoes.TipoRegistrado);
        resposta.Arquivo = *real;
    } else if (real && info.isDir()) {
        resposta.Status = 200;
        resposta.TextoStatus = QByteArrayLiteral("OK");
        // The root is brought to canonical form because the texts are compared as they are; at the
        // root the ".." entry is left out.
        const bool topo = *real == QFileInfo(opcoes.RaizUnidadeC).canonicalFilePath();
        resposta.Corpo = PaginaPastaLocal(ModeloPaginaPastaLocal(), caminho, EntradasPastaLocal(*real, !topo),
                                          opcoes.Formato);
    } else {
        // Status, text and content type keep their 404 defaults from RespostaLocal.
        resposta.Corpo = PaginaNaoEncontradaLocal(caminho);
    }
    return resposta;
}

} // namespace orvik

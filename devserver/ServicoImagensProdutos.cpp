/*
 * Serves product pictures by turning the number in the request path into a file name in the folder
 * and answering with that file's bytes.
 */
#include "ServicoImagensProdutos.h"

#include <QFile>

namespace orvik::devserver {

void ServicoImagensProdutos::Registra(Rotas& rotas) {
    // Only digits reach the folder, so a request cannot name anything but a picture.
    rotas.Get(R"(/files/images/[0-9a-fA-F]{40}/produto/([0-9]{1,10}))",
              [this](const httplib::Request& requisicao, httplib::Response& resposta) {
                  // The digits are used as written, so 0012 looks for 0012.png and not for 12.png.
                  const auto arquivo = pasta_.Arquivo(QString::fromStdString(requisicao.matches[1].str()) +
                                                      QStringLiteral(".png"));
                  QFile imagem(arquivo.value_or(QString()));
                  // A name without a path and a file that cannot be opened end in the same 404.
                  // The first test comes before open, so the empty name is not tried.
                  if (!arquivo || !imagem.open(QIODevice::ReadOnly)) {
                      resposta.status = 404;
                      resposta.set_content("Not Found", "text/plain");
                      return;
                  }
                  const QByteArray bytes = imagem.readAll();
                  resposta.set_content(bytes.constData(), std::size_t(bytes.size()), "image/png");
              });
}

} // namespace orvik::devserver

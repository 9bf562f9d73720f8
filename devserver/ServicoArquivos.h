#pragma once

#include "PastaPublicada.h"
#include "RecursosServidor.h"

#include "Rotas.h"

namespace orvik::devserver {

// The methods that hand out files: versions of the program, required files, engine files, banners.
class ServicoArquivos final {
public:
    explicit ServicoArquivos(RecursosServidor& recursos);
    Q_DISABLE_COPY_MOVE(ServicoArquivos)

    void Registra(Rotas& rotas);

private:
    void Versao(const httplib::Request& requisicao, httplib::Response& resposta, bool baixar);
    void Arquivos(const httplib::Request& requisicao, httplib::Response& resposta);
    void ArquivosFirebird(const httplib::Request& requisicao, httplib::Response& resposta);
    void Banners(const httplib::Request& requisicao, httplib::Response& resposta, bool promocionais);
    // The published version of a file: its version record, or the text of "<nome>.versao" beside it.
    QString VersaoPublicada(const QString& nome) const;

    RecursosServidor& r_;
    PastaPublicada versoes_;
    PastaPublicada arquivos_;
    PastaPublicada firebird_;
    PastaPublicada banners_;
    PastaPublicada promocionais_;
};

} // namespace orvik::devserver

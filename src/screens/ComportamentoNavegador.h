#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace orvik {

// What the catalogue's browser does with the kit's events, apart from the kit itself.

// The address a request goes to when its host is "home": the catalogue's address (LINK_CATALOGO) in place
// of the host, the request's path appended to the catalogue's own path, the request's query and fragment
// kept. An empty address when nothing is rewritten (another host, no catalogue address, or one whose host
// is "home" itself, which would rewrite for ever).
QUrl EnderecoHomeReescrito(const QUrl& endereco, const QString& linkCatalogo);

// The subject of a certificate as the kit hands it over.
struct NomesCertificado {
    QString NomeComum;
    QString Organizacao;
    QString UnidadeOrganizacional;
};

// The name shown for a certificate: its common name, else its organisation, else its unit.
QString NomeExibicaoCertificado(const NomesCertificado& nomes);

// Where the save dialog of a download starts: the program folder and the suggested name reduced to a
// plain file name, so that a name from a server cannot point elsewhere.
QString DestinoSugeridoDownload(const QString& pastaPrograma, const QString& nomeSugerido);

// Whether the kit runs in one process, by its switch on the command line or in its flags variable.
bool NavegadorProcessoUnico(const QStringList& argumentos, const QString& flagsNavegador);

} // namespace orvik

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvik::devserver {

// A folder whose files the server hands out (versions, required files, engine files, banners). Names
// come from the client: they are resolved inside the folder or not at all.
class PastaPublicada final {
public:
    explicit PastaPublicada(QString caminho) : caminho_(std::move(caminho)) {}

    // The file of that relative name ("logo\Icone.ico" or "logo/Icone.ico"), when it lies inside the folder.
    std::optional<QString> Arquivo(const QString& nome) const;
    bool Existe(const QString& nome) const;
    // The file as the client's payload: Base64 of its bytes, packed. Empty when it cannot be read.
    QString Conteudo(const QString& nome) const;
    // Names of the files directly in the folder.
    QStringList Nomes() const;
    // Lines of a text file in the folder (empty lines left out).
    QStringList Linhas(const QString& nome) const;

private:
    QString caminho_;
};

} // namespace orvik::devserver

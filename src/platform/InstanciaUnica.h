#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace orvik {

// One running instance per application title (and per user): a local socket named after the title stands
// in for the search for the hidden application window of the original platform.
class InstanciaUnica final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstanciaUnica)

public:
    explicit InstanciaUnica(const QString& tituloAplicacao, QObject* pai = nullptr);

    // True when an instance with this title runs; it is then asked to come to the front.
    bool PedeParaMostrar();
    // Claims the title for this process; false when another instance claimed it first.
    bool Registra();
    void Libera();
    bool Registrada() const { return servidor_.isListening(); }

signals:
    void MostrarSolicitado();

private:
    void AtendeConexao();

    QString nome_;
    QLocalServer servidor_;
};

} // namespace orvik

/*
 * Stores what is passed to the progress callbacks, one list per kind of call in arrival order; the
 * order between different kinds is not kept, and repaints are only counted.
 */
#pragma once

#include "db/ProgressoMigracao.h"

#include <QList>
#include <QStringList>

namespace orvik::testes {

// Records what the migration shows.
class ProgressoRegistrado final : public ProgressoMigracao {
public:
    QStringList textos;
    QList<int> faixas;
    QList<int> posicoes;
    int repinturas = 0;

    void MostraTexto(const QString& texto) override { textos.append(texto); }
    void DefineFaixa(int maximo) override { faixas.append(maximo); }
    void DefinePosicao(int posicao) override { posicoes.append(posicao); }
    void Repinta() override { ++repinturas; }
};

} // namespace orvik::testes

/*
 * Builds the whole demo data set in a single call, passing one shared context through the
 * generators in an order where later ones read what earlier ones left there.
 */
#include "GeradorDados.h"

#include "ContextoGeracao.h"

namespace orvik::devserver {

DadosDemo GeraDadosDemo(const ParametrosDados& parametros) {
    DadosDemo dados;
    dados.hoje = parametros.hoje.isValid() ? parametros.hoje : QDate::currentDate();
    ContextoGeracao contexto(parametros, dados);
    GeraUsuarios(contexto);
    GeraCatalogo(contexto);
    GeraClientes(contexto);
    GeraPrecos(contexto);
    GeraPromocoes(contexto);
    GeraCampanhas(contexto);
    return dados;
}

} // namespace orvik::devserver

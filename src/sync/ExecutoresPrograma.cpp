/*
 * Fills the table of steps with one runner for each EtapaTarefa value. The table is keyed by step,
 * so the order of these calls does not matter, but a step added to the enum needs its own call
 * here or it fails when run.
 */
#include "sync/ExecutoresPrograma.h"

#include "ConfiguracaoBuild.h"
#include "app/ArquivosInstalacao.h"
#include "sync/ArquivosNecessarios.h"
#include "sync/AtualizacaoVersao.h"
#include "sync/BuscaRetornos.h"
#include "sync/DownloadBanners.h"
#include "sync/EnvioPedidos.h"
#include "sync/ExecutorAtualizacaoTabelas.h"
#include "sync/ExecutoresTarefas.h"
#include "sync/TrocaMotorFirebird.h"

#include <memory>

namespace orvik {

void RegistraExecutoresPrograma(ExecutoresTarefas& executores, const QString& executavel) {
    // This runner and the next two get the program's path.
    executores.Define(EtapaTarefa::BuscaVersao, std::make_shared<AtualizacaoVersao>(executavel));
    executores.Define(EtapaTarefa::BuscaArquivosFirebird,
                      std::make_shared<TrocaMotorFirebird>(QString::fromLatin1(build::VersaoMotorFirebird),
                                                           ArquivosInstalacao::Firebird(), executavel));
    executores.Define(EtapaTarefa::BuscaArquivos,
                      std::make_shared<ArquivosNecessarios>(ArquivosInstalacao::Necessarios(), executavel));
    executores.Define(EtapaTarefa::AtualizacaoTabelas, std::make_shared<ExecutorAtualizacaoTabelas>());
    // One class serves both banner steps; its Tipo, fixed at construction, selects folder, server
    // method and cleaning.
    executores.Define(EtapaTarefa::BuscaBannersPromocional,
                      std::make_shared<DownloadBanners>(DownloadBanners::Tipo::Promocionais));
    executores.Define(EtapaTarefa::BuscaBanners, std::make_shared<DownloadBanners>(DownloadBanners::Tipo::Gerais));
    // Built with the default, long time limit.
    executores.Define(EtapaTarefa::EnviaPedidos, std::make_shared<EnvioPedidos>());
    executores.Define(EtapaTarefa::BuscaRetornos, std::make_shared<BuscaRetornos>());
}

} // namespace orvik

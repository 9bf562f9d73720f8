/*
 * Gives screen tests a home window to open screens in by name, and empties the shared registry
 * afterwards so that registrations do not reach the next test.
 */
#pragma once

#include "app/ui/HomeTeste.h"
#include "app/ui/RegistroTelas.h"
#include "screens/ui/RegistroTelasConsulta.h"

#include <QMdiSubWindow>

namespace orvik::testes {

// The home window, shown, with the reference screens registered.
class TelasConsultaTeste : public HomeTeste {
protected:
    void SetUp() override {
        HomeTeste::SetUp();
        RegistraTelasConsulta();
        home->show();
    }
    void TearDown() override {
        TelasHome().clear();
        HomeTeste::TearDown();
    }

    // Returns null after recording a failure, so callers must check before use.
    template <class Tela> Tela* Abre(const char* nome) {
        home->AbreTela(QLatin1String(nome));
        auto* tela = qobject_cast<Tela*>(home->Tela(QLatin1String(nome)));
        EXPECT_TRUE(tela) << nome;
        return tela;
    }
};

} // namespace orvik::testes

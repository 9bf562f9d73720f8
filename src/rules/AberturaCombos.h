#pragma once

#include <QDate>
#include <QSqlDatabase>

namespace orvik {

// The combo window opening by itself at most once a day, in the first order form with customer and table
// chosen. The date of the last opening lives in PARAMETROS; failures reading or writing it are ignored.
class AberturaCombos final {
public:
    // The form started from a banner promotion: no automatic opening.
    void Suprime() { feita_ = true; }

    // Whether the window should open now; stamps today when this form had its chance. Never on the first
    // day the date is empty.
    bool Devida(const QSqlDatabase& banco, const QDate& hoje, bool botaoVisivel);

private:
    bool feita_ = false;
};

// Stamps today as the day the combo window was last opened; a failure is ignored.
void MarcaAberturaCombos(const QSqlDatabase& banco, const QDate& hoje);

} // namespace orvik

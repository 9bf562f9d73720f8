#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace orvik {

// Runs `escreve` under the write lock, taken in turn: writers that go through here are served in the order
// they came, so a screen never waits behind a whole run of worker batches. Returns what `escreve` returns.
QString EscreveNaVez(const std::function<QString()>& escreve);

// Runs `escreve` in one transaction of `banco` under the write lock (EscreveNaVez). `escreve` returns the
// database's message of the statement that failed, or nothing. The transaction is committed when nothing
// failed and rolled back otherwise. Returns what failed (starting, a statement or the commit); empty on
// success.
QString EscreveEmTransacao(QSqlDatabase banco, const std::function<QString()>& escreve);

} // namespace orvik

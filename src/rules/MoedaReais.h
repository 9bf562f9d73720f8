#pragma once

#include <QString>

namespace orvik {

// Money as the bonus and coupon windows show it: "R$ 1.234,50", "-R$ 1.234,50".
QString MoedaReais(double valor);

} // namespace orvik

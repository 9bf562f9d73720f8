#pragma once

namespace orvik {

// Money and percentages rounded to 2 or 4 decimals, an exact half going to the even neighbour.
// The value is rounded as the decimal it stands for, not as its binary approximation: it is first read to
// at most 9 decimals and 15 significant digits, from its exact binary value. So 2.675, held
// as 2.674999999999999822..., rounds as 2.675 does, to 2.68; and a result a few units off in its last binary
// digit rounds as the decimal it was meant to be. Values of 1e15 or more (a double holds no hundredths there)
// and values that are not finite come back unchanged.
double Arredonda2(double valor);
double Arredonda4(double valor);

} // namespace orvik

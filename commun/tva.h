#pragma once
// The VAT rule of the pieces, shared by the invoice windows and the demo firm's pieces.
#include "platform/values/currency.h"

namespace facturation {

// VAT of an amount excluding VAT at a rate in percent: exact product kept to four decimals,
// then to the cent as Int(100 * (x + 0.005)) / 100.
plat::Currency tva(const plat::Currency &ht, const plat::Currency &tauxPourcent);

} // namespace facturation

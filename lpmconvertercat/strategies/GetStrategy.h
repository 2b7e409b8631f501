#pragma once
// Base of the read-only strategies.
#include "lpmconvertercat/strategies/ElementAccessStrategy.h"

class GetStrategy : public ElementAccessStrategy {};

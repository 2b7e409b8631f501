#pragma once
// Base of the write-only strategies.
#include "lpmconvertercat/strategies/ElementAccessStrategy.h"

class SetStrategy : public ElementAccessStrategy {};

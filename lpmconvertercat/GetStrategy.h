#pragma once
// Base of the read-only strategies.
#include "lpmconvertercat/ElementAccessStrategy.h"

class GetStrategy : public ElementAccessStrategy {};

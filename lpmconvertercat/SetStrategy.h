#pragma once
// Base of the write-only strategies.
#include "lpmconvertercat/ElementAccessStrategy.h"

class SetStrategy : public ElementAccessStrategy {};

#pragma once
// The seams of this library (see Seams.h).
#include "base/Seams.h"

const seams::Table& baseSeams();

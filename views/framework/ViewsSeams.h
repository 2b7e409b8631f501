#pragma once
// The seams of this library (see base/Seams.h).
#include "base/Seams.h"

const seams::Table& viewsSeams();

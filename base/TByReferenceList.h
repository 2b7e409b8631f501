#pragma once
// TByReferenceList lives beside TByValueList.
#include "base/TByValueList.h"

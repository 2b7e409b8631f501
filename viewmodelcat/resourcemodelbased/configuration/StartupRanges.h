#pragma once
// The value ranges that the configuration models share, one object each
// for the whole program (built with the first flag off and short range
// wording on), made on first use and kept until the program ends.
#include "viewmodelcat/framework/RangeSpec.h"

namespace startupRanges {

// Configuration model.
const RangeSpec& configurationReal10To200(); // "REAL=10;200"
const RangeSpec& configurationReal0To200();  // "REAL=0;200"
const RangeSpec& configurationReal1To15();   // "REAL=1;15"

// Configuration model of the Tav family.
const RangeSpec& tavInt0To1000();  // "INT=0;1000"
const RangeSpec& tavInt1To15();    // "INT=1;15"
const RangeSpec& tavInt4To15();    // "INT=4;15"
const RangeSpec& tavInt15To200();  // "INT=15;200"
const RangeSpec& tavReal1To20();   // "REAL=1.0;20.0"
const RangeSpec& tavInt1To20();    // "INT=1;20"
const RangeSpec& tavInt2To20();    // "INT=2;20"
const RangeSpec& tavInt2To15();    // "INT=2;15"

} // namespace startupRanges

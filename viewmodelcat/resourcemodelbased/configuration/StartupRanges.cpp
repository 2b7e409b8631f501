/*
 * One macro generates the accessors, which differ in name and range text alone and hand out a
 * reference to one RangeSpec instead of a copy.
 */
#include "viewmodelcat/resourcemodelbased/configuration/StartupRanges.h"

// A static inside the function is built at the first call, once even if several threads arrive
// together, so no accessor depends on the order in which globals of other source files are built.
#define QUORLA_STARTUP_RANGE(name, spec)                                                                    \
    const RangeSpec& name()                                                                                  \
    {                                                                                                        \
        static const RangeSpec range(spec, false, true);                                                     \
        return range;                                                                                        \
    }

namespace startupRanges {

QUORLA_STARTUP_RANGE(configurationReal10To200, "REAL=10;200")
QUORLA_STARTUP_RANGE(configurationReal0To200, "REAL=0;200")
QUORLA_STARTUP_RANGE(configurationReal1To15, "REAL=1;15")
QUORLA_STARTUP_RANGE(tavInt0To1000, "INT=0;1000")
QUORLA_STARTUP_RANGE(tavInt1To15, "INT=1;15")
QUORLA_STARTUP_RANGE(tavInt4To15, "INT=4;15")
QUORLA_STARTUP_RANGE(tavInt15To200, "INT=15;200")
QUORLA_STARTUP_RANGE(tavReal1To20, "REAL=1.0;20.0")
QUORLA_STARTUP_RANGE(tavInt1To20, "INT=1;20")
QUORLA_STARTUP_RANGE(tavInt2To20, "INT=2;20")
QUORLA_STARTUP_RANGE(tavInt2To15, "INT=2;15")

} // namespace startupRanges

#undef QUORLA_STARTUP_RANGE

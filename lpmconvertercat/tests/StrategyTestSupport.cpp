/*
 * Makes access strategies through the factory, bound to the fixture's converter info record.
 */
#include "lpmconvertercat/tests/StrategyTestSupport.h"

#include "lpmconvertercat/strategies/AccessKeywordTable.h"

std::unique_ptr<ElementAccessStrategy> StrategyTest::make(const char* element, bool onLeft)
{
    return std::unique_ptr<ElementAccessStrategy>(createAccessStrategy(element, info, onLeft));
}

#include "lpmconvertercat/converters/RangeDescrW5Conv.h"

#include "lpmconvertercat/converters/IECProfileAccess.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kRangeDescrW5Source = "lpmconvertercat\\rangedescrw5conv";

} // namespace

bool RangeDescrW5Conv::updatePhysicalPart()
{
    MorivaStructure* phys = IECProfileAccess::onlyStructure(m_right);
    MorivaStructure* log = IECProfileAccess::onlyStructure(m_left);
    if (phys == nullptr || log == nullptr) {
        strategyTrace::error(kRangeDescrW5Source, __LINE__,
                             "RangeDescrW5Conv: couldn't sucessfully access logical and/or physical data");
        return false;
    }
    MorivaPart* target = phys->findByPath("Password");
    MorivaPart* password = log->findByPath("Password");
    if (target == nullptr || password == nullptr) {
        strategyTrace::info(kRangeDescrW5Source, __LINE__, "RangeDescrW5Conv: execution failed during %s", "set Password");
        return false;
    }
    target->copyValueFrom(password);
    strategyTrace::info(kRangeDescrW5Source, __LINE__, "RangeDescrW5Conv: executed successfully");
    return true;
}

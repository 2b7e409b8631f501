/*
 * Looks up a number in a flat list, at a row and column held by two numeric parts. getNumber()
 * converts the dimension texts, checks the parts and both indexes, and then lets the inherited
 * numberAt() fetch the entry. A failed check is traced and leaves ok false. The way back does not
 * exist: both setters and getString() refuse.
 */
#include "lpmconvertercat/strategies/Access2DEnum.h"

#include <climits>

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {
constexpr const char* kAccess2DEnumSource = "lpmconvertercat\\access2denum";
}

long double Access2DEnum::getNumber(bool& ok)
{
    ok = false;
    bool lengthOk = false;
    bool limitOk = false;
    // The dimensions are kept as texts and converted on each call, so a bad one shows up here and
    // not in the constructor.
    const std::uint32_t rowLength = convertToUInt8(m_rowLength, lengthOk);
    const std::uint32_t rowLimit = convertToUInt8(m_rowLimit, limitOk);
    if (!lengthOk || !limitOk) {
        strategyTrace::error(kAccess2DEnumSource, __LINE__, "2D_MAP get function: Bad dimension values");
        return 0;
    }
    auto* rowPart = dynamic_cast<MorivaNumValue*>(getPartAt(0));
    auto* columnPart = dynamic_cast<MorivaNumValue*>(getPartAt(1));
    if (rowPart == nullptr || columnPart == nullptr) {
        strategyTrace::error(kAccess2DEnumSource, __LINE__, "2D_MAP get function: A logical part isn't a MorivaEnum or MorivaNumValue");
        return 0;
    }
    // The unsigned cast lets one comparison cover negative values too: -1 becomes 4294967295 and
    // fails the upper limit.
    const auto row = static_cast<std::uint32_t>(rowPart->getValue64());
    const auto column = static_cast<std::uint32_t>(columnPart->getValue64());
    if (row > rowLimit) {
        strategyTrace::error(kAccess2DEnumSource, __LINE__,
                             "2D_MAP get function: part 1 enumeration index greater then dimension 1 ( %d )",
                             static_cast<int>(rowLimit));
        return 0;
    }
    if (column > rowLength) {
        strategyTrace::error(kAccess2DEnumSource, __LINE__,
                             "2D_MAP get function: part 2 enumeration index greater then dimension 2 ( %d )",
                             static_cast<int>(rowLength));
        return 0;
    }
    // Rows lie one after another: with a row length of 3, row 1 and column 2 give position 5. The
    // product is formed in 64 bits so that it cannot wrap.
    const long long position = static_cast<long long>(row) * rowLength + column;
    // The length of the list is not compared here; numberAt() reports through ok whether it has an
    // entry.
    const double value = numberAt(position > INT_MAX ? -1 : static_cast<int>(position), ok);
    if (ok) {
        strategyTrace::info(kAccess2DEnumSource, __LINE__, "2D_MAP get function: part 1 enumeration index: %d", static_cast<int>(row));
        strategyTrace::info(kAccess2DEnumSource, __LINE__, "2D_MAP get function: part 2 enumeration index: %d", static_cast<int>(column));
        strategyTrace::info(kAccess2DEnumSource, __LINE__, "2D_MAP get function: part enumeration value: %lf", value);
    }
    // Returned whether or not the lookup worked, so callers must check ok first.
    return value;
}

CString Access2DEnum::getString(bool& ok)
{
    return strategyTrace::refusedString(kAccess2DEnumSource, __LINE__, ok);
}

bool Access2DEnum::setNumber(double)
{
    return strategyTrace::refused(kAccess2DEnumSource, __LINE__);
}

bool Access2DEnum::setString(const CString&)
{
    return strategyTrace::refused(kAccess2DEnumSource, __LINE__);
}

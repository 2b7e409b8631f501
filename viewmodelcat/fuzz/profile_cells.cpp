// Profile cells and the periodic filter over bytes as a meter may send
// them: packed octet values, COSEM date-times, status words and time stamps
// with any field values.
#include <cstddef>
#include <cstdint>

#include "viewmodelcat/profiles/ProfileCells.h"
#include "viewmodelcat/profiles/ProfileFilterStrategy.h"
#include "viewmodelcat/profiles/ProfileModelStrategy.h"

namespace {

class FuzzPeriodStrategy : public ProfileModelStrategy {
public:
    explicit FuzzPeriodStrategy(int minutes) : ProfileModelStrategy(true), m_minutes(minutes) {}
    int capturePeriodMinutes() const override { return m_minutes; }

private:
    int m_minutes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteArray bytes(data, data + size);
    octetCell(bytes);
    octetBitCell(bytes, "1011", "|", true, true);
    CString date;
    isDateTimeOctets(byteArrayToHexString(ByteArray(data, data + (size < 12 ? size : 12))), date);
    if (size < 2)
        return 0;
    FuzzPeriodStrategy strategy(1 + data[0] % 60);
    ProfilePeriodicDataFilter filter;
    filter.begin(&strategy);
    // Eight bytes a row: day, month, year offset, hour, minute, second,
    // status, value; at most 64 rows.
    for (size_t at = 1; at + 8 <= size && at < 1 + 8 * 64; at += 8) {
        const uint8_t* r = data + at;
        filter.addDateTime(r[0] % 40, r[1] % 14, r[2] == 0xFF ? 0xFFFF : 2020 + r[2] % 8, r[3] % 26, r[4] % 62,
                           r[5] % 62);
        filter.addStatus(r[6]);
        filter.addAverage(r[7], -(r[7] % 4));
        filter.addText("t");
        filter.endRow();
    }
    CString out;
    filter.finish(out, &strategy);
    return 0;
}

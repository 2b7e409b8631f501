#include "lpmconvertercat/converters/LoadProfileBufferConv.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "dlms/types/CaptureObjectAnalyser.h"
#include "dlms/types/DLMS_Data.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kLoadProfileBufferSource = "lpmconvertercat\\loadprofilebufferconv";
constexpr int kClockColumn = 1;
constexpr int kCaptureTimeColumn = 4;
constexpr std::size_t kDateTimeOctets = 8;

void setField(MorivaPart& structure, const char* name, std::int64_t value)
{
    if (auto* field = dynamic_cast<MorivaNumValue*>(structure.findByPath(name)))
        field->setValue64(value);
}

void fillLogicalUtc(MorivaPart& structure, const ByteArray& octets)
{
    setField(structure, "Year", octets[0] * 256 + octets[1]);
    setField(structure, "Month", octets[2]);
    setField(structure, "Day", octets[3]);
    setField(structure, "Hour", octets[5]);
    setField(structure, "Minute", octets[6]);
    setField(structure, "Second", octets[7]);
}

// The row structure of a buffer element: the part an any-typed row holds,
// or the element itself.
MorivaStructure* rowStructure(MorivaPart* element)
{
    if (auto* any = dynamic_cast<MorivaAny*>(element))
        return dynamic_cast<MorivaStructure*>(any->getValuePart());
    return dynamic_cast<MorivaStructure*>(element);
}

void replaceCell(MorivaStructure& row, int c, MorivaPart* fresh)
{
    if (fresh == nullptr)
        return;
    std::unique_ptr<MorivaPart> old(row.getElement(c));
    row.removeChild(c);
    row.insertChild(fresh, c);
}

} // namespace

DLMS_Data* LoadProfileBufferConv::makeLogicalUtc(const ByteArray& octets)
{
    if (octets.size() < kDateTimeOctets)
        return nullptr;
    std::unique_ptr<MorivaPart> part(MorivaDescrManager::findDescrByName("LogicalUTC2"));
    if (part == nullptr)
        return nullptr;
    fillLogicalUtc(*part, octets);
    return part->toDlmsData();
}

CString LoadProfileBufferConv::formatDateTime(const ByteArray& octets)
{
    if (octets.size() < kDateTimeOctets)
        return CString();
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d %02d:%02d:%02d", octets[3], octets[2], octets[0] * 256 + octets[1],
                  octets[5], octets[6], octets[7]);
    return CString(text);
}

bool LoadProfileBufferConv::updateLogicalPart()
{
    auto* buffer = dynamic_cast<MorivaComposite*>(attributeValue(m_right, 0));
    if (buffer == nullptr) {
        strategyTrace::error(kLoadProfileBufferSource, __LINE__,
                             "LoadProfileBufferConv: couldn't access the physical buffer. (One strategy required.)");
        return false;
    }
    auto* profile = dynamic_cast<MorivaStructure*>(attributeValue(m_left, 0));
    MorivaPart* data = profile != nullptr ? profile->findByPath("Data") : nullptr;
    if (data == nullptr) {
        strategyTrace::error(kLoadProfileBufferSource, __LINE__,
                             "LoadProfileBufferConv: couldn't access the logical buffer. (One strategy required.)");
        return false;
    }
    data->resetValue();
    auto copy = std::make_unique<MorivaArray>();
    copy->copyValueFrom(buffer);

    bool ok = true;
    int columns = 0;
    while (getHeaderElement("Active", columns, ok, false) != nullptr)
        ++columns;
    if (!ok)
        return false;
    for (int c = 0; c < columns; ++c)
        if (auto* active = dynamic_cast<MorivaNumValue*>(getHeaderElement("Active", c, ok, false)))
            active->setValue64(1);

    // The header does not change while the rows are walked: each column's
    // kind is settled once.
    std::vector<int> kinds(static_cast<std::size_t>(columns), 0);
    for (int c = 0; c < columns; ++c) {
        auto* name = dynamic_cast<MorivaOctetString*>(getHeaderElement("LogicalName", c, ok, false));
        auto* index = dynamic_cast<MorivaNumValue*>(getHeaderElement("AttributeIndex", c, ok, false));
        if (name == nullptr || index == nullptr)
            return false;
        kinds[static_cast<std::size_t>(c)] =
            CaptureObjectAnalyser(byteArrayToHexString(name->getValue()), static_cast<int>(index->getValue64())).getColumnKind();
    }

    std::unique_ptr<MorivaPart> stamp;
    for (int r = 0; r < copy->getElementCount(); ++r) {
        MorivaStructure* row = rowStructure(copy->getElement(r));
        if (row == nullptr)
            continue;
        for (int c = 0; c < columns; ++c) {
            const int kind = kinds[static_cast<std::size_t>(c)];
            if (kind != kClockColumn && kind != kCaptureTimeColumn)
                continue;
            auto* cell = dynamic_cast<MorivaOctetString*>(row->getElement(c));
            if (cell == nullptr)
                continue;
            const ByteArray& octets = cell->getValue();
            if (kind == kClockColumn) {
                if (octets.size() < kDateTimeOctets) {
                    strategyTrace::error(kLoadProfileBufferSource, __LINE__,
                                         "LoadProfileBufferConv: time stamp of row %d, column %d has %d octets (8 needed)", r,
                                         c, static_cast<int>(octets.size()));
                    return false;
                }
                if (stamp == nullptr)
                    stamp.reset(MorivaDescrManager::findDescrByName("LogicalUTC2"));
                if (stamp == nullptr) {
                    strategyTrace::error(kLoadProfileBufferSource, __LINE__,
                                         "LoadProfileBufferConv: the type LogicalUTC2 is unknown");
                    return false;
                }
                fillLogicalUtc(*stamp, octets);
                std::unique_ptr<DLMS_Data> value(stamp->toDlmsData());
                replaceCell(*row, c, MorivaPartFactory::createFromDlmsData(value.get(), row->getMember()));
            } else if (octets.size() >= kDateTimeOctets) {
                auto* text = new MorivaVisibleString;
                text->setValue(formatDateTime(octets));
                replaceCell(*row, c, text);
            }
        }
    }
    data->copyValueFrom(copy.get());
    strategyTrace::info(kLoadProfileBufferSource, __LINE__, "LoadProfileBufferConv: executed successfully");
    return true;
}

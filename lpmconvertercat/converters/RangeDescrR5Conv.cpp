#include "lpmconvertercat/converters/RangeDescrR5Conv.h"

#include <memory>

#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kRangeDescrR5Source = "lpmconvertercat\\rangedescrr5conv";
constexpr const char* kRangeDescrR6Source = "lpmconvertercat\\rangedescrr6conv";
constexpr int kWholeProfile = 1;

} // namespace

bool RangeDescrR5Conv::updatePhysicalPart()
{
    return fillRangeDescriptor(*this, *this, false);
}

bool RangeDescrR5Conv::fillRangeDescriptor(ConversionPartStrategy& converter, const IECProfileAccess& access, bool r6)
{
    const char* source = r6 ? kRangeDescrR6Source : kRangeDescrR5Source;
    const char* name = r6 ? "RangeDescrR6Conv" : "RangeDescrR5Conv";
    const auto& left = converter.getLeftList();
    MorivaStructure* phys = IECProfileAccess::onlyStructure(converter.getRightList());
    MorivaStructure* log = IECProfileAccess::onlyStructure(left);
    if (phys == nullptr || log == nullptr) {
        strategyTrace::error(source, __LINE__, "%s: couldn't sucessfully access logical and/or physical data", name);
        return false;
    }
    ByteArray from, to;
    bool ok = false;
    CString step;
    auto* selection = dynamic_cast<MorivaUInt8*>(access.getBufferElement(left, "Selection"));
    if (selection == nullptr || selection->getValue() != kWholeProfile)
        access.readDateRange(left, from, to);

    if (auto* fromValue = dynamic_cast<MorivaOctetString*>(phys->findByPath("FromValue"))) {
        fromValue->setValue(from);
        ok = true;
    }
    auto* toValue = dynamic_cast<MorivaOctetString*>(phys->findByPath("ToValue"));
    if (toValue != nullptr && ok) {
        toValue->setValue(to);
    } else {
        ok = false;
        step = "set the FromValue and ToValue";
    }

    auto* selected = dynamic_cast<MorivaArray*>(phys->findByPath("SelectedValues"));
    bool fill = false;
    if (r6) {
        fill = selected != nullptr && ok;
        if (!fill) {
            ok = false;
            step = "set SelectedValues";
        }
    } else if (selected == nullptr) {
        ok = false;
        step = "set SelectedValues";
    } else {
        fill = ok;
    }
    if (fill) {
        selected->deleteAllChildren();
        const int columns = access.getHeaderCount(left);
        for (int i = 0; i < columns; ++i) {
            std::unique_ptr<MorivaPart> entry(selected->createElement(selected->getMember()));
            MorivaPart* id = access.getHeaderElement(left, "IdString", i, ok, false);
            if (id != nullptr && entry != nullptr)
                entry->copyValueFrom(id);
            if (entry != nullptr)
                selected->appendElement(entry.release());
        }
    }

    if (r6) {
        auto* entries = dynamic_cast<MorivaUInt32*>(phys->findByPath("NumberOfEntries"));
        auto* blockSize = dynamic_cast<MorivaUInt32*>(access.getBufferElement(left, "BlockSize"));
        if (entries != nullptr && blockSize != nullptr && ok) {
            entries->setValue(blockSize->getValue());
        } else {
            ok = false;
            step = "set Number of Entries";
        }
    }
    if (ok)
        strategyTrace::info(source, __LINE__, r6 ? "RangeDescrR6Conv: executed successfully" : "RangeDescrR5Conv executed successfully");
    else
        strategyTrace::info(source, __LINE__, "%s: execution failed during %s", name, step.GetString());
    return ok;
}

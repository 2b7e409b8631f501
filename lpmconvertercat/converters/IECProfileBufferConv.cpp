#include "lpmconvertercat/converters/IECProfileBufferConv.h"

#include <memory>

#include "dlms/types/DLMS_Data.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kIECProfileBufferSource = "lpmconvertercat\\iecprofilebufferconv";
const ByteArray kClockLogicalName{0x00, 0x00, 0x01, 0x00, 0x00, 0xFF};

// A new part holding the value of the given one, made for the structure's
// member.
MorivaPart* copyFor(const MorivaPart& value, const MorivaStructure& owner)
{
    std::unique_ptr<DLMS_Data> data(value.toDlmsData());
    return data != nullptr ? MorivaPartFactory::createFromDlmsData(data.get(), owner.getMember()) : nullptr;
}

} // namespace

bool IECProfileBufferConv::updateLogicalPart()
{
    MorivaStructure* phys = onlyStructure(m_right);
    MorivaStructure* log = onlyStructure(m_left);
    if (phys == nullptr || log == nullptr) {
        strategyTrace::error(kIECProfileBufferSource, __LINE__,
                             "IECProfileBufferConv: couldn't sucessfully access logical and/or physical data");
        return false;
    }
    bool ok = false;
    CString message;

    auto* header = dynamic_cast<MorivaArray*>(phys->findByPath("Header"));
    if (header == nullptr) {
        message = "IECProfileBufferConv: No physical Header";
    } else {
        ok = true;
        for (int i = 0; i < header->getElementCount(); ++i) {
            MorivaPart* name = getHeaderElement(m_left, "VisibleName", i, ok, true);
            if (name != nullptr && ok) {
                name->copyValueFrom(header->getElement(i));
            } else {
                ok = false;
                message = "IECProfileBufferConv: Header element not found";
            }
        }
        if (header->getElementCount() > 0) {
            bool found = false;
            auto* clock = dynamic_cast<MorivaOctetString*>(getHeaderElement(m_left, "LogicalName", 0, found, false));
            if (clock != nullptr && ok)
                clock->setValue(kClockLogicalName);
        }
    }

    MorivaPart* physicalPeriod = phys->findByPath("CapturePeriod");
    MorivaPart* logicalPeriod = getBufferElement(m_left, "CapturePeriod");
    if (physicalPeriod == nullptr || logicalPeriod == nullptr) {
        ok = false;
        message = "IECProfileBufferConv: unable to convert CapturePeriod";
    } else if (ok) {
        logicalPeriod->copyValueFrom(physicalPeriod);
    }

    MorivaPart* answerPart = phys->findByPath("Answer");
    MorivaPart* dataPart = getBufferElement(m_left, "Data");
    auto* answer = dynamic_cast<MorivaArray*>(answerPart);
    auto* data = dynamic_cast<MorivaArray*>(dataPart);
    if (answerPart == nullptr || dataPart == nullptr) {
        ok = false;
        message = "IECProfileBufferConv: unable to convert Answer";
    } else if (ok && (answer == nullptr || data == nullptr)) {
        ok = false;
        message = "IECProfileBufferConv: Answer or Data is not an array";
    } else if (ok) {
        // The rows are built aside and taken as one value: appending to the
        // bound array row by row would pass its marks over all rows each time.
        MorivaArray rows;
        std::unique_ptr<MorivaPart> stamp;
        for (int r = 0; r < answer->getElementCount(); ++r) {
            auto* in = dynamic_cast<MorivaArray*>(answer->getElement(r));
            std::unique_ptr<MorivaPart> cellPart(data->createElement(data->getMember()));
            auto* cell = dynamic_cast<MorivaAny*>(cellPart.get());
            MorivaStructure* st = nullptr;
            if (cell != nullptr) {
                st = new MorivaStructure;
                cell->setValuePart(st);
            }
            if (in != nullptr && st != nullptr) {
                for (int k = 0; k < in->getElementCount(); ++k) {
                    MorivaPart* element = in->getElement(k);
                    if (k == 0) {
                        auto* text = dynamic_cast<MorivaVisibleString*>(element);
                        if (text == nullptr)
                            continue;
                        if (stamp == nullptr)
                            stamp.reset(MorivaDescrManager::findDescrByName("LogicalUTC2"));
                        auto* structure = dynamic_cast<MorivaStructure*>(stamp.get());
                        if (structure == nullptr)
                            continue;
                        setDateTimeFromText(structure, text->getValue());
                        if (MorivaPart* made = copyFor(*structure, *st))
                            st->addChild(made);
                    } else if (element != nullptr) {
                        if (MorivaPart* made = copyFor(*element, *st))
                            st->addChild(made);
                    }
                }
            } else {
                ok = false;
                message = "IECProfileBufferConv: Row of Answer or Data is not an array";
            }
            if (cellPart != nullptr)
                rows.insertElement(cellPart.release(), rows.getElementCount());
        }
        data->deleteAllChildren();
        data->copyValueFrom(&rows);
        // The physical answer stays as read: a second conversion without a
        // new read gives the same rows instead of emptying "Data".
        data->notify();
    }
    if (!ok) {
        strategyTrace::error(kIECProfileBufferSource, __LINE__, "%s", message.GetString());
        return false;
    }
    strategyTrace::info(kIECProfileBufferSource, __LINE__, "IECProfileBufferConv: executed successfully");
    return true;
}

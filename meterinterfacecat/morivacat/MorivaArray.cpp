#include "meterinterfacecat/morivacat/MorivaArray.h"

#include <memory>
#include <utility>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "base/StringList.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArrayDescr.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"

namespace {

// The marks a part read from its lines, onto the part that took its value
// (copyValueFrom carries the value only), part by part; clears none.
void takeMarksRead(DescriptionComponent& taker, const DescriptionComponent& read)
{
    auto* to = dynamic_cast<MorivaPart*>(&taker);
    const auto* from = dynamic_cast<const MorivaPart*>(&read);
    if (to != nullptr && from != nullptr)
        for (const DWORD mark : {MorivaPartFlags::P_ASWDEFINED, MorivaPartFlags::L_MARKED, MorivaPartFlags::P_FLAG})
            if (from->hasOwnFlags(mark))
                to->setOwnFlags(mark, true);
    for (int i = 0; i < taker.getChildCount() && i < read.getChildCount(); ++i)
        takeMarksRead(*taker.getChild(i), *read.getChild(i));
}

} // namespace

void MorivaArray::setFromDlmsData(const DLMS_Data* data)
{
    const DLMS_SequenceOf* items = data != nullptr && data->getTag() == DLMS_DataTag::kArray ? data->asArray() : nullptr;
    if (items == nullptr) {
        onWrongKind();
        return;
    }
    if (items->getElementCount() == getElementCount()) {
        for (int i = 0; i < getChildCount(); ++i) {
            const auto* item = dynamic_cast<const DLMS_Data*>(items->getElement(i));
            MorivaPart* element = elementAt(i);
            if (item != nullptr && element != nullptr)
                element->setFromDlmsData(item);
        }
    } else {
        deleteAllChildren();
        const MorivaTypeDescr* elementType = m_descr != nullptr ? m_descr->getElementType() : nullptr;
        for (int i = 0; i < items->getElementCount(); ++i) {
            const auto* item = dynamic_cast<const DLMS_Data*>(items->getElement(i));
            if (item == nullptr)
                continue;
            MorivaPart* element = nullptr;
            if (m_descr != nullptr) {
                element = elementType != nullptr ? elementType->createPart() : nullptr;
                if (element != nullptr)
                    element->setFromDlmsData(item);
            } else {
                element = MorivaPartFactory::createFromDlmsData(item, getMember());
            }
            if (element != nullptr)
                adoptElement(element);
        }
        // What appendElement passes on, done once for all the elements.
        passOnTemporaryVisible();
    }
    clearInvalid();
    notifyValueChanged();
}

DLMS_Data* MorivaArray::toDlmsData() const
{
    auto* data = new DLMS_Data(DLMS_DataTag::kArray);
    DLMS_SequenceOf* items = data->asArray();
    for (int i = 0; i < getChildCount(); ++i) {
        const MorivaPart* element = elementAt(i);
        if (element == nullptr)
            continue;
        DLMS_Data* item = nullptr;
        if (const auto* any = dynamic_cast<const MorivaAny*>(element)) {
            const MorivaPart* held = any->getValuePart();
            item = held != nullptr ? held->toDlmsData() : new DLMS_Data(DLMS_DataTag::kDoubleLong);
        } else {
            item = element->toDlmsData();
        }
        if (item != nullptr && !items->addElement(item))
            delete item;
    }
    return data;
}

int MorivaArray::getValueCount() const
{
    return getElementCount();
}

void MorivaArray::writeToStream(std::ostream& out, int indent) const
{
    writeBlock(out, indent);
}

void MorivaArray::setTextValue(StreamReader& reader)
{
    const int count = stringToLong(readBlockHeader(reader));
    if (count == 0 && getElementCount() > 0) {
        // Saved empty: reload empty.
        resetValue();
    } else if (count > 0 && getElementCount() > 0 && count == getElementCount()) {
        for (int i = 0; i < count; ++i) {
            const std::unique_ptr<MorivaPart> read(createElement(getMember()));
            if (read == nullptr || !readElement(*read, reader))
                break;
            if (MorivaPart* element = elementAt(i)) {
                element->copyValueFrom(read.get());
                takeMarksRead(*element, *read);
            }
        }
    } else if (count > 0) {
        if (getElementCount() > 0)
            resetValue();
        const AppendBatch batch(*this);
        for (int i = 0; i < count; ++i) {
            MorivaPart* element = createElement(getMember());
            if (element == nullptr)
                break;
            if (!readElement(*element, reader)) {
                delete element;
                break;
            }
            appendElement(element);
        }
    }
    readBlockTrailer(reader);
}

bool MorivaArray::resetValue()
{
    deleteAllChildren();
    notify(nullptr, nullptr);
    return true;
}

MorivaPart* MorivaArray::findByPath(const CString& path)
{
    const StringList fields(path, ".", true);
    if (fields.getCount() == 0)
        return nullptr;
    bool isNumber = false;
    const std::uint32_t number = convertToUInt32(fields.getAt(0), isNumber);
    if (!isNumber || number > static_cast<std::uint32_t>(kMaxGrowIndex))
        return nullptr;
    MorivaPart* element = getElement(static_cast<int>(number));
    if (element == nullptr || fields.getCount() == 1)
        return element;
    CString rest = fields.getAt(1);
    for (int i = 2; i < fields.getCount(); ++i)
        rest += "." + fields.getAt(i);
    return element->findByPath(rest);
}

void MorivaArray::setTextValueDeep(StreamReader& reader)
{
    MorivaArray read(m_descr);
    read.MorivaPart::setMember(getMember());
    read.setTextValue(reader);
    const std::unique_ptr<DLMS_Data> data(read.toDlmsData());
    setFromDlmsData(data.get());
}

MorivaPart* MorivaArray::getElement(int index)
{
    if (index < 0)
        return nullptr;
    if (index < getElementCount())
        return elementAt(index);
    if (index >= kMaxGrowIndex)
        return nullptr;
    MorivaPart* last = nullptr;
    const AppendBatch batch(*this);
    while (getElementCount() <= index) {
        last = createElement(getMember());
        if (last == nullptr)
            return nullptr;
        appendElement(last);
    }
    return last;
}

MorivaPart* MorivaArray::createElement(MorivaMember* member)
{
    const MorivaTypeDescr* elementType = m_descr != nullptr ? m_descr->getElementType() : nullptr;
    return elementType != nullptr ? elementType->createMemberPart(member) : nullptr;
}

void MorivaArray::appendElement(MorivaPart* part)
{
    adoptElement(part);
    if (m_batches > 0)
        m_appendedInBatch = true;
    else
        passOnTemporaryVisible();
}

void MorivaArray::passOnTemporaryVisible()
{
    if (hasFlagsDeep(TEMPORARY_VISIBLE))
        setFlagsDeep(TEMPORARY_VISIBLE, true);
}

MorivaArray::AppendBatch::~AppendBatch()
{
    if (--m_array.m_batches == 0 && std::exchange(m_array.m_appendedInBatch, false))
        m_array.passOnTemporaryVisible();
}

void MorivaArray::insertElement(MorivaPart* part, int index)
{
    insertChild(part, index);
    part->setMember(getMember());
}

void MorivaArray::assign(const MorivaArray& other)
{
    m_descr = other.m_descr;
    const std::unique_ptr<DLMS_Data> data(other.toDlmsData());
    setFromDlmsData(data.get());
}

#include "meterinterfacecat/morivacat/MorivaStructure.h"

#include <algorithm>
#include <memory>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "base/StringList.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"

namespace {

// How deep structure constructions nest on this thread right now.
thread_local int t_constructionDepth = 0;

struct ConstructionDepth {
    ConstructionDepth() { ++t_constructionDepth; }
    ~ConstructionDepth() { --t_constructionDepth; }
    ConstructionDepth(const ConstructionDepth&) = delete;
    ConstructionDepth& operator=(const ConstructionDepth&) = delete;
};

} // namespace

MorivaStructure::MorivaStructure(const MorivaStructDescr* descr, MorivaMember* member) : m_descr(descr)
{
    MorivaPart::setMember(member);
    if (descr == nullptr)
        return;
    // A description that names a structure inside itself would recurse
    // without end; below the limit the structure stays without elements.
    const ConstructionDepth depth;
    if (t_constructionDepth > kMaxConstructionDepth)
        return;
    const TByValueList<MorivaStructPartDescr>& entries = descr->getMembers();
    for (int i = 0; i < entries.getCount(); ++i) {
        const MorivaTypeDescr* type = entries.getAt(i)->getTypeDescr();
        MorivaPart* element = type != nullptr ? type->createMemberPart(member) : nullptr;
        if (element != nullptr)
            adoptElement(element);
    }
}

void MorivaStructure::setFromDlmsData(const DLMS_Data* data)
{
    const DLMS_SequenceOf* items =
        data != nullptr && data->getTag() == DLMS_DataTag::kStructure ? data->asStructure() : nullptr;
    if (items == nullptr) {
        onWrongKind();
        return;
    }
    const auto failWrongDataType = [this] {
        addObjectError(kErrorWrongDataType);
        markInvalid();
        notifyValueChanged();
    };
    if (m_descr != nullptr) {
        for (int i = 0; i < getChildCount(); ++i) {
            const auto* item = dynamic_cast<const DLMS_Data*>(items->getElement(i));
            MorivaPart* element = elementAt(i);
            if (item == nullptr || element == nullptr) {
                failWrongDataType();
                return;
            }
            element->setFromDlmsData(item);
        }
    } else {
        deleteAllChildren();
        for (int i = 0; i < items->getElementCount(); ++i) {
            const auto* item = dynamic_cast<const DLMS_Data*>(items->getElement(i));
            if (item == nullptr) {
                failWrongDataType();
                return;
            }
            if (MorivaPart* element = MorivaPartFactory::createFromDlmsData(item, getMember()))
                adoptElement(element);
        }
    }
    clearInvalid();
    notifyValueChanged();
}

DLMS_Data* MorivaStructure::toDlmsData() const
{
    auto* data = new DLMS_Data(DLMS_DataTag::kStructure);
    DLMS_SequenceOf* items = data->asStructure();
    for (int i = 0; i < getChildCount(); ++i) {
        const MorivaPart* element = elementAt(i);
        if (element == nullptr)
            continue;
        DLMS_Data* item = element->toDlmsData();
        // An any-value that holds nothing keeps its place as the null-data
        // the meter sent: a structure short of an element is no value of its
        // type, and one of this structure's type refuses it.
        if (item == nullptr && dynamic_cast<const MorivaAny*>(element))
            item = new DLMS_Data(DLMS_DataTag::kNull);
        if (item != nullptr && !items->addElement(item))
            delete item;
    }
    return data;
}

int MorivaStructure::getValueCount() const
{
    int count = 0;
    for (int i = 0; i < getChildCount(); ++i) {
        if (const MorivaPart* element = elementAt(i))
            count += element->getValueCount();
    }
    return count;
}

void MorivaStructure::writeToStream(std::ostream& out, int indent) const
{
    writeBlock(out, indent);
}

void MorivaStructure::setTextValue(StreamReader& reader)
{
    const int count = stringToInt(readBlockHeader(reader));
    if (count != getElementCount())
        addObjectError(kErrorElementCount, &reader);
    const int common = std::min(count, getElementCount());
    for (int i = 0; i < common; ++i) {
        MorivaPart* element = elementAt(i);
        if (element != nullptr && !readElement(*element, reader))
            break;
    }
    readBlockTrailer(reader);
}

MorivaPart* MorivaStructure::findByPath(const CString& path)
{
    const StringList fields(path, ".", true);
    if (fields.getCount() == 0)
        return nullptr;
    const CString first = fields.getAt(0);
    MorivaPart* element = nullptr;
    bool isNumber = false;
    const std::uint32_t number = convertToUInt32(first, isNumber);
    if (isNumber) {
        element = number < static_cast<std::uint32_t>(getElementCount()) ? elementAt(static_cast<int>(number)) : nullptr;
    } else if (m_descr != nullptr) {
        const TByValueList<MorivaStructPartDescr>& entries = m_descr->getMembers();
        int found = -1;
        for (int i = 0; i < entries.getCount(); ++i) {
            if (entries.getAt(i)->getName() == first)
                found = i;
        }
        element = elementAt(found);
    }
    if (element == nullptr || fields.getCount() == 1)
        return element;
    CString rest = fields.getAt(1);
    for (int i = 2; i < fields.getCount(); ++i)
        rest += "." + fields.getAt(i);
    return element->findByPath(rest);
}

MorivaPart* MorivaStructure::getElement(int index)
{
    return elementAt(index);
}

CString MorivaStructure::getTypeName() const
{
    return m_descr != nullptr ? m_descr->getName() : CString();
}

void MorivaStructure::assign(const MorivaStructure& other)
{
    m_descr = other.m_descr;
    const std::unique_ptr<DLMS_Data> data(other.toDlmsData());
    setFromDlmsData(data.get());
}

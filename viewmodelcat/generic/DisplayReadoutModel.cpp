#include "viewmodelcat/generic/DisplayReadoutModel.h"

#include <algorithm>

#include "base/Conversion.h"
#include "base/FileTokenReader.h"
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "viewmodelcat/generic/IdStringModels.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/ModelRunHold.h"

namespace {

constexpr const char* kReadoutPrintWidths = "0.5|0.05|0.1|0.15|0.022|0.022|0.022|0.022|0.022|0.022|0.022|0.022|0.022";

MorivaOctetString* nameElement(MorivaArray* array, int i)
{
    return array ? dynamic_cast<MorivaOctetString*>(array->getElement(i)) : nullptr;
}

CString nameAt(MorivaArray* array, int i)
{
    const MorivaOctetString* element = nameElement(array, i);
    return element ? byteArrayToText(element->getValue()) : CString();
}

void setNameAt(MorivaArray* array, int i, const CString& name)
{
    if (MorivaOctetString* element = nameElement(array, i))
        element->setValue(elementModels::textBytes(name));
}

} // namespace

DisplayReadoutModel::DisplayReadoutModel(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description,
                                         RootViewModel* root, const CString& name)
    : m_description(description)
{
    setTitle(name);
    const CString keyText = readFileToken(in);
    setNodeKey(static_cast<std::uint32_t>(stringToLong(keyText)));
    if (description)
        description->addRuleInterfacePart(keyText, this);
    ModelInfo info(description);
    info.readReferences(in, false);
    for (int i = 0; MorivaAttribute* attribute = info.getAttribute(i); ++i) {
        m_attributes.push_back(attribute);
        if (auto* array = dynamic_cast<MorivaArray*>(attribute->getValuePart()))
            m_arrays.push_back(array);
    }
    const std::uint8_t count = static_cast<std::uint8_t>(stringToUInt8(readFileToken(in)));
    CString specification = readFileToken(in);
    if (LinkedResourceMgmt* library = LinkedResourceMgmt::peekInstance())
        library->translate(specification);
    setTitle(getField(specification, "|", 0, false));
    setEnumValues(specification, 1);
    readNodeTail(in, this, lorneMap, root);

    std::vector<IEC_MMI_Model*> created;
    readChildRecords(in, count, lorneMap, description, root, [this, &created](NodeModel* child) {
        appendChild(child);
        child->attach(this);
        if (auto* entry = dynamic_cast<IEC_MMI_Model*>(child))
            created.push_back(entry);
    });
    m_busy = true;
    buildEntries(created);
    m_busy = false;
    getPrintShape().set(3, kReadoutPrintWidths, true, CString());
}

DisplayReadoutModel::~DisplayReadoutModel() = default;

void DisplayReadoutModel::buildEntries(const std::vector<IEC_MMI_Model*>& created)
{
    MorivaArray* names = getEntryArray();
    const int known = names ? names->getElementCount() : 0;
    // Each entry goes where the meter's list names it (a name it lacks is
    // appended), the entries sorted by that place.
    std::vector<int> places;
    for (IEC_MMI_Model* entry : created) {
        const CString name = entry->getObjectName();
        int place = -1;
        for (int i = 0; i < known && place < 0; ++i)
            if (nameAt(names, i) == name)
                place = i;
        // An entry named twice gets a place of its own, emptied below.
        if (place >= 0 && std::find(places.begin(), places.end(), place) != places.end())
            place = -1;
        if (place < 0 && names) {
            place = names->getElementCount();
            auto* element = new MorivaOctetString;
            names->appendElement(element);
            setNameAt(names, place, name);
        }
        if (place < 0)
            place = static_cast<int>(m_entries.size());
        const auto at = std::upper_bound(places.begin(), places.end(), place);
        m_entries.insert(m_entries.begin() + (at - places.begin()), entry);
        places.insert(at, place);
    }
    if (!names) {
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i]->setPosition(static_cast<std::uint16_t>(i));
        return;
    }
    // A name shown twice is kept at its first place only.
    const int total = names->getElementCount();
    for (int i = 0; i < total; ++i) {
        const CString name = nameAt(names, i);
        if (name.IsEmpty())
            continue;
        for (int k = i + 1; k < total; ++k)
            if (nameAt(names, k) == name)
                setNameAt(names, k, CString());
    }
    // The entries' names move to the front, in the meter's order.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const int place = places[i];
        const int here = static_cast<int>(i);
        if (place != here) {
            const CString atHere = nameAt(names, here);
            setNameAt(names, here, nameAt(names, place));
            setNameAt(names, place, atHere);
        }
        m_entries[i]->setPosition(static_cast<std::uint16_t>(i));
    }
}

int DisplayReadoutModel::childCount() const
{
    if (m_filterBit == 0)
        return FolderModel::childCount();
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [this](const IEC_MMI_Model* entry) {
        return (entry->getSwitchMask() & m_filterBit) != 0;
    }));
}

NodeModel* DisplayReadoutModel::child(int index) const
{
    if (index < 0)
        return nullptr;
    if (m_filterBit == 0)
        return index < getEntryCount() ? m_entries[static_cast<size_t>(index)] : FolderModel::child(index);
    int found = 0;
    int from = 0;
    if (m_cachedIndex != kNoScan && index >= m_cachedIndex) {
        found = m_cachedIndex;
        from = m_cachedListIndex;
    }
    for (int i = from; i < getEntryCount(); ++i) {
        if ((m_entries[static_cast<size_t>(i)]->getSwitchMask() & m_filterBit) == 0)
            continue;
        if (found == index) {
            m_cachedIndex = index;
            m_cachedListIndex = i;
            return m_entries[static_cast<size_t>(i)];
        }
        ++found;
    }
    // Past the filtered entries: nothing, and the next look-up starts over.
    resetScanCache();
    return nullptr;
}

void DisplayReadoutModel::resetScanCache() const
{
    m_cachedIndex = kNoScan;
    m_cachedListIndex = 0;
}

void DisplayReadoutModel::collectParts(ModelInfo& info) const
{
    for (MorivaAttribute* attribute : m_attributes)
        info.addAttribute(attribute);
}

CString DisplayReadoutModel::getSpecText() const
{
    return uint32ToString(static_cast<std::uint32_t>(childCount())) + " \"" + title() + "\" ";
}

void DisplayReadoutModel::columnClicked(int controlId)
{
    const int k = controlId - kFirstFilterColumn;
    if (k >= 0 && k < kFilterCount) {
        const auto bit = static_cast<std::uint16_t>(1u << k);
        m_filterBit = m_filterBit == bit ? 0 : bit;
    }
    resetScanCache();
}

std::uint32_t DisplayReadoutModel::markedColumns() const
{
    for (int k = 0; k < kFilterCount; ++k)
        if (m_filterBit == (1u << k))
            return 1u << (k + 3);
    return 0;
}

void DisplayReadoutModel::checkChildIdStrings()
{
    if (!isIdStringCheckEnabled())
        return;
    for (int i = 0; i < FolderModel::childCount(); ++i)
        if (auto* entry = dynamic_cast<IEC_MMI_Model*>(FolderModel::child(i)))
            entry->checkIdString();
}

void DisplayReadoutModel::moveEntry(const CString& name, int from, int to)
{
    const int count = getEntryCount();
    // An old place outside the list names no entry to move.
    if (from < 0 || from >= count || to < 0)
        return;
    MorivaArray* names = getEntryArray();
    IEC_MMI_Model* moved = m_entries[static_cast<size_t>(from)];
    if (to >= count) {
        to = count - 1;
        moved->setPosition(static_cast<std::uint16_t>(to));
    }
    if (to < from) {
        for (int k = from; k > to; --k) {
            if (names)
                setNameAt(names, k, nameAt(names, k - 1));
            m_entries[static_cast<size_t>(k - 1)]->setPosition(static_cast<std::uint16_t>(k));
        }
    } else {
        for (int k = from; k < to; ++k) {
            if (names)
                setNameAt(names, k, nameAt(names, k + 1));
            m_entries[static_cast<size_t>(k + 1)]->setPosition(static_cast<std::uint16_t>(k));
        }
    }
    m_entries.erase(m_entries.begin() + from);
    m_entries.insert(m_entries.begin() + to, moved);
    if (names)
        setNameAt(names, to, name);
}

void DisplayReadoutModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (m_busy || modelRunHold::defer(this, source, hint))
        return;
    m_busy = true;
    // An entry that changes or moves leaves the filtered look-up behind.
    resetScanCache();
    const auto* position = dynamic_cast<const PositionHint*>(hint);
    if (position && position->getId() == 0 && !position->getText().IsEmpty()) {
        moveEntry(position->getText(), position->getValue(), position->getPosition());
        notify(this, hint);
    }
    FolderModel::updateWithHint(source, hint);
    m_busy = false;
}

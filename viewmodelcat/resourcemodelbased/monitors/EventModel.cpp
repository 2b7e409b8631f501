/*
 * Finds out which event object reacts to one event number, and whether the event triggers when
 * set, when cleared or both. All of this happens in the constructor: the trigger lists are bound,
 * the number is read from the specification, and the bits are searched. The result lies in
 * m_fields, which getValueString and applyValueString turn into text and back without touching the
 * lists.
 */
#include "viewmodelcat/resourcemodelbased/monitors/EventModel.h"

#include <vector>

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

// The order is used by getTriggerList: object k has its "set" list at 2 * k and its "cleared" list
// at 2 * k + 1. New paths must not break up these pairs.
constexpr const char* kListPaths[] = {
    "EVT01.TriggersIfSet.0", "EVT01.TriggersIfCleared.0", "EVT02.TriggersIfSet.0", "EVT02.TriggersIfCleared.0",
    "EVT03.TriggersIfSet.0", "EVT03.TriggersIfCleared.0", "EVT04.TriggersIfSet.0", "EVT04.TriggersIfCleared.0",
    "EVT01.TriggersImportant.0", "ALR01.OperatingTrigger.0",
};

} // namespace

EventModel::EventModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    bindLists();
    readEventList();
    m_length = getLength();
    // Needs the lists, the number and the length from the steps above. The "set" lists are
    // searched first, so their object wins over one found in a "cleared" list.
    findEventBit(false);
    findEventBit(true);
}

EventModel::~EventModel() = default;

// Each list on its own: one the meter lacks leaves the others bound.
void EventModel::bindLists()
{
    if (!getModelInfo())
        return;
    for (size_t i = 0; i < std::size(kListPaths); ++i) {
        ModelInfo info(getModelInfo()->getDeviceDescription());
        if (info.setReferences(kListPaths[i], false, false))
            m_lists[i] = dynamic_cast<MorivaVisibleString*>(info.getPart(0));
    }
}

void EventModel::readEventList()
{
    const CString tail = specTail();
    int skipped = 0;
    for (const char* keyword : {"TITLE", "LENGTH", "TYPE", "AVAILABLE"})
        if (tail.Find(keyword) >= 0)
            ++skipped;
    const std::vector<CString> fields = splitSkippingEmpty(tail, '|');
    CString list;
    // Fields with keywords are expected first and are passed over by count. With two of them
    // before "5=A" and "6=B" the list becomes "5=A,6=B".
    for (size_t i = static_cast<size_t>(skipped); i < fields.size(); ++i)
        list += fields[i] + ",";
    while (!list.IsEmpty() && list[list.GetLength() - 1] == ',')
        list.Delete(list.GetLength() - 1);
    m_eventList = list;
    const std::vector<CString> entries = splitSkippingEmpty(list, ',');
    m_eventCount = static_cast<int>(entries.size());
    for (const CString& entry : entries) {
        const int at = entry.Find('=');
        // The last entry with an equals sign decides: "5=A,6=B" gives a count of 2 and event
        // number 6.
        if (at >= 0)
            m_eventNumber = stringToInt(entry.Left(at));
    }
}

bool EventModel::isEventBitSet(const CString& listText, int length, int number)
{
    const int digits = length / 4;
    if (digits <= 0 || number < 0 || number >= length)
        return false;
    // A short list is filled with zeros on the right, so "8" at length 8 reads as "80".
    CString text = listText.Left(digits);
    while (text.GetLength() < digits)
        text += '0';
    const CString bits = hexToBinaryString(text);
    // Event 0 is the last bit. For "81" and length 8 the bits are 10000001: number 0 is at
    // position 7 and set, number 6 is at position 1 and not set.
    const int position = length - number - 1;
    return position < bits.GetLength() && bits[position] == '1';
}

void EventModel::findEventBit(bool cleared)
{
    const Field field = cleared ? TriggersIfCleared : TriggersIfSet;
    m_fields[field] = 0;
    for (int k = 0; k < kEventObjectCount; ++k) {
        const MorivaVisibleString* list = getTriggerList(k, cleared);
        if (!list || !isEventBitSet(list->getValue(), m_length, m_eventNumber))
            continue;
        m_fields[field] = 1;
        // Only the first hit of both searches fixes the object; later hits just mark their field.
        if (!m_found) {
            m_fields[EventObject] = k;
            m_found = true;
        }
    }
}

MorivaVisibleString* EventModel::getTriggerList(int index, bool cleared) const
{
    if (index < 0 || index >= kEventObjectCount)
        return nullptr;
    return m_lists[2 * index + (cleared ? 1 : 0)];
}

CString EventModel::getValueString() const
{
    CString text;
    text.Format("%i|%i|%i|%i|%i", m_fields[0], m_fields[1], m_fields[2], m_fields[3], m_fields[4]);
    return text;
}

void EventModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    // Fields missing from the text become 0, and surplus ones are ignored.
    for (size_t i = 0; i < FieldCount; ++i)
        m_fields[i] = i < fields.size() ? stringToInt(fields[i]) : 0;
}

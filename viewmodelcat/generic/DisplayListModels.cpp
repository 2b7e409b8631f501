/*
 * Keeps the entries of a display and readout folder in step with four arrays of object numbers:
 * three lists that say which entries have a switch on, and an order that gives each listed entry
 * its position. The folder observes the arrays and its entries, and updateWithHint picks the
 * direction: a changed array is read into the entries, a switch change rebuilds the three lists,
 * and a position hint moves a number within the order. An entry packs its identification, control
 * bits, mark and switches into one joined text for the view. Busy flags in both classes stop a
 * change from setting off itself again.
 */
#include "viewmodelcat/generic/DisplayListModels.h"

#include "base/Conversion.h"
#include "base/FileTokenReader.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "viewmodelcat/generic/ChoiceModels.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

// Frame the numbers in each of the three switch lists; the order array carries no such markers.
constexpr std::uint16_t kListStart = 0xFFFE;
constexpr std::uint16_t kListEnd = 0xFFFF;
constexpr const char* kEntryColumnWidths = "0.5|0.05|0.1|0.15|0.022|0.022|0.022|0.022|0.022|0.022|0.022|0.022|0.022";

CString blanksAsDots(CString text)
{
    // \xB7 is the middle dot in the Western single-byte code pages; it makes blanks in the text
    // visible.
    text.Replace(' ', '\xB7');
    return text;
}

// The number, when the field is exactly its base-10 text.
bool cleanNumber(const CString& field, std::uint16_t& number)
{
    // Converting back catches what the conversion let through: "7" is accepted, but "07", "7x", an
    // empty field or a number beyond 16 bits is not.
    number = static_cast<std::uint16_t>(stringToUInt16(field));
    return uint32ToString(number) == field;
}

MorivaUInt16* listElement(MorivaArray* list, int i)
{
    return dynamic_cast<MorivaUInt16*>(list->getElement(i));
}

} // namespace

// --- IdERegisterModel

IdERegisterModel::IdERegisterModel(MorivaOctetString* identification, MorivaOctetString* name, MorivaUInt16* mark,
                                   MorivaObject* object, const CString& specification)
    : m_identification(identification), m_name(name), m_mark(mark), m_object(object)
{
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    setTitle(fields[0]);
    // From a count of 5 on, the last identification byte carries control bits; below that it is
    // written as 0. A specification without a count gives 0.
    m_boxCount = static_cast<std::uint16_t>(fields.size() > 1 ? stringToUInt16(fields[1]) : 0);
    setSpecTail(specification, 2);
    // The three parts must not be null, since the methods use them without a check;
    // getObjectNumber allows for a null object.
    elementModels::observe(m_name, this);
    elementModels::observe(m_identification, this);
    elementModels::observe(m_mark, this);
    setShape(new Shape("30|90|100", 10, 20, 20, 700, 180));
    getPrintShape().set(2, kEntryColumnWidths, true, "NNNNNNNNNNNNNNNN");
}

IdERegisterModel::~IdERegisterModel() = default;

// Leaves off the last two bytes, the zero and the control byte that writeIdentification adds.
// Fewer than three bytes hold no text.
CString IdERegisterModel::identification() const
{
    const ByteArray& bytes = m_identification->getValue();
    if (bytes.size() < 3)
        return CString();
    return byteArrayToText(ByteArray(bytes.begin(), bytes.end() - 2));
}

std::uint8_t IdERegisterModel::getControlNibble() const
{
    const ByteArray& bytes = m_identification->getValue();
    if (m_boxCount < 5 || bytes.empty())
        return 0;
    return static_cast<std::uint8_t>(bytes.back() & 0x0F);
}

// Writes the text, a zero byte and the control byte, with the shared nibble in the upper half and
// the entry's own in the lower. A shared nibble of 3 and an own one of 1 give 0x31.
void IdERegisterModel::writeIdentification(const CString& text, std::uint8_t lowNibble)
{
    ByteArray bytes;
    appendTextToByteArray(text, bytes);
    bytes.push_back(0);
    bytes.push_back(m_boxCount >= 5 ? static_cast<BYTE>(m_sharedNibble * 16 + (lowNibble & 0x0F)) : 0);
    m_identification->setValue(bytes);
}

CString IdERegisterModel::getValueString() const
{
    // Bits 0 to 2 are the switches, bit 3 is the mark and bits 5 to 8 the nibble; bit 4 stays 0.
    // The first switch, the mark and a nibble of 2 give 1 + 8 + 64 = 73. setValueString takes the
    // number apart in the same way.
    unsigned flags = (m_switches[0] ? 1u : 0u) | (m_switches[1] ? 2u : 0u) | (m_switches[2] ? 4u : 0u) |
                     (isMarked() ? 8u : 0u) | (static_cast<unsigned>(getControlNibble()) << 5);
    return valueText::join({identification(), byteArrayToHexString(m_name->getValue()), uint32ToString(m_position),
                            uint32ToString(flags), uint32ToString(m_boxCount)});
}

void IdERegisterModel::setValueString(const CString& text)
{
    // A call that arrives while the parts are being written returns at once.
    if (m_busy)
        return;
    m_busy = true;
    MorivaPart* parts[3] = {m_identification, m_name, m_mark};
    // Holds back the notifications of the three parts until all fields are stored. The switches
    // and the position belong to the model itself and notify at once.
    for (MorivaPart* part : parts)
        part->holdNotifications();
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    m_name->setValue(elementModels::leadingHexBytes(field(1)));
    const unsigned flags = static_cast<unsigned>(stringToLong(field(3)));
    for (int i = 0; i < 3; ++i)
        setSwitch(i, (flags >> i) & 1);
    setMarked((flags & 8) != 0);
    writeIdentification(field(0), static_cast<std::uint8_t>((flags >> 5) & 0x0F));
    std::uint16_t position = 0;
    if (cleanNumber(field(2), position) && position != m_position) {
        // The hint carries the object number, which makes the folder move this entry in the order.
        // setPosition sends 0 instead.
        m_position = position;
        notifyPosition(getObjectNumber());
    }
    // The flag is cleared first, so the notifications released below meet a model that is no
    // longer busy.
    m_busy = false;
    for (MorivaPart* part : parts)
        part->releaseNotifications();
}

void IdERegisterModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_identification);
    elementModels::addPart(info, m_name);
    elementModels::addPart(info, m_mark);
    info.addObject(m_object);
}

CString IdERegisterModel::getSpecText() const
{
    return "\"" + title() + "|" + uint32ToString(m_boxCount) + "\" ";
}

CString IdERegisterModel::printText() const
{
    CString text = uint32ToString(m_position) + "\t" + blanksAsDots(identification()) + "\t" +
                   blanksAsDots(byteArrayToHexString(m_name->getValue()));
    const std::uint8_t nibble = getControlNibble();
    // The order must match the letters below: three switches, the mark as I, then the nibble's
    // bits from the lowest up as 1 to 4. A mark that is off leaves a blank in its column.
    const bool marks[8] = {m_switches[0], m_switches[1], m_switches[2], isMarked(),
                           (nibble & 1) != 0, (nibble & 2) != 0, (nibble & 4) != 0, (nibble & 8) != 0};
    const char letters[] = "AMSI1234";
    for (int i = 0; i < 8; ++i)
        text += CString("\t") + (marks[i] ? letters[i] : ' ');
    return text;
}

CString IdERegisterModel::getOneLineText() const
{
    return " [" + uint32ToString(m_position) + "][" + blanksAsDots(identification()) + "]";
}

void IdERegisterModel::setSwitch(int i, bool on)
{
    // Staying silent when nothing changes spares the folder a rewrite of its lists.
    if (m_switches[i] == on)
        return;
    m_switches[i] = on;
    notify();
}

bool IdERegisterModel::isMarked() const
{
    return (m_mark->getValue() & 0xFF) == 0xFF;
}

// Keeps the upper byte: 0x1234 becomes 0x12FF when marked and 0x1200 when unmarked. isMarked takes
// a lower byte other than FF as not marked.
void IdERegisterModel::setMarked(bool marked)
{
    m_mark->setValue(static_cast<std::uint16_t>((m_mark->getValue() & 0xFF00) | (marked ? 0xFF : 0x00)));
}

// Without an object the number is 0, which the folder's hint handling takes as no entry to move.
std::uint16_t IdERegisterModel::getObjectNumber() const
{
    return m_object ? static_cast<std::uint16_t>(m_object->getObjectNumber()) : 0;
}

void IdERegisterModel::setPosition(std::uint16_t position)
{
    if (position == m_position)
        return;
    m_position = position;
    // Entry id 0 tells the folder that the position was read from the order, so the order must not
    // be changed for it.
    notifyPosition(0);
}

void IdERegisterModel::notifyPosition(std::uint16_t entryId)
{
    PositionHint hint;
    hint.setEntryId(entryId);
    hint.setPosition(m_position);
    notify(this, &hint);
}

void IdERegisterModel::setSharedNibble(std::uint8_t nibble)
{
    if (nibble == m_sharedNibble)
        return;
    m_sharedNibble = nibble;
    // Rewrites the bytes with the same text and own nibble, so that just the upper half changes.
    // With fewer than 5 boxes the value is remembered but nothing is written.
    if (m_boxCount >= 5)
        writeIdentification(identification(), getControlNibble());
}

// --- DisplayReadoutFolderModel

DisplayReadoutFolderModel::DisplayReadoutFolderModel(std::istream& in, LORNEMap& lorneMap,
                                                     DeviceDescription* description, RootViewModel* root,
                                                     const CString& name)
{
    setTitle(name);
    // The tokens are taken from the stream one after another: key, references, child count,
    // caption, tail, children. These reads have to keep that order.
    setNodeKey(static_cast<std::uint32_t>(stringToLong(readFileToken(in))));
    ModelInfo info(description);
    if (info.readReferences(in, false)) {
        // The first three attributes hold the switch lists and the fourth the order. One that is
        // absent or holds no array leaves the folder without lists.
        for (int i = 0; i < 4 && i < info.getAttributeCount(); ++i) {
            m_attributes[i] = info.getAttribute(i);
            m_lists[i] = m_attributes[i] ? dynamic_cast<MorivaArray*>(m_attributes[i]->getValuePart()) : nullptr;
        }
    }
    const std::uint8_t count = static_cast<std::uint8_t>(stringToUInt8(readFileToken(in)));
    CString caption = readFileToken(in);
    // Translation comes before the split, so both the title and the enum values are taken from the
    // translated caption.
    if (LinkedResourceMgmt* library = LinkedResourceMgmt::peekInstance())
        library->translate(caption);
    setTitle(getField(caption, "|", 0, false));
    setEnumValues(caption, 1);
    readNodeTail(in, this, lorneMap, root);
    readChildRecords(in, count, lorneMap, description, root, [this](NodeModel* child) {
        appendChild(child);
        child->attach(this);
    });
    // Setting switches and positions notifies the folder, which is already attached to its
    // children. Without the flag this first fill would write the lists back while they are being
    // read.
    m_busy = true;
    if (hasLists()) {
        for (MorivaArray* list : m_lists)
            elementModels::observe(list, this);
        listsToSwitches();
        orderToPositions();
    }
    m_busy = false;
    getPrintShape().set(3, kEntryColumnWidths, true, CString());
}

DisplayReadoutFolderModel::~DisplayReadoutFolderModel() = default;

// All four arrays are needed; if one is missing, the folder neither reads nor writes the others.
bool DisplayReadoutFolderModel::hasLists() const
{
    for (const MorivaArray* list : m_lists)
        if (!list)
            return false;
    return true;
}

void DisplayReadoutFolderModel::collectParts(ModelInfo& info) const
{
    for (MorivaAttribute* attribute : m_attributes)
        if (attribute)
            info.addAttribute(attribute);
}

CString DisplayReadoutFolderModel::getSpecText() const
{
    return uint32ToString(static_cast<std::uint32_t>(childCount())) + " \"" + title() + "\" ";
}

void DisplayReadoutFolderModel::listsToSwitches()
{
    // Clears all switches first, because the lists name just the entries that are on.
    for (int c = 0; c < childCount(); ++c)
        if (auto* entry = dynamic_cast<IdERegisterModel*>(child(c))) {
            entry->setSwitchA(false);
            entry->setSwitchM(false);
            entry->setSwitchS(false);
        }
    // The index is shared with m_lists: list 0 drives switch A, list 1 switch M and list 2 switch
    // S.
    void (IdERegisterModel::*setters[3])(bool) = {&IdERegisterModel::setSwitchA, &IdERegisterModel::setSwitchM,
                                                 &IdERegisterModel::setSwitchS};
    for (int l = 0; l < 3; ++l) {
        MorivaArray* list = m_lists[l];
        list->getElement(0)->setTouched(true);
        const int count = list->getElementCount();
        // Skips the first and last elements by their place, not their value. Of FFFE, 7, 9, FFFF
        // the loop reads 7 and 9. Entries that share a number are all switched on.
        for (int i = 1; i <= count - 2; ++i) {
            MorivaPart* element = list->getElement(i);
            element->setTouched(true);
            const auto* number = dynamic_cast<MorivaUInt16*>(element);
            if (!number)
                continue;
            for (int c = 0; c < childCount(); ++c)
                if (auto* entry = dynamic_cast<IdERegisterModel*>(child(c));
                    entry && entry->getObjectNumber() == number->getValue())
                    (entry->*setters[l])(true);
        }
        list->getElement(count < 3 ? 1 : count - 1)->setTouched(true);
    }
}

// An entry's position is the index of its number in the order. If a number occurs twice the later
// index stays, and an entry whose number is absent keeps its position. The bound on i keeps the
// index within 16 bits.
void DisplayReadoutFolderModel::orderToPositions()
{
    MorivaArray* order = m_lists[3];
    for (int i = 0; i < order->getElementCount() && i <= 0xFFFF; ++i) {
        const MorivaUInt16* number = listElement(order, i);
        if (!number)
            continue;
        for (int c = 0; c < childCount(); ++c)
            if (auto* entry = dynamic_cast<IdERegisterModel*>(child(c));
                entry && entry->getObjectNumber() == number->getValue())
                entry->setPosition(static_cast<std::uint16_t>(i));
    }
}

// Moves a number by changing values in place, so the array keeps its length. Moving 20 to position
// 2 in 10, 20, 30, 40 first closes the gap, giving 10, 30, 40, 40, then inserts and shifts right,
// giving 10, 30, 20, 40. On false the order is untouched.
bool DisplayReadoutFolderModel::moveInOrder(std::uint16_t number, std::uint16_t position)
{
    MorivaArray* order = m_lists[3];
    const int count = order->getElementCount();
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i)
        if (const MorivaUInt16* element = listElement(order, i); element && element->getValue() == number)
            found = i;
    // A number that is not in the order, or a place past its end, would
    // drop the order's last number.
    if (found < 0 || position >= count)
        return false;
    for (int i = found; i + 1 < count; ++i)
        if (MorivaUInt16* element = listElement(order, i))
            if (const MorivaUInt16* next = listElement(order, i + 1))
                element->setValue(next->getValue());
    // Each element takes the carried value and hands on its old one. The value left over at the
    // end is the duplicate that closing the gap produced.
    std::uint16_t carried = number;
    for (int j = position; j < count; ++j)
        if (MorivaUInt16* element = listElement(order, j)) {
            const std::uint16_t old = element->getValue();
            element->setValue(carried);
            carried = old;
        }
    return true;
}

// Rebuilds the three switch lists from nothing, with numbers in the sequence of the order. For an
// order of 10, 20, 30 with switch A on for 10 and 30, the first list becomes FFFE, 10, 30, FFFF.
// An entry whose number is not in the order gets into none of them.
void DisplayReadoutFolderModel::switchesToLists()
{
    MorivaArray* lists[3] = {m_lists[0], m_lists[1], m_lists[2]};
    for (MorivaArray* list : lists)
        list->holdNotifications();
    const auto append = [](MorivaArray* list, std::uint16_t value) {
        // The new element is handed to the list and not deleted here.
        auto* element = new MorivaUInt16;
        list->appendElement(element);
        element->setTouched(true);
        element->setValue(value);
    };
    for (MorivaArray* list : lists) {
        list->deleteAllChildren();
        append(list, kListStart);
    }
    MorivaArray* order = m_lists[3];
    for (int i = 0; i < order->getElementCount(); ++i) {
        const MorivaUInt16* number = listElement(order, i);
        if (!number)
            continue;
        // When entries share a number, the last of them decides, so the number is added at most
        // once per list for each place in the order.
        IdERegisterModel* last = nullptr;
        for (int c = 0; c < childCount(); ++c)
            if (auto* entry = dynamic_cast<IdERegisterModel*>(child(c));
                entry && entry->getObjectNumber() == number->getValue())
                last = entry;
        if (!last)
            continue;
        if (last->getSwitchA())
            append(lists[0], number->getValue());
        if (last->getSwitchM())
            append(lists[1], number->getValue());
        if (last->getSwitchS())
            append(lists[2], number->getValue());
    }
    for (MorivaArray* list : lists)
        append(list, kListEnd);
    // Released after all three end markers are in place, so that the held notifications go out
    // when the lists are complete.
    for (MorivaArray* list : lists)
        list->releaseNotifications();
}

// Combines the control bits of all entries and gives each the result: nibbles 1 and 4 make 5. This
// takes two passes, since the combined value is known only after the last entry. Each entry's own
// lower nibble stays as it is.
void DisplayReadoutFolderModel::shareNibble()
{
    std::uint8_t shared = 0;
    for (int c = 0; c < childCount(); ++c)
        if (const auto* entry = dynamic_cast<const IdERegisterModel*>(child(c)))
            shared = static_cast<std::uint8_t>(shared | entry->getControlNibble());
    for (int c = 0; c < childCount(); ++c)
        if (auto* entry = dynamic_cast<IdERegisterModel*>(child(c)))
            entry->setSharedNibble(shared);
}

void DisplayReadoutFolderModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // While busy, a notification is dropped, as it stems from the folder's own writes; otherwise
    // modelRunHold may take it over, and nothing is done here.
    if (m_busy || modelRunHold::defer(this, source, hint))
        return;
    m_busy = true;
    if (hasLists()) {
        if (hint && hint->getId() == PositionHint().getId()) {
            const auto* position = dynamic_cast<const PositionHint*>(hint);
            // Id 0 comes from setPosition and needs no move. After a real move the numbers in
            // between have shifted too, so all positions are read again.
            if (position && position->getEntryId() != 0 &&
                moveInOrder(position->getEntryId(), position->getPosition()))
                orderToPositions();
        } else if (!choiceModels::translates(hint)) {
            // One change, one rewrite of the lists.
        } else if (dynamic_cast<MorivaArray*>(source)) {
            // A changed array is the source of truth, so switches and positions are both read
            // again from the arrays.
            listsToSwitches();
            orderToPositions();
        } else if (!dynamic_cast<IdERegisterModel*>(source)) {
            // The lists are rewritten when the source is neither an array nor an entry. The nibble
            // is shared afterwards, still under the busy flag, because it rewrites
            // identifications.
            switchesToLists();
            shareNibble();
        }
    }
    // The base class gets the notification with or without lists, and the flag stays set until it
    // returns.
    FolderModel::updateWithHint(source, hint);
    m_busy = false;
}

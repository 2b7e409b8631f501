/*
 * Turns text references into pointers to the objects, attributes and value parts of one device
 * description, keeps them in three lists, and turns the lists back into text. Text enters through
 * setReferences, readReferences or resolveReferences, which empty the lists and pass one reference
 * at a time through resolveNext to resolveOne, where the number of comma and dot fields picks the
 * lookup. A set of node addresses runs beside the lists so that the add methods can skip what is
 * already collected. Marks and rule checks then run over the collected nodes.
 */
#include "meterinterfacecat/morivacat/ModelInfo.h"

#include <cstdarg>
#include <ostream>
#include <string>
#include <vector>

#include "base/Conversion.h"
#include "base/FileTokenReader.h"
#include "base/StringList.h"
#include "base/Tracer.h"
#include "meterinterfacecat/morivacat/DeviceDescriptionBase.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

namespace {

// Callers get the DescriptionComponent side, so isFieldParam, hasFlagsDeep and the mark setters
// are looked up there and not in MorivaObject.
DescriptionComponent& node(MorivaObject& object)
{
    return static_cast<DescriptionComponent&>(object);
}

// An any-typed part that holds nothing: no reference names it.
bool holdsNothing(const MorivaPart* part)
{
    const auto* any = dynamic_cast<const MorivaAny*>(part);
    return any && !any->getValuePart();
}

// The maximal runs of other characters than the delimiter, as a tokenizing
// split gives them: every query of a part splits its path, without copies.
std::vector<std::string_view> runsOf(std::string_view text, char delimiter)
{
    std::vector<std::string_view> runs;
    std::size_t begin = 0;
    // The index runs one past the last character, so the end of the text closes a run as a
    // delimiter does. Empty runs are dropped: "a..b" split at "." gives "a" and "b", and an empty
    // text gives no runs. The views point into the text, which must outlive them.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != delimiter)
            continue;
        if (i > begin)
            runs.push_back(text.substr(begin, i - begin));
        begin = i + 1;
    }
    return runs;
}

CString fieldAt(std::span<const std::string_view> fields, std::size_t index)
{
    return index < fields.size() ? CString(fields[index]) : CString();
}

// Fields from..end joined by "." again.
CString joinFrom(std::span<const std::string_view> fields, std::size_t from)
{
    // With from = 2 the fields CFG01, MeterConfiguration, 3, 1 give "3.1"; with from at or past
    // the end the result is empty.
    std::string path;
    for (std::size_t i = from; i < fields.size(); ++i) {
        if (i > from)
            path += '.';
        path += fields[i];
    }
    return CString(std::move(path));
}

} // namespace

ModelInfo::~ModelInfo()
{
    m_collected.clear();
}

bool ModelInfo::collect(const void* node)
{
    // One set serves all three kinds, keyed by address. The result is true only when the node was
    // not in it yet, which is how the add methods skip duplicates.
    return m_collected.insert(node).second;
}

MorivaObject* ModelInfo::getObject(int index) const
{
    return index >= 0 && index < m_objects.getCount() ? m_objects.getAt(index) : nullptr;
}

MorivaAttribute* ModelInfo::getAttribute(int index) const
{
    return index >= 0 && index < m_attributes.getCount() ? m_attributes.getAt(index) : nullptr;
}

MorivaPart* ModelInfo::getPart(int index) const
{
    return index >= 0 && index < m_parts.getCount() ? m_parts.getAt(index) : nullptr;
}

void ModelInfo::addObject(MorivaObject* object)
{
    if (object != nullptr && collect(object))
        m_objects.add(object);
}

void ModelInfo::addAttribute(MorivaAttribute* attribute)
{
    if (attribute != nullptr && collect(attribute))
        m_attributes.add(attribute);
}

void ModelInfo::addPart(MorivaPart* part, bool touch)
{
    // Only one level is unwrapped here. A null part passes through the cast unharmed and is
    // stopped by the next test.
    if (auto* any = dynamic_cast<MorivaAny*>(part); any && !holdsNothing(any))
        part = any->getValuePart();
    if (part == nullptr)
        return;
    if (collect(part))
        m_parts.add(part);
    if (touch)
        part->setTouched(true);
}

// A reference that names a node twice collects it twice.
void ModelInfo::appendObject(MorivaObject* object)
{
    // The result of the insert is ignored, so the list may hold the object twice, but a later
    // addObject still finds it collected.
    m_collected.insert(object);
    m_objects.add(object);
}

void ModelInfo::appendAttribute(MorivaAttribute* attribute)
{
    m_collected.insert(attribute);
    m_attributes.add(attribute);
}

bool ModelInfo::setReferences(const CString& text, bool touch, bool trace)
{
    // The old collection goes even when the first new reference fails. An empty text, or one of
    // separators only, leaves an empty collection and returns true.
    clearCollected();
    for (const std::string_view reference : runsOf(text.str(), kReferenceSeparator[0]))
        if (!resolveNext(CString(reference), touch, trace))
            return false;
    return true;
}

bool ModelInfo::readReferences(std::istream& in, bool touch)
{
    return setReferences(readFileToken(in), touch, true);
}

bool ModelInfo::resolveReferences(const StringList& references, bool touch, bool trace)
{
    clearCollected();
    for (int i = 0; i < references.getCount(); ++i)
        if (!resolveNext(references.getAt(i), touch, trace))
            return false;
    return true;
}

void ModelInfo::clearCollected()
{
    // Set and lists are emptied together: an address left in the set would make addObject,
    // addAttribute or addPart refuse a node that is no longer listed.
    m_collected.clear();
    m_objects.removeAll();
    m_attributes.removeAll();
    m_parts.removeAll();
}

bool ModelInfo::resolveNext(const CString& reference, bool touch, bool trace)
{
    if (resolveOne(reference, touch))
        return true;
    // The tracer comes from the description, so without one the failure shows in the result only.
    if (trace && m_description != nullptr)
        traceFormatted(m_description->getTracer(), "ModelInfo -> can't read Element [%s]", 1, reference.GetString());
    return false;
}

bool ModelInfo::resolveOne(const CString& reference, bool touch)
{
    if (m_description == nullptr)
        return false;
    const DeviceDescriptionBase& dd = *m_description;
    // The reference is split both ways before the lookup is chosen. "CFG01.MeterConfiguration.0"
    // has one comma field and three dot fields and goes to findPartByPath;
    // "CFG01,MeterConfiguration,0" has three comma fields and goes to resolveThreeFields. From two
    // comma fields on, the dot count no longer matters.
    const std::vector<std::string_view> commaFields = runsOf(reference.str(), ',');
    const std::vector<std::string_view> dotFields = runsOf(reference.str(), '.');
    const std::size_t commas = commaFields.size();
    const std::size_t dots = dotFields.size();

    if (commas == 1 && dots == 1) {
        MorivaObject* object = dd.findObjectByName(fieldAt(commaFields, 0));
        if (object != nullptr)
            appendObject(object);
        return object != nullptr;
    }
    if (commas == 1 && dots == 2) {
        // The attribute reading wins: "A.B" is tried as an object name only when no attribute B is
        // found on an object A.
        if (MorivaAttribute* attribute = dd.findAttribute(fieldAt(dotFields, 0), fieldAt(dotFields, 1))) {
            appendAttribute(attribute);
            return true;
        }
        // A name with a dot in it.
        MorivaObject* object = dd.findObjectByName(fieldAt(commaFields, 0));
        if (object != nullptr)
            appendObject(object);
        return object != nullptr;
    }
    if (commas == 1) {
        // Everything after the second dot field is one path: "A.B.3.1" asks for path "3.1" under
        // member B of A.
        return takePart(dd.findPartByPath(fieldAt(dotFields, 0), fieldAt(dotFields, 1), joinFrom(dotFields, 2)),
                        touch);
    }
    if (commas == 3)
        return resolveThreeFields(commaFields, touch);
    if (commas == 2) {
        MorivaAttribute* attribute = dd.findAttribute(fieldAt(commaFields, 0), fieldAt(commaFields, 1));
        if (attribute != nullptr)
            appendAttribute(attribute);
        return attribute != nullptr;
    }
    // Reached with no comma field, as from an empty reference, or with four or more; just the
    // first field is looked up, as an object name.
    MorivaObject* object = dd.findObjectByName(fieldAt(commaFields, 0));
    if (object != nullptr)
        appendObject(object);
    return object != nullptr;
}

bool ModelInfo::resolveThreeFields(std::span<const std::string_view> fields, bool touch)
{
    // Dereferenced without a test because resolveOne has already returned for a null description;
    // another caller would have to check first.
    const DeviceDescriptionBase& dd = *m_description;
    const CString objectName = fieldAt(fields, 0);
    const CString memberName = fieldAt(fields, 1);
    const CString third = fieldAt(fields, 2);
    bool isNumber = false;
    int n = convertToInt32(third, isNumber);
    if (!isNumber)
        n = 0;
    // "A,B,4" goes to findPartByIndex with 4; a third field that convertToInt32 does not accept as
    // a number is taken as a path.
    MorivaPart* part = isNumber ? dd.findPartByIndex(objectName, memberName, n)
                                : dd.findPartByPath(objectName, memberName, third);
    if (part == nullptr) {
        // An element behind the end of an array makes the array grow.
        MorivaAttribute* attribute = dd.findAttribute(objectName, memberName);
        auto* array = attribute != nullptr ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
        part = array != nullptr ? array->getElement(n) : nullptr;
    }
    return takePart(part, touch);
}

bool ModelInfo::takePart(MorivaPart* part, bool touch)
{
    // An any-typed part that holds nothing names nothing.
    if (auto* any = dynamic_cast<MorivaAny*>(part))
        part = any->getValuePart();
    if (part == nullptr)
        return false;
    // True comes back even when addPart finds the part already collected, so a part named twice is
    // listed once, unlike an object or attribute.
    addPart(part, touch);
    return true;
}

CString ModelInfo::getReferenceString() const
{
    CString text;
    if (m_description == nullptr)
        return text;
    const DeviceDescriptionBase& dd = *m_description;
    auto append = [&text](const CString& item) {
        if (!text.IsEmpty())
            text += kReferenceSeparator;
        text += item;
    };
    for (int i = 0; i < m_objects.getCount(); ++i) {
        int objectIndex = 0;
        if (dd.locateObject(m_objects.getAt(i), objectIndex))
            append(dd.getObject(objectIndex)->getName());
    }
    for (int i = 0; i < m_attributes.getCount(); ++i) {
        int objectIndex = 0;
        int attributeIndex = 0;
        if (dd.locateAttribute(m_attributes.getAt(i), objectIndex, attributeIndex)) {
            const MorivaObject* object = dd.getObject(objectIndex);
            append(object->getName() + "," + object->getAttributeName(attributeIndex));
        }
    }
    for (int i = 0; i < m_parts.getCount(); ++i) {
        int objectIndex = 0;
        int attributeIndex = 0;
        int leaf = 0;
        if (dd.locatePart(m_parts.getAt(i), objectIndex, attributeIndex, leaf)) {
            const MorivaObject* object = dd.getObject(objectIndex);
            CString item;
            // The third field is a number, so resolveThreeFields reads such an item back through
            // findPartByIndex. A collected object CFG01 and its part at leaf 0 of
            // MeterConfiguration give "CFG01!CFG01,MeterConfiguration,0".
            item.Format("%s,%s,%d", object->getName().GetString(),
                        object->getAttributeName(attributeIndex).GetString(), leaf);
            append(item);
        }
    }
    return text;
}

void ModelInfo::writeReferences(std::ostream& out) const
{
    out << getReferenceString().GetString() << ' ';
}

CString ModelInfo::collectObjectsOfClass(WORD classId, WORD subType)
{
    CString names;
    if (m_description == nullptr)
        return names;
    for (int i = 0; i < m_description->getObjectCount(); ++i) {
        MorivaObject* object = m_description->getObject(i);
        if (object == nullptr)
            continue;
        // Each object is appended whatever its class; classId and subType filter the names alone.
        // Nothing is cleared and appendObject makes no duplicate test, so a second call lists the
        // objects again.
        appendObject(object);
        if (object->getClassId() == classId && object->getSubType() == subType)
            names += object->getName() + "|";
    }
    return names;
}

CString ModelInfo::checkReferences(const CString& text, const char* separators) const
{
    CString listing;
    const StringList references(text, kReferenceSeparator, true);
    for (int i = 0; i < references.getCount(); ++i) {
        const CString reference = references.getAt(i);
        const StringList fields(reference, separators, true);
        bool good = false;
        // Without a description good stays false and each reference is listed as BAD. With one
        // that holds CFG01 but no X, "CFG01!X" gives "CFG01 ok |X BAD |" and the newline.
        if (m_description != nullptr) {
            if (fields.getCount() == 3)
                good = m_description->hasPart(fields.getAt(0), fields.getAt(1), stringToInt(fields.getAt(2)));
            else if (fields.getCount() == 2)
                good = m_description->hasAttribute(fields.getAt(0), fields.getAt(1));
            else
                good = m_description->hasObject(fields.getAt(0));
        }
        listing += reference + (good ? " ok |" : " BAD |");
    }
    if (!listing.IsEmpty())
        listing += "\n";
    return listing;
}

bool ModelInfo::allInDescription() const
{
    // With no description to hold them, the answer is true only for an empty collection.
    if (m_description == nullptr)
        return getObjectCount() == 0 && getAttributeCount() == 0 && getPartCount() == 0;
    int o = 0;
    int a = 0;
    int n = 0;
    for (int i = 0; i < m_objects.getCount(); ++i)
        if (!m_description->locateObject(m_objects.getAt(i), o))
            return false;
    for (int i = 0; i < m_attributes.getCount(); ++i)
        if (!m_description->locateAttribute(m_attributes.getAt(i), o, a))
            return false;
    for (int i = 0; i < m_parts.getCount(); ++i)
        if (!holdsNothing(m_parts.getAt(i)) && !m_description->locatePart(m_parts.getAt(i), o, a, n))
            return false;
    return true;
}

bool ModelInfo::checkRules()
{
    // Stops at the first node whose rules fail, so later ones are not checked; an empty collection
    // passes.
    for (int i = 0; i < m_objects.getCount(); ++i)
        if (!m_objects.getAt(i)->checkRules())
            return false;
    for (int i = 0; i < m_attributes.getCount(); ++i)
        if (!m_attributes.getAt(i)->checkRules())
            return false;
    for (int i = 0; i < m_parts.getCount(); ++i)
        if (!m_parts.getAt(i)->checkRules())
            return false;
    return true;
}

bool ModelInfo::isFieldParam() const
{
    for (int i = 0; i < m_parts.getCount(); ++i)
        if (m_parts.getAt(i)->isFieldParam())
            return true;
    for (int i = 0; i < m_attributes.getCount(); ++i)
        if (m_attributes.getAt(i)->isFieldParam())
            return true;
    for (int i = 0; i < m_objects.getCount(); ++i)
        if (node(*m_objects.getAt(i)).isFieldParam())
            return true;
    return false;
}

void ModelInfo::setFieldParamAll(bool on)
{
    setMarks(on ? 1 : 2);
}

void ModelInfo::setMarks(int kind)
{
    if (kind < 1 || kind > 4)
        return;
    // Kind 1 gives fieldParam true and on true, 2 true and false, 3 false and true, 4 false and
    // false. Other values have already returned with no mark changed.
    const bool fieldParam = kind <= 2;
    const bool on = kind == 1 || kind == 3;
    auto mark = [fieldParam, on](DescriptionComponent& component) {
        if (fieldParam)
            component.setFieldParam(on);
        else
            component.setFlagged(on);
    };
    for (int i = 0; i < m_parts.getCount(); ++i)
        if (!m_parts.getAt(i)->isService())
            mark(*m_parts.getAt(i));
    for (int i = 0; i < m_attributes.getCount(); ++i)
        mark(*m_attributes.getAt(i));
    for (int i = 0; i < m_objects.getCount(); ++i)
        mark(node(*m_objects.getAt(i)));
}

bool ModelInfo::checkFieldParamRules()
{
    // An unmarked node cannot fail this check, and collected objects are not looked at, marked or
    // not.
    for (int i = 0; i < m_parts.getCount(); ++i) {
        MorivaPart* part = m_parts.getAt(i);
        if (part->isFieldParam() && !part->checkRules())
            return false;
    }
    for (int i = 0; i < m_attributes.getCount(); ++i) {
        MorivaAttribute* attribute = m_attributes.getAt(i);
        if (attribute->isFieldParam() && !attribute->checkRules())
            return false;
    }
    return true;
}

bool ModelInfo::hasFlagsDeep(DWORD mask) const
{
    for (int i = 0; i < m_objects.getCount(); ++i)
        if (node(*m_objects.getAt(i)).hasFlagsDeep(mask))
            return true;
    for (int i = 0; i < m_attributes.getCount(); ++i)
        if (m_attributes.getAt(i)->hasFlagsDeep(mask))
            return true;
    for (int i = 0; i < m_parts.getCount(); ++i)
        if (m_parts.getAt(i)->hasFlagsDeep(mask))
            return true;
    return false;
}

void traceFormatted(Tracer* tracer, const char* format, int level, ...)
{
    // Negative levels are refused before the cast, which would turn -1 into a huge unsigned number
    // and let it pass. A tracer at level 2 drops a level 1 line; one at 0 or 1 lets it through.
    if (tracer == nullptr || !tracer->isEnabled() || level < 0 || static_cast<DWORD>(level) < tracer->getLevel())
        return;
    va_list args;
    va_start(args, level);
    tracer->traceFormatted(format, args);
    va_end(args);
}

// The attributes as clients read and write them: stored values, the values
// the meter works out (the association's object list, the profile's buffer
// and what selective access picks of it), the rights of each client, and the
// few methods the meter runs.
#include <algorithm>

#include "testmeter/Axdr.h"
#include "testmeter/TestMeter.h"

namespace testmeter {

namespace {

// Serves reads and writes of the meter's attributes, addressed by logical or by short name, and
// runs the methods it has. Attributes of objects go through readAttribute and writeAttribute on
// either path: existence is checked first, then the client's rights, and only then selection or
// type. An empty stored value marks an attribute the meter works out, so a read of it goes on to
// computedValue and a write is refused. Results are DAR codes, 0 for success, with the value
// handed back by reference. Profile rows tie the parts together: captureRow copies stored values
// into them, and profileBuffer encodes the rows and columns a selection picks.
constexpr BYTE kSelectByRange = 1;
constexpr BYTE kSelectByEntry = 2;
constexpr BYTE kAssociated = 2;
// The activity calendar's activate_passive_calendar_time.
constexpr int kActivationTime = 10;

const ByteArray kOidPrefix{0x60, 0x85, 0x74, 0x05, 0x08};

ByteArray oid(BYTE branch, BYTE last)
{
    ByteArray octets = kOidPrefix;
    octets.insert(octets.end(), {branch, last});
    return octets;
}

// A value of the same type holding zero.
ByteArray zeroLike(const ByteArray& value)
{
    // The first octet is the data tag and stays, the rest become zero: 06 00 00 01 2C turns into
    // 06 00 00 00 00. An empty value stays empty. This suits plain numbers; in a string or
    // structure it would also wipe the length and the inner tags.
    ByteArray zero = value;
    std::fill(zero.begin() + (zero.empty() ? 0 : 1), zero.end(), 0);
    return zero;
}

// A capture object definition of a range selection: class, logical name,
// attribute, data index.
bool readCaptureObject(OctetReader& reader, CaptureObject& column)
{
    // Each test consumes octets as it runs, so the operands must stay in the order of the
    // encoding. A failed test leaves the reader partway through, and callers give up on the whole
    // selection then.
    if (reader.u8() != tag::kStructure || reader.length() != 4 || reader.u8() != tag::kLongUnsigned)
        return false;
    column.classId = reader.u16();
    if (reader.u8() != tag::kOctetString || reader.length() != 6)
        return false;
    for (BYTE& octet : column.logicalName)
        octet = reader.u8();
    if (reader.u8() != tag::kInteger)
        return false;
    // The attribute number is signed: an octet of FF is read as -1.
    column.attribute = static_cast<std::int8_t>(reader.u8());
    if (reader.u8() != tag::kLongUnsigned)
        return false;
    column.dataIndex = reader.u16();
    return reader.ok();
}

// All four fields must agree, so the same attribute asked for with another data index is a
// different column.
bool sameColumn(const CaptureObject& a, const CaptureObject& b)
{
    return a.classId == b.classId && a.logicalName == b.logicalName && a.attribute == b.attribute &&
           a.dataIndex == b.dataIndex;
}

// A date-time bound of a range: an octet string of twelve.
bool readDateTimeKey(OctetReader& reader, std::int64_t& key)
{
    if (reader.u8() != tag::kOctetString || reader.length() != 12)
        return false;
    // The key turns the twelve octets into one integer, so that bounds and captured times compare
    // with plain <= and >=.
    key = dateTimeKey(reader.octets(12));
    return reader.ok();
}

// A wrong tag marks the reader as failed instead of returning early, which lets profileBuffer read
// several numbers in a row and test ok() once after the last. The number returned means nothing
// until that test has passed.
DWORD readDoubleLongUnsigned(OctetReader& reader)
{
    if (reader.u8() != tag::kDoubleLongUnsigned)
        reader.fail();
    return reader.u32();
}

WORD readLongUnsigned(OctetReader& reader)
{
    if (reader.u8() != tag::kLongUnsigned)
        reader.fail();
    return reader.u16();
}

// Whether a value written has the type of the one held, as a meter's
// decoder sees it: the same data tag all the way down, a structure of as
// many elements, an array whose elements each have the type of one held, a
// bit string of as many bits; at the top an octet string keeps its length
// where fixed.
bool sameType(OctetReader& held, OctetReader& written, bool fixedLength, int depth = 0)
{
    // Bounds the recursion: the top value has depth 0, so a value nested at depth 16 still passes
    // and one at 17 is refused.
    constexpr int kMaxDepth = 16;
    const BYTE heldTag = held.u8();
    const BYTE writtenTag = written.u8();
    if (!held.ok() || !written.ok() || heldTag != writtenTag || depth > kMaxDepth)
        return false;
    switch (heldTag) {
    case tag::kStructure: {
        // Both readers move in step through the two encodings, so every branch has to consume the
        // same part of each before it reports a match.
        const std::size_t count = held.length();
        if (written.length() != count)
            return false;
        for (std::size_t i = 0; i < count; ++i)
            if (!sameType(held, written, false, depth + 1))
                return false;
        return held.ok() && written.ok();
    }
    case tag::kArray: {
        const std::size_t heldCount = held.length();
        const std::size_t count = written.length();
        if (!held.ok() || !written.ok())
            return false;
        // With no held element to compare with, the written ones need only be well formed. Testing
        // ok() in the loop ends it early when the count announced is larger than the octets that
        // follow.
        if (heldCount == 0) {
            // Nothing to hold the elements to: each a value.
            for (std::size_t i = 0; i < count && written.ok(); ++i)
                written.data();
            return written.ok();
        }
        // Elements whose structures hold a value of any type (a script's
        // parameter) differ in it: one of the held elements' types will do.
        std::vector<ByteArray> kinds;
        // Cuts the held array into complete element encodings, because each of them may have to be
        // read again from its start for every element written.
        for (std::size_t i = 0; i < heldCount && held.ok(); ++i)
            kinds.push_back(held.data());
        // The number of elements may change, unlike a structure's: a held array of two accepts
        // five, or none, as long as each one matches some held element.
        for (std::size_t i = 0; i < count; ++i) {
            const ByteArray element = written.data();
            const bool known = std::any_of(kinds.begin(), kinds.end(), [&](const ByteArray& kind) {
                // Fresh readers for each pair, since sameType uses up what it reads even when it
                // finds no match.
                OctetReader a(kind);
                OctetReader b(element);
                return sameType(a, b, false, depth + 1) && b.atEnd();
            });
            if (!known || !written.ok())
                return false;
        }
        return held.ok() && written.ok();
    }
    case tag::kBitString: {
        const std::size_t bits = held.length();
        if (written.length() != bits)
            return false;
        // Bits are rounded up to whole octets: 10 bits take (10 + 7) / 8 = 2 octets, 8 bits take
        // 1.
        held.octets((bits + 7) / 8);
        written.octets((bits + 7) / 8);
        return held.ok() && written.ok();
    }
    case tag::kOctetString:
    case tag::kVisibleString:
    case tag::kUtf8String: {
        const std::size_t heldLength = held.length();
        const std::size_t writtenLength = written.length();
        // Each side is skipped by its own length, as strings may differ in it. Nested calls pass
        // false for fixedLength, so only an octet string at the top is held to its length: with
        // six octets held and the flag set, seven are refused.
        held.octets(heldLength);
        written.octets(writtenLength);
        return held.ok() && written.ok() &&
               (!fixedLength || heldTag != tag::kOctetString || heldLength == writtenLength);
    }
    default: {
        // A negative size means the tag has no fixed size; such a type is not handled above
        // either, so it never matches.
        const int size = fixedDataSize(heldTag);
        if (size < 0)
            return false;
        held.octets(static_cast<std::size_t>(size));
        written.octets(static_cast<std::size_t>(size));
        return held.ok() && written.ok();
    }
    }
}

// The one value held and the one written, which must be all of its octets.
bool typeMatches(const CosemAttribute& held, const ByteArray& written)
{
    OctetReader heldReader(held.value);
    OctetReader writtenReader(written);
    // The end is tested after sameType has consumed the value, so octets left over behind a
    // matching value make the write fail.
    return sameType(heldReader, writtenReader, held.fixedLength) && writtenReader.atEnd();
}

} // namespace

BYTE TestMeter::readAttribute(const Association& association, CosemObject& object, int attribute,
                              const Selection& selection, ByteArray& value)
{
    const CosemAttribute* stored = object.attribute(attribute);
    if (stored == nullptr)
        return DAR_OBJECT_UNDEFINED;
    // Rights come before the selection test, so a client that may not read the attribute learns
    // only that, whatever selection it sent.
    if (!mayRead(*stored, association.client))
        return DAR_READ_WRITE_DENIED;
    if (selection.selector != 0) {
        // The conformance bit that permits a selection depends on the referencing in use. A
        // selection is taken only for attribute 2 of a profile and only if this association has
        // that bit.
        const DWORD selective = shortNames() ? conformance::kParameterizedAccess : conformance::kSelectiveAccess;
        if (object.classId != classid::kProfileGeneric || attribute != 2 || (association.conformance & selective) == 0)
            return DAR_OTHER_REASON;
    }
    // Stored octets are returned as they are. An empty value, or any selection, leads on to the
    // computed values below.
    if (!stored->value.empty() && selection.selector == 0) {
        value = stored->value;
        return 0;
    }
    // Must come before the value is computed, so that the row captured by this read is part of its
    // answer. It means a read can change the object, one with a selection included.
    if (m_config.captureAtRead && object.classId == classid::kProfileGeneric && attribute == 2)
        captureRow(object);
    BYTE code = 0;
    value = computedValue(association, object, attribute, selection, code);
    return code;
}

BYTE TestMeter::readLogicalName(const Association& association, WORD classId, const Obis& name, int attribute,
                                const Selection& selection, ByteArray& value)
{
    CosemObject* object = findObject(name);
    if (object == nullptr)
        return DAR_OBJECT_UNDEFINED;
    // A known name with the wrong class gets its own code, distinct from that of a name the meter
    // does not have.
    if (object->classId != classId)
        return DAR_OBJECT_CLASS_INCONSISTENT;
    return readAttribute(association, *object, attribute, selection, value);
}

BYTE TestMeter::readShortName(const Association& association, WORD name, const Selection& selection,
                              ByteArray& value)
{
    // The name can resolve to a method of an object, to an attribute of an object, or to a loose
    // value that belongs to no object; the tests below take them in that order.
    const Found found = findShortName(name);
    if (found.object != nullptr && found.method != 0) {
        // A method is called by a write, or by a read with its parameters,
        // which answers what it returns; a plain read of its name asks for
        // nothing the method has.
        if (selection.parameters.empty())
            return DAR_SCOPE_OF_ACCESS_VIOLATED;
        // Counted before the method runs, so calls that runMethod refuses are included.
        ++m_counts.actions;
        const BYTE code = runMethod(association, *found.object, found.method);
        // A method without a configured return value answers null-data on success. When the method
        // is refused, value is left untouched.
        const auto returned = found.object->returns.find(static_cast<BYTE>(found.method));
        if (code == 0)
            value = returned != found.object->returns.end() ? returned->second : DataWriter().null().octets();
        return code;
    }
    if (found.object != nullptr)
        return readAttribute(association, *found.object, found.attribute, selection, value);
    if (found.loose == nullptr || found.loose->value.empty())
        return DAR_OBJECT_UNDEFINED;
    value = found.loose->value;
    return 0;
}

BYTE TestMeter::writeAttribute(const Association& association, CosemObject& object, int attribute,
                               const ByteArray& data)
{
    CosemAttribute* stored = object.attribute(attribute);
    if (stored == nullptr)
        return DAR_OBJECT_UNDEFINED;
    if (!mayWrite(*stored, association.client))
        return DAR_READ_WRITE_DENIED;
    // Handled before the empty and type tests, since the octets go to the client's entry in the
    // configuration and stored->value stays as it was.
    if (stored->secret && object.classId == classid::kAssociationLn) {
        // The association's secret is the password of the client that
        // writes it.
        OctetReader reader(data);
        if (reader.u8() != tag::kOctetString)
            return DAR_TYPE_UNMATCHED;
        const ByteArray secret = reader.octets(reader.length());
        // Only entries with the writing client's address change; the passwords of other clients
        // are left alone.
        for (TestMeterClient& client : m_config.clients)
            if (client.address == association.client)
                client.password.assign(secret.begin(), secret.end());
        return 0;
    }
    // An empty value belongs to an attribute the meter computes: there is no held type to compare
    // with, so the write is refused even if the client has the right.
    if (stored->value.empty())
        return DAR_READ_WRITE_DENIED;
    if (!typeMatches(*stored, data))
        return DAR_TYPE_UNMATCHED;
    stored->value = data;
    // The new time is stored first. If it is not later than the meter's clock, the passive
    // calendar becomes active within this same write.
    if (object.classId == classid::kActivityCalendar && attribute == kActivationTime && isDue(data))
        activatePassiveCalendar(object);
    return 0;
}

bool TestMeter::isDue(const ByteArray& encodedTime) const
{
    // All fields "not specified" stops the activation by time.
    if (encodedTime.size() != 14 || (encodedTime[2] == 0xFF && encodedTime[3] == 0xFF))
        return false;
    const CosemObject* clock = findObject(obis::kClock);
    const CosemAttribute* now = clock != nullptr ? clock->attribute(2) : nullptr;
    // Without a clock holding a full date-time there is nothing to compare with, and no activation
    // is due.
    if (now == nullptr || now->value.size() != 14)
        return false;
    // Tag and length are cut off both sides before comparing. A time equal to the clock's counts
    // as due.
    return dateTimeKey(ByteArray(encodedTime.begin() + 2, encodedTime.end())) <=
           dateTimeKey(ByteArray(now->value.begin() + 2, now->value.end()));
}

void TestMeter::activatePassiveCalendar(CosemObject& calendar)
{
    // Active attributes 2 to 5 take the values of passive 6 to 9: 2 from 6, 3 from 7, 4 from 8, 5
    // from 9. The passive ones keep their values, so activating twice gives the same result.
    for (int active = 2; active <= 5; ++active) {
        CosemAttribute* to = calendar.attribute(active);
        const CosemAttribute* from = calendar.attribute(active + 4);
        if (to != nullptr && from != nullptr)
            to->value = from->value;
    }
}

BYTE TestMeter::writeLogicalName(const Association& association, WORD classId, const Obis& name, int attribute,
                                 const ByteArray& data)
{
    CosemObject* object = findObject(name);
    BYTE code = DAR_OBJECT_UNDEFINED;
    if (object != nullptr)
        code = object->classId == classId ? writeAttribute(association, *object, attribute, data)
                                          : DAR_OBJECT_CLASS_INCONSISTENT;
    // Counts every refusal on this path, from an unknown name to an unmatched type; writeShortName
    // does the same for its own.
    if (code != 0)
        ++m_counts.refusedWrites;
    return code;
}

BYTE TestMeter::writeShortName(const Association& association, WORD name, const ByteArray& data)
{
    const Found found = findShortName(name);
    BYTE code = 0;
    if (found.object != nullptr && found.method != 0) {
        // Writing to a method's name calls it. The octets written are not passed on, as runMethod
        // takes no parameters.
        ++m_counts.actions;
        code = runMethod(association, *found.object, found.method);
    } else if (found.object != nullptr) {
        code = writeAttribute(association, *found.object, found.attribute, data);
    } else if (found.loose == nullptr && !m_config.keepsAnyShortName) {
        code = DAR_OBJECT_UNDEFINED;
    } else {
        // Indexing the map creates the entry on the first write to an unknown name, which is
        // reached only if the configuration keeps any short name. Loose values are stored without
        // a type check, so a later write may change their type.
        CosemAttribute& kept = found.loose != nullptr ? *found.loose : m_looseNames[name];
        if (found.loose == nullptr)
            kept.writable = true;
        if (mayWrite(kept, association.client))
            kept.value = data;
        else
            code = DAR_READ_WRITE_DENIED;
    }
    if (code != 0)
        ++m_counts.refusedWrites;
    return code;
}

BYTE TestMeter::runMethod(const Association& association, CosemObject& object, int method)
{
    // The method must be listed by the object. This comes before the rights, so an unlisted method
    // is undefined for every client.
    if (std::find(object.methods.begin(), object.methods.end(), method) == object.methods.end())
        return DAR_OBJECT_UNDEFINED;
    if (!clientWrites(association.client))
        return DAR_READ_WRITE_DENIED;
    // Dereferences the attribute directly, so an object listing methods of the register classes
    // must hold the attributes used below: 2, and 3 for a demand register's method 2.
    auto value = [&object](int attribute) -> ByteArray& { return object.attribute(attribute)->value; };
    switch (object.classId) {
    case classid::kRegister: value(2) = zeroLike(value(2)); break;
    case classid::kDemandRegister:
        // The copy has to precede the zeroing: with 300 in attribute 2 and 250 in 3, method 2
        // leaves 0 and 300, while another listed method leaves 0 and 250.
        if (method == 2) // next period: the current average becomes the last
            value(3) = value(2);
        value(2) = zeroLike(value(2));
        break;
    case classid::kProfileGeneric:
        // Method 1 empties the buffer; any other listed method captures a row.
        if (method == 1)
            object.rows.clear();
        else
            captureRow(object);
        break;
    case classid::kActivityCalendar: activatePassiveCalendar(object); break;
    // Listed methods of other classes succeed without changing anything.
    default: break;
    }
    return 0;
}

void TestMeter::captureRow(CosemObject& profile) const
{
    // A row gets exactly one cell per capture object, in their order, with null-data where the
    // source is absent or its value is not stored. profileBuffer relies on this when it indexes
    // rows by column, so captureObjects must not change while rows are held.
    std::vector<ByteArray> row;
    for (const CaptureObject& column : profile.captureObjects) {
        const CosemObject* source = findObject(column.logicalName);
        const CosemAttribute* cell = source != nullptr ? source->attribute(column.attribute) : nullptr;
        row.push_back(cell != nullptr && !cell->value.empty() ? cell->value : DataWriter().null().octets());
    }
    profile.rows.push_back(row);
}

ByteArray TestMeter::computedValue(const Association& association, const CosemObject& object, int attribute,
                                   const Selection& selection, BYTE& code) const
{
    // Stays 0 for every value built below; an attribute no case covers falls through to the end
    // and becomes undefined.
    code = 0;
    const int classId = object.classId;
    if (classId == classid::kAssociationSn && attribute == 2)
        return objectList(association);
    if (classId == classid::kAssociationLn) {
        switch (attribute) {
        case 2: return objectList(association);
        case 3: // associated partners: the client, the meter
            return DataWriter()
                .structure(2)
                .integer(static_cast<std::int8_t>(association.client))
                .longUnsigned(static_cast<WORD>(m_config.serverAddress))
                .octets();
        case 4: return DataWriter().octetString(oid(1, 1)).octets();
        case 5: // xDLMS context: conformance, receive and send sizes, version, quality of service, ciphering
            return DataWriter()
                .structure(6)
                .bitString24(grantedConformance())
                .longUnsigned(m_config.maxPduSize)
                .longUnsigned(m_config.maxPduSize)
                .unsigned8(6)
                .integer(0)
                .octetString(ByteArray())
                .octets();
        // The association's mechanism becomes the last octet of the identifier, so the answer
        // follows how this client associated.
        case 6: return DataWriter().octetString(oid(2, static_cast<BYTE>(association.mechanism))).octets();
        case 8: return DataWriter().enumValue(kAssociated).octets();
        default: break;
        }
    }
    if (classId == classid::kProfileGeneric) {
        switch (attribute) {
        case 2: return profileBuffer(object, selection, code);
        case 3: {
            DataWriter columns;
            // The count is written ahead of the elements, so it must equal the number of
            // structures the loop adds.
            columns.array(object.captureObjects.size());
            for (const CaptureObject& column : object.captureObjects)
                columns.structure(4)
                    .longUnsigned(column.classId)
                    .octetString(ByteArray(column.logicalName.begin(), column.logicalName.end()))
                    .integer(column.attribute)
                    .longUnsigned(column.dataIndex);
            return columns.octets();
        }
        case 7: return DataWriter().doubleLongUnsigned(static_cast<DWORD>(object.rows.size())).octets();
        default: break;
        }
    }
    code = DAR_OBJECT_UNDEFINED;
    return ByteArray();
}

ByteArray TestMeter::objectList(const Association& association) const
{
    const CosemObject* view = findObject(obis::kAssociation);
    // The association object's version is passed to accessMode with each attribute; 0 stands in
    // when the meter has no such object.
    const BYTE version = view != nullptr ? view->version : 0;
    DataWriter list;
    list.array(m_objects.size());
    for (const CosemObject& object : m_objects) {
        const ByteArray name(object.logicalName.begin(), object.logicalName.end());
        // Short-name entries carry no rights and end here. The cast to signed keeps the bits: FA00
        // is written as -1536, which has the same two octets.
        if (shortNames()) {
            list.structure(4)
                .longValue(static_cast<std::int16_t>(object.shortName))
                .longUnsigned(object.classId)
                .unsigned8(object.version)
                .octetString(name);
            continue;
        }
        // The last structure(2) opens the access rights; the attribute array and the method array
        // written below are its two elements.
        list.structure(4).longUnsigned(object.classId).unsigned8(object.version).octetString(name).structure(2);
        list.array(object.attributes.size());
        for (const CosemAttribute& attribute : object.attributes) {
            list.structure(3).integer(static_cast<std::int8_t>(attribute.index)).enumValue(
                accessMode(attribute, association.client, version));
            // Selectors are offered under the same conditions by which readAttribute accepts them
            // with logical names, so the list promises only what a read will grant.
            const bool selective = object.classId == classid::kProfileGeneric && attribute.index == 2 &&
                                   (association.conformance & conformance::kSelectiveAccess) != 0;
            if (selective)
                list.array(2).integer(kSelectByRange).integer(kSelectByEntry);
            else
                list.null();
        }
        list.array(object.methods.size());
        for (BYTE method : object.methods)
            list.structure(2).integer(static_cast<std::int8_t>(method)).enumValue(
                clientWrites(association.client) ? 1 : 0);
    }
    return list.octets();
}

ByteArray TestMeter::profileBuffer(const CosemObject& profile, const Selection& selection, BYTE& code) const
{
    const std::size_t rows = profile.rows.size();
    const std::size_t columns = profile.captureObjects.size();
    // Rows and columns are first picked as indexes and encoded at the end, so all three kinds of
    // selection share one encoder.
    std::vector<std::size_t> pickedRows;
    std::vector<std::size_t> pickedColumns;
    OctetReader parameters(selection.parameters);
    bool understood = true;
    if (selection.selector == 0) {
        for (std::size_t r = 0; r < rows; ++r)
            pickedRows.push_back(r);
    } else if (selection.selector == kSelectByRange) {
        // restricting object, from, to, selected values
        CaptureObject restricting;
        std::int64_t from = 0;
        std::int64_t to = 0;
        // Read strictly left to right, as the && chain consumes the parameters in their encoded
        // order and stops at the first that does not fit.
        understood = parameters.u8() == tag::kStructure && parameters.length() == 4 &&
                     readCaptureObject(parameters, restricting) && readDateTimeKey(parameters, from) &&
                     readDateTimeKey(parameters, to) && parameters.u8() == tag::kArray;
        const std::size_t selected = understood ? parameters.length() : 0;
        // The loop ends at the first column that cannot be read, so a count larger than the data
        // does not keep it running.
        for (std::size_t i = 0; understood && i < selected; ++i) {
            CaptureObject column;
            understood = readCaptureObject(parameters, column);
            // Columns come out in the order asked for, and one asked for twice appears twice. A
            // column the profile does not capture is passed over without an error.
            for (std::size_t c = 0; understood && c < columns; ++c)
                if (sameColumn(column, profile.captureObjects[c]))
                    pickedColumns.push_back(c);
        }
        // The value columns means not found: the restricting object must be among the captured
        // ones, or the selection is refused below.
        std::size_t by = columns;
        for (std::size_t c = 0; c < columns; ++c)
            if (sameColumn(restricting, profile.captureObjects[c]))
                by = c;
        understood = understood && by < columns;
        for (std::size_t r = 0; understood && r < rows; ++r) {
            const ByteArray& cell = profile.rows[r][by];
            // A cell that is not a full date-time, such as null-data, gets key 0 and is picked
            // only if the range includes 0.
            const std::int64_t key = cell.size() == 14 ? dateTimeKey(ByteArray(cell.begin() + 2, cell.end())) : 0;
            // Both bounds are inclusive.
            if (key >= from && key <= to)
                pickedRows.push_back(r);
        }
    } else if (selection.selector == kSelectByEntry) {
        // from entry, to entry (0: the last), from column, to column (0: the last)
        understood = parameters.u8() == tag::kStructure && parameters.length() == 4;
        // Entries count from 1, and 0 is taken as 1. The four numbers are read in separate
        // statements because their order is that of the encoding.
        const std::size_t fromEntry = std::max<DWORD>(readDoubleLongUnsigned(parameters), 1);
        const DWORD toEntry = readDoubleLongUnsigned(parameters);
        const std::size_t fromColumn = std::max<WORD>(readLongUnsigned(parameters), 1);
        const WORD toColumn = readLongUnsigned(parameters);
        understood = understood && parameters.ok();
        // With 10 rows, entries 3 to 5 give indexes 2, 3 and 4; 3 to 0 gives 2 to 9, and an end of
        // 50 is cut to 10. A start beyond the last row picks nothing and still succeeds with an
        // empty array.
        const std::size_t lastEntry = toEntry == 0 ? rows : std::min<std::size_t>(toEntry, rows);
        for (std::size_t r = fromEntry - 1; understood && r < lastEntry; ++r)
            pickedRows.push_back(r);
        const std::size_t lastColumn = toColumn == 0 ? columns : std::min<std::size_t>(toColumn, columns);
        for (std::size_t c = fromColumn - 1; understood && c < lastColumn; ++c)
            pickedColumns.push_back(c);
    } else {
        understood = false;
    }
    if (!understood) {
        code = DAR_OTHER_REASON;
        return ByteArray();
    }
    // A range that names no captured column means all of them, as does no selection. By entry, an
    // empty pick stays empty, so a first column past the end gives rows of empty structures.
    if (pickedColumns.empty() && (selection.selector != kSelectByEntry))
        for (std::size_t c = 0; c < columns; ++c)
            pickedColumns.push_back(c);

    DataWriter buffer;
    buffer.array(pickedRows.size());
    for (std::size_t r : pickedRows) {
        buffer.structure(pickedColumns.size());
        // Cells are complete encodings with their tags, so they are appended unchanged.
        for (std::size_t c : pickedColumns)
            buffer.encoded(profile.rows[r][c]);
    }
    return buffer.octets();
}

} // namespace testmeter

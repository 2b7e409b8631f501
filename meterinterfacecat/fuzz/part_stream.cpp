// Part lines and blocks from device-description files a user may be handed:
// every reader of a part takes any text without crashing or hanging, and a
// scalar part it read writes a line that reads back to the same value
// once the text has been through a part.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "base/StreamReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaArrayDescr.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/SetOldStyleStore.h"

namespace {

// Independent of NDEBUG, so a broken promise ends the process in each build and is reported with
// its input.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The type descriptions shared by all runs. Simple types are made first, then the arrays and
// structures that refer to them, and last the record that joins them.
struct Types {
    Types()
    {
        u8 = keep(new MorivaSimpleTypeDescr(1, "UInt8", &MorivaUInt8::create));
        u16 = keep(new MorivaSimpleTypeDescr(2, "UInt16", &MorivaUInt16::create));
        vis = keep(new MorivaSimpleTypeDescr(3, "VisibleString", &MorivaVisibleString::create));
        oct = keep(new MorivaSimpleTypeDescr(4, "OctetString", &MorivaOctetString::create));
        bits = keep(new MorivaSimpleTypeDescr(5, "BitString", &MorivaBitString::create));
        any = keep(new MorivaSimpleTypeDescr(6, "Any", &MorivaAny::create));
        auto* u16s = new MorivaArrayDescr(7, "U16s");
        u16s->setElementType(u16);
        keep(u16s);
        auto* element = new MorivaStructDescr(8, "Element");
        element->addMember("x", u16, 0);
        element->addMember("y", any, 0);
        keep(element);
        auto* elements = new MorivaArrayDescr(9, "Elements");
        elements->setElementType(element);
        keep(elements);
        record = new MorivaStructDescr(10, "Record");
        // The casts give the list one element type, which deduction requires, as the two arrays
        // are held by their concrete type. Each member is named after its type, so the input has
        // to use names such as "UInt8" or "U16s" to reach it.
        for (MorivaTypeDescr* type : {u8, vis, oct, bits, any, static_cast<MorivaTypeDescr*>(u16s),
                                      static_cast<MorivaTypeDescr*>(elements)})
            record->addMember(type->getName(), type, 0);
        keep(record);
        // An array of structures that each hold an any-typed member, the deepest nesting built
        // here.
        list = elements;
    }
    // Takes ownership and returns the same pointer, so that creating and keeping fit in one
    // expression.
    MorivaTypeDescr* keep(MorivaTypeDescr* type)
    {
        owned.emplace_back(type);
        return type;
    }

    MorivaTypeDescr* u8 = nullptr;
    MorivaTypeDescr* u16 = nullptr;
    MorivaTypeDescr* vis = nullptr;
    MorivaTypeDescr* oct = nullptr;
    MorivaTypeDescr* bits = nullptr;
    MorivaTypeDescr* any = nullptr;
    MorivaStructDescr* record = nullptr;
    MorivaArrayDescr* list = nullptr;
    // The sole owner; the named pointers above only borrow from it and are valid as long as this
    // object lives.
    std::vector<std::unique_ptr<MorivaTypeDescr>> owned;
};

// Several callers drop the result, because there the writing itself is what is being tested.
std::string lineOf(const MorivaPart& part)
{
    std::ostringstream out;
    part.writeToStream(out, 1);
    return out.str();
}

// Returns the part it was given, so creation and reading can be chained; ownership stays with the
// caller.
MorivaPart* readInto(MorivaPart* part, const CString& text)
{
    StreamReader reader(text);
    part->setTextValue(reader);
    return part;
}

// Whatever a scalar read from any text, the line it then writes reads back
// to a part that writes the same line again.
void checkScalar(MorivaPart* (*create)(const MorivaTypeDescr*), const CString& text)
{
    // The first part may hold something its own line does not reproduce exactly, so first and
    // second are not compared. Only from the second part on, whose text has already been through a
    // part, must the value stay the same.
    const std::unique_ptr<MorivaPart> first(readInto(create(nullptr), text));
    const std::string line = lineOf(*first);
    const std::unique_ptr<MorivaPart> second(readInto(create(nullptr), CString(line)));
    const std::string again = lineOf(*second);
    const std::unique_ptr<MorivaPart> third(readInto(create(nullptr), CString(again)));
    // The argument is the expected value: the third part was read from the line the second one
    // wrote.
    check(third->isEqual(second.get()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bounds the time of a run and keeps the cast of size to int in range; 65536 bytes are still
    // accepted.
    if (size > 65536)
        return 0;
    // Built on the first accepted input and kept for the later ones, so the descriptions outlive
    // each attribute made from them.
    static Types types;
    const SetOldStyleStore plain(false, false);
    // Built with a length, as the fuzzer's buffer has no terminating zero and may contain zero
    // bytes.
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));

    {
        StreamReader reader(text);
        // Reads up to 64 values in sequence from one reader, so each read starts where the
        // previous one stopped.
        for (int i = 0; i < 64; ++i) {
            const std::int64_t before = reader.getPosition();
            bool defined = false;
            CString error;
            const std::unique_ptr<DLMS_Data> value(MorivaPartFactory::readDlmsData(reader, defined, &error));
            // A value and an error message must not come together. No value and no message is
            // allowed.
            check(value == nullptr || error.IsEmpty());
            // After a failed read this passes null on, and a null part is accepted in return.
            const std::unique_ptr<MorivaPart> part(MorivaPartFactory::createFromDlmsData(value.get(), nullptr));
            if (part != nullptr)
                lineOf(*part);
            // A read that consumed nothing leaves the reader where it was, so further rounds would
            // gain nothing.
            if (reader.getPosition() == before)
                break;
        }
    }

    // Each type starts from the whole text with a reader of its own. Any is left out, since the
    // stable round trip is checked for scalars only.
    for (auto create : {&MorivaUInt8::create, &MorivaInt64::create, &MorivaBool::create, &MorivaEnum::create,
                        &MorivaVisibleString::create, &MorivaOctetString::create, &MorivaBitString::create})
        checkScalar(create, text);

    {
        MorivaAttribute attribute(types.record, 0);
        StreamReader reader(text);
        attribute.readFromStream(reader);
        // Dereferenced without a test: the attribute must still have a value part after malformed
        // input.
        lineOf(*attribute.getValuePart());
        // The temporary owner lives until the end of the full expression, so the data remains
        // valid during the call and is freed right after it.
        attribute.getTextValue(std::unique_ptr<DLMS_Data>(attribute.toDlmsData()).get(), 0);
    }
    {
        // The same text again, now through loadValue and with an array as the attribute's type.
        MorivaAttribute attribute(types.list, 0);
        StreamReader reader(text);
        attribute.loadValue(reader, false);
        lineOf(*attribute.getValuePart());
    }
    {
        // Created without a type description, so the text alone decides what it holds; the result
        // only has to be writable.
        const std::unique_ptr<MorivaPart> any(MorivaAny::create());
        StreamReader reader(text);
        any->setTextValue(reader);
        lineOf(*any);
    }
    return 0;
}

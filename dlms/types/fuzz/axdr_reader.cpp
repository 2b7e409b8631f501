// Decodes arbitrary octets through the reader and the constructed values,
// then sizes, re-encodes and dumps whatever was decoded. The first octet
// picks the grammar: a recursive Data-like choice, an A-XDR sequence with an
// optional, a default and a sequence-of, a BER sequence and choice, or the
// reader's own length, octet-string and digit-string reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Choice.h"
#include "dlms/types/DLMS_EnumeratedDefault.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_Optional.h"
#include "dlms/types/DLMS_Sequence.h"
#include "dlms/types/DLMS_SequenceOf.h"

namespace {

// One holder for each grammar; the accessors below hand every caller the description kept here.
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_data;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_sequence;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_berSequence;

// Declared ahead because data() takes its address while createData() calls data().
DLMS_Object* createData();

// The grammar contains itself: alternatives 1 and 2 hold elements made by createData. Only the
// address of that function is stored here, so filling the description does not call back into
// data().
const DLMS_ChoiceDescription* data()
{
    return s_data.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(1, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(&createData, "array")));
        d->addAlternative(2, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(&createData, "structure")));
        d->addAlternative(5, new DLMS_TypeDescription(&DLMS_Integer32::create, "double_long"));
        d->addAlternative(15, new DLMS_TypeDescription(&DLMS_Integer8::create, "integer"));
        d->addAlternative(17, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "unsigned"));
        d->addAlternative(18, new DLMS_TypeDescription(&DLMS_Unsigned16::create, "long_unsigned"));
        d->addAlternative(21, new DLMS_TypeDescription(&DLMS_Unsigned64::create, "QuadrupleUnsigned"));
    });
}

// Makes one empty value of the recursive choice. It serves both as the outermost object and as the
// factory for the nested elements.
DLMS_Object* createData()
{
    return data()->create();
}

// Ends in a sequence-of whose items are values of the recursive choice, so this grammar also
// reaches everything that data() can decode.
const DLMS_SequenceDescription* sequence()
{
    return s_sequence.get([](DLMS_SequenceDescription* d) {
        d->addElement(true, 0, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "version"));
        d->addElement(false, 0,
                      new DLMS_OptionalDescription(new DLMS_TypeDescription(&DLMS_Integer8::create, "quality")));
        d->addElement(false, 0, new DLMS_EnumeratedDefaultDescription(1, nullptr, "mode"));
        d->addElement(false, 0, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(&createData), "items"));
    });
}

// Mixes a constructed and a primitive choice with plain elements under different tags. The
// encoding is named for the sequence, for both choices and for each leaf type, so a new element
// has to name it as well.
const DLMS_SequenceDescription* berSequence()
{
    return s_berSequence.get([](DLMS_SequenceDescription* d) {
        d->setEncoding(DLMS_ENCODING_BER);
        auto* constructed = new DLMS_ChoiceDescription(DLMS_ENCODING_BER, true);
        constructed->addAlternative(1, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "", DLMS_ENCODING_BER));
        constructed->addAlternative(2, new DLMS_TypeDescription(&DLMS_Integer16::create, "", DLMS_ENCODING_BER));
        auto* primitive = new DLMS_ChoiceDescription(DLMS_ENCODING_BER, false);
        primitive->addAlternative(0, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "", DLMS_ENCODING_BER));
        d->addElement(true, 1, new DLMS_TypeDescription(&DLMS_Unsigned16::create, "a", DLMS_ENCODING_BER),
                      DLMS_ENCODING_BER, true);
        d->addElement(true, 3, constructed, DLMS_ENCODING_BER, true);
        d->addElement(true, 4, primitive, DLMS_ENCODING_BER, false, true, true);
        d->addElement(true, 6, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "b", DLMS_ENCODING_BER),
                      DLMS_ENCODING_BER, false, false, false);
    });
}

// Sizes, encodes and traces the object even after a failed decode, so a half-filled object must
// survive all three. Only the comparisons depend on roundTrip. The factory has to be the one that
// made the object, because the second decode needs an empty object of the same grammar.
void exercise(DLMS_Object& object, bool roundTrip, DLMS_Object* (*make)())
{
    const int size = object.getSize();
    AXDR_Message encoded;
    object.appendAXDRMessage(encoded);
    if (roundTrip && static_cast<int>(encoded.getLength()) != size)
        std::abort();
    object.getTraceText(CString(), 0, CString(), true, 0);
    object.getTraceText(CString(), 0, "top", false, 0);
    if (!roundTrip)
        return;
    // What was decoded must decode again from its own encoding to the same octets.
    AXDR_MessageReader reader(encoded);
    std::unique_ptr<DLMS_Object> again(make());
    if (again->load(reader) != 0)
        std::abort();
    AXDR_Message reencoded;
    again->appendAXDRMessage(reencoded);
    // Compared with the first encoding and not with the input, since an input may spell a length
    // in a longer form than the writer uses.
    if (reencoded.getBuffer() != encoded.getBuffer())
        std::abort();
}

void readPrimitives(AXDR_MessageReader& reader)
{
    // Ends for every input: each pass takes at least the selector octet, and a failed read stops
    // the loop. Octet 07, for instance, gives 7 % 5 = 2 and reads a digit string.
    while (reader.hasMoreData() && !reader.failed()) {
        switch (reader.readByte() % 5) {
        case 0:
            reader.readLength();
            break;
        case 1:
            // The returned string belongs to the caller; delete also accepts a null pointer.
            delete reader.readOctetString();
            break;
        case 2:
            reader.readBcdString();
            break;
        case 3:
            reader.readUInt64();
            break;
        default: {
            // The clone is owned here and freed with the case. The loop asks only the original
            // reader whether to go on, not the clone.
            std::unique_ptr<AXDR_MessageReader> ahead(reader.clone());
            ahead->readFloat64();
            reader.readUInt16();
        }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first octet there is no grammar to pick, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    AXDR_Message message(data + 1, size - 1);
    AXDR_MessageReader reader(message);
    // The same factory makes the object here and its second copy in exercise(). The lambdas
    // capture nothing, which is what lets them convert to a plain function pointer.
    DLMS_Object* (*make)() = nullptr;
    // First octet 05 gives 1 and picks the sequence, 06 gives 2 and picks the BER one. 07 gives 3
    // and runs the primitive reads, which return early because they leave no object to exercise.
    switch (data[0] % 4) {
    case 0:
        make = [] { return createData(); };
        break;
    case 1:
        make = [] { return sequence()->create(); };
        break;
    case 2:
        make = [] { return berSequence()->create(); };
        break;
    default:
        readPrimitives(reader);
        return 0;
    }
    std::unique_ptr<DLMS_Object> object(make());
    // A failure does not end the run: the result only decides whether the round trip is demanded.
    const DLMS_ResultCode result = object->load(reader);
    if (reader.getPosition() > message.getLength())
        std::abort();
    // BER components need not round-trip (lengths are taken, not checked).
    exercise(*object, result == 0 && data[0] % 4 != 2, make);
    return 0;
}

// Decodes arbitrary octets as one Data value; whatever decodes must encode,
// decode again to the same octets, size and trace itself without faults, its
// elements made or not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dlms/types/DLMS_Data.h"

namespace {
void askForEveryElement(const DLMS_Data& data)
{
    if (const DLMS_SequenceOf* list = data.asArray())
        for (int i = 0; i < list->getElementCount(); ++i)
            if (const auto* element = dynamic_cast<const DLMS_Data*>(list->getElement(i)))
                askForEveryElement(*element);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AXDR_Message message(data, size);
    AXDR_MessageReader reader(message);
    DLMS_Data value;
    const DLMS_ResultCode result = value.load(reader);
    AXDR_Message again;
    value.appendAXDRMessage(again);
    if (result == 0) {
        // A complete value tells the size it writes, and written canonically
        // (a long length form or a boolean 05 become shorter or 01) it is
        // never longer than its input.
        if (static_cast<std::size_t>(value.getSize()) != again.getLength())
            std::abort();
        if (again.getLength() > reader.getPosition())
            std::abort();
        // The canonical octets decode to a value that writes them again, in
        // every length form.
        AXDR_MessageReader second(again);
        DLMS_Data copy;
        if (copy.load(second) != 0 || second.hasMoreData())
            std::abort();
        AXDR_Message third;
        copy.appendAXDRMessage(third);
        if (third.getBuffer() != again.getBuffer())
            std::abort();
        // Its elements, made as they are asked for, write the octets that
        // their packed form wrote.
        askForEveryElement(copy);
        AXDR_Message fourth;
        copy.appendAXDRMessage(fourth);
        if (fourth.getBuffer() != again.getBuffer() || static_cast<std::size_t>(copy.getSize()) != again.getLength())
            std::abort();
    }
    (void)value.getTraceText(CString(), 0, CString(), true, 0);
    value.traceDumpLines([](const CString&, bool) {});
    return 0;
}

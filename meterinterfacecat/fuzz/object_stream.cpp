// Object blocks from device-description files a user may be handed: the
// object reader takes any text without crashing or hanging, always returns
// an object, and an object it read without error streams out a text that
// reads back with the same name, short name and object number.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArrayDescr.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaServiceDescr.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/SetOldStyleStore.h"
#include "platform/Folders.h"

namespace {

// Stays active with NDEBUG, unlike assert; the abort is what the fuzzer reports.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Two described classes: 3/0 (a register) and 7/1 (with a structure, an
// array and an any-typed attribute). The types live as long as the process.
void describeClasses()
{
    // Later inputs in the same process reuse the classes registered by the first one.
    static bool done = false;
    if (done)
        return;
    done = true;
    // An array and not a pointer to a literal, since mkdtemp writes the final name into it.
    char root[] = "/tmp/objfuzzXXXXXX";
    if (::mkdtemp(root) != nullptr)
        platform::setFolderRootForTesting(root);
    // The simple types come first because the descriptions below refer to them. Some are shared:
    // u16 is both the list's element and the register's value, and oct is the logical name in both
    // classes.
    auto* u8 = new MorivaSimpleTypeDescr(901, "UInt8", &MorivaUInt8::create);
    auto* u16 = new MorivaSimpleTypeDescr(902, "UInt16", &MorivaUInt16::create);
    auto* oct = new MorivaSimpleTypeDescr(903, "OctetString", &MorivaOctetString::create);
    auto* vis = new MorivaSimpleTypeDescr(904, "VisibleString", &MorivaVisibleString::create);
    auto* any = new MorivaSimpleTypeDescr(905, "Any", &MorivaAny::create);
    auto* list = new MorivaArrayDescr(906, "List");
    list->setElementType(u16);
    auto* record = new MorivaStructDescr(907, "Record");
    record->addMember("a", u8, 0);
    record->addMember("b", vis, 0);
    auto* registerStruct = new MorivaStructDescr(908, "RegisterStruct");
    registerStruct->addMember("LogicalName", oct, 0);
    registerStruct->addMember("Value", u16, 0);
    // A service among the data members, so that the register class also covers a member that is
    // not a plain value.
    registerStruct->addMember("reset", new MorivaServiceDescr(909, "Reset"), 0);
    auto* profileStruct = new MorivaStructDescr(910, "ProfileStruct");
    profileStruct->addMember("LogicalName", oct, 0);
    profileStruct->addMember("Rec", record, 0);
    profileStruct->addMember("Rows", list, 0);
    profileStruct->addMember("Val", any, 0);
    MorivaDescrManager* manager = MorivaDescrManager::getInstance();
    manager->addClassDescr(new MorivaClassDescr(3, 0, 0, registerStruct, &MorivaObject::create));
    manager->addClassDescr(new MorivaClassDescr(7, 1, 0, profileStruct, &MorivaObject::create));
}

// The text form used for the round trip; readObjectFromStream has to accept it again.
std::string streamed(MorivaObject& object)
{
    std::ostringstream out;
    object.streamOut(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    describeClasses();
    // Stays in scope to the end of the run, so the first read, the writing and the second read all
    // happen under the same setting.
    SetOldStyleStore store(false, true);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    StreamReader reader(in);
    // One reader serves all rounds, so an input may hold several object blocks in a row. The limit
    // of eight bounds the work and ends the loop even if a read makes no progress.
    for (int n = 0; n < 8 && !reader.isEof(); ++n) {
        std::unique_ptr<MorivaObject> object(MorivaFactory::readObject(reader));
        // Malformed text has to yield an object with its error state set, not null.
        check(object != nullptr);
        // Goes on to the next block instead of returning, which also tests how the reader
        // continues after a bad object.
        if (object->hasError())
            continue;
        const std::string text = streamed(*object);
        std::istringstream again(text);
        std::unique_ptr<MorivaObject> copy(MorivaFactory::readObjectFromStream(again));
        check(copy != nullptr);
        // Only the identifying fields are compared; a difference in attribute values would not be
        // noticed here.
        check(copy->getName() == object->getName());
        check(copy->getShortName() == object->getShortName());
        check(copy->getObjectNumber() == object->getObjectNumber());
    }
    return 0;
}

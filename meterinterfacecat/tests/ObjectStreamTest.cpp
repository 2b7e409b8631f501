/*
 * Saves COSEM-like objects to text and reads them back, covering whole round trips, older heads,
 * broken or cut input and the options that add lines for inspection. Most tests take the energy
 * object from makeEnergy, stream it, edit the text with replaceOnce and hand it to readBack.
 * Errors are expected on the object that was read, as a code and status texts, and not as a null
 * result. The options live in the registry, outside the object, so the same object can give
 * different text from one save to the next.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/tests/ObjectTestSupport.h"

namespace {

// The blank before each line end is part of the format, since the round-trip test compares this
// head character by character.
const char* const kEnergyHead = "begin class MorivaObject \n"
                                "\tclass name 3 \n"
                                "\tsubTypeId 0 \n"
                                "\tversion 0 \n"
                                "\tIsVostel 0 \n"
                                "\tOwnClassVersion 0 \n"
                                "\tobject name 0x0150 \"ENERGY\" \n"
                                "\tobjectId 7 \n";

std::string streamed(MorivaObject& object)
{
    std::ostringstream out;
    object.streamOut(out);
    return out.str();
}

// The caller owns the object that is returned. The text is read from a stream of its own, so one
// call yields the first object in it.
std::unique_ptr<MorivaObject> readBack(const std::string& text)
{
    std::istringstream in(text);
    return std::unique_ptr<MorivaObject>(MorivaFactory::readObjectFromStream(in));
}

// Changes the first match only. A failed ASSERT leaves this helper but not the calling test, which
// then goes on with the text unchanged; the failure is still recorded.
void replaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

} // namespace

class ObjectStreamTest : public ObjectTest {
protected:
    std::unique_ptr<MorivaObject> makeEnergy()
    {
        // The class has to be described before createObjectAt, which builds the attributes used
        // below from it.
        addRegisterClass();
        std::unique_ptr<MorivaObject> object(MorivaFactory::createObjectAt(0x0150, 3, 0, 0, false, 0));
        object->setName("ENERGY");
        object->setObjectNumber(7);
        // The casts are to references, so a part of another kind throws at once instead of passing
        // a null pointer on.
        dynamic_cast<MorivaOctetString&>(*object->getAttribute(0)->getValuePart()).setValue(octets("0100010800FF"));
        dynamic_cast<MorivaUInt16&>(*object->getAttribute(1)->getValuePart()).setValue(0x0102);
        return object;
    }
};

TEST_F(ObjectStreamTest, EnergyObjectRoundTrips)
{
    auto energy = makeEnergy();
    const std::string text = streamed(*energy);
    EXPECT_EQ(text.substr(0, std::string(kEnergyHead).size()), kEnergyHead);
    // The closing line is 24 characters long: 22 for the words with the blanks between them, one
    // trailing blank and the line end.
    EXPECT_EQ(text.substr(text.size() - 24), "end class MorivaObject \n");

    auto copy = readBack(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->hasError()) << copy->getAllErrorTexts().GetString();
    EXPECT_EQ(copy->getName(), "ENERGY");
    EXPECT_EQ(copy->getShortName(), 0x0150);
    EXPECT_EQ(copy->getObjectNumber(), 7);
    // The second member sits 8 above the object's own short name: 0x0150 + 8 = 0x0158.
    EXPECT_EQ(copy->getMember(1)->getShortName(), 0x0158);
    EXPECT_TRUE(copy->isEqual(energy.get()));
    EXPECT_EQ(streamed(*copy), text);
}

TEST_F(ObjectStreamTest, OlderHeadsAndDottedNamesAreRead)
{
    auto energy = makeEnergy();
    std::string text = streamed(*energy);
    // A head without this line must still load, with the version taken as 0. The dot in the name
    // is dropped on reading, so CFG.01 becomes CFG01.
    replaceOnce(text, "\tOwnClassVersion 0 \n", "");
    replaceOnce(text, "\"ENERGY\"", "\"CFG.01\"");
    auto copy = readBack(text);
    EXPECT_FALSE(copy->hasError());
    EXPECT_EQ(copy->getOwnClassVersion(), 0);
    EXPECT_EQ(copy->getName(), "CFG01");
    EXPECT_EQ(copy->getLogicalNameText(), "0100010800FF");
}

TEST_F(ObjectStreamTest, NamesWithQuotesAndBackslashesReadBackAsTheyWere)
{
    // A name the reader took from an unquoted token, ending in a backslash
    // or holding an escaped quote, is saved so that it reads back.
    for (const char* name : {"nam\\", "a\"b", "a\\\"b\\\\c"}) {
        auto energy = makeEnergy();
        energy->setName(name);
        auto copy = readBack(streamed(*energy));
        EXPECT_FALSE(copy->hasError()) << name;
        EXPECT_EQ(copy->getName(), name);
        // The object number follows the name in the head. Reading 7 proves that the quoted name
        // ended where it should and did not swallow the next line.
        EXPECT_EQ(copy->getObjectNumber(), 7) << name;
        EXPECT_TRUE(copy->isEqual(energy.get())) << name;
    }
}

TEST_F(ObjectStreamTest, ManufacturerFlagAndObjectsWithoutAttributes)
{
    addClass(40, 1, "EmptyStruct", {}, true);
    std::unique_ptr<MorivaObject> object(MorivaFactory::createObjectAt(0xFA10, 40, 0, 1, true, 0));
    object->setObjectNumber(3);
    const std::string text = streamed(*object);
    EXPECT_NE(text.find("\tIsVostel 1 \n\tOwnClassVersion 0 \n"), std::string::npos);
    // With no attributes, the closing line follows straight after the object number.
    EXPECT_NE(text.find("\tobjectId 3 \nend class MorivaObject \n"), std::string::npos);
    auto copy = readBack(text);
    EXPECT_FALSE(copy->hasError());
    EXPECT_TRUE(copy->isVostel());
    EXPECT_EQ(copy->getObjectNumber(), 3);
    EXPECT_EQ(copy->getShortName(), 0xFA10);
}

TEST_F(ObjectStreamTest, ABrokenAttributeBlockIsError7AndTheRestIsRead)
{
    auto energy = makeEnergy();
    std::string text = streamed(*energy);
    // The second attribute's closing line loses its "end".
    const std::size_t second = text.find("attrName \"Value\"");
    const std::size_t end = text.find("\tend class MorivaAttribute", second);
    ASSERT_NE(end, std::string::npos);
    // Both words have the same length, so the positions and line numbers of the rest do not move.
    text.replace(end, 5, "\tfin ");
    // Counts the line ends before the damaged line and adds 1, because the message counts lines
    // from 1.
    const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n') + 1;
    auto copy = readBack(text);
    EXPECT_EQ(copy->getErrorCode(), 7u);
    // The message names the attribute and the line where the block broke.
    EXPECT_EQ(copy->getDetailText(),
              "7 AttributeNr: 1 (attribute Value, line " + std::to_string(line) + ")");
    // The attribute number counts from 0, so the second attribute is number 1. The failure is
    // noted on that attribute too, while the first one keeps its value.
    EXPECT_EQ(copy->getAttribute(1)->getStatusText(), "Error StreamLoad 7 AttributeNr: 1");
    EXPECT_EQ(copy->getLogicalNameText(), "0100010800FF");
}

TEST_F(ObjectStreamTest, UndescribedClassIsSkippedUpToTheNextObject)
{
    auto energy = makeEnergy();
    std::string text = streamed(*energy);
    std::string unknown = text;
    replaceOnce(unknown, "\tclass name 3 \n", "\tclass name 99 \n");
    replaceOnce(unknown, "\"ENERGY\"", "\"NEW.ONE\"");
    std::istringstream in(unknown + text);
    // Both objects must come from this one reader, since the second read starts where skipping the
    // unknown class stopped. The first object keeps its name from the head but has no members and
    // carries error 25.
    StreamReader reader(in);
    std::unique_ptr<MorivaObject> first(MorivaFactory::readObject(reader));
    std::unique_ptr<MorivaObject> second(MorivaFactory::readObject(reader));
    EXPECT_EQ(first->getErrorCode(), 25u);
    EXPECT_EQ(first->getName(), "NEWONE");
    EXPECT_EQ(first->getMemberCount(), 0);
    EXPECT_FALSE(second->hasError());
    EXPECT_EQ(second->getName(), "ENERGY");
}

TEST_F(ObjectStreamTest, CutInputNeverCrashesAndACutHeadIsAnError)
{
    auto energy = makeEnergy();
    const std::string text = streamed(*energy);
    // This is the position just behind the name's opening quote. A shorter text has no name yet
    // and must give an error; from there on the test asks just for an object, not for an error.
    // The loop starts at 0, so empty input counts too.
    const std::size_t headEnd = text.find("\"ENERGY\"") + 1;
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        SCOPED_TRACE(cut);
        auto copy = readBack(text.substr(0, cut));
        ASSERT_NE(copy, nullptr);
        if (cut < headEnd) {
            EXPECT_TRUE(copy->hasError());
        }
    }
}

TEST_F(ObjectStreamTest, DumpUsesClassNamesAndReferencesAreOneLinePerAttribute)
{
    auto energy = makeEnergy();
    energy->getAttribute(1)->setName("Renamed");
    std::ostringstream dump;
    energy->dump(dump);
    // The dump takes the name from the class description, so the renamed attribute still appears
    // as "Value".
    EXPECT_NE(dump.str().find("\tattrName \"Value\" \n"), std::string::npos);

    energy->setName("ABC");
    std::ostringstream references;
    energy->writeReferences(references);
    EXPECT_EQ(references.str(), "\nABC,,0 \nABC,,0 \nABC,,0 \nABC,,0 \n");
}

TEST_F(ObjectStreamTest, InspectionOptionsAddMembersStatusAndAccess)
{
    auto energy = makeEnergy();
    energy->getAttribute(1)->setAccessListNumber(7);
    energy->getAttribute(1)->setAccessRights(0x0003, 0x0001);
    energy->getAttribute(2)->setStatusText("bad");
    CAppRegistry registry;
    for (const char* option : {"StreamServices", "StreamErrors", "StreamAccess"})
        ASSERT_TRUE(registry.writeNumber("DeviceDescription", option, 1));
    {
        // The braces end the old-style setting before the new-style one is made. In old style the
        // access lines stay out although the option is on.
        SetOldStyleStore oldStyle(true, false);
        EXPECT_EQ(streamed(*energy).find("Access :"), std::string::npos);
    }
    SetOldStyleStore newStyle(false, false);
    const std::string text = streamed(*energy);
    EXPECT_NE(text.find("\tattrName \"reset\" \n"), std::string::npos);
    EXPECT_NE(text.find("\tAccess : AccessList 007 ReadAccess 0x0003 WriteAccess 0x0001\n"), std::string::npos);
    // The attributes that were given no access list must not show up with 255 as their number.
    EXPECT_EQ(text.find("AccessList 255"), std::string::npos);
    EXPECT_NE(text.find("\tStatus bad\n"), std::string::npos);
}

// A save reads the options once; a change, in this process or another, is
// seen by the next one.
TEST_F(ObjectStreamTest, AChangedOptionIsSeenByTheNextSaveWhoeverChangedIt)
{
    auto energy = makeEnergy();
    energy->getAttribute(2)->setStatusText("bad");
    SetOldStyleStore newStyle(false, false);
    // The status line is missing although the text is set, because the option is still off at this
    // point.
    EXPECT_EQ(streamed(*energy).find("\tStatus bad\n"), std::string::npos);
    ASSERT_TRUE(CAppRegistry().writeNumber("DeviceDescription", "StreamErrors", 1));
    EXPECT_NE(streamed(*energy).find("\tStatus bad\n"), std::string::npos);

    // The child plays the other process. It leaves with _exit so that it does not run the test
    // program's own cleanup or write out inherited buffers, and its exit code tells whether the
    // write worked.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(CAppRegistry().writeNumber("DeviceDescription", "StreamErrors", 0) ? 0 : 1);
    int status = -1;
    // The parent has to wait, or it could save before the child has switched the option off.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(streamed(*energy).find("\tStatus bad\n"), std::string::npos);
}

TEST_F(ObjectStreamTest, LoadAttributesTakesValuesByMemberName)
{
    auto energy = makeEnergy();
    const std::string text = streamed(*energy);
    std::unique_ptr<MorivaObject> target(MorivaFactory::createObjectAt(0x0150, 3, 0, 0, false, 0));
    std::string renamed = text;
    // Attribute names match without regard to case, so "VALUE" still fills Value. The unknown name
    // after it is passed over without stopping the load.
    replaceOnce(renamed, "attrName \"Value\"", "attrName \"VALUE\"");
    replaceOnce(renamed, "attrName \"Scaler\"", "attrName \"Unknown\"");
    StreamReader reader(CString(renamed.c_str()));
    // The three tokens are "begin", "class" and "MorivaObject"; loadAttributes expects them to be
    // read already.
    for (int i = 0; i < 3; ++i)
        reader.getToken(); // the reader stands inside the block
    target->loadAttributes(reader, false);
    EXPECT_EQ(dynamic_cast<MorivaUInt16&>(*target->getAttribute(1)->getValuePart()).getValue(), 0x0102);
    EXPECT_EQ(target->getLogicalNameText(), "0100010800FF");
    EXPECT_TRUE(reader.getToken().IsEmpty()); // stopped after the closing line
}

/*
 * Exercises how an object turns its touched members into access list numbers. A test builds a
 * class whose last member is the number table, fills that table directly or lets a scripted meter
 * answer for it, marks members as touched and calls collectAccessLists. The outcome shows in three
 * places that have to agree: the number kept on the member, the entries of the check list and the
 * error code of the object. As a rule the member index picks the byte of the table; calendars and
 * read-write lists depart from it. The family is passed by reference, so a call that starts with 0
 * can hand back the one it determined.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/tests/ObjectTestSupport.h"

namespace {

// Only the candidates are probed, so a number outside them goes unnoticed; a test that must rule
// out extra entries also compares getCount.
std::set<unsigned> numbersIn(const MorivaAccessCheckList& list, const std::vector<unsigned>& candidates)
{
    std::set<unsigned> found;
    for (unsigned n : candidates) {
        unsigned char* value = nullptr;
        if (list.lookup(KeyUINT32(n), value)) {
            EXPECT_EQ(*value, n);
            found.insert(n);
        }
    }
    return found;
}

} // namespace

// Each test gets a new fixture, so the check list starts empty, but several collect calls within
// one test add to the same list.
class AccessListTest : public ObjectTest {
protected:
    // A class of `count` members, the last one the access-list table.
    std::unique_ptr<MorivaObject> makeObject(WORD classId, int count, const std::vector<const char*>& names = {})
    {
        std::vector<std::string> ownNames;
        std::vector<MemberEntry> entries;
        for (int i = 0; i < count - 1; ++i)
            ownNames.push_back(i < static_cast<int>(names.size()) ? names[i] : "M" + std::to_string(i));
        // The entries keep pointers into ownNames, so this loop may start only when ownNames is
        // complete. A later push_back could move the strings and leave the pointers dangling.
        for (const std::string& name : ownNames)
            entries.push_back({name.c_str(), t.u8});
        entries.push_back({"AttrVaaAccList", t.oct});
        addClass(classId, 0, "TestStruct", entries);
        std::unique_ptr<MorivaObject> object(MorivaFactory::createObjectAt(0x400, classId, 0, 0, false, 0));
        object->setName("OBJ");
        EXPECT_FALSE(object->hasError());
        return object;
    }

    static void setTable(MorivaObject& object, const ByteArray& table)
    {
        // The cast to a reference throws when the table value is no octet string, so a wrong
        // set-up ends the test here.
        dynamic_cast<MorivaOctetString&>(*object.findAttribute("AttrVaaAccList")->getValuePart()).setValue(table);
    }

    MorivaAccessCheckList checkList;
    bool readWriteList = false;
    TraceLines trace;
};

TEST_F(AccessListTest, UntouchedObjectAddsNothing)
{
    auto object = makeObject(1, 4);
    setTable(*object, octets("01 02 03 04"));
    int family = 4;
    object->collectAccessLists(checkList, readWriteList, family, nullptr, &trace.tracer);
    EXPECT_EQ(checkList.getCount(), 0);
    EXPECT_FALSE(object->hasError());
}

TEST_F(AccessListTest, TouchedMembersTakeTheirNumbersOnce)
{
    // Bytes 1 and 2 are both 7: each touched member gets the number, while the check list and its
    // trace line have it once. Member 0 is untouched and stays at 255.
    auto object = makeObject(1, 4);
    setTable(*object, octets("05 07 07 09"));
    object->getMember(1)->setTouched(true);
    object->getMember(2)->setTouched(true);
    int family = 4;
    object->collectAccessLists(checkList, readWriteList, family, nullptr, &trace.tracer);
    EXPECT_FALSE(object->hasError());
    EXPECT_EQ(object->getMember(1)->getAccessListNumber(), 7);
    EXPECT_EQ(object->getMember(2)->getAccessListNumber(), 7);
    EXPECT_EQ(object->getMember(0)->getAccessListNumber(), 255);
    EXPECT_EQ(checkList.getCount(), 1);
    EXPECT_EQ(trace.count("Add dlms access list number 7 to the access check list"), 1);
    EXPECT_TRUE(trace.has("Get dlms access right:  OBJ.M1.0  (access list 7)"));
}

TEST_F(AccessListTest, CalendarMembersUseTheirPassiveCounterparts)
{
    // For class 20 with family 1, touched member 2 is looked up at 2 + 4 = 6, where the table
    // holds 2A, which is 42. The number is put on member 6, and member 2 itself keeps 255.
    auto object = makeObject(20, 12);
    setTable(*object, octets("00 01 02 03 04 05 2A 07 08 09 0A 0B"));
    object->getMember(2)->setTouched(true);
    object->getMember(9)->setTouched(true); // beyond 4: no shift
    int family = 1;
    object->collectAccessLists(checkList, readWriteList, family, nullptr, nullptr);
    EXPECT_EQ(object->getMember(6)->getAccessListNumber(), 42);
    EXPECT_EQ(object->getMember(2)->getAccessListNumber(), 255);
    EXPECT_EQ(object->getMember(9)->getAccessListNumber(), 9);
    EXPECT_EQ(numbersIn(checkList, {9, 42}), (std::set<unsigned>{9, 42}));
}

TEST_F(AccessListTest, CalendarShiftPastTheLastMemberIsNoCrash)
{
    auto object = makeObject(20, 5); // members 0..4; member 4 maps to 8
    setTable(*object, octets("00 01 02 03 04 05 06 07 08"));
    object->getMember(4)->setTouched(true);
    int family = 1;
    object->collectAccessLists(checkList, readWriteList, family, nullptr, nullptr);
    EXPECT_FALSE(object->hasError());
    // Byte 8 exists in the table although member 8 does not: the number is still listed, there is
    // just no member to store it on.
    EXPECT_EQ(numbersIn(checkList, {8}), std::set<unsigned>{8});
}

TEST_F(AccessListTest, ReadWriteListsAreNumberedFromTheirStart)
{
    auto object = makeObject(10021, 7, {"LogicalName", "Mode", "Key", "ReadWriteList[0]", "ReadWriteList[1]",
                                        "ReadWriteList[2]"});
    // One byte would be too short for indexes 3 to 5. That no error appears shows that these
    // numbers come from the position in the list and not from the table.
    setTable(*object, octets("01"));
    for (int i = 3; i <= 5; ++i)
        object->getMember(i)->setTouched(true);
    int family = 4;
    object->collectAccessLists(checkList, readWriteList, family, nullptr, nullptr);
    EXPECT_TRUE(readWriteList);
    EXPECT_FALSE(object->hasError());
    for (int i = 3; i <= 5; ++i)
        EXPECT_EQ(object->getMember(i)->getAccessListNumber(), i - 3);
    EXPECT_EQ(numbersIn(checkList, {0, 1, 2}), (std::set<unsigned>{0, 1, 2}));
}

TEST_F(AccessListTest, FamilyLimitsReplaceOversizedNumbers)
{
    // A number over the limit of the family sets error 12 and the list gets 1 in its place, while
    // the member keeps the number read. Family 2 shows the edge: 63 is listed as 63, 64 is listed
    // as 1. Families 3 and 0 let even 255 through.
    const struct {
        int family;
        BYTE number;
        DWORD error;
        unsigned listed;
    } cases[] = {{5, 70, 12, 1}, {2, 64, 12, 1}, {2, 63, 0, 63}, {4, 128, 12, 1}, {1, 200, 12, 1},
                 {3, 255, 0, 255}, {0, 255, 0, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family * 1000 + c.number);
        auto object = makeObject(1, 3);
        setTable(*object, ByteArray{0, c.number, 0});
        object->getMember(1)->setTouched(true);
        MorivaAccessCheckList list;
        int family = c.family;
        object->collectAccessLists(list, readWriteList, family, nullptr, nullptr);
        EXPECT_EQ(object->getErrorCode(), c.error);
        EXPECT_EQ(object->getMember(1)->getAccessListNumber(), c.number);
        EXPECT_EQ(numbersIn(list, {c.listed}), std::set<unsigned>{c.listed});
        EXPECT_EQ(list.getCount(), 1);
        // makeObject adds class 1 again in the next round, which then starts with a new descriptor
        // manager.
        MorivaDescrManager::destroyInstance();
    }
}

TEST_F(AccessListTest, ShortOrMissingTablesAreErrors)
{
    auto object = makeObject(1, 4);
    // Two bytes serve members 0 and 1 only, so touched member 3 has no number and nothing may
    // reach the check list.
    setTable(*object, octets("01 02"));
    object->getMember(3)->setTouched(true);
    int family = 4;
    object->collectAccessLists(checkList, readWriteList, family, nullptr, &trace.tracer);
    EXPECT_EQ(object->getErrorCode(), 13u);
    EXPECT_TRUE(trace.has("AttrVaaAccList index 3 out of range (max. 2)"));
    EXPECT_EQ(checkList.getCount(), 0);

    // A class without any table member gives another code, 11, than a table that is too short, 13.
    addClass(2, 0, "NoTableStruct", {{"LogicalName", t.oct}});
    std::unique_ptr<MorivaObject> bare(MorivaFactory::createObject(2, 0, 0, false, 0));
    bare->getMember(0)->setTouched(true);
    bare->collectAccessLists(checkList, readWriteList, family, nullptr, nullptr);
    EXPECT_EQ(bare->getErrorCode(), 11u);
}

TEST_F(AccessListTest, TableIsReadFromTheMeterWithAnInterface)
{
    auto object = makeObject(1, 3);
    object->getMember(0)->setTouched(true);
    ScriptedExchange meter;
    // One result, 00 for data, then tag 09 with length 3: an octet string of 04 05 06. Member 0
    // takes its first byte, 4.
    meter.answerRead("01 00 09 03 04 05 06");
    int family = 3;
    object->collectAccessLists(checkList, readWriteList, family, &meter, &trace.tracer);
    // The table is member 2, and short names lie 8 apart: 0x400 + 2 * 8 = 0x410.
    EXPECT_EQ(meter.readNames, std::vector<int>{0x410});
    EXPECT_FALSE(object->hasError());
    EXPECT_EQ(object->getMember(0)->getAccessListNumber(), 4);
    EXPECT_TRUE(trace.has("dlms read 0x0410:  OBJ.AttrVaaAccList.0 = "));

    // One result, 01 for an access error, code 3. The table is asked for again although the call
    // before had read it.
    meter.answerRead("01 01 03");
    object->collectAccessLists(checkList, readWriteList, family, &meter, &trace.tracer);
    EXPECT_EQ(object->getErrorCode(), 2u);
    EXPECT_TRUE(trace.has("access not allowed to read  OBJ.AttrVaaAccList.0  at 0x0410 !"));

    // The read succeeds, but tag 11 is an unsigned byte and no octet string, so the error differs
    // from a refused read.
    meter.answerRead("01 00 11 03");
    object->collectAccessLists(checkList, readWriteList, family, &meter, &trace.tracer);
    EXPECT_EQ(object->getErrorCode(), 3u);
}

TEST_F(AccessListTest, TableCheckFindsLengthMismatchAndReservedNumbers)
{
    const struct {
        WORD classId;
        DWORD error;
    } lengths[] = {{1, 7}, {10172, 0}, {20100, 0}};
    // Three bytes for four members are a mismatch for class 1 only; the other two classes are
    // exempt. The check returns true either way, so the error code has to be looked at.
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.classId);
        auto object = makeObject(c.classId, 4);
        setTable(*object, octets("01 02 03"));
        EXPECT_TRUE(object->checkAccessListTable(nullptr, ""));
        EXPECT_EQ(object->getErrorCode(), c.error);
        if (c.error != 0) {
            EXPECT_EQ(object->getDetailText(), "Access list length diffrent");
        }
        MorivaDescrManager::destroyInstance();
    }

    auto object = makeObject(1, 4);
    // The bytes are 17, 48, 127 and 128. Objectionable values are only traced and leave the error
    // code alone, and which ones count depends on the version text passed in.
    setTable(*object, octets("11 30 7F 80"));
    EXPECT_TRUE(object->checkAccessListTable(&trace.tracer, "P1.2"));
    EXPECT_FALSE(object->hasError());
    EXPECT_EQ(trace.count("Error Check VaaAccList Object :OBJ Access list Value="), 2); // 17 and 128
    EXPECT_TRUE(trace.has("Access list Value=17, Index=0"));
    trace.clear();
    EXPECT_TRUE(object->checkAccessListTable(&trace.tracer, "T7"));
    EXPECT_EQ(trace.count("Access list Value="), 3); // 48, 127, 128 above 63 or reserved
}

TEST_F(AccessListTest, FirmwareFamilyComesFromTheLayersVersionReadOnlyWhenMissing)
{
    struct Case {
        const char* known;
        const char* loaded;
        int family;
        int loads;
    };
    const Case cases[] = {{"", "T01", 5, 1}, {"G12", "T01", 3, 0}, {"", "", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.known);
        ScriptedExchange meter;
        meter.softwareVersion = c.known;
        meter.loadedVersion = c.loaded;
        auto object = makeObject(1, 4);
        setTable(*object, octets("01 02 03 04"));
        // No member is touched, yet the family is still worked out from 0. A version already known
        // to the layer is used without a load; when even the load gives an empty text, the family
        // becomes 1.
        int family = 0;
        object->collectAccessLists(checkList, readWriteList, family, &meter, &trace.tracer);
        EXPECT_EQ(family, c.family);
        EXPECT_EQ(meter.versionLoads, c.loads);
    }
}

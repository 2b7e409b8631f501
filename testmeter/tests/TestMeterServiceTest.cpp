// The services of the test meter, without a line: what each client may do,
// long answers in blocks, what the meter grants, selective access, the list
// answers of a faulty meter, and the recorded standard meter's answers of
// the same requests beside its own.
#include <gtest/gtest.h>

#include "dlms/types/tests/CaptureReader.h"
#include "testmeter/tests/MeterTestSupport.h"

namespace testmeter {
namespace {

using namespace client;
using namespace support;

// Builds one GET with a list out of normal GET requests. The first three octets of each item are
// dropped and the rest, descriptor and selection, is strung together behind one header: two
// requests C0 01 C1 00 08 .. and C0 01 C1 00 01 .. become C0 03 C1 02 00 08 .. 00 01 ... The count
// is written as one octet, which is a valid length only up to 127 items, and an item must hold at
// least three octets.
ByteArray listOf(std::initializer_list<ByteArray> items)
{
    ByteArray apdu{0xC0, 0x03, 0xC1, static_cast<BYTE>(items.size())};
    for (const ByteArray& item : items)
        apdu.insert(apdu.end(), item.begin() + 3, item.end()); // the descriptors of normal requests
    return apdu;
}

// Entries from..to (to 0: the last), columns from..to (to 0: the last).
ByteArray byEntry(DWORD from, DWORD to, WORD fromColumn = 1, WORD toColumn = 0)
{
    // The leading 0x02 is the access selector for rows by entry, where byRange puts 0x01. Entries
    // and columns count from 1 and both ends are included, so byEntry(1, 10) asks for ten rows and
    // byEntry(1, 1, 2, 2) for the second column of the first row. The rows are
    // double-long-unsigned and the columns long-unsigned; the types are part of the request's
    // form.
    return joined({0x02},
                  DataWriter().structure(4).doubleLongUnsigned(from).doubleLongUnsigned(to).longUnsigned(fromColumn).longUnsigned(toColumn).octets());
}

// A column is named as a profile names what it captures: class, logical name, attribute, and a
// data index of 0 for the whole attribute. byRange uses this form both for the clock that
// restricts the rows and for the columns asked for.
ByteArray columnOf(WORD classId, const Obis& name, std::int8_t attribute)
{
    return DataWriter().structure(4).longUnsigned(classId).octetString(obisOctets(name)).integer(attribute).longUnsigned(0).octets();
}

// Rows whose clock lies between the two times, with the columns given (none:
// all).
ByteArray byRange(const ByteArray& from, const ByteArray& to, std::initializer_list<ByteArray> columns = {})
{
    DataWriter range;
    // The order is fixed: the restricting column, the two times, then the array of wanted columns.
    // With no columns the array is still sent, with a count of 0. The restricting column's class
    // number lands in octets 6 and 7 of the result, after the selector, two structure headers and
    // a type tag; a test below changes it there.
    range.structure(4).encoded(columnOf(8, obis::kClock, 2)).octetString(from).octetString(to).array(columns.size());
    for (const ByteArray& column : columns)
        range.encoded(column);
    return joined({0x01}, range.octets());
}

// Reads the element count out of an encoded array without decoding its elements: the tag is
// skipped and the length behind it is read, in its short or long form. From 01 82 07 D0 it gives
// 0x07D0, which is 2000.
std::size_t countOf(const ByteArray& value)
{
    OctetReader reader(value);
    reader.u8();
    return reader.length();
}

// Tests on this fixture start with an agreed association of client 17, which may write. A Dialogue
// has a meter of its own, so a second Dialogue inside a test shares neither values nor counts with
// this one.
class TestMeterServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(dialogue.associate(17).result, 0); }

    // The value of a normal GET; empty when refused.
    ByteArray get(WORD classId, const Obis& name, BYTE attribute, const ByteArray& selection = {})
    {
        const ByteArray answer = dialogue.ask(getRequest(classId, name, attribute, selection));
        // Octet 1 is 0x01 for a normal response and octet 3 is 0x00 when data follows. A long
        // answer, which starts C4 02, therefore comes back empty as well and has to be read with
        // gatherBlocks. Null-data is not mistaken for a refusal, as it is returned as the one
        // octet 0x00.
        if (answer.size() < 4 || answer[0] != 0xC4 || answer[1] != 0x01 || answer[3] != 0x00)
            return ByteArray();
        return ByteArray(answer.begin() + 4, answer.end());
    }
    // A long answer's raw data, block by block; the number of blocks. A get
    // response's block holds a raw-data choice before its octets, an action
    // response's pblock none.
    int gatherBlocks(ByteArray first, ByteArray& raw)
    {
        const bool action = !first.empty() && first[0] == 0xC7;
        // Both responses have three octets of header, the last-block flag at 3 and the block
        // number at 4 to 7. The length of the raw octets then stands at 8 in an action response,
        // and at 9 in a get response, where the choice takes octet 8.
        const std::size_t rawAt = action ? 8 : 9;
        int blocks = 0;
        // The loop also ends at an answer that is no block, or at a get block that carries a
        // refusal instead of raw data. The count returned then covers just the blocks taken before
        // it, so callers compare it or the joined octets with what they expect.
        while (first.size() > rawAt + 1 && first[0] == (action ? 0xC7 : 0xC4) && first[1] == 0x02 &&
               (action || first[8] == 0x00)) {
            ++blocks;
            EXPECT_LE(first.size(), dialogue.association.sendLimit);
            // Only the lowest octet of the four-octet block number is compared, which is enough up
            // to 255 blocks. Numbering starts at 1.
            EXPECT_EQ(first[7], blocks);
            OctetReader reader(first.data() + rawAt, first.size() - rawAt);
            const ByteArray part = reader.octets(reader.length());
            // The octets are appended and raw is not cleared first, so the caller has to hand in
            // an empty array.
            raw.insert(raw.end(), part.begin(), part.end());
            if (first[3] != 0)
                break;
            const BYTE next = action ? 0xC3 : 0xC0;
            // The request for the next block repeats the number of the block just received, octets
            // 4 to 7, and not the number of the one wanted. As the last block ends the loop before
            // this line, an answer of 42 blocks costs 41 such requests.
            first = dialogue.ask(joined({next, 0x02, 0xC1}, ByteArray(first.begin() + 4, first.begin() + 8)));
        }
        return blocks;
    }

    Dialogue dialogue;
};

TEST_F(TestMeterServiceTest, PublicClientReadsButNeitherWritesNorSeesTheSecretWritable)
{
    // This client talks to its own meter, so the refused write counted below is its alone, and the
    // site name in the fixture's meter is untouched.
    Dialogue publicClient;
    ASSERT_EQ(publicClient.associate(16).result, 0);
    const ByteArray site = DataWriter().visibleString("Elsewhere").octets();
    // Result 3 is the standard's read-write-denied: the object and its attribute exist, but this
    // client may not write them.
    EXPECT_EQ(publicClient.ask(setRequest(1, obis::kSiteName, 2, site)), (ByteArray{0xC5, 0x01, 0xC1, 3}));
    EXPECT_EQ(publicClient.meter.counts().refusedWrites, 1);

    const ByteArray publicList = publicClient.objectList();
    const ObjectRights publicSite = rightsIn(publicList, obis::kSiteName);
    const ObjectRights publicView = rightsIn(publicList, obis::kAssociation);
    const ByteArray lowList = dialogue.objectList();
    const ObjectRights lowSite = rightsIn(lowList, obis::kSiteName);
    const ObjectRights lowView = rightsIn(lowList, obis::kAssociation);
    const ObjectRights lowRegister = rightsIn(lowList, obis::kActiveEnergyImport);
    ASSERT_TRUE(publicSite.found && lowSite.found && lowView.found && lowRegister.found);
    // The modes are numbers here: 0 no access, 1 read, 2 write, 3 read and write. They stand in
    // attribute order from index 0, so {1, 3} means attribute 1 is read-only and attribute 2 may
    // be written, and index 6 is attribute 7, the secret.
    EXPECT_EQ(publicSite.attributeModes, (std::vector<int>{1, 1}));
    EXPECT_EQ(lowSite.attributeModes, (std::vector<int>{1, 3}));
    EXPECT_EQ(lowRegister.attributeModes, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(lowRegister.methodModes, (std::vector<int>{1}));
    // The secret: write-only for the client that writes, no access otherwise.
    EXPECT_EQ(publicView.attributeModes[6], 0);
    EXPECT_EQ(lowView.attributeModes[6], 2);
}

// A version-3 association lists its modes as bits, with the protection
// set on an attribute beside them; the protection of an attribute the
// client has no access to, or of a version before 3, is not listed.
TEST_F(TestMeterServiceTest, AVersion3AssociationListsItsModesAsBitsWithTheirProtection)
{
    // In the access modes of version 3, bit 0 is read and bit 1 is write; the bits above them say
    // how request and response are to be protected. These two are bits 2 and 6.
    const BYTE kAuthenticatedRequest = 0x04;
    const BYTE kEncryptedResponse = 0x40;
    for (const BYTE version : {1, 3}) {
        SCOPED_TRACE(static_cast<int>(version));
        TestMeterConfig config;
        config.associationVersion = version;
        for (const int client : {16, 17}) {
            Dialogue d(config);
            // The protection is given with both access bits set, yet they grant nothing: what is
            // listed takes its read and write bits from the client's own rights. Client 16 sees
            // 0x01 | 0x44 = 0x45 in version 3, client 17 sees 0x03 | 0x44 = 0x47, and in version 1
            // they see plain 1 and 3.
            d.meter.protect(obis::kSiteName, 2, kAuthenticatedRequest | kEncryptedResponse | 0x03);
            d.meter.protect(obis::kAssociation, 7, kAuthenticatedRequest);
            ASSERT_EQ(d.associate(client).result, 0);
            const ByteArray list = d.objectList();
            ASSERT_FALSE(list.empty());
            const ObjectRights site = rightsIn(list, obis::kSiteName);
            const ObjectRights view = rightsIn(list, obis::kAssociation);
            ASSERT_TRUE(site.found && view.found);
            const int protection = version == 3 ? kAuthenticatedRequest | kEncryptedResponse : 0;
            const bool writes = client == 17;
            EXPECT_EQ(site.attributeModes, (std::vector<int>{1, (writes ? 3 : 1) | protection}));
            // Client 17 sees 2 | 4 = 6 in version 3. Client 16 has no access to the secret and
            // sees 0 in both versions, with no protection bit that would tell it more.
            EXPECT_EQ(view.attributeModes[6], writes ? 2 | (version == 3 ? kAuthenticatedRequest : 0) : 0);
            // The first entry is the association's own: array, count,
            // structure of four, class, then its version.
            EXPECT_EQ((ByteArray(list.begin() + 4, list.begin() + 9)), (ByteArray{0x12, 0, 15, 0x11, version}));
        }
    }
}

TEST_F(TestMeterServiceTest, WrittenSecretIsTheClientsNewPassword)
{
    const ByteArray secret = DataWriter().octetString({'n', 'e', 'w', 'p', 'a', 's', 's', '1'}).octets();
    EXPECT_EQ(dialogue.ask(setRequest(15, obis::kAssociation, 7, secret)), (ByteArray{0xC5, 0x01, 0xC1, 0}));
    // The secret was written a line before, but reading it is refused even to the client that
    // wrote it, so the change can only be shown by associating again.
    EXPECT_TRUE(get(15, obis::kAssociation, 7).empty());
    // Diagnostic 13 is the standard's authentication failure. The refused attempt must not lock
    // out the next one, which associates with the new secret in the same dialogue.
    EXPECT_EQ(fieldsOf(dialogue.ask(aarq(false, "00000000"))).diagnostic, 13);
    EXPECT_EQ(fieldsOf(dialogue.ask(aarq(false, "newpass1"))).result, 0);
}

TEST_F(TestMeterServiceTest, WritesAreTypeCheckedAndReadBack)
{
    const ByteArray period = DataWriter().doubleLongUnsigned(1800).octets();
    EXPECT_EQ(dialogue.ask(setRequest(5, obis::kActivePowerDemand, 8, period)), (ByteArray{0xC5, 0x01, 0xC1, 0}));
    EXPECT_EQ(get(5, obis::kActivePowerDemand, 8), period);
    // The value is checked twice, once over the protocol and once in the meter itself, so that an
    // answer put together for the client alone would not pass.
    EXPECT_EQ(dialogue.meter.value(obis::kActivePowerDemand, 8), period);
    // Another type, a time of another length, another class, no such object.
    EXPECT_EQ(dialogue.ask(setRequest(5, obis::kActivePowerDemand, 8, DataWriter().longUnsigned(1).octets())),
              (ByteArray{0xC5, 0x01, 0xC1, DAR_TYPE_UNMATCHED}));
    EXPECT_EQ(dialogue.ask(setRequest(8, obis::kClock, 2, DataWriter().octetString({1, 2, 3}).octets())),
              (ByteArray{0xC5, 0x01, 0xC1, DAR_TYPE_UNMATCHED}));
    // The value would not fit the clock's time either, yet the answer names the class. The class
    // is therefore compared before the type of the value.
    EXPECT_EQ(dialogue.ask(setRequest(3, obis::kClock, 2, period)),
              (ByteArray{0xC5, 0x01, 0xC1, DAR_OBJECT_CLASS_INCONSISTENT}));
    EXPECT_EQ(dialogue.ask(setRequest(1, Obis{0, 0, 96, 9, 9, 255}, 2, period)),
              (ByteArray{0xC5, 0x01, 0xC1, DAR_OBJECT_UNDEFINED}));
    // All four refusals count, whatever their reason, and the accepted write at the start does
    // not.
    EXPECT_EQ(dialogue.meter.counts().refusedWrites, 4);
}

// As strict as the standard: a request with octets past what its service
// holds, or a list of no entries, is no request; a value that is not of the
// attribute's type is refused, down to its structures' and arrays'
// elements; a method's name is not read without parameters.
TEST(TestMeterStrictTest, WhatTheStandardDoesNotFormIsRefused)
{
    const ByteArray thresholds = DataWriter().array(1).doubleLongUnsigned(5).octets();
    const ByteArray calendarName = DataWriter().octetString({'N', 'E', 'W'}).octets();
    // An array of one element like thresholds, but of a long-unsigned where the register monitor
    // holds double-long-unsigned. The outer type and the count agree, so only a check that goes
    // down to the elements can refuse it.
    const ByteArray otherKind = DataWriter().array(1).longUnsigned(5).octets();
    const ByteArray site = DataWriter().visibleString("Elsewhere").octets();
    // The scripts as the meter holds them: their actions' parameters are
    // values of any type, of another in each script.
    ByteArray scripts;
    // The table is fetched from the standard list and sent back as it is. Its scripts differ among
    // themselves in the type of their parameters, so a check that holds all elements to the type
    // of the first would wrongly refuse it.
    for (const CosemObject& object : standardObjectList(false, 1))
        if (object.logicalName == obis::kTariffScripts)
            scripts = object.attribute(2)->value;
    // An exception response: 0x01 says the service is not allowed, 0x03 gives other reason as the
    // cause. The meter answers so where it cannot take the octets as a request at all; a request
    // that is well formed but not fit for the attribute gets a result of its service instead.
    const ByteArray kException{0xD8, 0x01, 0x03};
    // Refusals come in the form of the service asked. In C5 01 C1 xx the last octet is the result
    // of the SET; in 0D 01 01 xx and 0C 01 01 xx there is one result, the 01 after the count marks
    // it as an error, and the code follows.
    const struct {
        const char* name;
        bool shortNames;
        ByteArray request;
        ByteArray answer;
    } cases[] = {
        {"a GET and an octet more", false, joined(getRequest(1, obis::kSiteName, 2), {0x00}), kException},
        {"a SET and an octet more", false, joined(setRequest(1, obis::kSiteName, 2, site), {0x00}), kException},
        {"a GET with a list of none", false, {0xC0, 0x03, 0xC1, 0x00}, kException},
        {"a SET of another element kind", false, setRequest(21, obis::kRegisterMonitor, 2, otherKind),
         {0xC5, 0x01, 0xC1, DAR_TYPE_UNMATCHED}},
        {"a SET of null-data where a value is held", false,
         setRequest(21, obis::kRegisterMonitor, 2, DataWriter().null().octets()), {0xC5, 0x01, 0xC1, DAR_TYPE_UNMATCHED}},
        {"a SET of a name of another length, inside a structure", false,
         setRequest(20, obis::kActivityCalendar, 6, calendarName), {0xC5, 0x01, 0xC1, 0x00}},
        {"a SET of elements of the kind held", false, setRequest(21, obis::kRegisterMonitor, 2, thresholds),
         {0xC5, 0x01, 0xC1, 0x00}},
        {"a SET of elements that differ in a value of any type", false,
         setRequest(9, obis::kTariffScripts, 2, scripts), {0xC5, 0x01, 0xC1, 0x00}},
        {"a READ and an octet more", true, joined(readRequest(0x0408), {0x00}), kException},
        {"a READ of no name", true, {0x05, 0x00}, kException},
        {"a WRITE and an octet more", true, joined(writeRequest(0x0408, site), {0x00}), kException},
        {"a WRITE of no name", true, {0x06, 0x00, 0x00}, kException},
        {"a WRITE of another element kind", true, writeRequest(0x0E08, otherKind),
         {0x0D, 0x01, 0x01, DAR_TYPE_UNMATCHED}},
        {"a plain READ of a method's name", true, readRequest(0x0C50), {0x0C, 0x01, 0x01, DAR_SCOPE_OF_ACCESS_VIOLATED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new meter for each case, so that a value accepted in one does not change the types or
        // values that the next is checked against.
        Dialogue dialogue(c.shortNames ? shortNameConfig() : TestMeterConfig());
        ASSERT_EQ(dialogue.associate(17).result, 0);
        EXPECT_EQ(dialogue.ask(c.request), c.answer);
    }
}

// The activity calendar's active set is the passive one once that is
// activated: by the method, or by an activation time that is not later
// than the meter's clock; a later one, or one "not specified", waits.
TEST(TestMeterCalendarTest, ThePassiveSetBecomesActiveWhenActivated)
{
    const ByteArray name = DataWriter().octetString({'S', 'E', 'N', 'T'}).octets();
    const auto at = [](int year) { return DataWriter().octetString(dateTime(year, 1, 1, 0, 0, 0)).octets(); };
    // Twelve octets of 0xFF form a date-time in which every field is left unspecified. Compared
    // octet by octet it would be a very late time; it has to wait because it names no time at all.
    ByteArray notSpecified = DataWriter().octetString(ByteArray(12, 0xFF)).octets();
    const struct {
        const char* name;
        ByteArray activation; // empty: the method
        bool activated;
    } cases[] = {
        {"by the method", {}, true},
        {"at a time past", at(1990), true},
        {"at a time to come", at(2030), false},
        {"at a time not specified", notSpecified, false},
    };
    for (const bool shortNames : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (shortNames ? ", short names" : ", logical names"));
            Dialogue dialogue(shortNames ? shortNameConfig() : TestMeterConfig());
            ASSERT_EQ(dialogue.associate(17).result, 0);
            // Taken before anything is written, since the cases that must wait are checked against
            // it.
            const ByteArray active = dialogue.meter.value(obis::kActivityCalendar, 2);
            const ByteArray written = shortNames ? ByteArray{0x0D, 0x01, 0x00} : ByteArray{0xC5, 0x01, 0xC1, 0x00};
            // The passive calendar's name is attribute 6. Attributes lie eight apart from the
            // object's base, so by short name it is 0x0C00 + 5 * 8 = 0x0C28, and the activation
            // time, attribute 10, is 0x0C48. The first method follows at 0x0C50.
            EXPECT_EQ(dialogue.ask(shortNames ? writeRequest(0x0C28, name) : setRequest(20, obis::kActivityCalendar, 6, name)),
                      written);
            // By short names the method is called with a WRITE to its name and answered like any
            // write. By logical names it is an ACTION on class 0x0014, method 1, with the
            // parameter 0F 00, an integer of 0, and the answer has one octet more, which says that
            // no data is returned.
            if (c.activation.empty())
                EXPECT_EQ(dialogue.ask(shortNames ? writeRequest(0x0C50, DataWriter().integer(0).octets())
                                                  : ByteArray{0xC3, 0x01, 0xC1, 0x00, 0x14, 0, 0, 13, 0, 0, 255, 0x01,
                                                              0x01, 0x0F, 0x00}),
                          shortNames ? written : (ByteArray{0xC7, 0x01, 0xC1, 0x00, 0x00}));
            else
                EXPECT_EQ(dialogue.ask(shortNames ? writeRequest(0x0C48, c.activation)
                                                  : setRequest(20, obis::kActivityCalendar, 10, c.activation)),
                          written);
            EXPECT_EQ(dialogue.meter.value(obis::kActivityCalendar, 2), c.activated ? name : active);
            // Activation copies the passive name and does not move it: the passive attribute still
            // holds what was written, whether or not the set became active.
            EXPECT_EQ(dialogue.meter.value(obis::kActivityCalendar, 6), name);
        }
}

TEST_F(TestMeterServiceTest, MethodsResetARegisterAndCaptureAndClearTheProfile)
{
    // An ACTION on the register of class 3, method 1. The 0x01 before 0F 00 says that a parameter
    // follows; the profile's calls below end in 0x00 because they carry none. The register is then
    // read as zero in its own type.
    EXPECT_EQ(dialogue.ask({0xC3, 0x01, 0xC1, 0x00, 0x03, 1, 0, 1, 8, 0, 255, 0x01, 0x01, 0x0F, 0x00}),
              (ByteArray{0xC7, 0x01, 0xC1, 0x00, 0x00}));
    EXPECT_EQ(get(3, obis::kActiveEnergyImport, 2), DataWriter().doubleLongUnsigned(0).octets());
    const ByteArray capture{0xC3, 0x01, 0xC1, 0x00, 0x07, 1, 0, 99, 1, 0, 255, 0x02, 0x00};
    EXPECT_EQ(dialogue.ask(capture), (ByteArray{0xC7, 0x01, 0xC1, 0x00, 0x00}));
    // Attribute 7 is the number of entries in use. The profile starts with 2000 rows, so one
    // capture makes 2001. This is read before the next call, which empties the profile.
    EXPECT_EQ(get(7, obis::kLoadProfile, 7), DataWriter().doubleLongUnsigned(2001).octets());
    EXPECT_EQ(dialogue.ask({0xC3, 0x01, 0xC1, 0x00, 0x07, 1, 0, 99, 1, 0, 255, 0x01, 0x00}),
              (ByteArray{0xC7, 0x01, 0xC1, 0x00, 0x00}));
    EXPECT_EQ(dialogue.meter.profileRowCount(obis::kLoadProfile), 0);

    Dialogue publicClient;
    publicClient.associate(16);
    EXPECT_EQ(publicClient.ask(capture), (ByteArray{0xC7, 0x01, 0xC1, DAR_READ_WRITE_DENIED, 0x00}));
    // Method 6 is one that this clock does not have. The answer is undefined object and not
    // denied, so a client can tell a missing method from one it may not call.
    EXPECT_EQ(dialogue.ask({0xC3, 0x01, 0xC1, 0x00, 0x08, 0, 0, 1, 0, 0, 255, 0x06, 0x00}),
              (ByteArray{0xC7, 0x01, 0xC1, DAR_OBJECT_UNDEFINED, 0x00}));
}

TEST_F(TestMeterServiceTest, ProfileComesInBlocksThatNoneExceedsTheSizeAndThatJoinToEveryRow)
{
    ByteArray raw;
    const int blocks = gatherBlocks(dialogue.ask(getRequest(7, obis::kLoadProfile, 2)), raw);
    // A row is a structure header of 2 octets, a clock string of 2 + 12 and a double-long-unsigned
    // of 5, together 21. With the array's header of 4 that makes 42004 octets, and 42 equally
    // filled blocks mean that a full one carries between 1001 and 1024 of them.
    EXPECT_EQ(blocks, 42);
    EXPECT_EQ(countOf(raw), 2000u);
    EXPECT_EQ(raw.size(), 4u + 2000u * 21u);
    const TestMeterCounts counts = dialogue.meter.counts();
    EXPECT_EQ(counts.getNormal, 1);
    EXPECT_EQ(counts.getNext, 41);
}

TEST_F(TestMeterServiceTest, BlocksOutOfTurnAreRefused)
{
    const ByteArray first = dialogue.ask(getRequest(7, obis::kLoadProfile, 2));
    ASSERT_EQ(first[1], 0x02);
    // Block 1 was sent, so the right request would repeat 1. Asking with 5 gets a last block that
    // holds a result instead of data, numbered one past the number asked with.
    EXPECT_EQ(dialogue.ask({0xC0, 0x02, 0xC1, 0x00, 0x00, 0x00, 0x05}),
              (ByteArray{0xC4, 0x02, 0xC1, 0x01, 0x00, 0x00, 0x00, 0x06, 0x01, DAR_DATA_BLOCK_NUMBER_INVALID}));
    // The refusal ended the transfer: the number that would have been right before now finds no
    // long answer under way. A client has to begin again with a new GET.
    EXPECT_EQ(dialogue.ask({0xC0, 0x02, 0xC1, 0x00, 0x00, 0x00, 0x01}),
              (ByteArray{0xC4, 0x02, 0xC1, 0x01, 0x00, 0x00, 0x00, 0x02, 0x01, DAR_NO_LONG_GET_IN_PROGRESS}));
}

TEST_F(TestMeterServiceTest, LongSetTakesItsBlocksInTurnAndWritesTheJoinedValue)
{
    // The demand register's period in two blocks.
    const ByteArray period = DataWriter().doubleLongUnsigned(1800).octets();
    // The period encodes as 06 00 00 07 08. This block carries the descriptor of class 5,
    // attribute 8, no selection, then the flag for not the last, number 1, a length of 2 and the
    // octets 06 00. The blocks after it have no descriptor, so the meter must remember which
    // attribute is being written.
    const ByteArray first{0xC1, 0x02, 0xC1, 0x00, 0x05, 1, 0, 1, 4, 0, 255, 0x08, 0x00,
                          0x00, 0, 0, 0, 1, 0x02, period[0], period[1]};
    // Sets the last-block flag each time, so it serves for the closing block only. Number and
    // length are single octets, which limits the number to 255 and the raw part to 127 octets.
    auto following = [](DWORD number, ByteArray raw) {
        ByteArray block{0xC1, 0x03, 0xC1, 0x01, 0, 0, 0, static_cast<BYTE>(number), static_cast<BYTE>(raw.size())};
        return joined(block, raw);
    };
    auto result = [](BYTE code, DWORD number) {
        return ByteArray{0xC5, 0x03, 0xC1, code, 0, 0, 0, static_cast<BYTE>(number)};
    };
    // The answer to a block that is not the last merely repeats its number; whether the value is
    // accepted is known only when the blocks are joined.
    EXPECT_EQ(dialogue.ask(first), (ByteArray{0xC5, 0x02, 0xC1, 0, 0, 0, 1}));
    EXPECT_EQ(dialogue.ask(following(2, {period[2], period[3], period[4]})), result(0, 2));
    EXPECT_EQ(dialogue.meter.value(obis::kActivePowerDemand, 8), period);
    EXPECT_EQ(dialogue.meter.counts().setBlocks, 2);

    // Out of turn, with none under way, and joined to no whole value.
    dialogue.ask(first);
    // Block 2 is due, so 3 is refused, and the refusal drops the octets already taken. That is why
    // block 2, sent next, finds no long write under way.
    EXPECT_EQ(dialogue.ask(following(3, {})), result(DAR_DATA_BLOCK_NUMBER_INVALID, 3));
    EXPECT_EQ(dialogue.ask(following(2, {})), result(DAR_NO_LONG_SET_IN_PROGRESS, 2));
    dialogue.ask(first);
    // Joined, the octets are 06 00 07: a double-long-unsigned with two of its four octets. Such a
    // value is refused as of the wrong type.
    EXPECT_EQ(dialogue.ask(following(2, {0x07})), result(DAR_TYPE_UNMATCHED, 2));
}

// The register's reset with its parameter in two pblocks: each taken in
// turn, the last one answered by the method; one out of turn ends the call.
TEST_F(TestMeterServiceTest, LongParametersOfAMethodComeInPBlocksInTurn)
{
    // The parameter 0F 00 is split between its tag and its value. The first pblock has the
    // method's descriptor, then flag, number 1, length 1 and 0F; the second has only flag, number
    // 2, length 1 and 00. Neither part is a value by itself, so the method can run only after both
    // have come.
    const ByteArray first{0xC3, 0x04, 0xC1, 0x00, 0x03, 1, 0, 1, 8, 0, 255, 0x01, 0x00, 0, 0, 0, 1, 0x01, 0x0F};
    const ByteArray last{0xC3, 0x06, 0xC1, 0x01, 0, 0, 0, 2, 0x01, 0x00};
    EXPECT_EQ(dialogue.ask(first), (ByteArray{0xC7, 0x04, 0xC1, 0, 0, 0, 1}));
    // The last pblock is answered with a normal action response, as if the parameter had come in
    // one request.
    EXPECT_EQ(dialogue.ask(last), (ByteArray{0xC7, 0x01, 0xC1, 0x00, 0x00}));
    EXPECT_EQ(get(3, obis::kActiveEnergyImport, 2), DataWriter().doubleLongUnsigned(0).octets());
    EXPECT_EQ(dialogue.meter.counts().actionBlocks, 2);

    EXPECT_EQ(dialogue.ask(last), (ByteArray{0xC7, 0x01, 0xC1, AR_NO_LONG_ACTION_IN_PROGRESS, 0x00}));
    dialogue.ask(first);
    // Number 3 where 2 is due aborts the call. The code differs from the one above, which answers
    // a pblock that belongs to no call.
    EXPECT_EQ(dialogue.ask({0xC3, 0x06, 0xC1, 0x01, 0, 0, 0, 3, 0x01, 0x00}),
              (ByteArray{0xC7, 0x01, 0xC1, AR_LONG_ACTION_ABORTED, 0x00}));
}

// A request longer than the meter's APDU is refused as too long, and counted.
TEST(TestMeterSizeTest, ARequestLongerThanTheMetersPduIsRefusedAsTooLong)
{
    TestMeterConfig config;
    config.maxPduSize = 64;
    Dialogue dialogue(config);
    ASSERT_EQ(dialogue.associate(17).result, 0);
    // The text encodes to 62 octets, and the request's header and descriptor add 13, so the
    // request is 75 octets against the meter's 64.
    const ByteArray site = DataWriter().visibleString(std::string(60, 'S')).octets();
    EXPECT_EQ(dialogue.ask(setRequest(1, obis::kSiteName, 2, site)), (ByteArray{0xD8, 0x01, 0x04}));
    EXPECT_EQ(dialogue.meter.counts().tooLongRequests, 1);
    // The request is turned away before it reaches the SET service, so it is counted as too long
    // and not as a SET.
    EXPECT_EQ(dialogue.meter.counts().setNormal, 0);
}

TEST_F(TestMeterServiceTest, LongReturnOfAMethodComesInPBlocksThatJoinToIt)
{
    CosemObject security;
    security.classId = 64;
    security.logicalName = Obis{0, 0, 43, 0, 0, 255};
    CosemAttribute name;
    name.index = 1;
    name.value = DataWriter().octetString(obisOctets(security.logicalName)).octets();
    security.attributes.push_back(name);
    security.methods = {3};
    // Encoded, this is 09 82 01 2C and 300 octets, 304 in all. With a limit of 128, a block spends
    // 8 octets on its header and 1 on the length and has room for 119, so two blocks are too few
    // and three are enough.
    const ByteArray returned = DataWriter().octetString(ByteArray(300, 0x5A)).octets();
    security.returns[3] = returned;
    dialogue.meter.addObject(security);
    // The dialogue associates a second time, now with a receive size of 128, which the meter takes
    // as the limit for what it sends.
    ASSERT_EQ(dialogue.associate(17, 0xFFFFFF, 128).result, 0);

    ByteArray raw;
    EXPECT_EQ(gatherBlocks(dialogue.ask({0xC3, 0x01, 0xC1, 0x00, 0x40, 0, 0, 43, 0, 0, 255, 0x03, 0x01, 0x09, 0x01, 0xAB}),
                           raw),
              3);
    EXPECT_EQ(raw, returned);
    EXPECT_EQ(dialogue.meter.counts().actionNextBlocks, 2);
    // After the last block the return is gone. Asking on with its number is answered by a normal
    // response with a refusal, not by another block.
    EXPECT_EQ(dialogue.ask({0xC3, 0x02, 0xC1, 0, 0, 0, 3}),
              (ByteArray{0xC7, 0x01, 0xC1, DAR_NO_LONG_GET_IN_PROGRESS, 0x00}));
}

TEST_F(TestMeterServiceTest, SmallerReceiveSizeOfTheClientGivesSmallerBlocks)
{
    ASSERT_EQ(dialogue.associate(17, 0xFFFFFF, 256).result, 0);
    ByteArray raw;
    // A block of at most 256 octets has 9 of header, so fewer than 248 are left for the length and
    // the data, and 42004 octets need at least 171 blocks. The bound leaves some room, and the
    // number stays under 256, as the check in gatherBlocks needs.
    EXPECT_GT(gatherBlocks(dialogue.ask(getRequest(7, obis::kLoadProfile, 2)), raw), 160);
    EXPECT_EQ(countOf(raw), 2000u);
}

TEST_F(TestMeterServiceTest, ListIsAnsweredInOrderWithARefusalInItsPlace)
{
    const ByteArray answer = dialogue.ask(listOf({getRequest(8, obis::kClock, 2), getRequest(15, obis::kAssociation, 7),
                                                  getRequest(3, obis::kActiveEnergyImport, 3)}));
    // After the count, a result begins with its choice: 0x00 before data, 0x01 before a refusal's
    // code. The last octet here is the choice of the first item, and the one after the denial
    // below is that of the third.
    ByteArray expected{0xC4, 0x03, 0xC1, 0x03, 0x00};
    // The clock is read again after the list was answered, so the comparison holds only while the
    // meter's clock does not move between requests.
    expected = joined(expected, get(8, obis::kClock, 2));
    expected = joined(expected, {0x01, DAR_READ_WRITE_DENIED, 0x00});
    expected = joined(expected, get(3, obis::kActiveEnergyImport, 3));
    EXPECT_EQ(answer, expected);
    EXPECT_EQ(dialogue.meter.counts().getWithList, 1);
    // The list counts once as a service and three times as items; the refused item is counted too.
    EXPECT_EQ(dialogue.meter.counts().getListItems, 3);
}

TEST_F(TestMeterServiceTest, ListAnsweredInBlocksCarriesEveryOctet)
{
    const ByteArray list = listOf({getRequest(8, obis::kClock, 2), getRequest(7, obis::kLoadProfile, 2),
                                   getRequest(1, obis::kLogicalDeviceName, 2)});
    ByteArray raw;
    EXPECT_GT(gatherBlocks(dialogue.ask(list), raw), 40);
    // The blocks carry the list from its count on: 03, then for each item its choice and its
    // value. Where a block ends has nothing to do with where an item ends, so the octets can be
    // understood only once joined.
    ByteArray expected{0x03, 0x00};
    expected = joined(expected, get(8, obis::kClock, 2));
    expected.push_back(0x00);
    ByteArray buffer;
    // The profile is too long for get, so it is fetched with a long GET of its own, and the two
    // transfers must agree octet for octet.
    gatherBlocks(dialogue.ask(getRequest(7, obis::kLoadProfile, 2)), buffer);
    expected = joined(expected, buffer);
    expected.push_back(0x00);
    expected = joined(expected, get(1, obis::kLogicalDeviceName, 2));
    EXPECT_EQ(raw, expected);
}

TEST_F(TestMeterServiceTest, SelectiveAccessPicksRowsAndColumns)
{
    const ByteArray firstTen = get(7, obis::kLoadProfile, 2, byEntry(1, 10));
    EXPECT_EQ(countOf(firstTen), 10u);
    EXPECT_EQ(firstTen.size(), 2u + 10u * 21u);
    EXPECT_EQ(countOf(get(7, obis::kLoadProfile, 2, byEntry(1991, 0))), 10u);
    // A start past the last of the 2000 rows is no error: the answer is an array of no rows.
    EXPECT_EQ(get(7, obis::kLoadProfile, 2, byEntry(2001, 0)), (ByteArray{0x01, 0x00}));
    const ByteArray energyOnly = get(7, obis::kLoadProfile, 2, byEntry(1, 1, 2, 2));
    // One row of one column is still an array of one and a structure of one: 01 01 02 01, then 06
    // 00 01 86 A0 for 100000.
    EXPECT_EQ(energyOnly, joined({0x01, 0x01, 0x02, 0x01}, DataWriter().doubleLongUnsigned(100000).octets()));

    // The last hour of the profile: 11:00 to 11:45.
    const ByteArray hour = get(7, obis::kLoadProfile, 2,
                               byRange(dateTime(2024, 6, 1, 11, 0, 0), dateTime(2024, 6, 1, 11, 59, 0)));
    // The rows are a quarter of an hour apart: 11:00, 11:15, 11:30 and 11:45.
    EXPECT_EQ(countOf(hour), 4u);
    const ByteArray hourOfEnergy =
        get(7, obis::kLoadProfile, 2,
            byRange(dateTime(2024, 6, 1, 11, 0, 0), dateTime(2024, 6, 1, 11, 59, 0),
                    {columnOf(3, obis::kActiveEnergyImport, 2)}));
    // The clock picks the rows although it is not among the columns asked for. A row is then a
    // structure header of 2 and a value of 5 octets, so the whole is 2 + 4 * 7 = 30.
    EXPECT_EQ(hourOfEnergy.size(), 2u + 4u * (2u + 5u));
    // A column the profile does not have cannot restrict it.
    ByteArray unknown = byRange(dateTime(2024, 6, 1, 11, 0, 0), dateTime(2024, 6, 1, 11, 59, 0));
    // Octet 6 is the high octet of the restricting column's class, so class 8 becomes 0x0908,
    // which matches none of the profile's columns. The meter refuses the request and does not fall
    // back to sending all rows.
    unknown[6] = 9;
    EXPECT_EQ(dialogue.ask(getRequest(7, obis::kLoadProfile, 2, unknown)),
              (ByteArray{0xC4, 0x01, 0xC1, 0x01, DAR_OTHER_REASON}));
}

// One thing the meter is told not to grant, with a request that needs it and the exact refusal.
// The name becomes part of the test's name, so it may hold only letters, digits and underscores,
// and configure is a plain function pointer, so its lambdas cannot capture anything.
struct Denial {
    const char* name;
    void (*configure)(TestMeterConfig&);
    ByteArray request;
    ByteArray answer;
};

class NotGrantedTest : public ::testing::TestWithParam<Denial> {};

TEST_P(NotGrantedTest, IsRefusedWhileWhatIsGrantedIsServed)
{
    TestMeterConfig config;
    GetParam().configure(config);
    Dialogue dialogue(config);
    ASSERT_EQ(dialogue.associate(16).result, 0);
    EXPECT_EQ(dialogue.ask(GetParam().request), GetParam().answer);
    // Asked after the refusal and in the same association, to show that a refused service does not
    // end it.
    const ByteArray clock = dialogue.ask(getRequest(8, obis::kClock, 2));
    EXPECT_EQ(ByteArray(clock.begin(), clock.begin() + 4), (ByteArray{0xC4, 0x01, 0xC1, 0x00}));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, NotGrantedTest,
    ::testing::Values(
        Denial{"ListWithoutMultipleReferences", [](TestMeterConfig& c) { c.multipleReferences = false; },
               listOf({getRequest(8, obis::kClock, 2)}), {0xD8, 0x01, 0x02}},
        Denial{"LongAnswerWithoutBlockTransfer", [](TestMeterConfig& c) { c.blockTransfer = false; },
               getRequest(7, obis::kLoadProfile, 2), {0xC4, 0x01, 0xC1, 0x01, DAR_OTHER_REASON}},
        Denial{"SelectionWithoutSelectiveAccess", [](TestMeterConfig& c) { c.selectiveAccess = false; },
               getRequest(7, obis::kLoadProfile, 2, byEntry(1, 2)), {0xC4, 0x01, 0xC1, 0x01, DAR_OTHER_REASON}},
        Denial{"ShortNameReadOfALogicalNameMeter", [](TestMeterConfig&) {}, readRequest(0x0208), {0xD8, 0x02, 0x02}}),
    [](const ::testing::TestParamInfo<Denial>& info) { return std::string(info.param.name); });

// Only the services the association agreed to are served: one the client
// did not propose, or one of the other referencing, is counted and refused,
// or closes the line where the meter is told so.
TEST(TestMeterGrantTest, AServiceOutsideTheAgreedConformanceIsCountedAndRefusedOrClosesTheLine)
{
    const ByteArray site = DataWriter().visibleString("X").octets();
    // Each row proposes every service but one. The requests under outside are the one left out and
    // ones that belong to the other kind of naming; served is a request that the association does
    // cover.
    const struct {
        const char* name;
        bool shortNames;
        DWORD proposed;
        ByteArray served;
        std::vector<ByteArray> outside;
    } cases[] = {
        {"LogicalNames", false, 0xFFFFFF & ~conformance::kSet, getRequest(8, obis::kClock, 2),
         {setRequest(1, obis::kSiteName, 2, site), readRequest(shortname::kAssociation), {0x16, 0x01}}},
        {"ShortNames", true, 0xFFFFFF & ~conformance::kWrite, readRequest(shortname::kAssociation),
         {writeRequest(0x0408, site), getRequest(15, obis::kAssociation, 1)}},
    };
    for (const auto& c : cases) {
        for (const bool drops : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (drops ? ", closes the line" : ", refuses"));
            TestMeterConfig config = c.shortNames ? shortNameConfig() : TestMeterConfig();
            config.outsideConformanceDropsLine = drops;
            Dialogue dialogue(config);
            ASSERT_EQ(dialogue.associate(17, c.proposed).result, 0);
            for (const ByteArray& request : c.outside) {
                const ByteArray answer = dialogue.ask(request);
                // The meter only reports that the line is to be dropped, and the dialogue goes on.
                // So the remaining requests can be asked and counted in both modes, and the served
                // one is still answered afterwards.
                EXPECT_EQ(dialogue.lastKind, drops ? Reply::Kind::DropLine : Reply::Kind::Send);
                if (!drops)
                    EXPECT_EQ(answer, (ByteArray{0xD8, 0x02, 0x02}));
            }
            EXPECT_EQ(dialogue.meter.counts().outsideConformance, static_cast<int>(c.outside.size()));
            dialogue.ask(c.served);
            EXPECT_EQ(dialogue.lastKind, Reply::Kind::Send);
            EXPECT_EQ(dialogue.meter.counts().outsideConformance, static_cast<int>(c.outside.size()));
        }
    }
}

TEST(TestMeterGrantTest, ObjectListOffersSelectorsOnlyWhereSelectiveAccessIsGranted)
{
    for (bool selective : {true, false}) {
        TestMeterConfig config;
        config.selectiveAccess = selective;
        Dialogue dialogue(config);
        ASSERT_EQ(dialogue.associate(16).result, 0);
        // The object list must agree with what was granted: a client that finds selectors there
        // would go on to ask for rows by range or entry.
        EXPECT_EQ(rightsIn(dialogue.objectList(), obis::kLoadProfile).selectors, selective);
    }
}

// One way for a meter to answer lists wrongly. Silence and a dropped line both leave the answer
// empty, so the kind of reply is needed to tell them apart.
struct Fault {
    const char* name;
    FaultyList mode;
    Reply::Kind kind;
    ByteArray oneItem; // the answer to a list of one
};

class FaultyListTest : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultyListTest, ListIsAnsweredAsTheFaultyMeterDoesAndANormalGetAsTheStandardAsks)
{
    TestMeterConfig config;
    config.faultyList = GetParam().mode;
    Dialogue dialogue(config);
    ASSERT_EQ(dialogue.associate(16).result, 0);
    const ByteArray answer = dialogue.ask(listOf({getRequest(1, obis::kLogicalDeviceName, 2)}));
    EXPECT_EQ(dialogue.lastKind, GetParam().kind);
    EXPECT_EQ(answer, GetParam().oneItem);
    const ByteArray normal = dialogue.ask(getRequest(1, obis::kLogicalDeviceName, 2));
    EXPECT_EQ(dialogue.lastKind, Reply::Kind::Send);
    // The same attribute that the list failed on, read alone: a result with data, an octet string
    // of 0x10 = 16 octets.
    EXPECT_EQ(ByteArray(normal.begin(), normal.begin() + 6), (ByteArray{0xC4, 0x01, 0xC1, 0x00, 0x09, 0x10}));
    // The list is counted even where the meter stays silent or drops the line.
    EXPECT_EQ(dialogue.meter.counts().getWithList, 1);
    EXPECT_EQ(dialogue.meter.counts().getNormal, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FaultyListTest,
    ::testing::Values(Fault{"Truncated", FaultyList::Truncated, Reply::Kind::Send, {0xC4, 0x03, 0xC1, 0x01, 0x01}},
                      Fault{"Malformed", FaultyList::Malformed, Reply::Kind::Send, {0xC4, 0x03, 0xC1, 0x01, 0x00, 0x30}},
                      Fault{"ServiceError", FaultyList::ServiceError, Reply::Kind::Send, {0xD8, 0x01, 0x02}},
                      Fault{"Silent", FaultyList::Silent, Reply::Kind::Silent, {}},
                      Fault{"DropLine", FaultyList::DropLine, Reply::Kind::DropLine, {}}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// As some meters' servers do: a list whose answer would need blocks closes
// the line; a list that fits is answered as the standard asks.
TEST(FaultyListLongTest, OnlyAListWhoseAnswerNeedsBlocksClosesTheLine)
{
    TestMeterConfig config;
    config.faultyList = FaultyList::DropLongList;
    Dialogue dialogue(config);
    ASSERT_EQ(dialogue.associate(16).result, 0);
    const ByteArray answer =
        dialogue.ask(listOf({getRequest(8, obis::kClock, 2), getRequest(1, obis::kLogicalDeviceName, 2)}));
    EXPECT_EQ(dialogue.lastKind, Reply::Kind::Send);
    ASSERT_GT(answer.size(), 5u);
    EXPECT_EQ(ByteArray(answer.begin(), answer.begin() + 5), (ByteArray{0xC4, 0x03, 0xC1, 0x02, 0x00}));
    // The profile alone needs blocks, so the list does too, although the clock beside it is short.
    dialogue.ask(listOf({getRequest(8, obis::kClock, 2), getRequest(7, obis::kLoadProfile, 2)}));
    EXPECT_EQ(dialogue.lastKind, Reply::Kind::DropLine);
    // Dropping the line is not the end of the meter, which can still be called again.
    EXPECT_FALSE(dialogue.meter.hasEnded());
}

TEST(TestMeterShortNameTest, SeveralNamesOfAFaultyMeterAreAnsweredBadlyAndOneNameWell)
{
    TestMeterConfig config = shortNameConfig();
    config.faultyList = FaultyList::ServiceError;
    Dialogue dialogue(config);
    ASSERT_EQ(dialogue.associate(16).result, 0);
    // Two plain names in one READ, 0x0208 and 0x0108, each after the choice 0x02. The answer is a
    // confirmed service error: 05 for the READ, 03 for an error of the service, 02 for not
    // supported.
    EXPECT_EQ(dialogue.ask({0x05, 0x02, 0x02, 0x02, 0x08, 0x02, 0x01, 0x08}), (ByteArray{0x0E, 0x05, 0x03, 0x02}));
    EXPECT_EQ(dialogue.ask(readRequest(0x0108))[2], 0x00);
    // The two names of the failed request are counted as well as the one that was answered.
    EXPECT_EQ(dialogue.meter.counts().readItems, 3);
}

// A name that no object of the list has, read or written, is counted; a
// meter told so closes the line at it, as a server that dies there.
TEST(TestMeterShortNameTest, AnUnlistedNameIsCountedAndClosesTheLineWhereTold)
{
    const ByteArray value = DataWriter().visibleString("X").octets();
    for (const bool drops : {false, true}) {
        SCOPED_TRACE(drops ? "drops the line" : "refuses");
        TestMeterConfig config = shortNameConfig();
        config.unlistedNameDropsLine = drops;
        Dialogue dialogue(config);
        ASSERT_EQ(dialogue.associate(17).result, 0);
        EXPECT_EQ(dialogue.ask(readRequest(0x0108))[2], 0x00);
        EXPECT_EQ(dialogue.ask(writeRequest(0x0408, value)), (ByteArray{0x0D, 0x01, 0x00}));
        // A name that is listed, read or written, leaves the count at zero, so the two counted at
        // the end come from the two unlisted names alone.
        EXPECT_EQ(dialogue.meter.counts().unlistedNames, 0);

        // Past the association's last attribute, and past the profile's.
        const ByteArray read = dialogue.ask(readRequest(0xFD08));
        EXPECT_EQ(dialogue.lastKind, drops ? Reply::Kind::DropLine : Reply::Kind::Send);
        if (!drops)
            EXPECT_EQ(read, (ByteArray{0x0C, 0x01, 0x01, DAR_OBJECT_UNDEFINED}));
        const ByteArray written = dialogue.ask(writeRequest(0x3848, value));
        EXPECT_EQ(dialogue.lastKind, drops ? Reply::Kind::DropLine : Reply::Kind::Send);
        if (!drops)
            EXPECT_EQ(written, (ByteArray{0x0D, 0x01, 0x01, DAR_OBJECT_UNDEFINED}));
        EXPECT_EQ(dialogue.meter.counts().unlistedNames, 2);
    }
}

TEST(TestMeterShortNameTest, ProfileComesInReadBlocksAndTheirListJoinsToIt)
{
    Dialogue dialogue(shortNameConfig());
    ASSERT_EQ(dialogue.associate(16).result, 0);
    ByteArray answer = dialogue.ask(readRequest(0x0A08));
    ByteArray raw;
    int blocks = 0;
    // In a READ response the block follows the count: choice 02, the last-block flag, a number of
    // two octets and then the length at octet 6. Number and header are thus shorter than in a GET
    // response's block.
    while (answer.size() > 6 && answer[2] == 0x02) {
        ++blocks;
        EXPECT_EQ((answer[4] << 8) | answer[5], blocks);
        OctetReader reader(answer.data() + 6, answer.size() - 6);
        const ByteArray part = reader.octets(reader.length());
        raw.insert(raw.end(), part.begin(), part.end());
        if (answer[3] != 0)
            break;
        // Choice 05 asks for the next block, and as with GET the number sent back is that of the
        // block just received.
        answer = dialogue.ask({0x05, 0x01, 0x05, answer[4], answer[5]});
    }
    EXPECT_EQ(blocks, 42);
    // One result, of data: the profile.
    ASSERT_GT(raw.size(), 6u);
    EXPECT_EQ(ByteArray(raw.begin(), raw.begin() + 6), (ByteArray{0x01, 0x00, 0x01, 0x82, 0x07, 0xD0}));
    // The last block ended the transfer, so a number asked for now is refused, here as an ordinary
    // READ error.
    EXPECT_EQ(dialogue.ask({0x05, 0x01, 0x05, 0x00, 0x07}), (ByteArray{0x0C, 0x01, 0x01, DAR_NO_LONG_GET_IN_PROGRESS}));
}

TEST(TestMeterShortNameTest, ParameterizedReadSelectsRows)
{
    Dialogue dialogue(shortNameConfig());
    ASSERT_EQ(dialogue.associate(16).result, 0);
    // Choice 04 is a name with parameters: the name 0x0A08, then the same selector and structure
    // that a GET would carry. The answer shows an array of 3 rows.
    ByteArray request{0x05, 0x01, 0x04, 0x0A, 0x08};
    request = joined(request, byEntry(1, 3));
    const ByteArray answer = dialogue.ask(request);
    ASSERT_GT(answer.size(), 5u);
    EXPECT_EQ(ByteArray(answer.begin(), answer.begin() + 5), (ByteArray{0x0C, 0x01, 0x00, 0x01, 0x03}));
}

// A security set-up whose methods begin 0x30 after its base: a write calls
// one, a read with parameters calls one and answers what it returns.
TEST(TestMeterShortNameTest, MethodsAreCalledByAWriteOrAReadWithParametersAtTheirNames)
{
    TestMeterConfig config = shortNameConfig();
    config.standardObjects = false;
    Dialogue dialogue(config);
    CosemObject security;
    security.classId = 64;
    security.version = 1;
    security.logicalName = {0, 0, 43, 0, 0, 255};
    security.shortName = 0x4000;
    // A method's name is the base, this offset and eight for each method number before it: method
    // 2 is 0x4000 + 0x30 + 8 = 0x4038 and method 3 is 0x4040. The number counts, not the place in
    // the list of methods, so leaving out method 1 does not move the others.
    security.methodOffset = 0x30;
    security.methods = {2, 3};
    security.returns[3] = DataWriter().octetString({1, 2, 3}).octets();
    dialogue.meter.addObject(security);
    ASSERT_EQ(dialogue.associate(17).result, 0);
    const ByteArray key = DataWriter().octetString(ByteArray(16, 0x4B)).octets();
    EXPECT_EQ(dialogue.ask(writeRequest(0x4038, key)), (ByteArray{0x0D, 0x01, 0x00}));
    EXPECT_EQ(dialogue.ask(joined({0x05, 0x01, 0x04, 0x40, 0x40, 0x00}, key)),
              joined({0x0C, 0x01, 0x00}, security.returns[3]));
    // Method 2 has nothing to return. A READ must still have a result, so the answer is data, 00,
    // holding null-data, 00.
    EXPECT_EQ(dialogue.ask(joined({0x05, 0x01, 0x04, 0x40, 0x38, 0x00}, key)), (ByteArray{0x0C, 0x01, 0x00, 0x00}));
    // Past the object's last method the name is none of its.
    EXPECT_EQ(dialogue.ask(writeRequest(0x4048, key)), (ByteArray{0x0D, 0x01, 0x01, DAR_OBJECT_UNDEFINED}));
    EXPECT_EQ(dialogue.meter.counts().actions, 3);
    EXPECT_EQ(dialogue.meter.counts().unlistedNames, 1);
    // A write to a method's name calls the method and stores nothing, so no value can be found
    // there later.
    EXPECT_EQ(dialogue.meter.value(0x4038), ByteArray());
}

// A long WRITE by short names: the first block names the attribute, each
// block is taken in turn, and the joined list of data is written; without
// the grant of writes in blocks the meter refuses the service.
TEST(TestMeterShortNameTest, ALongWriteTakesItsBlocksInTurnAndWritesTheJoinedList)
{
    // The text encodes as 0A 81 C8 and 200 octets, 203 in all; with the count of the data list
    // before it the whole is 204, cut into 100 and 104. Both parts stay under 128, as raw writes
    // their length in one octet.
    const ByteArray value = DataWriter().visibleString(std::string(200, 'S')).octets();
    const ByteArray list = joined({0x01}, value);
    const ByteArray part1(list.begin(), list.begin() + 100);
    const ByteArray part2(list.begin() + 100, list.end());
    const auto raw = [](const ByteArray& part) { return joined({0x01, 0x09, static_cast<BYTE>(part.size())}, part); };
    // The first request has two specifications: the name 0x0408, and the block with its last flag
    // at 00 and number 1. The data is an octet string that wraps the raw part. The blocks that
    // follow carry only the block specification, so the name is not sent again.
    const ByteArray first = joined({0x06, 0x02, 0x02, 0x04, 0x08, 0x07, 0x00, 0x00, 0x01}, raw(part1));
    const auto following = [&](BYTE number, const ByteArray& part) {
        return joined({0x06, 0x01, 0x07, 0x01, 0x00, number}, raw(part));
    };
    {
        Dialogue dialogue(shortNameConfig());
        ASSERT_EQ(dialogue.associate(17).result, 0);
        // Choice 02 in the answer gives the number of the block taken, here 1. Only the last block
        // is answered with the result of the write.
        EXPECT_EQ(dialogue.ask(first), (ByteArray{0x0D, 0x01, 0x02, 0x00, 0x01}));
        EXPECT_EQ(dialogue.ask(following(2, part2)), (ByteArray{0x0D, 0x01, 0x00}));
        EXPECT_EQ(dialogue.meter.value(0x0408), value);
        EXPECT_EQ(dialogue.meter.counts().writeBlocks, 2);
        // None under way, and out of turn.
        EXPECT_EQ(dialogue.ask(following(2, part2)), (ByteArray{0x0D, 0x01, 0x01, DAR_NO_LONG_SET_IN_PROGRESS}));
        dialogue.ask(first);
        // The transfer was begun anew just before, so block 2 is due again and 3 is out of turn.
        EXPECT_EQ(dialogue.ask(following(3, part2)), (ByteArray{0x0D, 0x01, 0x01, DAR_DATA_BLOCK_NUMBER_INVALID}));
    }
    TestMeterConfig config = shortNameConfig();
    config.blockWrites = false;
    Dialogue dialogue(config);
    ASSERT_EQ(dialogue.associate(17).result, 0);
    EXPECT_EQ(dialogue.ask(first), (ByteArray{0xD8, 0x01, 0x02}));
}

TEST(TestMeterShortNameTest, MakersMeterKeepsWhatIsWrittenAtAnyNameFromWhoMayWriteIt)
{
    TestMeterConfig config = shortNameConfig();
    config.standardObjects = false;
    config.keepsAnyShortName = true;
    config.openToEveryClient = true;
    config.clients.clear();
    Dialogue dialogue(config);
    ASSERT_EQ(dialogue.associate(16).result, 0);
    const ByteArray value = DataWriter().longUnsigned(230).octets();
    // Nothing is held at the name yet, so reading it fails. The write that follows is what brings
    // the value into being.
    EXPECT_EQ(dialogue.ask(readRequest(0x4108)), (ByteArray{0x0C, 0x01, 0x01, DAR_OBJECT_UNDEFINED}));
    EXPECT_EQ(dialogue.ask(writeRequest(0x4108, value)), (ByteArray{0x0D, 0x01, 0x00}));
    EXPECT_EQ(dialogue.meter.value(0x4108), value);
    dialogue.meter.restrictWrite(0x4108, {22});
    EXPECT_EQ(dialogue.ask(writeRequest(0x4108, value)), (ByteArray{0x0D, 0x01, 0x01, DAR_READ_WRITE_DENIED}));
    // The client's number is changed in the association directly, without a new handshake, so the
    // same meter with the same kept value sees another client.
    dialogue.association.client = 22;
    EXPECT_EQ(dialogue.ask(writeRequest(0x4108, value)), (ByteArray{0x0D, 0x01, 0x00}));
    // Only the denied write counts; the read of a name not yet held is no refused write.
    EXPECT_EQ(dialogue.meter.counts().refusedWrites, 1);
}

// The recorded client's reads of what our meter has too (clock, logical
// device name, a list of both, the profile's columns and entries): answered
// in the recorded meter's form and length.
TEST(TestMeterRecordedTest, RecordedRequestsGetAnswersOfTheRecordedForm)
{
    const std::vector<capture::Apdu> lines = capture::readLines(capture::path("cppsrv_ln_wrapper_none.txt"));
    // Class, logical name and attribute in nine octets, in the form a request has them, so they
    // can be compared without decoding.
    const std::vector<ByteArray> ours{
        {0x00, 0x08, 0, 0, 1, 0, 0, 255, 0x02},  {0x00, 0x01, 0, 0, 42, 0, 0, 255, 0x02},
        {0x00, 0x07, 1, 0, 99, 1, 0, 255, 0x03}, {0x00, 0x07, 1, 0, 99, 1, 0, 255, 0x07}};
    Dialogue dialogue;
    // No association is made here. The recorded requests are replayed from the start, and the
    // handshake has to come from among them.
    dialogue.association.client = 16;
    int compared = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // Takes a client's line only if the server's answer follows directly. With at least 12
        // octets, four are left after the wrapper's header of 8, so the octets up to request[3]
        // can be read below.
        if (lines[i].fromServer || !lines[i + 1].fromServer || lines[i].octets.size() < 12)
            continue;
        const ByteArray request(lines[i].octets.begin() + 8, lines[i].octets.end());
        const ByteArray recorded(lines[i + 1].octets.begin() + 8, lines[i + 1].octets.end());
        // Asked before the tests that may skip it, so that requests which are not compared still
        // bring the meter to the state that later ones rely on.
        const ByteArray answer = dialogue.ask(request);
        if (request[0] != 0xC0 || (request[1] != 0x01 && request[1] != 0x03))
            continue;
        // Every descriptor of the request one that our meter has.
        bool known = true;
        const std::size_t count = request[1] == 0x03 ? request[3] : 1;
        for (std::size_t item = 0; item < count; ++item) {
            // Descriptors begin after C0 03 C1 and the count in a list, and after C0 01 C1 in a
            // normal GET. An item is taken as ten octets, nine of descriptor and a 0x00 for no
            // selection. An item with a selection would be longer, but it already makes known
            // false, and nothing later sets that back.
            const std::size_t at = (request[1] == 0x03 ? 4 : 3) + item * 10;
            if (at + 10 > request.size()) {
                known = false;
                break;
            }
            const ByteArray descriptor(request.begin() + static_cast<std::ptrdiff_t>(at),
                                       request.begin() + static_cast<std::ptrdiff_t>(at + 9));
            known = known && std::find(ours.begin(), ours.end(), descriptor) != ours.end() &&
                    request[at + 9] == 0x00;
        }
        if (!known)
            continue;
        ++compared;
        // Two meters hold different values, so only the length and the first six octets are
        // compared: the header, the choice and the start of the first value.
        EXPECT_EQ(answer.size(), recorded.size()) << byteArrayToHexString(request).GetString();
        EXPECT_EQ(ByteArray(answer.begin(), answer.begin() + 6), ByteArray(recorded.begin(), recorded.begin() + 6))
            << byteArrayToHexString(request).GetString();
    }
    // The exact number guards against a test that skips everything and passes without comparing
    // anything.
    EXPECT_EQ(compared, 5);
}

// Arrays of one, one in the other, around a null.
ByteArray nested(int depth)
{
    ByteArray octets;
    for (int i = 0; i < depth; ++i)
        octets.insert(octets.end(), {0x01, 0x01});
    octets.push_back(0x00);
    return octets;
}

TEST(TestMeterReaderTest, ReaderStopsAtTheEndAndAtTooDeepNesting)
{
    // The lengths are the point here: 09 04 promises one octet more than there is, 04 18 is a bit
    // string of 24 bits and so 3 octets, 81 02 is a length of 2 in the long form, and 85 announces
    // a length of five octets, which is refused. The structure of two has only one element.
    // Sixteen nested arrays are read and seventeen are not.
    const struct {
        ByteArray octets;
        bool readsAsData;
    } cases[] = {
        {{0x09, 0x03, 1, 2, 3}, true},
        {{0x09, 0x04, 1, 2, 3}, false},
        {{0x04, 0x18, 1, 2, 3}, true},
        {{0x09, 0x81, 0x02, 1, 2}, true},
        {{0x09, 0x85, 0, 0, 0, 0, 1}, false},
        {{0x02, 0x02, 0x11, 0x01}, false},
        {{0x07}, false},
        {nested(16), true},
        {nested(17), false},
    };
    for (const auto& c : cases) {
        OctetReader reader(c.octets);
        const ByteArray value = reader.data();
        EXPECT_EQ(reader.ok(), c.readsAsData) << byteArrayToHexString(c.octets).GetString();
        // On failure the reader hands back nothing, not the part it had read; on success it gives
        // the whole value with its tag and length.
        EXPECT_EQ(value.size(), c.readsAsData ? c.octets.size() : 0u);
    }
}

} // namespace
} // namespace testmeter

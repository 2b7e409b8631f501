/*
 * Exercises a member as the holder of one value part: relaying the value's notifications, finding
 * sub-parts by path, writing a text block and reading it back, comparing, assigning and giving
 * values as text. The fixture builds its types from a TestTypes object of its own, so each fixture
 * test starts with fresh descriptors. Reading wants a name header that writing leaves out, so the
 * round-trip tests put "attrName" before the written block. A word placed after the block then
 * shows exactly where reading stopped. The last test needs no fixture and covers two small
 * text-list helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/StreamReader.h"
#include "base/tests/HintRecorder.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaAttributeFilter.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaPartRefString.h"
#include "meterinterfacecat/morivacat/MorivaReserved.h"
#include "meterinterfacecat/morivacat/MorivaService.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/tests/CompositeTestSupport.h"
#include "meterinterfacecat/tests/PartTestSupport.h"

namespace {

// The text depends on the store style in force during the call, so a test that compares exact
// lines keeps a SetOldStyleStore object alive around it.
std::string blockOf(MorivaMember& member)
{
    std::ostringstream out;
    member.writeToStream(out);
    return out.str();
}

// The path starts at the member, so "0" is the value part and "0.0" its first element. It must
// lead to an existing MorivaUInt8: another part type throws std::bad_cast, and a null result is
// not checked for.
MorivaUInt8& u8At(MorivaMember& member, const char* path)
{
    return dynamic_cast<MorivaUInt8&>(*member.getSubPart(path));
}

} // namespace

class MemberTest : public PartTest {
protected:
    TestTypes t;
    // Uses t, so it has to be declared after it. In the paths below n is element 0 and list is
    // element 1: "0.0" is n and "0.1.2" is element 2 of the list.
    MorivaStructDescr* record = t.structure("Record", {{"n", t.u8}, {"list", t.array("List", t.u8)}});
};

TEST_F(MemberTest, AttributeHoldsAndRelaysItsValue)
{
    MorivaAttribute attribute(record, 3);
    EXPECT_EQ(attribute.getIndex(), 3);
    EXPECT_EQ(attribute.getTypeDescr(), record);
    MorivaPart* value = attribute.getValuePart();
    ASSERT_NE(dynamic_cast<MorivaStructure*>(value), nullptr);
    EXPECT_EQ(value->getMember(), &attribute);
    // A nested part must reach the same member as the value part at the top, not just its direct
    // parent.
    EXPECT_EQ(value->findByPath("n")->getMember(), &attribute);
    EXPECT_EQ(value->getAttribute(), &attribute);

    HintRecorder recorder;
    attribute.attach(&recorder, nullptr);
    MorivaUInt8& leaf = u8At(attribute, "0.0");
    leaf.setValue(4);
    ASSERT_FALSE(recorder.events.empty());
    // The source and hint come through unchanged.
    EXPECT_EQ(recorder.events.back(), (std::pair<AdvSubject*, int>(&leaf, HINT_VALUE_CHANGED_AFTER)));
    // One setValue gives exactly these four hints in this order, the last one twice. Comparing the
    // whole list catches a lost notification as well as an extra one.
    EXPECT_EQ(recorder.ids(),
              (std::vector<int>{HINT_STATE_FLAGS, HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER, HINT_VALUE_CHANGED_AFTER}));

    // Taking DLMS data ends with one plain notification of the member.
    recorder.events.clear();
    // The caller owns the data that toDlmsData returns. It is freed here after the call, so
    // setFromDlmsData must not take it over.
    const std::unique_ptr<DLMS_Data> data(attribute.toDlmsData());
    attribute.setFromDlmsData(data.get());
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back(), (std::pair<AdvSubject*, int>(&attribute, -1)));

    // Services and reserved slots do not observe their value.
    MorivaService service(t.u8, 0);
    HintRecorder serviceRecorder;
    service.attach(&serviceRecorder, nullptr);
    dynamic_cast<MorivaUInt8&>(*service.getValuePart()).setValue(1);
    EXPECT_TRUE(serviceRecorder.events.empty());
}

TEST_F(MemberTest, SubPartsByPath)
{
    MorivaAttribute attribute(record, 0);
    MorivaPart* value = attribute.getValuePart();
    EXPECT_EQ(attribute.getSubPart("0"), value);
    // An empty path means the value part, just as "0" does; setSubPart below follows the same rule
    // when it replaces the value.
    EXPECT_EQ(attribute.getSubPart(""), value);
    // The leading 0 is used up by the member and the rest goes on inside the value, so both sides
    // have to meet at the same list element.
    EXPECT_EQ(attribute.getSubPart("0.1.2"), value->findByPath("1.2"));
    EXPECT_EQ(attribute.getSubPart("1"), nullptr);
    EXPECT_FALSE(attribute.hasDetailedAccess());

    auto* detailed = new MorivaUInt8;
    auto* selector = new MorivaUInt8;
    EXPECT_TRUE(attribute.setSubPart(detailed, "DetailedAccess"));
    EXPECT_TRUE(attribute.setSubPart(selector, "Selector"));
    // What follows "DetailedAccess." has no effect here: the result is the part stored under that
    // name.
    EXPECT_EQ(attribute.getSubPart("DetailedAccess.x"), detailed);
    EXPECT_EQ(attribute.getSubPart("Selector"), selector);
    EXPECT_TRUE(attribute.hasDetailedAccess());
    // An unknown name is refused with false. Null under a known name is accepted and empties that
    // place, and the selector set earlier stays.
    EXPECT_FALSE(attribute.setSubPart(nullptr, "Other"));
    EXPECT_TRUE(attribute.setSubPart(nullptr, "DetailedAccess"));
    EXPECT_FALSE(attribute.hasDetailedAccess());
    EXPECT_EQ(attribute.getSubPart("Selector"), selector);

    // A new value part: the caller keeps the old one, the member observes the new.
    auto* replacement = new MorivaUInt8;
    // Takes hold of the old value before the exchange, because setSubPart gives it back to the
    // caller rather than deleting it. Without this owner it would leak.
    const std::unique_ptr<MorivaPart> old(value);
    EXPECT_TRUE(attribute.setSubPart(replacement, ""));
    EXPECT_EQ(attribute.getValuePart(), replacement);
    EXPECT_EQ(attribute.getChildCount(), 1);
    HintRecorder recorder;
    attribute.attach(&recorder, nullptr);
    replacement->setValue(2);
    EXPECT_FALSE(recorder.events.empty());
    recorder.events.clear();
    // The old record still works on its own. A silent recorder shows that the member stopped
    // observing it when the new part came in.
    dynamic_cast<MorivaUInt8&>(*old->findByPath("0")).setValue(9);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(MemberTest, AttributeBlockRoundTrip)
{
    // The exact text compared below holds for the plain store style, so the style is fixed for the
    // whole test.
    const SetOldStyleStore plain(false, false);
    MorivaAttribute written(record, 0);
    written.setName("Values");
    written.setShortName(0x1A28);
    written.setPhase(3);
    u8At(written, "0.0").setValue(12);
    written.getSubPart("0.1.1");
    u8At(written, "0.1.1").setValue(34);
    // The touched mark appears in the text as ASW_Defined on the begin line, the field parameter
    // mark as "FieldParam 1".
    written.setTouched(true);
    written.setFieldParam(true);

    const std::string block = blockOf(written);
    // Cuts the text where the value's own block begins, so that only the member's lines are
    // compared: the marks, the begin line and the short name in hexadecimal.
    EXPECT_EQ(block.substr(0, block.find("\t\tbegin")),
              "\tPhase 3 \n\tFlag 0 \n\tFieldParam 1 \n\tbegin class MorivaAttribute ASW_Defined \n"
              "\t\tobject name 0x1A28 \n");
    // 28 is the length of the closing line with its tab, trailing blank and newline.
    EXPECT_EQ(block.substr(block.size() - 28), "\tend class MorivaAttribute \n");

    // The object writes the member header before the block and reads it here.
    StreamReader reader{CString("attrName \"Values\" \n" + block + "next")};
    MorivaAttribute read(record, 0);
    EXPECT_TRUE(read.readFromStream(reader));
    EXPECT_EQ(read.getPhase(), 3);
    EXPECT_TRUE(read.isTouched());
    EXPECT_TRUE(read.isFieldParam());
    EXPECT_FALSE(read.isFlagged());
    EXPECT_TRUE(read.getValuePart()->isEqual(written.getValuePart()));
    // The reader must stand right behind the end line: one token too few or too many would give
    // something other than "next".
    EXPECT_EQ(reader.getToken(), "next");
}

// The member's lines say that some part has a mark; lines with their flag
// words say which, so one marked part reads back alone. The old-style store
// writes lines without marks: there the member's word marks every part.
TEST_F(MemberTest, TheMembersMarkGoesWhereThePartLinesSay)
{
    for (const bool oldStyle : {false, true}) {
        SCOPED_TRACE(oldStyle ? "old-style store" : "plain store");
        MorivaAttribute written(record, 0);
        written.setName("Values");
        u8At(written, "0.0").setValue(12);
        // Both marks are set on n alone. The list beside it stays unmarked, and that is what the
        // checks after reading look at.
        u8At(written, "0.0").setFieldParam(true);
        u8At(written, "0.0").setTouched(true);
        std::string block;
        {
            // The style holds for writing only and is gone before the block is read, so the reader
            // must tell from the text alone which kind it has.
            const SetOldStyleStore store(oldStyle, false);
            block = blockOf(written);
        }
        StreamReader reader{CString("attrName \"Values\" \n" + block + "next")};
        MorivaAttribute read(record, 0);
        EXPECT_TRUE(read.readFromStream(reader));
        EXPECT_TRUE(u8At(read, "0.0").isFieldParam()) << block;
        EXPECT_TRUE(u8At(read, "0.0").isTouched()) << block;
        // In the plain style the list stays unmarked. In the old style the member's word is all
        // there is, so the list gets the field parameter mark too.
        EXPECT_EQ(read.getValuePart()->findByPath("1")->isFieldParam(), oldStyle) << block;
        // Unlike the field parameter mark, the touched mark does not spread to the list in either
        // style.
        EXPECT_FALSE(read.getValuePart()->findByPath("1")->isTouched()) << block;
        EXPECT_EQ(reader.getToken(), "next");
    }
}

TEST_F(MemberTest, OlderAndShortBlocks)
{
    // No Phase and Flag lines: marks stay as they were.
    MorivaAttribute old(t.u8, 0);
    // Phase and flag get values other than those of a fresh member, so a read that resets them
    // would be noticed.
    old.setPhase(5);
    old.setFlagged(true);
    StreamReader oldReader{CString("attrName \"X\" begin class MorivaAttribute object name 0x0008 "
                                   "class DLMS_Unsigned8 7 end class MorivaAttribute")};
    EXPECT_TRUE(old.readFromStream(oldReader));
    EXPECT_EQ(old.getPhase(), 5);
    EXPECT_TRUE(old.isFlagged());
    EXPECT_EQ(u8At(old, "0").getValue(), 7);

    // The object ends early: its "end" stays for it.
    MorivaAttribute early(t.u8, 0);
    StreamReader earlyReader{CString("end class MorivaObject")};
    // Finding the object's end in place of a member counts as success. The word "end" must stay
    // unread, since the object itself still needs it.
    EXPECT_TRUE(early.readFromStream(earlyReader));
    EXPECT_EQ(earlyReader.getToken(), "end");

    // A block cut short fails.
    MorivaAttribute cut(t.u8, 0);
    StreamReader cutReader{CString("attrName \"X\" \tPhase 1 \n\tFlag 1 \n\tFieldParam 0 \n\tbegin class MorivaAttribute")};
    EXPECT_FALSE(cut.readFromStream(cutReader));

    // A service block: no phase test on reading, written only with a value part.
    MorivaService withArgument(t.u8, 0);
    u8At(withArgument, "0").setValue(6);
    StreamReader serviceReader{CString("attrName \"S\" " + blockOf(withArgument))};
    MorivaService service(t.u8, 0);
    EXPECT_TRUE(service.readFromStream(serviceReader));
    EXPECT_EQ(u8At(service, "0").getValue(), 6);
    MorivaService noArgument(nullptr, 0);
    // A null type gives no value part, and then nothing at all is written, not even the mark
    // lines.
    EXPECT_TRUE(blockOf(noArgument).empty());
    MorivaReserved reserved(t.u8, 0);
    // rfind with start 0 can match only at the beginning, so this checks that the text starts with
    // the Flag line.
    EXPECT_EQ(blockOf(reserved).rfind("\tFlag ", 0), 0u) << "no phase line";
}

TEST_F(MemberTest, LoadValueHonoursOnlyDefined)
{
    const std::string text = "attrName \"A\" begin class MorivaAttribute object name 0x0008 class DLMS_Unsigned8 7 ";
    MorivaAttribute undefined(t.u8, 0);
    StreamReader skip{CString(text)};
    // With true, a value is taken only from a block that has ASW_Defined. This one lacks it, so 7
    // is passed over and the value stays 0; with false the same text gives 7.
    undefined.loadValue(skip, true);
    EXPECT_EQ(u8At(undefined, "0").getValue(), 0);

    StreamReader take{CString(text)};
    undefined.loadValue(take, false);
    EXPECT_EQ(u8At(undefined, "0").getValue(), 7);

    MorivaAttribute defined(t.u8, 0);
    // This text starts straight at "begin", without the name header, and loadValue accepts that
    // form too.
    StreamReader marked{CString("begin class MorivaAttribute ASW_Defined object name 0x0008 class DLMS_Unsigned8 9 ")};
    defined.loadValue(marked, true);
    EXPECT_EQ(u8At(defined, "0").getValue(), 9);
}

TEST_F(MemberTest, ListingTextOfDlmsValues)
{
    const MorivaAttribute attribute;
    // 2 to the power of 40 does not fit in 32 bits, and the 2147483648 below would come out
    // negative if printed as a signed 32-bit number. Both therefore check the width and the sign
    // of the conversion.
    const std::unique_ptr<DLMS_Data> big(createUnsigned64Data(1ull << 40));
    // The second argument is the indentation: 1 puts one tab in front, 0 none. Inside an array the
    // elements are set one tab deeper than the array's own lines.
    EXPECT_EQ(attribute.getTextValue(big.get(), 1), "\tclass DLMS_Unsigned64 1099511627776");
    const std::unique_ptr<DLMS_Data> high(createUnsigned32Data(1u << 31));
    EXPECT_EQ(attribute.getTextValue(high.get(), 0), "class DLMS_Unsigned32 2147483648");
    const std::unique_ptr<DLMS_Data> octets(createOctetStringData(DLMS_OctetString({0x0A, 0xFF})));
    EXPECT_EQ(attribute.getTextValue(octets.get(), 0), "class DLMS_OctetString \"0AFF\"");
    const std::unique_ptr<DLMS_Data> array(new DLMS_Data(DLMS_DataTag::kArray));
    array->asArray()->addElement(createBooleanData(true));
    EXPECT_EQ(attribute.getTextValue(array.get(), 0),
              "begin class DLMS_SequenceOf with    1 Elements \n\tclass DLMS_Boolean 1 \nend class DLMS_SequenceOf");
    const std::unique_ptr<DLMS_Data> compact(new DLMS_Data(DLMS_DataTag::kCompactArray));
    EXPECT_EQ(attribute.getTextValue(compact.get(), 0), "compact-array");
    const std::unique_ptr<DLMS_Data> none(new DLMS_Data);
    // Data without a type gives this fixed text, including the blank at its end, rather than an
    // empty string.
    EXPECT_EQ(attribute.getTextValue(none.get(), 0), "DLMS_UndefinedType MorivaAttribute::getTextValue ");
}

TEST_F(MemberTest, ComparisonRecordsTheDifferingParts)
{
    MorivaAttribute a(t.u8, 0);
    // The different index, 0 against 1, must not make the two attributes unequal; their values
    // decide.
    MorivaAttribute b(t.u8, 1);
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_EQ(a.getDifferenceIndex(), -1);
    EXPECT_EQ(a.getOwnDifferingPart(), nullptr);
    u8At(b, "0").setValue(1);
    // A comparison leaves its result in the object it is called on, so the three getters on a
    // speak of the latest call. After an equal comparison they give -1 and null.
    EXPECT_TRUE(a.isNotEqual(&b));
    EXPECT_EQ(a.getDifferenceIndex(), 0);
    EXPECT_EQ(a.getOwnDifferingPart(), a.getValuePart());
    EXPECT_EQ(a.getOtherDifferingPart(), b.getValuePart());

    a.assignFrom(&b);
    EXPECT_EQ(u8At(a, "0").getValue(), 1);

    a.setShortName(0x10);
    EXPECT_EQ(a.getDataIfShortName(0x18), nullptr);
    const std::unique_ptr<DLMS_Data> data(a.getDataIfShortName(0x10));
    ASSERT_NE(data, nullptr);
    // b was given no short name, so 0x10 does not match it and the data is refused.
    EXPECT_FALSE(b.setDataIfShortName(data.get(), 0x10));
}

TEST_F(MemberTest, StatusPhaseAndTreeText)
{
    MorivaAttribute attribute(t.u8, 0);
    attribute.setStatusText("first\nsecond");
    // A line break becomes a blank, which keeps the status text on one line.
    EXPECT_EQ(attribute.getStatusText(), "first second");
    EXPECT_TRUE(attribute.hasStatusText());
    attribute.clearStatusText();
    EXPECT_FALSE(attribute.hasStatusText());
    EXPECT_EQ(attribute.getAccessListNumber(), MorivaMember::kNoAccessList);

    attribute.setPhase(2);
    EXPECT_FALSE(attribute.matchesPhase(2, true)) << "not touched";
    attribute.setTouched(true);
    // matchesPhase is more than a query: a match sets the flag and a mismatch clears it, as the
    // checks after each call show. The equal phase alone is not enough, because an untouched
    // member does not match.
    EXPECT_TRUE(attribute.matchesPhase(2, true));
    EXPECT_TRUE(attribute.isFlagged());
    EXPECT_TRUE(attribute.isMarked(true));
    EXPECT_FALSE(attribute.matchesPhase(1, true));
    EXPECT_FALSE(attribute.isFlagged());

    attribute.setName("Count");
    // Depth 1 puts the name behind one tab and the value two levels deeper, behind three. Lines
    // end with a carriage return and a newline.
    EXPECT_EQ(attribute.getTreeText(1), "\tCount\r\n\t\t\t0\r\n");
    EXPECT_EQ(attribute.getTypeName(), "class MorivaAttribute");
}

TEST(MemberCompanions, RefStringAndFilter)
{
    // The empty field between the commas is dropped, so 7 moves up to index 1. An index past the
    // end gives 0, which looks the same as a stored 0; the count tells them apart.
    const MorivaPartRefString numbers("3,,7");
    EXPECT_EQ(numbers.getCount(), 2);
    EXPECT_EQ(numbers.getAt(0), 3);
    EXPECT_EQ(numbers.getAt(1), 7);
    EXPECT_EQ(numbers.getAt(5), 0);

    // The empty entry between the bars does not count as a name, so an empty name is not
    // contained. Upper and lower case differ.
    const MorivaAttributeFilter filter("A||B");
    EXPECT_TRUE(filter.contains("B"));
    EXPECT_FALSE(filter.contains("a"));
    EXPECT_FALSE(filter.contains(""));
}

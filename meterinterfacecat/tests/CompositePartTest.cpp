/*
 * Covers the parts that hold other parts: structures with a fixed set of entries, arrays that
 * grow, and any-values that can hold either. The tests send values through both outside forms, the
 * data trees exchanged with a meter and the text blocks of a file, and compare the parts
 * afterwards. A recurring question is whether existing elements are kept and assigned or replaced,
 * because marks and observers hang on the element objects. A recorder attached to the composite
 * shows what its observers hear and in which order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/StreamReader.h"
#include "base/tests/HintRecorder.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/SetOldStyleStore.h"
#include "meterinterfacecat/tests/CompositeTestSupport.h"
#include "meterinterfacecat/tests/PartMarks.h"
#include "meterinterfacecat/tests/PartTestSupport.h"

namespace {

// Builds a list value with the given tag; structures are filled through asArray as well. The items
// are handed over as raw pointers, and callers keep only the returned outer value in a unique_ptr.
DLMS_Data* sequence(BYTE tag, std::vector<DLMS_Data*> items)
{
    auto* data = new DLMS_Data(tag);
    for (DLMS_Data* item : items)
        data->asArray()->addElement(item);
    return data;
}

int valueOf(MorivaPart* part)
{
    // Throws when the part is not numeric, which also guards the tests against a wrong element
    // kind. The value is narrowed to int, so use it for small numbers only.
    return static_cast<int>(dynamic_cast<MorivaNumValue&>(*part).getValue64());
}

} // namespace

class CompositePartTest : public PartTest {
protected:
    // Must stay the first member: the descriptors below are created from it, and members are
    // initialised in the order of their declaration.
    TestTypes t;
    // struct { UInt8 a; UInt16 b; UInt8 a } — two entries share a name.
    MorivaStructDescr* pair = t.structure("Pair", {{"a", t.u8}, {"b", t.u16}, {"a", t.u8}});
    MorivaArrayDescr* u16s = t.array("U16s", t.u16);
    MorivaArrayDescr* pairs = t.array("Pairs", pair);
};

TEST_F(CompositePartTest, StructureFindsElementsByNumberAndEntryName)
{
    MorivaAttribute member;
    MorivaStructure s(pair, &member);
    ASSERT_EQ(s.getElementCount(), 3);
    // The elements are given the owning member of the structure, not the structure itself.
    EXPECT_EQ(s.getElement(0)->getMember(), &member);
    EXPECT_EQ(s.findByPath("1"), s.getElement(1));
    EXPECT_EQ(s.findByPath("a"), s.getElement(2)) << "the last equal entry wins";
    EXPECT_EQ(s.findByPath("A"), nullptr) << "names compare with case";
    EXPECT_EQ(s.findByPath("3"), nullptr);
    EXPECT_EQ(s.findByPath(""), nullptr);
    EXPECT_EQ(s.getTypeName(), "Pair");

    // With no descriptor there are no entry names to search, and no elements either.
    MorivaStructure plain;
    EXPECT_EQ(plain.findByPath("a"), nullptr);
}

TEST_F(CompositePartTest, ArrayPathsGrowOnlyByElementNumber)
{
    MorivaArray a(pairs);
    // Asking for element 1 also creates element 0, so the array then holds two.
    a.getElement(1);
    ASSERT_EQ(a.getElementCount(), 2);

    MorivaPart* fourth = a.findByPath("3");
    EXPECT_EQ(a.getElementCount(), 4);
    EXPECT_EQ(fourth, a.getElement(3));
    // The number 5 grows the array to six elements, and the rest of the path, "b", is looked up
    // inside the new one, where it is entry 1.
    EXPECT_EQ(a.findByPath("5.b"), a.getElement(5)->findByPath("1"));
    EXPECT_EQ(a.getElementCount(), 6);

    EXPECT_EQ(a.findByPath("x"), nullptr);
    EXPECT_EQ(a.getElement(-1), nullptr);
    EXPECT_EQ(a.findByPath(CString(std::to_string(MorivaArray::kMaxGrowIndex + 1))), nullptr);
    // Too large for a signed 32-bit number: it has to be refused and must not wrap round to some
    // other index.
    EXPECT_EQ(a.findByPath("4000000000"), nullptr);
    EXPECT_EQ(a.getElementCount(), 6) << "refused lookups do not grow";

    // Without an element type the array cannot know what to create, so even index 0 is refused.
    MorivaArray untyped;
    EXPECT_EQ(untyped.findByPath("0"), nullptr);
    EXPECT_EQ(untyped.getElementCount(), 0);
}

TEST_F(CompositePartTest, StructureConvertsToAndFromDlmsData)
{
    MorivaStructure s(pair, nullptr);
    // Four items for three entries: the surplus 9 is ignored, and converting back gives three
    // again.
    const std::unique_ptr<DLMS_Data> in(
        sequence(DLMS_DataTag::kStructure, {createUnsigned8Data(1), createUnsigned16Data(500), createUnsigned8Data(3), createUnsigned8Data(9)}));
    s.setFromDlmsData(in.get());
    EXPECT_EQ(valueOf(s.getElement(1)), 500);
    EXPECT_EQ(valueOf(s.getElement(2)), 3);

    const std::unique_ptr<DLMS_Data> out(s.toDlmsData());
    ASSERT_EQ(out->getTag(), DLMS_DataTag::kStructure);
    ASSERT_EQ(out->asStructure()->getElementCount(), 3);
    EXPECT_EQ(dynamic_cast<DLMS_Data*>(out->asStructure()->getElement(1))->asUnsigned16()->getValue(), 500);

    // Without descriptor the elements follow the data.
    MorivaStructure free;
    free.setFromDlmsData(out.get());
    EXPECT_TRUE(free.isEqual(&s));
    EXPECT_EQ(free.getValueCount(), 3);
}

TEST_F(CompositePartTest, WrongDataMarksInvalidOnce)
{
    // The wrong data is applied twice, yet the recorder sees one pair of hints, because a
    // structure already invalid is not reported again.
    MorivaStructure s(pair, nullptr);
    HintRecorder recorder;
    s.attach(&recorder, nullptr);

    const std::unique_ptr<DLMS_Data> array(sequence(DLMS_DataTag::kArray, {}));
    s.setFromDlmsData(array.get());
    s.setFromDlmsData(array.get());
    EXPECT_TRUE(s.hasFlagsDeep(MorivaPartFlags::L_UNDEFINED));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER}));

    // Too few elements: invalid too.
    const std::unique_ptr<DLMS_Data> shortData(sequence(DLMS_DataTag::kStructure, {createUnsigned8Data(1)}));
    MorivaStructure fresh(pair, nullptr);
    fresh.setFromDlmsData(shortData.get());
    EXPECT_TRUE(fresh.hasFlagsDeep(MorivaPartFlags::L_UNDEFINED));

    MorivaArray a(u16s);
    const std::unique_ptr<DLMS_Data> structure(sequence(DLMS_DataTag::kStructure, {}));
    a.setFromDlmsData(structure.get());
    EXPECT_TRUE(a.hasFlagsDeep(MorivaPartFlags::L_UNDEFINED));
    a.setFromDlmsData(nullptr);
    EXPECT_TRUE(a.hasFlagsDeep(MorivaPartFlags::L_UNDEFINED));
}

TEST_F(CompositePartTest, ArrayConvertsToAndFromDlmsData)
{
    MorivaArray a(u16s);
    const std::unique_ptr<DLMS_Data> three(
        sequence(DLMS_DataTag::kArray, {createUnsigned16Data(1), createUnsigned16Data(2), createUnsigned16Data(3)}));
    a.setFromDlmsData(three.get());
    ASSERT_EQ(a.getElementCount(), 3);
    // Remembered to tell assignment from replacement: after data with the same count, the address
    // must be unchanged.
    MorivaPart* first = a.getElement(0);

    // The same count assigns element-wise: the elements stay.
    const std::unique_ptr<DLMS_Data> other(
        sequence(DLMS_DataTag::kArray, {createUnsigned16Data(7), createUnsigned16Data(8), createUnsigned16Data(9)}));
    a.setFromDlmsData(other.get());
    EXPECT_EQ(a.getElement(0), first);
    EXPECT_EQ(valueOf(a.getElement(2)), 9);

    const std::unique_ptr<DLMS_Data> out(a.toDlmsData());
    EXPECT_EQ(out->getTag(), DLMS_DataTag::kArray);
    EXPECT_EQ(out->asArray()->getElementCount(), 3);

    // An empty list is a valid value that removes the elements, unlike null or a structure, which
    // mark the array invalid.
    const std::unique_ptr<DLMS_Data> empty(sequence(DLMS_DataTag::kArray, {}));
    a.setFromDlmsData(empty.get());
    EXPECT_EQ(a.getElementCount(), 0);

    // Without descriptor the factory picks the element kinds.
    MorivaArray free;
    free.setFromDlmsData(three.get());
    EXPECT_EQ(free.getValueCount(), 3);
    EXPECT_NE(dynamic_cast<MorivaUInt16*>(free.getElement(2)), nullptr);
}

TEST_F(CompositePartTest, EmptyAnyElementGivesDoubleLongZero)
{
    MorivaArray a;
    a.appendElement(new MorivaUInt8);
    auto* any = new MorivaAny;
    // A compact array leaves the any-value without a held part, which is how this test obtains an
    // empty element.
    const std::unique_ptr<DLMS_Data> compact(new DLMS_Data(DLMS_DataTag::kCompactArray));
    any->setFromDlmsData(compact.get());
    ASSERT_EQ(any->getValuePart(), nullptr);
    a.appendElement(any);

    const std::unique_ptr<DLMS_Data> out(a.toDlmsData());
    const auto* second = dynamic_cast<DLMS_Data*>(out->asArray()->getElement(1));
    ASSERT_NE(second, nullptr);
    // Inside an array an empty any-value turns into a double-long 0, so the element count is kept.
    // Inside a structure it gives null-data instead.
    EXPECT_EQ(second->getTag(), DLMS_DataTag::kDoubleLong);
    EXPECT_EQ(second->asInteger32()->getValue(), 0);
}

// A structure whose any-value holds nothing (the meter sent null-data)
// gives the null-data in its place, and a structure of its type takes it.
TEST_F(CompositePartTest, EmptyAnyElementOfAStructureKeepsItsPlace)
{
    MorivaStructDescr* item = t.structure("Item", {{"id", t.u8}, {"selectors", t.any}, {"mode", t.u8}});
    const std::unique_ptr<DLMS_Data> read(
        sequence(DLMS_DataTag::kStructure, {createUnsigned8Data(2), new DLMS_Data(DLMS_DataTag::kNull), createUnsigned8Data(1)}));
    MorivaStructure s(item, nullptr);
    s.setFromDlmsData(read.get());
    ASSERT_EQ(dynamic_cast<MorivaAny&>(*s.getElement(1)).getValuePart(), nullptr);

    const std::unique_ptr<DLMS_Data> out(s.toDlmsData());
    // Were the empty value left out, mode would move into the second place and the structure could
    // not be read back.
    ASSERT_EQ(out->asStructure()->getElementCount(), 3);
    EXPECT_EQ(dynamic_cast<DLMS_Data*>(out->asStructure()->getElement(1))->getTag(), DLMS_DataTag::kNull);
    MorivaStructure copy(item, nullptr);
    copy.setFromDlmsData(out.get());
    EXPECT_FALSE(copy.hasFlagsDeep(MorivaPartFlags::L_UNDEFINED));
    EXPECT_EQ(dynamic_cast<MorivaAny&>(*copy.getElement(1)).getValuePart(), nullptr) << "not the new any's -1";
    EXPECT_EQ(valueOf(copy.getElement(2)), 1);
}

// A buffer's row is an any-value holding a structure: read again in the
// same shape, its parts (and what is bound to them) stay and take the new
// values; another shape replaces them.
TEST_F(CompositePartTest, AnyValueKeepsAStructureOfTheSameShape)
{
    // Gives { UInt16 a, { UInt32 b } }, nested so that a difference in kind can also occur below
    // the first level.
    const auto row = [](int a, int b) {
        return std::unique_ptr<DLMS_Data>(
            sequence(DLMS_DataTag::kStructure, {createUnsigned16Data(static_cast<WORD>(a)),
                                                sequence(DLMS_DataTag::kStructure, {createUnsigned32Data(
                                                                                       static_cast<std::uint32_t>(b))})}));
    };
    struct Case {
        const char* what;
        // A function and not a finished value, so the tree is built only when its case runs.
        std::function<std::unique_ptr<DLMS_Data>()> data;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"same shape, other values", [&] { return row(8, 9); }, true},
        {"another kind inside", [] {
             return std::unique_ptr<DLMS_Data>(sequence(
                 DLMS_DataTag::kStructure,
                 {createUnsigned16Data(8), sequence(DLMS_DataTag::kStructure, {createUnsigned16Data(9)})}));
         }, false},
        {"one element more", [] {
             return std::unique_ptr<DLMS_Data>(sequence(
                 DLMS_DataTag::kStructure,
                 {createUnsigned16Data(8), sequence(DLMS_DataTag::kStructure, {createUnsigned32Data(9)}),
                  createUnsigned16Data(1)}));
         }, false},
    };
    for (const Case& c : cases) {
        MorivaAny any;
        any.setFromDlmsData(row(1, 2).get());
        auto* held = dynamic_cast<MorivaStructure*>(any.getValuePart());
        ASSERT_NE(held, nullptr) << c.what;
        MorivaPart* first = held->getElement(0);
        // Puts a mark on the first element. New values do not bring it, so it survives only if the
        // element itself is kept.
        first->setOwnFlags(MorivaPart::P_FLAG, false);
        HintRecorder recorder;
        any.attach(&recorder, nullptr);

        any.setFromDlmsData(c.data().get());
        EXPECT_EQ(any.getValuePart() == held, c.kept) << c.what;
        // Fetched again because a replacement makes held and first unusable; from here they are
        // used only where the case says the parts were kept.
        auto* now = dynamic_cast<MorivaStructure*>(any.getValuePart());
        ASSERT_NE(now, nullptr) << c.what;
        EXPECT_EQ(valueOf(now->getElement(0)), 8) << c.what;
        auto* inner = dynamic_cast<MorivaStructure*>(now->getElement(1));
        ASSERT_NE(inner, nullptr) << c.what;
        EXPECT_EQ(valueOf(inner->getElement(0)), 9) << c.what;
        if (c.kept) {
            EXPECT_EQ(now->getElement(0), first) << c.what;
            EXPECT_TRUE(first->hasOwnFlags(MorivaPart::P_FLAG)) << c.what; // its mark stays
        }
        EXPECT_FALSE(recorder.events.empty()) << c.what; // the observers hear it
    }
}

TEST_F(CompositePartTest, ElementChangesReachTheCompositeObservers)
{
    MorivaStructure s(pair, nullptr);
    HintRecorder recorder;
    s.attach(&recorder, nullptr);
    MorivaPart* element = s.getElement(0);
    dynamic_cast<MorivaUInt8&>(*element).setValue(5);

    // One element change is heard four times at the structure: first the flag change, then its own
    // pair for the value, and last the element's closing hint, passed on with the element as the
    // subject.
    const std::vector<std::pair<AdvSubject*, int>> expected = {
        {&s, HINT_STATE_FLAGS}, {&s, HINT_VALUE_CHANGED}, {&s, HINT_VALUE_CHANGED_AFTER}, {element, HINT_VALUE_CHANGED_AFTER}};
    EXPECT_EQ(recorder.events, expected);

    // Inserted elements are not observed.
    MorivaArray a(u16s);
    auto* inserted = new MorivaUInt16;
    a.insertElement(inserted, 0);
    HintRecorder arrayRecorder;
    a.attach(&arrayRecorder, nullptr);
    inserted->setValue(1);
    // The array has to stay silent although one of its elements changed, so whoever inserts an
    // element cannot rely on the array to report it.
    EXPECT_TRUE(arrayRecorder.events.empty());
}

TEST_F(CompositePartTest, LeavesAreNumberedDepthFirst)
{
    MorivaArray a(pairs);
    a.getElement(1);
    MorivaPart* leaf = a.getElement(1)->findByPath("1");
    // The counter is passed by reference and moved on during the walk, so it has to be set back to
    // 0 before each search.
    int counter = 0;
    // Each pair has three leaves, so the second one starts at 3 and its entry 1 is leaf 4. The
    // array itself is no leaf, and with leaves 0 to 5 there is no number 6.
    EXPECT_EQ(a.findByIndex(4, counter), leaf);
    counter = 0;
    EXPECT_EQ(a.indexOf(leaf, counter), 4);
    counter = 0;
    EXPECT_EQ(a.indexOf(&a, counter), -1);
    counter = 0;
    EXPECT_EQ(a.findByIndex(6, counter), nullptr);
}

TEST_F(CompositePartTest, EqualityResetAndText)
{
    MorivaStructure x(pair, nullptr);
    MorivaStructure y(pair, nullptr);
    EXPECT_TRUE(x.isEqual(&y));
    dynamic_cast<MorivaUInt16&>(*y.getElement(1)).setValue(2);
    EXPECT_FALSE(x.isEqual(&y));
    MorivaArray a(u16s);
    // Kinds are compared too: a structure never equals an array here.
    EXPECT_FALSE(x.isEqual(&a));

    EXPECT_TRUE(y.resetValue());
    EXPECT_TRUE(x.isEqual(&y));

    MorivaStructure two(t.structure("Two", {{"p", t.u8}, {"q", t.u8}}), nullptr);
    // The number passed is the indent of the first line; the elements stand one tab deeper, each
    // on its own line.
    EXPECT_EQ(two.getTextValue(0), "Struct[2]\r\n\t0\r\n\t0");
    EXPECT_EQ(a.getTextValue(1), "\tArray[0]");

    a.getElement(2);
    HintRecorder recorder;
    a.attach(&recorder, nullptr);
    EXPECT_TRUE(a.resetValue());
    EXPECT_EQ(a.getElementCount(), 0);
    // Resetting an array drops its elements, and the observers get a single event for all three of
    // them.
    EXPECT_EQ(recorder.ids(), std::vector<int>{-1});
}

TEST_F(CompositePartTest, NewElementsCarryTemporaryVisible)
{
    MorivaArray a(u16s);
    a.getElement(0);
    a.setFlagsDeep(MorivaPartFlags::TEMPORARY_VISIBLE, true);
    // Growing to index 2 appends two elements, and both have to take over the mark that the
    // existing ones carry.
    MorivaPart* grown = a.getElement(2);
    EXPECT_TRUE(grown->hasOwnFlags(MorivaPartFlags::TEMPORARY_VISIBLE));

    // Whichever node carries it, the array or one element only, every road
    // that appends in bulk leaves the whole array carrying it.
    MorivaArray saved(u16s);
    saved.getElement(2);
    const std::string three = writtenText(saved, 0);
    // Each road starts from one element. onElement tells whether the mark sits on that element or
    // on the array, since appending must find it in either place.
    const struct {
        const char* road;
        bool onElement;
        std::function<void(MorivaArray&)> append;
    } roads[] = {
        {"grown by number", false, [](MorivaArray& array) { array.getElement(3); }},
        {"grown by number", true, [](MorivaArray& array) { array.getElement(3); }},
        {"read from a file", false,
         [&three](MorivaArray& array) {
             StreamReader reader{CString(three)};
             array.setTextValue(reader);
         }},
        {"batches in a batch", true,
         [](MorivaArray& array) {
             // The batches overlap: the inner one ends between two appends, and the element added
             // afterwards must still be covered by the outer one.
             const MorivaArray::AppendBatch outer(array);
             {
                 const MorivaArray::AppendBatch inner(array);
                 array.appendElement(new MorivaUInt16);
             }
             array.appendElement(new MorivaUInt16);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(std::string(road.road) + (road.onElement ? ", on an element" : ", on the array"));
        MorivaArray target(u16s);
        target.getElement(0);
        MorivaPart& carrier = road.onElement ? *target.getElement(0) : target;
        carrier.setOwnFlags(MorivaPartFlags::TEMPORARY_VISIBLE, false);
        road.append(target);
        // Numbers up to 3 give four elements, the other roads three, so at least two new elements
        // are checked in each case.
        ASSERT_GE(target.getElementCount(), 3);
        EXPECT_TRUE(target.hasOwnFlags(MorivaPartFlags::TEMPORARY_VISIBLE));
        for (int i = 0; i < target.getElementCount(); ++i)
            EXPECT_TRUE(target.getElement(i)->hasOwnFlags(MorivaPartFlags::TEMPORARY_VISIBLE)) << i;
    }

    auto* inserted = new MorivaUInt16;
    a.insertElement(inserted, 0);
    // Inserting is the exception: it leaves the marks of the new element as they are.
    EXPECT_FALSE(inserted->hasOwnFlags(MorivaPartFlags::TEMPORARY_VISIBLE));

    // Elements made from data of another count carry it as well.
    const std::unique_ptr<DLMS_Data> data(
        sequence(DLMS_DataTag::kArray, {createUnsigned16Data(4), createUnsigned16Data(5)}));
    // The array holds four elements at this point and the data two, so they are made anew and must
    // get the mark from what was there before.
    a.setFromDlmsData(data.get());
    ASSERT_EQ(a.getElementCount(), 2);
    EXPECT_TRUE(a.getElement(0)->hasOwnFlags(MorivaPartFlags::TEMPORARY_VISIBLE));
    EXPECT_TRUE(a.getElement(1)->hasOwnFlags(MorivaPartFlags::TEMPORARY_VISIBLE));
}

TEST_F(CompositePartTest, FlagIfTouchedMarksWhatIsTouched)
{
    MorivaStructure s(pair, nullptr);
    s.getElement(1)->setTouched(true);
    s.flagIfTouched();
    // The mark goes on the touched element and on the structure that contains it, so the way down
    // to it can be recognised; the untouched neighbour gets none.
    EXPECT_TRUE(s.hasOwnFlags(MorivaPartFlags::P_FLAG));
    EXPECT_FALSE(s.getElement(0)->isFlagged());
    EXPECT_TRUE(s.getElement(1)->isFlagged());
}

TEST_F(CompositePartTest, ArrayBlocksReloadTheirCount)
{
    MorivaArray saved(u16s);
    const std::string empty = writtenText(saved, 1);
    EXPECT_EQ(empty, "\tbegin class DLMS_SequenceOf with    0 Elements \n\tend class DLMS_SequenceOf \n");

    // Saved empty reloads empty, by both readers.
    MorivaArray target(u16s);
    // Filled beforehand, since only an array with elements can show that a count of 0 really
    // empties it.
    target.getElement(2);
    StreamReader reader{CString(empty)};
    target.setTextValue(reader);
    EXPECT_EQ(target.getElementCount(), 0);
    // The end line must be consumed as well, otherwise the next part of a file would start reading
    // in the middle of this block.
    EXPECT_TRUE(reader.getToken().IsEmpty());

    MorivaArray deep(u16s);
    deep.getElement(1);
    StreamReader deepReader{CString(empty)};
    deep.setTextValueDeep(deepReader);
    EXPECT_EQ(deep.getElementCount(), 0);

    // Another count rebuilds; the same count assigns element-wise.
    saved.getElement(1);
    dynamic_cast<MorivaUInt16&>(*saved.getElement(1)).setValue(77);
    const std::string two = writtenText(saved, 0);
    MorivaArray three(u16s);
    three.getElement(2);
    StreamReader twoReader{CString(two)};
    three.setTextValue(twoReader);
    EXPECT_TRUE(three.isEqual(&saved));

    // The second read meets an array that already has two elements, so it must keep the objects
    // and only assign their values.
    MorivaPart* kept = three.getElement(0);
    StreamReader again{CString(two)};
    three.setTextValue(again);
    EXPECT_EQ(three.getElement(0), kept);
    EXPECT_EQ(valueOf(three.getElement(1)), 77);

    // One notification for the whole array when read deep.
    MorivaArray observed(u16s);
    HintRecorder recorder;
    observed.attach(&recorder, nullptr);
    StreamReader deepTwo{CString(two)};
    observed.setTextValueDeep(deepTwo);
    EXPECT_EQ(observed.getElementCount(), 2);
    // The array starts empty and gets two elements, yet the observers hear one pair of hints and
    // nothing for the single elements.
    EXPECT_EQ(recorder.ids(), (std::vector<int>{HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER}));
}

// An array that already holds as many elements as the block reads them in
// place: each element takes the marks its lines carry, as a new one would.
TEST_F(CompositePartTest, AnArrayReadInPlaceTakesTheMarksOfItsLines)
{
    // Both switches are off while the text is written, because the marks compared below have to be
    // in it. The guard restores the former settings at the end of the test.
    const SetOldStyleStore plain(false, false);
    MorivaArray saved(pairs);
    saved.getElement(1);
    // Two marks go on one leaf and a third on a leaf of the other pair, so a mark that lands on
    // the wrong element shows up in the comparison.
    saved.getElement(1)->findByPath("1")->setFieldParam(true);
    saved.getElement(1)->findByPath("1")->setTouched(true);
    saved.getElement(0)->findByPath("0")->setFlagged(true);
    const std::string text = writtenText(saved, 0);
    // With 0 the elements are created while reading; with 2 the count already matches and they are
    // reused. Both ways must give the same marks.
    for (const int held : {0, 2}) {
        SCOPED_TRACE(held);
        MorivaArray read(pairs);
        if (held > 0)
            read.getElement(held - 1);
        StreamReader reader{CString(text)};
        read.setTextValue(reader);
        EXPECT_TRUE(read.isEqual(&saved)) << text;
        EXPECT_EQ(marksOf(read), marksOf(saved)) << text;
    }
}

TEST_F(CompositePartTest, DamagedBlocksAreReportedToTheMember)
{
    MorivaAttribute member;
    MorivaArray a(u16s);
    a.setMember(&member);
    // The block announces 99999999 elements and holds one. Reading must end with the text and not
    // create elements for the announced count, and the member gets a status text.
    StreamReader reader{CString("begin class DLMS_SequenceOf with 99999999 Elements class DLMS_Unsigned16 5")};
    a.setTextValue(reader);
    EXPECT_EQ(a.getElementCount(), 1);
    EXPECT_FALSE(member.getStatusText().IsEmpty());

    MorivaAttribute other;
    MorivaStructure s(pair, &other);
    // Structures are also stored under the name DLMS_SequenceOf, so a block called DLMS_Structure
    // is refused. Only the first 39 characters are compared, the fixed part of the message.
    StreamReader wrong{CString("begin class DLMS_Structure with 0 Elements end class DLMS_Structure")};
    s.setTextValue(wrong);
    EXPECT_EQ(other.getStatusText().Left(39), "Wrong Type: expected DLMS_SequenceOf - ");
}

TEST_F(CompositePartTest, StructureNamingItselfStopsGrowing)
{
    MorivaStructDescr* self = t.structure("Self", {{"n", t.u8}});
    // The entry can be added only once the descriptor exists, since it refers to itself. Creating
    // a part would then recurse without end if the depth were not limited.
    self->addMember("again", self, 0);
    const std::unique_ptr<MorivaPart> part(self->createPart());
    int depth = 0;
    // Follows the nested entry until no part is found. More than one level must exist, and the
    // limit allows one part beyond the maximum depth.
    for (MorivaPart* p = part.get(); p != nullptr; p = p->findByPath("again"))
        ++depth;
    EXPECT_GT(depth, 1);
    EXPECT_LE(depth, MorivaStructure::kMaxConstructionDepth + 1);
}

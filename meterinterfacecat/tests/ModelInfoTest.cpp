/*
 * Checks how a ModelInfo turns reference text into collected objects, attributes and parts, and
 * how marks and rules are then applied to what was collected. SetUp describes two classes, adds
 * three objects to a FakeDescription and keeps plain pointers to them, which the tests compare by
 * address. A ModelInfo is made on that description, filled by setReferences or addPart, and then
 * asked for its lists or told to mark them. Each setReferences call starts over with empty lists.
 * Resolving can change the described objects too, since an array grows when an element behind its
 * end is named.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/tests/ModelTestSupport.h"

namespace {

using Flags = MorivaPartFlags;

} // namespace

// CFG01 and CFG02 of class 1 with MeterConfiguration, List (three values in
// CFG01, none in CFG02), Rec {a, b}, Holder (any, holding a value in CFG01)
// and a service; "CFG02.Extra" of class 3, whose name has a dot in it.
class ModelInfoTest : public ObjectTest {
protected:
    void SetUp() override
    {
        // Has to run first, because the described types and addClass used below come from the base
        // fixture.
        ObjectTest::SetUp();
        MorivaTypeDescr* record = composites.structure("Record", {{"a", t.u8}, {"b", t.u16}});
        MorivaTypeDescr* list = composites.array("List", t.u16);
        MorivaClassDescr* config =
            addClass(1, 0, "ConfigStruct",
                     {{"LogicalName", t.oct}, {"MeterConfiguration", t.u16}, {"List", list}, {"Rec", record},
                      {"Holder", t.any}, {"reset", service()}});
        MorivaClassDescr* reg = addClass(3, 0, "RegisterStruct", {{"LogicalName", t.oct}, {"Value", t.u16}});
        cfg01 = add(config, "CFG01");
        cfg02 = add(config, "CFG02");
        extra = add(reg, "CFG02.Extra");
        // Asking for element 2 makes the array three elements long. The list of CFG02 is left
        // alone and stays empty, which the array test relies on.
        ASSERT_NE(array(cfg01, "List")->getElement(2), nullptr);
        holderValue = new MorivaUInt16();
        dynamic_cast<MorivaAny&>(*value(cfg01, "Holder")).setValuePart(holderValue);
        // A ModelInfo gets its tracer from the description, so the lines it writes end up in
        // trace.
        description.tracer = &trace.tracer;
    }

    MorivaObject* add(MorivaClassDescr* descr, const char* name)
    {
        // The description becomes the owner of the object. The pointers kept by the fixture are
        // valid as long as the description is.
        MorivaObject* object = description.add(descr->createObject());
        object->setName(name);
        return object;
    }
    static MorivaAttribute* attribute(MorivaObject* object, const char* name)
    {
        // Gives null for an unknown name and also for a member that is not an attribute, such as
        // the service "reset". value() below does not check for that, so it needs the name of an
        // attribute.
        return dynamic_cast<MorivaAttribute*>(object->findMember(name));
    }
    static MorivaPart* value(MorivaObject* object, const char* name) { return attribute(object, name)->getValuePart(); }
    static MorivaArray* array(MorivaObject* object, const char* name)
    {
        return dynamic_cast<MorivaArray*>(value(object, name));
    }
    // Element 0 is a and element 1 is b, in the order of the record's description.
    MorivaPart* recElement(int i) { return dynamic_cast<MorivaComposite&>(*value(cfg01, "Rec")).getElement(i); }

    // Collects one of the three lists through a pointer to its getter. The order is kept, so the
    // comparisons in the tests also check in which order nodes were collected.
    template <class T>
    static std::vector<T*> items(const ModelInfo& info, int count, T* (ModelInfo::*get)(int) const)
    {
        std::vector<T*> result;
        for (int i = 0; i < count; ++i)
            result.push_back((info.*get)(i));
        return result;
    }
    static std::vector<MorivaObject*> objects(const ModelInfo& info)
    {
        return items(info, info.getObjectCount(), &ModelInfo::getObject);
    }
    static std::vector<MorivaAttribute*> attributes(const ModelInfo& info)
    {
        return items(info, info.getAttributeCount(), &ModelInfo::getAttribute);
    }
    static std::vector<MorivaPart*> parts(const ModelInfo& info)
    {
        return items(info, info.getPartCount(), &ModelInfo::getPart);
    }

    // Declared before description and therefore destroyed after it: the types have to outlive the
    // objects that are built on them.
    TestTypes composites;
    FakeDescription description;
    TraceLines trace;
    MorivaObject* cfg01 = nullptr;
    MorivaObject* cfg02 = nullptr;
    MorivaObject* extra = nullptr;
    MorivaUInt16* holderValue = nullptr;
};

TEST_F(ModelInfoTest, EachReferenceFormResolves)
{
    // A dotted path starts at the member: in CFG01.Rec.0.1 the 0 is the value part and the 1 is b.
    // A plain number after commas counts within the value, so CFG01,Rec,1 is b as well, while the
    // third field of CFG01,Rec,0.0 is a path again and gives a.
    const struct {
        // CFG02.Extra shows that a whole text which names an object wins over a split at the dot,
        // although CFG02 exists too. In CFG01-A the description double drops the dash and what
        // follows. With more than three comma fields just the object is taken.
        const char* text;
        // Objects may be listed twice, as CFG01!CFG01 shows, whereas a part named in two forms is
        // collected once.
        std::vector<MorivaObject*> objects;
        std::vector<MorivaAttribute*> attributes;
        std::vector<MorivaPart*> parts;
    } cases[] = {
        {"CFG01", {cfg01}, {}, {}},
        {"CFG01-A", {cfg01}, {}, {}},
        {"CFG01.MeterConfiguration", {}, {attribute(cfg01, "MeterConfiguration")}, {}},
        {"cfg01.meterconfiguration", {}, {}, {}}, // object names keep their case
        {"CFG02.Extra", {extra}, {}, {}},
        {"CFG01.MeterConfiguration.0", {}, {}, {value(cfg01, "MeterConfiguration")}},
        {"CFG01.Rec.0.1", {}, {}, {recElement(1)}},
        {"CFG01,Rec,1", {}, {}, {recElement(1)}},
        {"CFG01,Rec,0.0", {}, {}, {recElement(0)}},
        {"CFG01,rec", {}, {attribute(cfg01, "Rec")}, {}},
        {"CFG01.Holder.0", {}, {}, {holderValue}},
        {"CFG01,Holder,0", {}, {}, {holderValue}},
        {"CFG01,a,b,c", {cfg01}, {}, {}},
        {"CFG01!CFG01", {cfg01, cfg01}, {}, {}},
        {"CFG01.MeterConfiguration.0!CFG01,MeterConfiguration,0", {}, {}, {value(cfg01, "MeterConfiguration")}},
        {"!!CFG02!", {cfg02}, {}, {}},
        {"", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ModelInfo info(&description);
        const bool resolved = info.setReferences(c.text, false, false);
        // A text that yields nothing has failed, except for the empty text: it names nothing and
        // so succeeds with empty lists.
        EXPECT_EQ(resolved, !(c.objects.empty() && c.attributes.empty() && c.parts.empty()) || *c.text == '\0');
        EXPECT_EQ(objects(info), c.objects);
        EXPECT_EQ(attributes(info), c.attributes);
        EXPECT_EQ(parts(info), c.parts);
    }
}

TEST_F(ModelInfoTest, ArrayElementsBehindTheEndAreCreated)
{
    ModelInfo info(&description);
    ASSERT_TRUE(info.setReferences("CFG01,List,5", false, false));
    // Index 5 needs six elements, so the array grows from three to six and the reference gives the
    // last of them.
    EXPECT_EQ(array(cfg01, "List")->getElementCount(), 6);
    EXPECT_EQ(parts(info), std::vector<MorivaPart*>{array(cfg01, "List")->getElement(5)});

    // A third field that is no number and no path takes element 0.
    ASSERT_TRUE(info.setReferences("CFG02,List,x", false, false));
    EXPECT_EQ(array(cfg02, "List")->getElementCount(), 1);
    EXPECT_EQ(parts(info), std::vector<MorivaPart*>{array(cfg02, "List")->getElement(0)});

    // The value is no array, so there is no element 0 to fall back on and the reference fails.
    EXPECT_FALSE(info.setReferences("CFG01,MeterConfiguration,x", false, false));
    // The index is refused before the array is touched: the count checked next is still 6 from the
    // first reference.
    EXPECT_FALSE(info.setReferences("CFG01,List,70000", false, false));
    EXPECT_EQ(array(cfg01, "List")->getElementCount(), 6);
}

TEST_F(ModelInfoTest, FirstUnresolvedReferenceStopsAndIsTraced)
{
    trace.tracer.setLevel(1);
    ModelInfo info(&description);
    // The last argument asks for a trace line. What was collected before the failure stays, so
    // CFG01 is listed, and CFG02 behind the bad reference is not looked at.
    EXPECT_FALSE(info.setReferences("CFG01!NOPE!CFG02", false, true));
    EXPECT_EQ(objects(info), std::vector<MorivaObject*>{cfg01});
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_TRUE(trace.has("ModelInfo -> can't read Element [NOPE]"));

    // Without the last argument the failure is silent, so the line count checked below is still 1.
    // The list holds CFG02 alone, as the earlier CFG01 was dropped at the start of the call.
    EXPECT_FALSE(info.setReferences("CFG02!NOPE", false, false));
    EXPECT_EQ(objects(info), std::vector<MorivaObject*>{cfg02});
    trace.tracer.setLevel(4); // the line's level 1 is below it
    EXPECT_FALSE(info.setReferences("NOPE", false, true));
    EXPECT_EQ(trace.lines().size(), 1u);

    // With no description nothing can be resolved and there is no tracer to ask for; the call just
    // returns false.
    ModelInfo alone;
    EXPECT_FALSE(alone.setReferences("CFG01", false, true));
}

TEST_F(ModelInfoTest, TouchMarksEveryPartNamedAgain)
{
    MorivaPart* b = recElement(1);
    ModelInfo info(&description);
    ASSERT_TRUE(info.setReferences("CFG01,Rec,1", true, false));
    EXPECT_TRUE(b->hasOwnFlags(Flags::P_ASWDEFINED));
    // Takes the mark away while the part stays collected. Adding it again with touch must set the
    // mark anew, even though the list does not get a second entry.
    b->clearTouched();
    info.addPart(b, true);
    EXPECT_TRUE(b->hasOwnFlags(Flags::P_ASWDEFINED));
    EXPECT_EQ(info.getPartCount(), 1);
    ASSERT_TRUE(info.setReferences("CFG01.MeterConfiguration.0", false, false));
    EXPECT_FALSE(value(cfg01, "MeterConfiguration")->hasOwnFlags(Flags::P_ASWDEFINED));
}

TEST_F(ModelInfoTest, ReferenceStringResolvesToTheSameNodes)
{
    ModelInfo info(&description);
    // Parts, objects and attributes are mixed on purpose. The reference string groups them:
    // objects first, then attributes, then parts, each group in the order of collection.
    ASSERT_TRUE(info.setReferences(
        "CFG01.Rec.0.1!CFG02!CFG01.MeterConfiguration!CFG01.MeterConfiguration.0!CFG01,List,2", false, false));
    MorivaUInt16 foreign;
    info.addPart(&foreign, false); // not in the description: left out
    const CString text = info.getReferenceString();
    EXPECT_EQ(text, "CFG02!CFG01,MeterConfiguration!CFG01,Rec,1!CFG01,MeterConfiguration,0!CFG01,List,2");
    EXPECT_FALSE(info.allInDescription());

    ModelInfo back(&description);
    // The references are one quoted word with more text behind it, so reading has to stop at the
    // closing quote.
    std::istringstream in(std::string("\"") + text.GetString() + "\" rest");
    ASSERT_TRUE(back.readReferences(in, false));
    EXPECT_EQ(objects(back), objects(info));
    EXPECT_EQ(attributes(back), attributes(info));
    std::vector<MorivaPart*> expected = parts(info);
    // The foreign part was added last and has no reference, so it is the one entry that cannot
    // come back.
    expected.pop_back();
    EXPECT_EQ(parts(back), expected);
    EXPECT_TRUE(back.allInDescription());

    std::ostringstream out;
    back.writeReferences(out);
    // Writing adds one blank after the references and puts no quotes around them; the caller has
    // to supply those if the text is to be read back.
    EXPECT_EQ(out.str(), std::string(text.GetString()) + " ");
}

TEST_F(ModelInfoTest, CheckListingNamesGoodAndBadReferences)
{
    const ModelInfo info(&description);
    const struct {
        const char* text;
        // Tells which form the text is in: CFG01.Rec is BAD when a comma is expected, although the
        // attribute exists.
        const char* separators;
        // A good and a bad entry both end with a bar, and one newline closes the whole listing. An
        // empty text gives no newline either.
        const char* listing;
    } cases[] = {
        {"CFG01!XYZ99", ".", "CFG01 ok |XYZ99 BAD |\n"},
        {"CFG01.List.3!CFG01.List.4", ".", "CFG01.List.3 ok |CFG01.List.4 BAD |\n"},
        {"CFG01,Rec!CFG01,Nope", ",", "CFG01,Rec ok |CFG01,Nope BAD |\n"},
        {"CFG01.Rec", ",", "CFG01.Rec BAD |\n"},
        {"", ".", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(info.checkReferences(c.text, c.separators), c.listing) << c.text;
    // Checking is done on a const info and collects nothing.
    EXPECT_EQ(info.getObjectCount(), 0);
}

TEST_F(ModelInfoTest, ObjectsOfAClassAreNamed)
{
    ModelInfo info(&description);
    EXPECT_EQ(info.collectObjectsOfClass(1, 0), "CFG01|CFG02|");
    EXPECT_EQ(objects(info), (std::vector<MorivaObject*>{cfg01, cfg02, extra}));
    // Both numbers have to match. No class 1 with version 5 is described, so the text is empty and
    // has no bar.
    EXPECT_EQ(info.collectObjectsOfClass(1, 5), "");
}

TEST_F(ModelInfoTest, MarksReachEveryCollectedNodeButServiceParts)
{
    ModelInfo info(&description);
    ASSERT_TRUE(info.setReferences("CFG02!CFG01.MeterConfiguration!CFG01,Rec,0!CFG01,Rec,1", false, false));
    MorivaPart* a = recElement(0);
    MorivaPart* b = recElement(1);
    // Turns b into a service part, which the marking has to pass over although it was collected
    // like a.
    b->setService(true);

    info.setFieldParamAll(true);
    EXPECT_TRUE(a->hasOwnFlags(Flags::L_MARKED));
    EXPECT_FALSE(b->hasOwnFlags(Flags::L_MARKED));
    EXPECT_TRUE(attribute(cfg01, "MeterConfiguration")->isFieldParam());
    EXPECT_TRUE(static_cast<DescriptionComponent*>(cfg02)->isFieldParam());
    // True although b is unmarked: the service part that was passed over does not spoil the
    // answer.
    EXPECT_TRUE(info.isFieldParam());
    EXPECT_TRUE(info.hasFlagsDeep(Flags::L_MARKED));
    // In the calls here 2 takes away the field parameter mark, 3 sets P_FLAG and 4 takes it away
    // again; after 5 neither of the two is left.
    info.setMarks(2);
    EXPECT_FALSE(info.isFieldParam());

    info.setMarks(3);
    EXPECT_TRUE(a->hasOwnFlags(Flags::P_FLAG));
    EXPECT_FALSE(b->hasOwnFlags(Flags::P_FLAG));
    EXPECT_TRUE(info.hasFlagsDeep(Flags::P_FLAG));
    info.setMarks(4);
    EXPECT_FALSE(info.hasFlagsDeep(Flags::P_FLAG));
    info.setMarks(5);
    EXPECT_FALSE(info.hasFlagsDeep(Flags::P_FLAG | Flags::L_MARKED));
}

TEST_F(ModelInfoTest, RulesOfCollectedAndOfMarkedParts)
{
    FakeRule refuses(false);
    MorivaPart* a = recElement(0);
    a->addRule(&refuses);
    ModelInfo info(&description);
    ASSERT_TRUE(info.setReferences("CFG01!CFG01,Rec,0!CFG01,Rec,1", false, false));
    EXPECT_FALSE(info.checkRules());
    // This check asks just the parts with the field parameter mark, so the refusing rule on a has
    // no say while a is unmarked. Marking b, which has no rule, changes nothing; marking a brings
    // the refusal.
    EXPECT_TRUE(info.checkFieldParamRules()); // nothing marked
    recElement(1)->setFieldParam(true);
    EXPECT_TRUE(info.checkFieldParamRules());
    a->setFieldParam(true);
    EXPECT_FALSE(info.checkFieldParamRules());
    // The rule lives on the stack and the part outlives this function, so it has to be taken off
    // before the end.
    a->removeRule(&refuses);
    EXPECT_TRUE(info.checkRules());
}

// An any-typed value the meter gave nothing yet (null-data) stands for
// itself: a mark set on it is there, and the value the meter sends later
// takes it over; one that holds a value stands for that value. References
// name the one that holds nothing not at all.
TEST_F(ModelInfoTest, AnAnyHoldingNothingTakesTheMarksForTheValueToCome)
{
    auto& holder = dynamic_cast<MorivaAny&>(*value(cfg02, "Holder"));
    const std::unique_ptr<DLMS_Data> none(createNullData());
    // Null data empties the holder. The assertion that follows makes sure of it, as the rest of
    // the test depends on that state.
    holder.setFromDlmsData(none.get());
    ASSERT_EQ(holder.getValuePart(), nullptr);

    ModelInfo info(&description);
    info.addPart(&holder, false);
    info.addPart(value(cfg01, "Holder"), false);
    // The holder of CFG01 is replaced in the list by the value inside it, while the empty one of
    // CFG02 is listed itself.
    EXPECT_EQ(parts(info), (std::vector<MorivaPart*>{&holder, holderValue}));
    // No reference names it: a file of the tree writes what it did before.
    EXPECT_TRUE(info.allInDescription());
    EXPECT_EQ(info.getReferenceString(), "CFG01,Holder,0");
    info.setMarks(1);
    // The mark set on the collected part shows on its attribute as well, so a caller can ask
    // there.
    EXPECT_TRUE(attribute(cfg02, "Holder")->isFieldParam());

    const std::unique_ptr<DLMS_Data> measured(createUnsigned32Data(7));
    holder.setFromDlmsData(measured.get());
    ASSERT_NE(holder.getValuePart(), nullptr);
    EXPECT_TRUE(holder.getValuePart()->hasOwnFlags(Flags::L_MARKED));
}

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "base/tests/HintRecorder.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/tests/PartTestSupport.h"

namespace {

using ::testing::ElementsAre;
using enum MorivaPartFlags::Bits;

class PartProtocolTest : public PartTest {
protected:
    PartProtocolTest() { part.attach(static_cast<Observer*>(&recorder), nullptr); }
    MorivaUInt16 part;
    HintRecorder recorder;
};

TEST_F(PartProtocolTest, ValueChangeMarksModifiedAndNotifiesInOrder)
{
    part.setValue(7);
    EXPECT_EQ(part.getValue(), 7);
    EXPECT_EQ(part.getFlags(), static_cast<DWORD>(L_MODIFIED));
    EXPECT_THAT(recorder.ids(), ElementsAre(HINT_STATE_FLAGS, HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER));
    for (const auto& e : recorder.events)
        EXPECT_EQ(e.first, &part);

    recorder.events.clear();
    part.setValue(8); // L_MODIFIED already set: the word does not change
    EXPECT_THAT(recorder.ids(), ElementsAre(HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER));

    recorder.events.clear();
    part.setValue(8);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PartProtocolTest, WrongKindMarksInvalidOnceAndKeepsValue)
{
    part.setValue(5);
    recorder.events.clear();
    DLMS_Data* text = createVisibleStringData(DLMS_VisibleString());
    part.setFromDlmsData(text);
    EXPECT_EQ(part.getValue(), 5);
    EXPECT_TRUE(part.hasFlagsDeep(L_UNDEFINED));
    EXPECT_THAT(recorder.ids(), ElementsAre(HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER));

    recorder.events.clear();
    part.setFromDlmsData(text);
    part.setFromDlmsData(nullptr);
    EXPECT_TRUE(recorder.events.empty());
    delete text;

    // An equal value still clears the invalid mark and notifies.
    part.clearOwnFlags(L_MODIFIED, false);
    part.setValue(5);
    EXPECT_FALSE(part.hasFlagsDeep(L_UNDEFINED));
    EXPECT_EQ(part.getFlags(), static_cast<DWORD>(L_MODIFIED));
    EXPECT_THAT(recorder.ids(), ElementsAre(HINT_STATE_FLAGS, HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER));
}

TEST_F(PartProtocolTest, InvalidOctetStringIgnoresItsOwnBytes)
{
    MorivaOctetString octets;
    HintRecorder r;
    octets.setValue({1, 2});
    octets.markInvalid();
    octets.attach(static_cast<Observer*>(&r), nullptr);
    octets.setValue({1, 2});
    EXPECT_TRUE(octets.hasFlagsDeep(L_UNDEFINED));
    EXPECT_TRUE(r.events.empty());
}

TEST_F(PartProtocolTest, SuppressModifyKeepsModifiedClear)
{
    {
        SuppressModifyFlag suppress(true);
        part.setValue(3);
    }
    EXPECT_EQ(part.getFlags(), 0u);
    EXPECT_THAT(recorder.ids(), ElementsAre(HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER));
}

TEST_F(PartProtocolTest, NotifyRelaysByHintId)
{
    MorivaUInt8 inner;
    const Hint after(HINT_VALUE_CHANGED_AFTER);
    const Hint other(7);
    part.notify(&inner, &after);
    part.notify(&inner, &other);
    part.notify(&inner, nullptr);
    part.notifyChanged();
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0], std::make_pair(static_cast<AdvSubject*>(&inner), HINT_VALUE_CHANGED_AFTER));
    EXPECT_EQ(recorder.events[1], std::make_pair(static_cast<AdvSubject*>(&part), 7));
    EXPECT_EQ(recorder.events[2], std::make_pair(static_cast<AdvSubject*>(&part), -1));
    EXPECT_EQ(recorder.events[3], std::make_pair(static_cast<AdvSubject*>(&part), 0));
}

TEST_F(PartProtocolTest, OwnFlagRulesAndStateNotification)
{
    EXPECT_TRUE(part.hasOwnFlags(0));
    part.setOwnFlags(L_STATE_CONFIRMED, false);
    part.setOwnFlags(L_MODIFIED, true);
    EXPECT_EQ(part.getFlags(), static_cast<DWORD>(L_MODIFIED | L_STATE_UNCONFIRMED));
    EXPECT_THAT(recorder.ids(), ElementsAre(HINT_STATE_FLAGS));
    EXPECT_FALSE(part.hasOwnFlags(L_MODIFIED)); // state bits hidden without TEMPORARY_VISIBLE
    part.setOwnFlags(TEMPORARY_VISIBLE, true);
    EXPECT_TRUE(part.hasOwnFlags(L_MODIFIED));

    MorivaUInt8 errored;
    errored.setOwnFlags(L_STATE_CONFIRMED | L_STATE_FAILED, false);
    errored.setOwnFlags(L_MODIFIED, false);
    EXPECT_EQ(errored.getFlags(), static_cast<DWORD>(L_STATE_CONFIRMED | L_STATE_FAILED | L_MODIFIED));
    MorivaUInt8 combined;
    combined.setOwnFlags(L_STATE_CONFIRMED, false);
    combined.setOwnFlags(L_MODIFIED | P_FLAG, false);
    EXPECT_EQ(combined.getFlags(), static_cast<DWORD>(L_STATE_CONFIRMED | L_MODIFIED | P_FLAG));
}

TEST_F(PartProtocolTest, MarksNotifyOnlyForFieldParamAndStateField)
{
    part.setFlagged(true);
    part.setTouched(true);
    EXPECT_EQ(part.getFlags(), static_cast<DWORD>(P_FLAG | P_ASWDEFINED));
    EXPECT_TRUE(recorder.events.empty());
    part.setFieldParam(true);
    part.setFieldParam(true);
    EXPECT_THAT(recorder.ids(), ElementsAre(HINT_FIELD_PARAM));

    recorder.events.clear();
    part.setStateField(L_STATE_CONFIRMED);
    part.setStateField(L_STATE_CONFIRMED); // compared after the clear
    part.setStateField(0);
    EXPECT_THAT(recorder.ids(), ElementsAre(HINT_STATE_FLAGS, HINT_STATE_FLAGS));
    EXPECT_EQ(part.getFlags() & L_STATE_FIELD, 0u);
}

TEST_F(PartTest, DeepFlagOperationsWalkTheTree)
{
    MorivaUInt8 root;
    auto* a = new MorivaUInt8;
    auto* b = new MorivaUInt8;
    root.addChild(a);
    root.addChild(b);
    a->setValue(1);
    b->setValue(2);

    b->setTouched(true);
    EXPECT_TRUE(root.isTouched());
    EXPECT_FALSE(a->isTouched());
    root.setFlagsDeep(P_FLAG, false);
    EXPECT_TRUE(a->hasOwnFlags(P_FLAG) && b->hasOwnFlags(P_FLAG) && root.hasOwnFlags(P_FLAG));
    root.clearFlagged();
    EXPECT_FALSE(root.isFlagged());

    // Resets every flagged node, even after the first.
    a->setOwnFlags(P_READ, false);
    b->setOwnFlags(P_READ, false);
    EXPECT_TRUE(root.resetFlaggedDeep(P_READ));
    EXPECT_EQ(a->getValue(), 0);
    EXPECT_EQ(b->getValue(), 0);

    DescriptionComponent plain;
    EXPECT_TRUE(plain.resetFlaggedDeep(P_READ));
    EXPECT_FALSE(plain.hasFlagsDeep(0));
}

TEST_F(PartTest, ChildListFindsIgnoringCaseAndOwnsChildren)
{
    DescriptionComponent node;
    EXPECT_EQ(node.getChild(0), nullptr);
    auto* first = new MorivaUInt8;
    first->setName("Value");
    auto* second = new MorivaUInt8;
    second->setName("value");
    node.addChild(first);
    EXPECT_EQ(node.addChild(second), 2);
    EXPECT_EQ(node.findChild("VALUE"), first);
    EXPECT_EQ(node.findChild("other"), nullptr);
    EXPECT_EQ(node.removeChild(0), 1);
    EXPECT_EQ(node.getChild(0), second);
    node.insertChild(first, 0);
    EXPECT_EQ(node.getChild(1), second);
    EXPECT_EQ(DescriptionComponent::makeIndent(3), CString("\t\t\t"));
}

TEST_F(PartTest, ViewRestrictionPasses)
{
    struct Case {
        BYTE first;
        BYTE second;
        BYTE state;
    };
    for (const Case c : {Case{1, 2, 3}, Case{2, 1, 2}, Case{0, 1, 1}}) {
        MorivaUInt8 part;
        part.countState(c.first);
        part.countState(c.second);
        EXPECT_EQ(part.getViewState(), c.state) << int(c.first) << "," << int(c.second);
    }

    MorivaUInt8 part;
    HintRecorder r;
    part.attach(static_cast<Observer*>(&r), nullptr);
    const Hint view(HINT_VIEW_STATE);
    part.countState(0);
    part.notify(&part, &view); // viewCount 0: passed on
    part.countState(1);
    part.notify(&part, &view); // viewState 1: passed on, new pass
    part.countState(0);
    part.countState(1);
    part.countState(1);
    part.notify(&part, &view); // restricted: passed on
    EXPECT_EQ(r.events.size(), 3u);
    EXPECT_FALSE(part.isWritableByRules());
    EXPECT_TRUE(part.isVisibleByRules());
}

TEST_F(PartTest, ViewStateHintDroppedWhileUnrestrictedAndCounted)
{
    MorivaUInt8 part;
    HintRecorder r;
    part.attach(static_cast<Observer*>(&r), nullptr);
    part.countState(1);
    part.countState(1);
    const Hint view(HINT_VIEW_STATE);
    part.notify(&part, &view);
    part.countState(0); // a new pass: viewState 0, viewCount 1
    part.notify(&part, &view);
    EXPECT_EQ(r.events.size(), 1u);

    // 256 results count to 255, so 254 clearing results leave one standing.
    MorivaUInt8 saturated;
    for (int i = 0; i < 256; ++i)
        saturated.countState(1);
    saturated.notify(&saturated, &view);
    for (int i = 0; i < 254; ++i)
        saturated.countState(0);
    HintRecorder r2;
    saturated.attach(static_cast<Observer*>(&r2), nullptr);
    saturated.notify(&saturated, &view);
    EXPECT_TRUE(r2.events.empty());
}

TEST_F(PartTest, RulesAreAskedInOrderAndNotOwned)
{
    FakeRule yes(true);
    FakeRule no(false);
    FakeRule after(true);
    {
        MorivaUInt8 part;
        EXPECT_TRUE(part.checkRules());
        part.addRule(&yes);
        part.addRule(&no);
        part.addRule(&after);
        EXPECT_FALSE(part.checkRules());
        EXPECT_EQ(yes.asked, 1);
        EXPECT_EQ(after.asked, 0);

        part.addRule(&no);
        part.removeRule(&no);
        EXPECT_EQ(part.getRuleCount(), 3);
        EXPECT_EQ(part.getRule(2), &no);
    }
    yes.setNumber(4);
    EXPECT_EQ(yes.getNumber(), 4);
}

TEST(StoreSwitches, GuardsNestAndRestore)
{
    const bool old = isOldStyleStore();
    const bool omit = isOmitFlagMarks();
    {
        SetOldStyleStore outer(false, true);
        {
            SetOldStyleStore inner;
            EXPECT_TRUE(isOldStyleStore());
            EXPECT_TRUE(isOmitFlagMarks());
            SetOldStyleStore both(false);
            EXPECT_FALSE(isOldStyleStore());
            EXPECT_FALSE(isOmitFlagMarks());
        }
        EXPECT_FALSE(isOldStyleStore());
        EXPECT_TRUE(isOmitFlagMarks());
    }
    EXPECT_EQ(isOldStyleStore(), old);
    EXPECT_EQ(isOmitFlagMarks(), omit);

    const bool suppress = isSuppressModify();
    {
        SuppressModifyFlag on(true);
        {
            SuppressModifyFlag off(false);
            EXPECT_FALSE(isSuppressModify());
        }
        EXPECT_TRUE(isSuppressModify());
    }
    EXPECT_EQ(isSuppressModify(), suppress);
}

TEST_F(PartTest, IndexWalkAndOnceMark)
{
    MorivaUInt8 part;
    int counter = 0;
    EXPECT_EQ(part.findByIndex(1, counter), nullptr);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(part.findByIndex(1, counter), &part);
    counter = 3;
    EXPECT_EQ(part.indexOf(&part, counter), 3);
    EXPECT_EQ(part.findByPath(""), &part);
    EXPECT_EQ(part.findByPath("x"), nullptr);
    EXPECT_EQ(part.getValueCount(), 1);
}

} // namespace

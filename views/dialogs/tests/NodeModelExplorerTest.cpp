/*
 * Tests the developer's tree view of a node, its element watch, and the option that enables these
 * tools. The fixture builds a node with two bound parts, a number with a failing rule and a
 * password, plus one mask element, and the explorer turns them into tree items. Tests find items
 * by the start of their text, press buttons by id and pump the event queue before looking at the
 * result. The watch follows changes through notifications, so values are changed directly on the
 * parts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaRule.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/DataProtection.h"
#include "rules/MainRules.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "views/dialogs/NodeModelExplorer.h"
#include "views/tests/ControlsFixture.h"
#include "views/tests/RegistryFixture.h"

namespace {

// The parts are plain pointers that the node does not own. Whoever destroys a part must take it
// out of this list first, as the watch test does.
class BoundNode : public NodeModel {
public:
    std::vector<MorivaPart*> parts;
    CString value;
    CString getValueString() const override { return value; }
    void setValueString(const CString& text) override { value = text; }
    void collectParts(ModelInfo& info) const override
    {
        // Parts are reported in list order, which fixes the rows when the node's bindings go into
        // the watch: the limit in row 0, the password in row 1.
        for (MorivaPart* p : parts)
            info.addPart(p, false);
    }
};

// The check fails for any part, so the part and the items above it are shown as broken. Whether
// the rule is enabled changes only its own picture. The tree shows the description without its
// leading "class " and with a space for the tab.
class FailingRule : public MorivaRule {
public:
    bool enabled = false;
    bool checkPart(MorivaPart*) override { return false; }
    CString getDescription() override { return "class LimitRule\tbelow 5"; }
    int getPartCount() const override { return 0; }
    MorivaPart* getPart(int) const override { return nullptr; }
    bool isEnabled() const override { return enabled; }
};

class Counter : public AdvObserver {
public:
    int count = 0;
    // Notifications are counted whatever their sender or hint, so attach one counter to one
    // subject if the number is to mean anything.
    void updateWithHint(AdvSubject*, const Hint*) override { ++count; }
};

// An attribute of that name holding one value part.
template <class Part>
std::unique_ptr<MorivaAttribute> attributeWith(const char* name, MorivaPart*& part)
{
    auto attribute = std::make_unique<MorivaAttribute>();
    attribute->setName(name);
    part = Part::create();
    // The part goes with its attribute, so the pointer handed back through the reference may be
    // used only while the returned attribute lives.
    attribute->addChild(part);
    // The link upwards is set separately from the child link, so that the part knows the attribute
    // carrying its name.
    part->setMember(attribute.get());
    return attribute;
}

class NodeModelExplorerTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        m_limitAttribute = attributeWith<MorivaUInt8>("Limit", m_limit);
        static_cast<MorivaUInt8*>(m_limit)->setValue(7);
        // All flags are cleared after the value is set, because setting a value can change them
        // too. Setting 0x4 and 0x8 afterwards leaves exactly 0xC, which the tests below expect.
        m_limit->clearOwnFlags(0xFFFFFFFF, false);
        m_limit->setOwnFlags(0x4 | 0x8, false);
        m_limit->addRule(&m_rule);
        m_rule.setNumber(3);
        m_passwordAttribute = attributeWith<MorivaVisibleString>("Password", m_password);
        static_cast<MorivaVisibleString*>(m_password)->setValue("hunter2");
        m_node.parts = {m_limit, m_password};
        // The node's own text contains the password as well, so masking the part alone would not
        // be enough to pass the test on secrets.
        m_node.value = "7|hunter2";
        m_node.setTitle("Limits");
        // These two settings appear in the tree as [r] and [h] in the mask line.
        m_mask.setReadWrite(false, false);
        m_mask.setVisible(false, false);
        m_node.insertMaskElement(&m_mask, 0);
        m_node.releaseNotifications();
    }
    void TearDown() override
    {
        // The manager is shared by the whole process; deleting it here keeps its dialogs out of
        // the next test.
        NonModalDialogManager::getInstance()->deleteInstance();
        ViewsFixture::TearDown();
    }

    // Rules, values and observers have to be set up before this call, since the tree is filled
    // here. The check on create is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    NodeModelExplorer& open()
    {
        m_explorer = std::make_unique<NodeModelExplorer>(nullptr, &m_node, nullptr, nullptr);
        EXPECT_TRUE(m_explorer->create());
        m_explorer->show();
        m_explorer->refreshTree();
        ui::test::pump();
        return *m_explorer;
    }
    // Depth first: the first item whose text begins with the prefix.
    ui::TreeItem find(const std::string& prefix, ui::TreeItem from = nullptr) const
    {
        // Without a start item the search covers the root and its siblings; with one it covers
        // only what lies below it, not the item itself.
        ui::Tree& t = *m_explorer->tree();
        for (ui::TreeItem i = from ? t.getChild(from) : t.getRoot(); i; i = t.getNextSibling(i)) {
            // rfind with position 0 can match only at the start, so this tests for a prefix
            // without searching the rest of the text.
            if (t.getItemText(i).rfind(prefix, 0) == 0)
                return i;
            // The items below are searched before the next sibling, so of several matches the one
            // highest in the displayed order is returned.
            if (ui::TreeItem below = find(prefix, i))
                return below;
        }
        return nullptr;
    }
    void forEachItem(const std::function<void(const std::string&)>& seen, ui::TreeItem from = nullptr) const
    {
        ui::Tree& t = *m_explorer->tree();
        for (ui::TreeItem i = from ? t.getChild(from) : t.getRoot(); i; i = t.getNextSibling(i)) {
            seen(t.getItemText(i));
            forEachItem(seen, i);
        }
    }
    // Only direct children are listed, in tree order, and tests rely on their positions.
    std::vector<std::string> childrenOf(ui::TreeItem item) const
    {
        ui::Tree& t = *m_explorer->tree();
        std::vector<std::string> texts;
        for (ui::TreeItem i = t.getChild(item); i; i = t.getNextSibling(i))
            texts.push_back(t.getItemText(i));
        return texts;
    }
    void click(int id)
    {
        ui::Window* w = m_explorer->getItem(id);
        ASSERT_NE(w, nullptr);
        ui::test::click(*w);
        // The queue is emptied so that whatever the click posted has taken effect before the
        // caller looks.
        ui::test::pump();
    }

    // Members are destroyed from the bottom up: first the explorer, then the node, then the
    // attributes with their parts, and last the mask and the rule they point to. Keep this order
    // when adding members.
    FailingRule m_rule;
    ViewMaskElement m_mask{1};
    MorivaPart* m_limit = nullptr;
    MorivaPart* m_password = nullptr;
    std::unique_ptr<MorivaAttribute> m_limitAttribute;
    std::unique_ptr<MorivaAttribute> m_passwordAttribute;
    BoundNode m_node;
    std::unique_ptr<NodeModelExplorer> m_explorer;
};

TEST_F(NodeModelExplorerTest, FlagNames)
{
    struct Case {
        unsigned flags;
        const char* names;
    };
    // Names and bits are not one to one: 0xF0 sets four bits and gives five names. With no bit
    // set, L_NONE still appears, and the last name is followed by a comma too.
    const Case cases[] = {
        {0x0, "L_NONE,"},
        {0xC, "P_FLAG,P_ASWDEFINED,L_NONE,"},
        {0xF0, "P_MODIFIED,P_ERROR,P_READ_DONE,P_WRITE_DONE,P_TEMPORARY,L_NONE,"},
        // The temporary states are hidden unless the part shows them.
        {0xFF0000, "L_NONE,L_MARKED,L_SELECTED,L_RULE,L_UNDEFINED,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // A fresh part for each case keeps flags from adding up over the table.
        std::unique_ptr<MorivaPart> part(MorivaUInt8::create());
        part->setOwnFlags(c.flags, false);
        EXPECT_EQ(explorer::flagNames(*part), c.names);
    }
    // The lowest bit comes first: 0xC has bits 2 and 3 set, which gives 0011 and then 28 zeros for
    // the rest of the 32 bits.
    EXPECT_EQ(explorer::flagBits(0xC), "0011" + std::string(28, '0'));
}

TEST_F(NodeModelExplorerTest, TheNodeWithItsPartsRulesAndMasks)
{
    open();
    ui::Tree& t = *m_explorer->tree();
    ASSERT_NE(t.getRoot(), nullptr);
    EXPECT_EQ(t.getItemText(t.getRoot()).rfind("class ", 0), 0u);
    EXPECT_NE(t.getItemText(t.getRoot()).find("BoundNode"), std::string::npos);
    ASSERT_NE(find("Desc      [Limits]"), nullptr);
    // The count of two parts is what BoundNode reported through collectParts.
    ASSERT_NE(find("Moriva Elements [ObjC{0},AttrC{0},PartC{2}]"), nullptr);

    ui::TreeItem limit = find("MorivaUInt8 []=<7>");
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(childrenOf(limit)[0], "FieldParam no");
    EXPECT_EQ(childrenOf(limit)[1], "Touched yes");
    EXPECT_EQ(childrenOf(limit)[3], "Flag yes");
    // The search starts at the limit so that it cannot end at the flags of another part.
    ui::TreeItem bits = find("Flags [lsb]", limit);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(t.getItemText(bits), "Flags [lsb]0011" + std::string(28, '0') + "[msb]");
    EXPECT_EQ(childrenOf(bits), (std::vector<std::string>{"P_FLAG,P_ASWDEFINED,L_NONE,"}));
    // A disabled rule that fails: "broken", the disabled picture, the part broken.
    ui::TreeItem rule = find("broken Rule 3 [LimitRule below 5]", limit);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(t.getItemImage(rule), NodeModelExplorer::RuleDisabled);
    EXPECT_EQ(t.getItemImage(limit), NodeModelExplorer::Broken);
    // The failure is passed upwards, so a broken part can be seen while its branch is closed.
    EXPECT_EQ(t.getItemImage(find("Parts")), NodeModelExplorer::Broken);

    ui::TreeItem mask = find("Mask [0]");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(childrenOf(mask), (std::vector<std::string>{"[r] [h] RM[0] VM[0]"}));
    // Mask details start closed. This is checked before the click, so that the button is shown to
    // be what opens them.
    EXPECT_FALSE(t.isExpanded(mask));
    click(NodeModelExplorer::kShowMasksId);
    // Items are looked up again after a click instead of reusing the old handles, which a rebuilt
    // tree would not keep.
    EXPECT_TRUE(t.isExpanded(find("Mask [0]")));
    click(NodeModelExplorer::kShowFlagsId);
    EXPECT_TRUE(t.isExpanded(find("Flags [lsb]", find("MorivaUInt8 []=<7>"))));
}

TEST_F(NodeModelExplorerTest, AMainRuleStateThatIsNotActiveHasItsOwnPicture)
{
    // Both states refer to this rule, so it is declared before them and destroyed after them.
    NumVal_TestRange rangeRule;
    MainRuleState inactive(rangeRule, 0);
    inactive.setNumber(5);
    inactive.setActive(false);
    MainRuleState active(rangeRule, 0);
    active.setNumber(6);
    active.setActive(true);
    // Enabled, the failing rule gets the Broken picture; in the test above it was disabled and had
    // RuleDisabled.
    m_rule.enabled = true;
    m_limit->addRule(&inactive);
    m_limit->addRule(&active);
    open();
    ui::Tree& t = *m_explorer->tree();
    ui::TreeItem limit = find("MorivaUInt8 []=<7>");
    ASSERT_NE(limit, nullptr);
    ui::TreeItem rules = find("Rules", limit);
    ASSERT_NE(rules, nullptr);
    std::vector<int> images;
    for (ui::TreeItem i = t.getChild(rules); i; i = t.getNextSibling(i))
        images.push_back(t.getItemImage(i));
    // The enabled rule that fails, then the two states.
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0], NodeModelExplorer::Broken);
    EXPECT_EQ(images[1], NodeModelExplorer::RuleInactive);
    EXPECT_NE(images[2], NodeModelExplorer::RuleInactive);
    // The states are local while the part lives on in the fixture, so they are taken off before
    // they are destroyed.
    m_limit->removeRule(&active);
    m_limit->removeRule(&inactive);
}

TEST_F(NodeModelExplorerTest, SecretsAreNeverShown)
{
    open();
    ASSERT_NE(find("MorivaVisibleString []=<********>"), nullptr);
    ASSERT_NE(find("Text      [********]"), nullptr);
    int items = 0;
    // Every item is searched, whatever its label, so a new line in the tree that prints the raw
    // value fails here.
    forEachItem([&items](const std::string& text) {
        ++items;
        EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    });
    // An empty or nearly empty tree would pass the search above without proving anything; the
    // minimum rules that out.
    EXPECT_GT(items, 20);

    click(NodeModelExplorer::kShowWatchId);
    ElementWatch* watch = m_explorer->getWatch();
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->isVisible());
    // The watch receives the part itself and not the tree's text, so it has to do its own masking.
    watch->addElement(m_password, nullptr);
    EXPECT_EQ(watch->getCellText(0, 1), platform::MASKED_SECRET_TEXT);
}

TEST_F(NodeModelExplorerTest, ButtonsNotifyAndFillTheWatch)
{
    Counter nodeSeen;
    Counter partSeen;
    // Both counters are attached before the explorer opens. The counts of 1 therefore also show
    // that opening notifies nobody, and that the node's button leaves the part alone.
    nodeSeen.attachTo(&m_node);
    partSeen.attachTo(m_limit);
    open();
    click(NodeModelExplorer::kNotifyId);
    EXPECT_EQ(nodeSeen.count, 1);
    click(NodeModelExplorer::kAllMorivaNotifyId);
    EXPECT_EQ(partSeen.count, 1);
    EXPECT_TRUE(m_explorer->getItem(NodeModelExplorer::kNotifyId)->isVisible());

    // Add Watch on an item that names no elements adds the node's bindings.
    m_explorer->tree()->select(find("Descriptions"));
    click(NodeModelExplorer::kAddWatchId);
    ElementWatch* watch = m_explorer->getWatch();
    ASSERT_NE(watch, nullptr);
    ASSERT_EQ(watch->getRowCount(), 2);
    EXPECT_EQ(watch->getCellText(0, 1), "7");
    EXPECT_EQ(watch->getCellText(0, 2), "P_FLAG,P_ASWDEFINED,L_NONE,");

    // Cancel hides the explorer of a node.
    ui::test::key(*m_explorer, ui::VK_ESCAPE);
    ui::test::pump();
    EXPECT_TRUE(m_explorer->hasWindow());
    EXPECT_FALSE(m_explorer->isVisible());
}

TEST_F(NodeModelExplorerTest, TheWatchMarksChangedAndGoneElements)
{
    ElementWatch watch(nullptr);
    ASSERT_TRUE(watch.create());
    watch.show();
    watch.addElement(m_limit, nullptr);
    watch.addElement(m_password, nullptr);
    ASSERT_EQ(watch.getRowCount(), 2);
    EXPECT_EQ(watch.getRowImage(0), ElementWatch::Unchanged);

    // No refresh is called: the part's notification alone must update picture and text in the
    // watch.
    static_cast<MorivaUInt8*>(m_limit)->setValue(9);
    EXPECT_EQ(watch.getRowImage(0), ElementWatch::Changed);
    EXPECT_EQ(watch.getCellText(0, 1), "9");
    EXPECT_EQ(watch.getRowImage(1), ElementWatch::Unchanged);

    // A ticked row also tells with a message.
    ui::Grid& grid = *watch.grid();
    // The grid counts its rows one higher than the watch, so cell (2, 0) belongs to watch row 1,
    // the password.
    const ui::Rect cell = grid.getCellRect(2, 0);
    ui::test::click(grid, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    ui::test::pump();
    EXPECT_TRUE(watch.isRowChecked(1));
    {
        // The value and then its flags notify.
        ui::test::MessageBoxScript script({ui::IDOK, ui::IDOK});
        static_cast<MorivaVisibleString*>(m_password)->setValue("other");
        ASSERT_EQ(script.requests().size(), 2u);
        EXPECT_EQ(script.requests()[0].text, "Element [Password] has changed");
    }
    // The value has changed, but the cell looks as before; for a secret only the row picture tells
    // of the change.
    EXPECT_EQ(watch.getCellText(1, 1), platform::MASKED_SECRET_TEXT);

    // Reset takes the present values as the new basis for comparison, so the changed rows count as
    // unchanged again.
    ui::test::click(*watch.getItem(ElementWatch::kResetId));
    ui::test::pump();
    EXPECT_EQ(watch.getRowImage(0), ElementWatch::Unchanged);

    // The node drops its pointer before the part is destroyed, so it does not keep one to freed
    // memory.
    m_node.parts = {m_password};
    m_limitAttribute.reset(); // the part goes with its attribute
    // The watch learns of the end of the part by itself. Row 0 is not ticked, so no message box is
    // expected here.
    EXPECT_EQ(watch.getRowImage(0), ElementWatch::Gone);
    ui::test::click(*watch.getItem(ElementWatch::kResetId));
    // Gone is final: Reset has no value left to compare with, and only the living row becomes
    // unchanged.
    EXPECT_EQ(watch.getRowImage(0), ElementWatch::Gone);
    EXPECT_EQ(watch.getRowImage(1), ElementWatch::Unchanged);
}

} // namespace

namespace {

class DeveloperOptionTest : public RegistryFixture {};

TEST_F(DeveloperOptionTest, TheToolsNeedTheDeveloperOption)
{
    // Nothing has been written yet, so a missing entry must count as switched off.
    EXPECT_FALSE(NodeModelExplorer::isDeveloperOptionSet());
    ASSERT_TRUE(CAppRegistry().writeNumber("Settings", "DeveloperTools", 1));
    EXPECT_TRUE(NodeModelExplorer::isDeveloperOptionSet());
    // The entry stays but holds 0, which shows that its value counts and not its presence. It also
    // shows that the option is read anew on each call and not remembered from the first.
    ASSERT_TRUE(CAppRegistry().writeNumber("Settings", "DeveloperTools", 0));
    EXPECT_FALSE(NodeModelExplorer::isDeveloperOptionSet());
}

} // namespace

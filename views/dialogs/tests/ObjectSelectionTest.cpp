/*
 * Tests the list and the tree with which objects are chosen, against an invented meter that
 * answers their queries. The list keeps a fixed head and tail around movable entries, and the
 * tests try each command and drag at these borders. The tree is filled from a specification text
 * and groups objects under their codes. Both take their texts from FakeObjects and follow its
 * subjects, so a test renames an object and then notifies to see the text change.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/AdvSubject.h"
#include "base/StringList.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/ObjectSelection.h"
#include "views/tests/ControlsFixture.h"

namespace {

// A meter type: groups of objects, each object a subject.
class FakeObjects : public ObjectQueries {
public:
    FakeObjects()
    {
        // The key is a group code and the value its members, separated by commas. Other names need
        // no entry, because they expand to themselves.
        groups["ERT"] = "ERT01,ERT02,ERT03,ERT04";
        groups["MDR"] = "MDR01,MDR02,MDR03";
        groups["CLK"] = "CLK01";
        groups["CAD"] = "CAD01";
        groups["GDO"] = "GDO05";
    }
    CString expandObjectList(const CString& list, bool onlyAvailable, bool) const override
    {
        std::vector<CString> out;
        StringList names(list, ",", true);
        for (int i = 0; i < names.getCount(); ++i) {
            // A known group is replaced by its members and any other name stands for itself:
            // MDR,CLK01 becomes MDR01,MDR02,MDR03,CLK01. Order is kept and duplicates are not
            // removed.
            auto g = groups.find(names.getAt(i));
            StringList members(g != groups.end() ? g->second : names.getAt(i), ",", true);
            for (int k = 0; k < members.getCount(); ++k)
                if (!onlyAvailable || !unavailable.count(members.getAt(k)))
                    out.push_back(members.getAt(k));
        }
        CString joined;
        for (const CString& n : out)
            joined += (joined.IsEmpty() ? "" : ",") + n;
        return joined;
    }
    CString filterByProcessing(const CString& list) const override { return list; }
    CString getTreeText(const CString& name, bool option, bool flag) const override
    {
        auto it = renamed.find(name);
        // The marks make the arguments visible in the text: MDR01 asked for with option and flag
        // gives T:MDR01*!, so a test can see which settings were passed on.
        return "T:" + (it != renamed.end() ? it->second : name) + (option ? "*" : "") + (flag ? "!" : "");
    }
    // The C: prefix tells capture texts from tree texts, so the shown text reveals which of the
    // two queries was used.
    CString getCaptureObjectText(const CString& reference) const override { return "C:" + reference + "\tx"; }
    bool isObjectAvailable(const CString& name) const override { return !unavailable.count(name); }
    bool hasStoredValues() const override { return storedValues; }
    bool isHardwareVariant(int kind) const override { return kind == 3 && variant3; }
    bool isVersionP50Plus() const override { return p50; }
    CString getIvGroups() const override { return "IVV,IVC,IVF,IVQ,IVA,IVP,IPQ"; }
    AdvSubject* findObject(const CString& name) const override
    {
        // A subject is created on the first request and the same one is returned afterwards. A
        // test can therefore notify exactly the subject that the list or tree observes.
        auto& slot = subjects[name];
        if (!slot)
            slot = std::make_unique<AdvSubject>();
        return slot.get();
    }
    bool getCaptureListTexts(const CString& objectName, std::vector<CString>& texts) const override
    {
        // For any other object the caller's vector is left untouched and the answer is false.
        if (objectName != edited)
            return false;
        texts = captureTexts;
        return true;
    }

    std::map<CString, CString> groups;
    std::set<CString> unavailable;
    std::map<CString, CString> renamed;
    bool storedValues = false;
    bool variant3 = false;
    bool p50 = false;
    CString edited;
    std::vector<CString> captureTexts;
    // This is mutable because findObject is const but has to add subjects. The pointers keep a
    // subject's address fixed while the map grows.
    mutable std::map<CString, std::unique_ptr<AdvSubject>> subjects;
};

constexpr ui::Style kListStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_VSCROLL | ui::LBS_NOTIFY;

class ObjectSelectionTest : public ControlsFixture {
protected:
    // Call this before the other helpers, which use the list without checking that it exists. The
    // callback given to the list only counts, so tests can tell drags that notify from commands
    // that do not.
    ObjectListDragDrop& makeList(int maxEntries)
    {
        host({}, 300, 200);
        m_list = std::make_unique<ObjectListDragDrop>([this] { ++m_notified; });
        EXPECT_TRUE(m_list->create(&m_host, 900, ui::Rect::fromSize(10, 10, 220, 260), kListStyle));
        m_list->setMaxEntries(maxEntries);
        return *m_list;
    }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < m_list->getCount(); ++i)
            texts.push_back(m_list->getText(i));
        return texts;
    }
    // The rectangle is asked for at each call, because entries change places during a test.
    ui::Point centreOf(int index) const
    {
        const ui::Rect r = m_list->getItemRect(index);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void clickEntry(int index)
    {
        ui::test::click(*m_list, centreOf(index));
        ui::test::pump();
    }
    void dragEntry(int from, int onto)
    {
        ui::test::drag(*m_list, centreOf(from), centreOf(onto));
        ui::test::pump();
    }

    // The objects are declared before the list and so outlive it, which matters because the list
    // observes their subjects.
    FakeObjects m_objects;
    std::unique_ptr<ObjectListDragDrop> m_list;
    int m_notified = 0;
};

TEST_F(ObjectSelectionTest, TheHeadCanNeitherMoveNorDragNorGo)
{
    ObjectListDragDrop& list = makeList(10);
    // The first text is the fixed head and the second the fixed tail, empty here. Appended objects
    // go between the two.
    list.setLists("ERT01,ERT02,ERT03,ERT04", "", &m_objects);
    list.appendObjects("MDR", &m_objects, false);
    ASSERT_EQ(shown(), (std::vector<std::string>{"T:ERT01", "T:ERT02", "T:ERT03", "T:ERT04", "T:MDR01", "T:MDR02",
                                                 "T:MDR03"}));
    const CString all = list.getAllRefs();
    EXPECT_EQ(all, "ERT01,ERT02,ERT03,ERT04,MDR01,MDR02,MDR03");
    // The limit of 10 counts the fixed entries too: 10 - 7 = 3.
    EXPECT_EQ(list.getFreeSlots(), 3);

    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        clickEntry(p);
        EXPECT_EQ(list.getCurSel(), p);
        EXPECT_TRUE(list.isFixedEntrySelected());
        EXPECT_FALSE(list.canMoveDown());
        // The commands are called although canMoveDown has just said no; they have to refuse by
        // themselves and not rely on a disabled button.
        list.moveDown();
        list.moveUp();
        // An empty result means that nothing was removed.
        EXPECT_EQ(list.removeSelected(), "");
        dragEntry(p, 6);
        EXPECT_EQ(list.getAllRefs(), all);
    }
    // The first movable entry cannot go up into the head, nor be dragged there.
    clickEntry(4);
    EXPECT_FALSE(list.isFixedEntrySelected());
    EXPECT_FALSE(list.canMoveUp());
    EXPECT_TRUE(list.canMoveDown());
    list.moveUp();
    dragEntry(4, 1);
    EXPECT_EQ(list.getAllRefs(), all);
    // Refused drags must not notify, or the view would react to a change that did not happen.
    EXPECT_EQ(m_notified, 0);
}

TEST_F(ObjectSelectionTest, ADragReordersAndNotifiesTheView)
{
    ObjectListDragDrop& list = makeList(10);
    list.setLists("ERT01", "ERT04", &m_objects);
    list.appendObjects("MDR", &m_objects, false);
    ASSERT_EQ(list.getAllRefs(), "ERT01,MDR01,MDR02,MDR03,ERT04");

    // Dropped on an entry after it, it goes before that entry.
    dragEntry(1, 3);
    EXPECT_EQ(list.getAllRefs(), "ERT01,MDR02,MDR01,MDR03,ERT04");
    EXPECT_EQ(shown(), (std::vector<std::string>{"T:ERT01", "T:MDR02", "T:MDR01", "T:MDR03", "T:ERT04"}));
    EXPECT_EQ(list.getSelectedRef(), "MDR01");
    EXPECT_EQ(m_notified, 1);
    // Upwards the rule is the same: MDR03 goes before the entry at index 1 and takes that index.
    dragEntry(3, 1);
    EXPECT_EQ(list.getAllRefs(), "ERT01,MDR03,MDR02,MDR01,ERT04");
    EXPECT_EQ(m_notified, 2);

    // Dropped on the tail's first entry, it becomes the last movable one.
    dragEntry(2, 4);
    EXPECT_EQ(list.getAllRefs(), "ERT01,MDR03,MDR01,MDR02,ERT04");
    EXPECT_EQ(m_notified, 3);

    // Not from the tail, nor while not reorderable or not editable.
    dragEntry(4, 1);
    list.setReorderable(false);
    dragEntry(3, 1);
    list.setReorderable(true);
    list.setEditable(false);
    dragEntry(3, 1);
    // Selecting an entry is tried together with moveUp, so the command has a movable entry to work
    // on and only the missing edit right can stop it.
    clickEntry(2);
    list.moveUp();
    EXPECT_EQ(list.getAllRefs(), "ERT01,MDR03,MDR01,MDR02,ERT04");
    EXPECT_EQ(m_notified, 3);
    list.setEditable(true);

    // Commands move within the movable entries and tell nobody.
    clickEntry(3);
    EXPECT_FALSE(list.canMoveDown());
    // MDR02 is already the last movable entry, so this does nothing; the following moveUp swaps it
    // with MDR01.
    list.moveDown();
    list.moveUp();
    EXPECT_EQ(list.getAllRefs(), "ERT01,MDR03,MDR02,MDR01,ERT04");
    EXPECT_EQ(list.getSelectedRef(), "MDR02");
    clickEntry(4);
    EXPECT_TRUE(list.isFixedEntrySelected());
    EXPECT_EQ(m_notified, 3);
}

TEST_F(ObjectSelectionTest, AdditionsBuildAttributeReferences)
{
    ObjectListDragDrop& list = makeList(2);
    // With explicit names off, entries are references, an object name with an attribute number,
    // and their texts come from getCaptureObjectText.
    list.setExplicitNames(false);
    list.setLists("", "", &m_objects);
    list.appendObjects("ERT01", &m_objects, false);
    EXPECT_EQ(shown(), (std::vector<std::string>{"C:ERT01-2\tx"}));
    // The pair of a demand register goes in together, past the limit.
    list.appendObjects("MDR01", &m_objects, false);
    list.appendObjects("MDR01", &m_objects, false); // already there
    EXPECT_EQ(list.getAllRefs(), "ERT01-2,MDR01-2,MDR01-5");
    EXPECT_EQ(list.getFreeSlots(), -1);
    // With no place free even a single reference is refused, so the list stays as it was.
    list.appendObjects("ERT02", &m_objects, false);
    EXPECT_EQ(list.getAllRefs(), "ERT01-2,MDR01-2,MDR01-5");

    struct Case {
        const char* objects;
        bool p50;
        const char* refs;
    };
    // The number depends on the kind of object, and some kinds give two references in a fixed
    // order. GDO75 gives a second one only with p50 set. A group such as CLK is expanded first,
    // and ABCDEF comes back unchanged.
    const Case cases[] = {
        {"EVM01", false, "EVM01-4,EVM01-2"}, {"IVV01", false, "IVV01-11"}, {"CAD01", false, "CAD01-3"},
        {"GDO75", true, "GDO75-2,GDO75-5"},  {"GDO75", false, "GDO75-2"},  {"CDM01", false, "CDM01-2,CDM01-5"},
        {"CLK", false, "CLK01-2"},           {"ABCDEF", false, "ABCDEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        m_objects.p50 = c.p50;
        EXPECT_EQ(list.buildReferences(c.objects, false), c.refs);
    }
}

TEST_F(ObjectSelectionTest, GroupRemovalTakesEveryReferenceOfTheObject)
{
    ObjectListDragDrop& list = makeList(10);
    list.setExplicitNames(false);
    list.setGroupRemoval(true);
    list.setLists("ERT01", "", &m_objects);
    list.appendObjects("EVM01,ERT02", &m_objects, false);
    ASSERT_EQ(list.getAllRefs(), "ERT01-2,EVM01-4,EVM01-2,ERT02-2");
    clickEntry(1);
    // Both EVM01 references go, but only the selected one is returned, so a caller must not take
    // the result for the full list of removals.
    EXPECT_EQ(list.removeSelected(), "EVM01-4");
    EXPECT_EQ(list.getAllRefs(), "ERT01-2,ERT02-2");
    // The selection stays at index 1, where ERT02-2 has moved up. When that goes as well, it falls
    // back to index 0, the fixed head.
    EXPECT_EQ(list.getSelectedRef(), "ERT02-2");
    EXPECT_EQ(list.removeSelected(), "ERT02-2");
    EXPECT_EQ(list.getAllRefs(), "ERT01-2");
    EXPECT_EQ(list.getCurSel(), 0);

    // Without group removal only the selected reference goes.
    list.setGroupRemoval(false);
    list.appendObjects("EVM01", &m_objects, false);
    // The list is now ERT01-2, EVM01-4, EVM01-2, so index 2 is the second reference of the pair.
    clickEntry(2);
    EXPECT_EQ(list.removeSelected(), "EVM01-2");
    EXPECT_EQ(list.getAllRefs(), "ERT01-2,EVM01-4");
}

TEST_F(ObjectSelectionTest, TextsFollowTheObjectsAndTheFrameTheValidity)
{
    ObjectListDragDrop& list = makeList(10);
    list.setTextOption(true);
    list.setTextFlag(2);
    list.setLists("", "", &m_objects);
    list.appendObjects("MDR01,ERT01", &m_objects, false);
    EXPECT_EQ(shown(), (std::vector<std::string>{"T:MDR01*!", "T:ERT01*!"}));
    clickEntry(1);
    m_objects.renamed["MDR01"] = "Demand";
    // Renaming alone changes nothing on screen; the notification makes the list ask for the text
    // again. The selection has to survive this.
    m_objects.findObject("MDR01")->notify();
    EXPECT_EQ(shown(), (std::vector<std::string>{"T:Demand*!", "T:ERT01*!"}));
    EXPECT_EQ(list.getCurSel(), 1);
    // A removed entry's object is no longer observed.
    clickEntry(0);
    list.removeSelected();
    // ERT01 is renamed without notifying it. If the list still observed the removed MDR01, the
    // next line would refresh it and the new name would show.
    m_objects.renamed["ERT01"] = "Energy";
    m_objects.findObject("MDR01")->notify();
    EXPECT_EQ(shown(), (std::vector<std::string>{"T:ERT01*!"}));

    EXPECT_FALSE(framedRed(list));
    list.setValid(false);
    EXPECT_TRUE(framedRed(list));
    list.setValid(true);
    EXPECT_FALSE(framedRed(list));
}

class TreeTest : public ObjectSelectionTest {
protected:
    ObjectSelectionTree& makeTree()
    {
        host({}, 300, 200);
        EXPECT_TRUE(m_tree.create(&m_host, 901, ui::Rect::fromSize(10, 10, 260, 280)));
        return m_tree;
    }
    // The texts of the items below parent (null: the top items).
    std::vector<std::string> itemsOf(ui::TreeItem parent) const
    {
        // Only the level directly below the parent is read, so groups and their members are
        // compared separately.
        std::vector<std::string> texts;
        for (ui::TreeItem i = m_tree.getChild(parent); i; i = m_tree.getNextSibling(i))
            texts.push_back(m_tree.getItemText(i));
        return texts;
    }
    // An index past the last top item gives null, which itemsOf would take for the top level.
    ui::TreeItem top(int index) const
    {
        ui::TreeItem i = m_tree.getRoot();
        while (i && index-- > 0)
            i = m_tree.getNextSibling(i);
        return i;
    }
    // As a member of the derived fixture the tree is destroyed before the objects it observes.
    ObjectSelectionTree m_tree;
};

TEST_F(TreeTest, SpecificationsSplitIntoNamesGroupsAndBracketedGroups)
{
    using V = std::vector<CString>;
    // Commas inside brackets do not separate entries, so a group with chosen members stays one
    // piece.
    EXPECT_EQ(ObjectSelectionTree::splitSpecification("CLK01,MDR[MDR01,MDR03],ERT"),
              (V{"CLK01", "MDR[MDR01,MDR03]", "ERT"}));
    // A closing bracket ends an entry even without a comma after it, and empty entries are
    // dropped.
    EXPECT_EQ(ObjectSelectionTree::splitSpecification("MDR[MDR01]ERT[ERT02],,GDO05"),
              (V{"MDR[MDR01]", "ERT[ERT02]", "GDO05"}));
    // A bracket that is not closed makes the rest of the text one entry, kept as written.
    EXPECT_EQ(ObjectSelectionTree::splitSpecification("MDR[MDR01"), (V{"MDR[MDR01"}));
    EXPECT_EQ(ObjectSelectionTree::splitSpecification("CLKL,,[X01,R03],ERT"), (V{"CLKL", "[X01,R03]", "ERT"}));
    // The name is not in the text, but the result is still put together from its parts, so the
    // double comma disappears.
    EXPECT_EQ(ObjectSelectionTree::removeEntries("CLKL,,[X01,R03],ERT", "IVV04"), "CLKL,[X01,R03],ERT");
    // Removing a code takes its plain form and each of its bracketed forms.
    EXPECT_EQ(ObjectSelectionTree::removeEntries("CLK01,MDR[MDR01],ERT,MDR[MDR03],MDR", "MDR"), "CLK01,ERT");
    EXPECT_EQ(ObjectSelectionTree::splitSpecification(""), V{});
}

TEST_F(TreeTest, FillGroupsObjectsUnderTheirCodes)
{
    ObjectSelectionTree& tree = makeTree();
    m_objects.unavailable.insert("ERT03");
    // A plain name becomes a top item, a bracketed group shows only the members named, and a bare
    // code shows those available, so ERT03 is missing. XYZ[] has no members and gets no item.
    tree.fill("CLK01,MDR[MDR01,MDR03],ERT,XYZ[],CAD", &m_objects, "", true, false);
    EXPECT_EQ(itemsOf(nullptr), (std::vector<std::string>{"T:CLK01", "T:MDR", "T:ERT", "T:CAD"}));
    EXPECT_EQ(itemsOf(top(1)), (std::vector<std::string>{"T:MDR01", "T:MDR03"}));
    EXPECT_EQ(itemsOf(top(2)), (std::vector<std::string>{"T:ERT01", "T:ERT02", "T:ERT04"}));
    EXPECT_EQ(itemsOf(top(3)), (std::vector<std::string>{"T:CAD01"}));

    tree.select(top(2));
    EXPECT_EQ(tree.getSelectedId(false), "ERT");
    // With true a group is given as its shown members, ready for appending to a list; a single
    // object gives its own name either way.
    EXPECT_EQ(tree.getSelectedId(true), "ERT01,ERT02,ERT04");
    tree.select(top(0));
    EXPECT_EQ(tree.getSelectedId(true), "CLK01");

    // The texts follow the objects.
    m_objects.renamed["ERT02"] = "Energy\tT2";
    m_objects.findObject("ERT02")->notify();
    EXPECT_EQ(itemsOf(top(2)), (std::vector<std::string>{"T:ERT01", "T:Energy T2", "T:ERT04"}));

    // CAD names hidden, or shown by their LAD texts.
    tree.setHideCad(true);
    // Filling again replaces the earlier content, so the tree can be reused with other settings.
    // The CAD group vanishes as a whole, heading included.
    tree.fill("CAD,ERT01", &m_objects, "", false, false);
    EXPECT_EQ(itemsOf(nullptr), (std::vector<std::string>{"T:ERT01"}));
    tree.setHideCad(false);
    tree.setCadAsLad(true);
    tree.setTextOption(true);
    tree.fill("CAD,ERT01", &m_objects, "", false, false);
    // The option mark appears on ERT01 but not on the LAD items, whose texts are asked for without
    // it.
    EXPECT_EQ(itemsOf(nullptr), (std::vector<std::string>{"T:LAD", "T:ERT01*"}));
    EXPECT_EQ(itemsOf(top(0)), (std::vector<std::string>{"T:LAD01"}));
}

TEST_F(TreeTest, SecondaryValuesOfTheEditedCaptureList)
{
    ObjectSelectionTree& tree = makeTree();
    m_objects.edited = "PRO01";
    // One text has a code before the object name and the other starts with the name; both forms
    // have to be understood.
    m_objects.captureTexts = {"0-0:1.0.0.255 CLK01 2", "MDR01 2"};
    tree.fill("CLK,MDR", &m_objects, "PRO01", false, false);
    // The tree offers more than the groups contain: a reset entry joins CLK, and MDR01-SV follows
    // directly after MDR01, the only demand register in the capture list.
    EXPECT_EQ(itemsOf(top(0)), (std::vector<std::string>{"T:CLK01", "T:RST02-SV"}));
    EXPECT_EQ(itemsOf(top(1)), (std::vector<std::string>{"T:MDR01", "T:MDR01-SV", "T:MDR02", "T:MDR03"}));

    // Stored values add the reset entry and, for the read-out list of
    // hardware variant 3, the secondary value of GDO05.
    m_objects.storedValues = true;
    m_objects.variant3 = true;
    tree.fill("CLK,GDO", &m_objects, "", false, false);
    EXPECT_EQ(itemsOf(top(0)), (std::vector<std::string>{"T:CLK01", "T:RST01"}));
    // Variant 3 alone is not enough for the secondary value; it appears below, once the read-out
    // list is set.
    EXPECT_EQ(itemsOf(top(1)), (std::vector<std::string>{"T:GDO05"}));
    tree.setReadoutList(true);
    tree.fill("GDO", &m_objects, "", false, false);
    EXPECT_EQ(itemsOf(top(0)), (std::vector<std::string>{"T:GDO05", "T:GDO05-SV"}));

    // An edited object the meter does not offer adds no variants.
    m_objects.storedValues = false;
    m_objects.unavailable.insert("PRO01");
    tree.fill("MDR", &m_objects, "PRO01", false, false);
    EXPECT_EQ(itemsOf(top(0)), (std::vector<std::string>{"T:MDR01", "T:MDR02", "T:MDR03"}));
}

} // namespace

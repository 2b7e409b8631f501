/*
 * Runs the object boxes, the model explorer, its watch list and the object list against the
 * fixture's device description, dd. Expected texts are mostly asked from that description's own
 * helper instead of being written out, so the tests check that a control agrees with the
 * description, whatever its wording. They still rely on a few names being in it, such as the
 * groups ERT and MDR and the object CLK01. Windows are driven by simulated clicks and keys, and
 * the queue is pumped where a result may arrive later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "ui/Text.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "views/controls/StatusComboBox.h"
#include "views/dialogs/NodeModelExplorer.h"
#include "views/dialogs/ObjectSelection.h"
#include "views/tests/CatalogueFixture.h"

namespace {

constexpr ui::Style kDropList = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST;
constexpr ui::Style kDropDown = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWN;

// Keeps the order of the list, so comparing two results checks the order of the entries as well as
// their texts.
std::vector<std::string> itemsOf(const ui::ComboBox& box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box.getCount(); ++i)
        items.push_back(box.getLBText(i));
    return items;
}

class CatalogueControlsTest : public CatalogueFixture {
protected:
    DD_Helper& helper() { return *dd->getHelper(); }
    // Splits a comma-separated object list and converts each frame text to UTF-8, the form in
    // which itemsOf reads the box, so the two vectors can be compared directly.
    std::vector<std::string> frameTexts(const CString& list)
    {
        std::vector<std::string> texts;
        StringList names(list, ",", true);
        for (int i = 0; i < names.getCount(); ++i)
            texts.push_back(ui::toUtf8(helper().texts().getFrameText(names.getAt(i))));
        return texts;
    }
};

TEST_F(CatalogueControlsTest, ReferenceBoxListsTheGroupByFrameTexts)
{
    HostDialog& dialog = host({{ui::ItemKind::ComboBox, 801, "", 10, 10, 160, 80, kDropList}});
    RefComboBox box;
    ASSERT_TRUE(box.subclass(dialog, 801));
    box.fillFromReference("ERT", &helper(), true, false, false);
    const CString expanded = helper().objects().expandObjectList("ERT");
    // Without this an empty expansion would match an empty box and the comparison below would
    // prove nothing.
    ASSERT_FALSE(expanded.IsEmpty());
    EXPECT_EQ(itemsOf(box), frameTexts(expanded));
    // Filling selects nothing by itself; the value comes only from selectValue.
    EXPECT_EQ(box.getCurSel(), -1);

    // The leading $ is not part of the value: "$ERT02" finds the entry, getValue gives "ERT02" and
    // the box shows the frame text instead of the name.
    EXPECT_TRUE(box.selectValue("$ERT02"));
    EXPECT_EQ(box.getValue(), "ERT02");
    EXPECT_EQ(ui::test::shownText(box), ui::toUtf8(helper().texts().getFrameText("ERT02")));
    EXPECT_TRUE(box.isValid());
    // A value outside the list is refused but not lost: the answer is false and the frame turns
    // red, yet getValue still gives "XYZ01".
    EXPECT_FALSE(box.selectValue("XYZ01"));
    EXPECT_FALSE(box.isValid());
    EXPECT_TRUE(framedRed(box));
    EXPECT_EQ(box.getValue(), "XYZ01");

    // A refresh for other groups keeps the value when the new list has it.
    box.selectValue("ERT02");
    box.refreshForGroups("ERT", "NTU,ALW", &helper());
    EXPECT_EQ(box.getValue(), "ERT02");
    EXPECT_TRUE(box.isValid());
}

TEST_F(CatalogueControlsTest, RateBoxOffersTheRatesOfTheObject)
{
    HostDialog& dialog = host({{ui::ItemKind::ComboBox, 802, "", 10, 10, 160, 80, kDropDown}});
    RateComboBox box;
    ASSERT_TRUE(box.subclass(dialog, 802));
    // The value is set while the list is still empty, so filling has to cope with a value that was
    // there first.
    box.selectValue("1");
    box.fillFromModel("ERT01", &helper());
    const CString rates = helper().activation().getRateList("ERT01");
    // Rates are separated by "|", unlike object lists, which use commas.
    StringList fields(rates, "|", false);
    ASSERT_GT(fields.getCount(), 0);
    std::vector<std::string> expected;
    for (int i = 0; i < fields.getCount(); ++i)
        expected.push_back(ui::toUtf8(fields.getAt(i)));
    EXPECT_EQ(itemsOf(box), expected);
    // Whether "1" is among the rates depends on the description, so the test fixes only the rule:
    // the box is valid exactly when an entry is selected.
    EXPECT_EQ(box.isValid(), box.getCurSel() >= 0);
}

// The application as the explorer sees it, with two description sets. It borrows the description
// and never deletes it, so dd must outlive it. The application it opens for "Spare" shares that
// same description, which is why the modal explorer must show as many objects as dd has.
class CatalogueApplication : public ExplorerApplication {
public:
    explicit CatalogueApplication(DeviceDescription* description) : m_description(description) {}
    DeviceDescription* getDeviceDescription() const override { return m_description; }
    CString getDescriptionSetNames() const override { return "Main|Spare"; }
    std::unique_ptr<ExplorerApplication> openDescriptionSet(const CString& name) override
    {
        // Noted before the name is checked, so a request that is answered with null is recorded
        // too.
        opened.push_back(name.GetString());
        return name == "Spare" ? std::make_unique<CatalogueApplication>(m_description) : nullptr;
    }
    std::vector<std::string> opened;

private:
    DeviceDescription* m_description;
};

// A node that contributes a single borrowed object to the model and has no value of its own:
// reading gives an empty string and writing does nothing.
class ObjectNode : public NodeModel {
public:
    explicit ObjectNode(MorivaObject* object) : m_object(object) { releaseNotifications(); }
    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    void collectParts(ModelInfo& info) const override { info.addObject(m_object); }

private:
    MorivaObject* m_object;
};

TEST_F(CatalogueControlsTest, ExplorerWatchesTheObjectsOfTheDescription)
{
    CatalogueApplication application(dd.get());
    ObjectNode node(dd->findObjectByName("CLK01"));
    NodeModelExplorer explorer(nullptr, &node, &application, nullptr);
    ASSERT_TRUE(explorer.create());
    explorer.show();
    explorer.refreshTree();
    ui::test::pump();
    auto* sets = explorer.getItemAs<ui::ComboBox>(NodeModelExplorer::kSetsId);
    ASSERT_NE(sets, nullptr);
    EXPECT_EQ(itemsOf(*sets), (std::vector<std::string>{"Main", "Spare"}));

    ui::Tree& tree = *explorer.tree();
    // The label combines the class and the object's name, so this lookup also checks how the tree
    // words its items.
    ui::TreeItem objectItem = ui::test::findItem(tree, "class MorivaObject [CLK01]");
    ASSERT_NE(objectItem, nullptr);
    tree.select(objectItem);
    ui::test::click(*explorer.getItem(NodeModelExplorer::kAddWatchId));
    ui::test::pump();
    // The watch is asked for only after the click, since adding the selected item is what brings
    // the first row: one row, with the object's name in its first cell.
    ElementWatch* watch = explorer.getWatch();
    ASSERT_NE(watch, nullptr);
    ASSERT_EQ(watch->getRowCount(), 1);
    EXPECT_EQ(watch->getCellText(0, 0), "CLK01");

    // "Show" opens a modal explorer of the named set's description.
    sets->setCurSel(1);
    // Stays -1 if the script never gets as far as counting, which no object count can equal.
    int objects = -1;
    {
        // The script has to be in place before the click, because the click opens a modal dialog
        // and returns only when that has closed. The script does its checks inside the modal loop
        // and ends it with Escape.
        ui::test::ModalScript script([&objects](ui::Dialog& d) {
            auto* modal = dynamic_cast<NodeModelExplorer*>(&d);
            ASSERT_NE(modal, nullptr);
            ui::Tree& t = *modal->tree();
            ui::TreeItem top = t.getRoot();
            ASSERT_NE(top, nullptr);
            // The objects hang under the first child of the root, so that child's number of
            // children is the number of objects.
            objects = t.getChildCount(t.getChild(top));
            EXPECT_FALSE(modal->getItem(NodeModelExplorer::kNotifyId)->isVisible());
            ui::test::key(*modal, ui::VK_ESCAPE);
        });
        ui::test::click(*explorer.getItem(NodeModelExplorer::kShowSetId));
        EXPECT_EQ(script.runs(), 1);
    }
    // Index 1 of "Main|Spare" is "Spare"; exactly one request also shows that nothing was opened
    // merely by filling the box.
    EXPECT_EQ(application.opened, (std::vector<std::string>{"Spare"}));
    EXPECT_EQ(objects, dd->getObjectCount());
    // Done while the application and the node still exist, so no dialog owned by the manager
    // outlives what it shows.
    NonModalDialogManager::getInstance()->deleteInstance();
}

TEST_F(CatalogueControlsTest, SaveTreeWritesTheRootsViewModelFile)
{
    CatalogueApplication application(dd.get());
    RootViewModel root(dd.get(), "Catalogue", false);
    ObjectNode node(dd->findObjectByName("CLK01"));
    NodeModelExplorer explorer(&root, &node, &application, nullptr);
    ASSERT_TRUE(explorer.create());
    explorer.show();
    const std::string file = m_root + "/saved.tvm";
    {
        ui::FileDialogResult chosen;
        chosen.ok = true;
        chosen.paths = {file};
        // Answers the file dialog with the chosen path in place of a user, and keeps the requests
        // so the test can see how the dialog was asked for.
        ui::test::FileDialogScript script({chosen});
        ui::test::click(*explorer.getItem(NodeModelExplorer::kSaveTreeId));
        ui::test::pump();
        // Must stop the test when it fails, since the next two lines index the first request.
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].kind, ui::FileDialogRequest::Save);
        EXPECT_TRUE(script.requests()[0].confirmOverwrite);
    }
    EXPECT_TRUE(std::filesystem::exists(file));

    // Without a root model the button does nothing.
    NodeModelExplorer rootless(nullptr, &node, &application, nullptr);
    ASSERT_TRUE(rootless.create());
    rootless.show();
    // Nothing is asserted afterwards; the test passes when the click gets through with a null
    // root.
    ui::test::click(*rootless.getItem(NodeModelExplorer::kSaveTreeId));
    ui::test::pump();
}

TEST_F(CatalogueControlsTest, DescriptionQueriesServeTheObjectControls)
{
    DDHelperObjectQueries queries(helper());
    // The query answers with the base class. The cast brings the object to the same type, so the
    // comparison is of the same subobject.
    EXPECT_EQ(queries.findObject("CLK01"), static_cast<AdvSubject*>(dd->findObjectByName("CLK01")));
    EXPECT_EQ(queries.expandObjectList("MDR", false, false), helper().objects().expandObjectList("MDR"));
    EXPECT_EQ(queries.getTreeText("MDR01", false, false), helper().texts().getTreeText("MDR01", false, false));
    // The name is split at the hyphen: "MDR01-2" gives the frame text of MDR01, a tab and then
    // "2".
    EXPECT_EQ(queries.getCaptureObjectText("MDR01-2"), helper().texts().getFrameText("MDR01") + "\t2");

    host({}, 300, 200);
    ObjectListDragDrop list;
    ASSERT_TRUE(list.create(&m_host, 900, ui::Rect::fromSize(10, 10, 220, 200),
                            ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::LBS_NOTIFY));
    list.setMaxEntries(10);
    // Two empty lists leave no entries, so after the append the references must be exactly the
    // expansion of MDR and nothing else.
    list.setLists("", "", &queries);
    list.appendObjects("MDR", &queries, false);
    EXPECT_EQ(list.getAllRefs(), helper().objects().expandObjectList("MDR"));
    // An entry shows the tree text while getAllRefs gives the names; the two must not be mixed up.
    EXPECT_EQ(list.getText(0), ui::toUtf8(helper().texts().getTreeText("MDR01", false, false)));
}

} // namespace

namespace {

// The first attribute of the description whose value is a list.
MorivaArray* firstList(DeviceDescription& dd, MorivaAttribute*& attribute)
{
    for (int i = 0; i < dd.getObjectCount(); ++i) {
        MorivaObject* object = dd.getObject(i);
        // The null check is part of the loop condition, so a missing object simply counts as one
        // without members.
        for (int m = 0; object && m < object->getMemberCount(); ++m) {
            auto* a = dynamic_cast<MorivaAttribute*>(object->getMember(m));
            auto* list = a ? dynamic_cast<MorivaArray*>(a->getValuePart()) : nullptr;
            // A list without an array description is passed over and the search goes on. The
            // attribute is written only together with a found list; when null is returned it stays
            // as the caller left it.
            if (list && list->getArrayDescr()) {
                attribute = a;
                return list;
            }
        }
    }
    return nullptr;
}

TEST_F(CatalogueControlsTest, AWatchedPartThatComesBackIsReconnected)
{
    MorivaAttribute* attribute = nullptr;
    MorivaArray* list = firstList(*dd, attribute);
    ASSERT_NE(list, nullptr);
    // Starts from an empty list, so the new element has index 0 for the deletion below and the
    // count at the end is 0 + 1 - 1 + 1 = 1.
    list->resetValue();
    MorivaPart* element = list->createElement(attribute);
    ASSERT_NE(element, nullptr);
    list->appendElement(element);

    ElementWatch watch(nullptr);
    ASSERT_TRUE(watch.create());
    watch.addElement(element, dd.get());
    ASSERT_EQ(watch.getRowCount(), 1);
    // Kept for the last check: the row must read the same after it has been bound to another
    // element.
    const std::string reference = watch.getCellText(0, 0);
    EXPECT_NE(reference.find(attribute->getName().GetString()), std::string::npos) << reference;

    // The row outlives its element. It stays in the watch and only its image changes, which leaves
    // something to reconnect.
    list->deleteElement(0);
    EXPECT_EQ(watch.getRowImage(0), ElementWatch::Gone);

    // This is a new object in the old place, so the watch has to find it by its position in the
    // description and cannot go by the old pointer.
    MorivaPart* again = list->createElement(attribute);
    list->appendElement(again);
    ui::test::click(*watch.getItem(ElementWatch::kReconnectId));
    EXPECT_EQ(watch.getRowImage(0), ElementWatch::Unchanged);
    EXPECT_EQ(list->getValueCount(), 1);
    // Bound again: a change of the new element shows.
    again->notify();
    // A notification is enough to mark the row as changed; the value itself was not touched.
    EXPECT_EQ(watch.getRowImage(0), ElementWatch::Changed);
    EXPECT_EQ(watch.getCellText(0, 0), reference);
}

} // namespace

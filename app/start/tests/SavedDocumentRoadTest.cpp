// What the user saves opens again as it was: a meter's document marked,
// read, edited and emptied by Remove Values, saved, closed and opened shows
// every node with the same text, value and mark; over each referencing and
// line of the test meter, and with its long profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "base/StreamReader.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/SetOldStyleStore.h"
#include "meterinterfacecat/tests/PartMarks.h"
#include "testmeter/CosemObjects.h"
#include "app/shell/NodeView.h"
#include "app/start/tests/ProgramRoadSupport.h"
#include "app/start/tests/StandardMeterRoadSupport.h"
#include "viewmodelcat/framework/ModelRunHold.h"

namespace devicedocsTest {
namespace {

// The test meter's logical device name.
constexpr const char* kMeterName = "QTM0000000012345";

class SavedDocumentRoadTest : public StandardMeterRoadTest {
protected:
    // Every node of the tree as the window shows it: its text (the value
    // with it), its image and its state image (the mark), depth-first, the
    // items of every node made.
    std::vector<std::string> shownTree()
    {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        std::vector<std::string> out;
        std::function<void(ui::TreeItem, int)> walk = [&](ui::TreeItem item, int depth) {
            out.push_back(std::string(static_cast<std::size_t>(depth), ' ') + tree.getItemText(item) + " | image " +
                          std::to_string(tree.getItemImage(item)) + " | state " +
                          std::to_string(tree.getStateImage(item)));
            if (NodeView* view = tree.nodeViewOf(item))
                view->ensureChildItems();
            for (ui::TreeItem c = tree.getChild(item); c; c = tree.getNextSibling(c))
                walk(c, depth + 1);
        };
        for (ui::TreeItem top = tree.getRoot(); top; top = tree.getNextSibling(top))
            walk(top, 0);
        return out;
    }
    // The tree's root selected, Ctrl+M, Load Marked Items from Device to
    // the run's end; the boxes the read showed.
    std::vector<std::string> markTheRootAndLoad()
    {
        boxes.clear();
        clickItem(treeCtrl()->getRoot());
        ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
        ui::test::pump();
        EXPECT_TRUE(document()->hasMarkedItems());
        EXPECT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadMarked));
        EXPECT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 120000));
        ui::test::pump();
        std::vector<std::string> shown;
        shown.swap(boxes);
        return shown;
    }
    // What the read tells: the attributes of the tree it does not read.
    std::vector<std::string> expectedReadBoxes() { return {treeNotRead()}; }
    // The tree as before, but the root: named after the meter as when it
    // was read while the tree holds the meter's name, else after the file.
    static void expectSameTree(const std::vector<std::string>& before, const std::vector<std::string>& after,
                               const std::string& rootName)
    {
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.front().substr(0, after.front().find(" | ")), rootName);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 1; i < before.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << "node " << i;
    }
};

// Connect, mark the root, Load, type a value, Save As, Close, Open: every
// node as it showed. Then Remove Values, Save, Close, Open: every node as
// the emptied document showed.
TEST_P(SavedDocumentRoadTest, AMarkedReadAndEditedDocumentOpensAgainAsItShowed)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    EXPECT_EQ(markTheRootAndLoad(), expectedReadBoxes());
    // Marked again: the rows the read brought, any-values holding
    // structures, carry the mark too.
    ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
    ui::test::pump();
    ui::TreeItem site = nullptr;
    ASSERT_NO_FATAL_FAILURE(retypeTheSiteName("Site Z", site));
    const std::vector<std::string> read = shownTree();
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + "Marked.ddu"));
    EXPECT_TRUE(document()->hasMarkedItems());
    ASSERT_NO_FATAL_FAILURE(expectSameTree(read, shownTree(), kMeterName));
    clickItem(objectItem("0000600101FF"));
    EXPECT_NE(editShowing("Site\u00B7Z"), nullptr) << shownEdits();

    buttons.push_back(ui::IDYES);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kRemoveValues));
    ui::test::pump();
    boxes.clear();
    const std::vector<std::string> emptied = shownTree();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kSave));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Marked.ddu"));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }));
    // Its values gone, the meter's name with them.
    ASSERT_NO_FATAL_FAILURE(expectSameTree(emptied, shownTree(), "Marked"));
}

// The long profile: the rows the read brings, marked, are saved and open
// again; the nodes outside the rows are compared whole, and the rows by
// their number and by the first and the last.
class SavedLongProfileRoadTest : public SavedDocumentRoadTest {
protected:
    static constexpr int kRows = 60000;
    void SetUp() override
    {
        SavedDocumentRoadTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            restartMeter([](testmeter::TestMeterConfig& config) { config.profileRows = kRows; }));
    }
    // The shown tree without the rows' own items; the rows' count, first
    // and last as a line each.
    std::vector<std::string> shownTreeAndRows()
    {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        ui::TreeItem buffer = ProgramWindowsTest::itemNamed("Buffer");
        EXPECT_NE(buffer, nullptr);
        std::vector<std::string> out;
        std::function<void(ui::TreeItem)> walk = [&](ui::TreeItem item) {
            out.push_back(tree.getItemText(item) + " | state " + std::to_string(tree.getStateImage(item)));
            if (NodeView* view = tree.nodeViewOf(item))
                view->ensureChildItems();
            if (item == buffer) {
                ui::TreeItem first = tree.getChild(item);
                ui::TreeItem last = first;
                for (ui::TreeItem at = first; at; at = tree.getNextSibling(at))
                    last = at;
                out.push_back("rows " + std::to_string(tree.getChildCount(item)));
                for (ui::TreeItem row : {first, last})
                    if (row)
                        walk(row);
                return;
            }
            for (ui::TreeItem c = tree.getChild(item); c; c = tree.getNextSibling(c))
                walk(c);
        };
        walk(tree.getRoot());
        return out;
    }
};

TEST_P(SavedLongProfileRoadTest, TheMarkedRowsOfALongProfileOpenAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    // Found while the tree has no rows: a walk of the read tree would make
    // the items of every row.
    const std::vector<std::string> told = expectedReadBoxes();
    EXPECT_EQ(markTheRootAndLoad(), told);
    ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
    ui::test::pump();
    const std::vector<std::string> read = shownTreeAndRows();
    ASSERT_NE(std::find(read.begin(), read.end(), "rows " + std::to_string(kRows)), read.end());
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + "Long.ddu"));
    const std::vector<std::string> reopened = shownTreeAndRows();
    ASSERT_EQ(reopened.size(), read.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(reopened[i], read[i]) << "node " << i;
}

// A meter's document offered "All Files": each kind the user may type opens
// again as the same document, and the kinds that keep only the values of a
// logical model are refused in words before anything is written.
class SavedKindsRoadTest : public SavedDocumentRoadTest {
protected:
    void SetUp() override
    {
        SavedDocumentRoadTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.profileRows = 10; }));
    }
};

TEST_P(SavedKindsRoadTest, EveryKindTheDialogLetsItBeWrittenAsOpensAgainOrIsRefusedFirst)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    EXPECT_EQ(markTheRootAndLoad(), expectedReadBoxes());
    const std::vector<std::string> read = shownTree();
    const std::string title = document()->getTitle().GetString();
    for (const char* kind : {"ldd", "def"}) {
        SCOPED_TRACE(kind);
        const std::string chosen = work + "plain." + kind;
        answers = {chosen, ""}; // the kind refused, the dialog again: Cancel
        dialogs.clear();
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kind == std::string("ldd") ? 57604 : DeviceDoc::kSaveDefFile));
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_NE(boxes[0].find(chosen + " cannot be written as"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("Nothing was written"), std::string::npos) << boxes[0];
        boxes.clear();
        EXPECT_EQ(dialogs.size(), 2u) << "the dialog comes again";
        if (kind == std::string("ldd"))
            EXPECT_EQ(dialogs.front().filter, "All Files (*.*)|*.*||");
        EXPECT_FALSE(std::filesystem::exists(chosen));
        EXPECT_EQ(std::string(document()->getTitle()), title);
    }
    bool first = true;
    for (const char* kind : {"ddu", "dds", "ddr", "ddg", "ddc", "prd", "def"}) {
        SCOPED_TRACE(kind);
        const std::string name = std::string("kind_") + kind;
        if (!first) {
            ASSERT_NO_FATAL_FAILURE(openDocument(work + "kind_ddu.ddu"));
            ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }));
        }
        first = false;
        ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + name + "." + kind));
        ASSERT_NO_FATAL_FAILURE(expectSameTree(read, shownTree(), kMeterName));
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
        ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    }
}

// A Logical Device Data file of a meter's document, as the program used to
// write it: File → Open says what is wrong with the file, asks nothing and
// opens no document.
TEST_P(SavedKindsRoadTest, AValuesFileOfNoLogicalModelIsRefusedForWhatTheFileLacks)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const std::string path = work + "plain.ldd";
    ASSERT_TRUE(DD_DefValueHandler_V_3_0(document()->getDeviceDescription(), path.c_str(), true).save());
    buttons.push_back(ui::IDNO); // the document itself is not saved
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    const std::string written = documentsTest::readFile(path);
    boxes.clear();
    buttons = {ui::IDYES, ui::IDYES};
    answers.push_back(path);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57601));
    ui::test::pump();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find(path + ": the file names no logical model"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("installation"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("continue"), std::string::npos) << boxes[0];
    EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());
    EXPECT_EQ(documentsTest::readFile(path), written);
}

// A Save As that the file refuses (read-only) leaves the document as it
// was: its name in the title, and the name the next Save As proposes; the
// meter's document and a file's.
TEST_P(SavedKindsRoadTest, ARefusedSaveAsLeavesTheDocumentsName)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    writeFactoryDocument();
    for (const char* kind : {"ddu", "ldd"}) {
        SCOPED_TRACE(kind);
        if (kind == std::string("ldd"))
            ASSERT_NO_FATAL_FAILURE(openDocument(work + "Factory.ldd"));
        const std::string title = document()->getTitle().GetString();
        const CString name = document()->getDeviceDescription()->getName();
        const CString fileName = document()->getDeviceDescription()->getFileInfo().getFileName();
        const std::string refused = work + "readonly." + kind;
        documentsTest::writeFile(refused, "the user's own\r\n");
        std::filesystem::permissions(refused, std::filesystem::perms::owner_read);
        boxes.clear();
        dialogs.clear();
        answers = {refused, ""};
        buttons = {ui::IDRETRY}; // the failure's Retry: the dialog again, then Cancel
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57604));
        ui::test::pump();
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_NE(boxes[0].find("is read-only"), std::string::npos) << boxes[0];
        ASSERT_EQ(dialogs.size(), 2u);
        EXPECT_EQ(dialogs[1].fileName, dialogs[0].fileName) << "the proposal is the document's own";
        EXPECT_EQ(std::string(document()->getTitle()), title);
        EXPECT_EQ(document()->getDeviceDescription()->getName(), name);
        EXPECT_EQ(document()->getDeviceDescription()->getFileInfo().getFileName(), fileName);
        EXPECT_EQ(documentsTest::readFile(refused), "the user's own\r\n");
    }
}

struct FlagCase {
    const char* name;
    std::function<void(MorivaObject&)> set;
};

// Every object of every class the meter serves, as a real read left it
// and with each flag the program sets (the mark, touched, flagged, all
// three, or on one attribute's last part only), written as the document
// writes it and read back, and stored in the database and loaded (as
// read, with a value typed, and emptied by Remove Values): every
// attribute's value and every part's marks are the same.
using SavedPartsTest = SavedDocumentRoadTest;

TEST_P(SavedPartsTest, EveryPartOfEveryClassReadsBackWithItsValueAndFlags)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    EXPECT_EQ(markTheRootAndLoad(), expectedReadBoxes());
    DeviceDescription& dd = *document()->getDeviceDescription();
    const auto lastPart = [](MorivaObject& object) {
        DescriptionComponent* at = object.getAttribute(object.getAttributeCount() - 1);
        while (at != nullptr && at->getChildCount() > 0)
            at = at->getChild(at->getChildCount() - 1);
        return dynamic_cast<MorivaPart*>(at);
    };
    const FlagCase flags[] = {
        {"none", [](MorivaObject&) {}},
        {"mark", [](MorivaObject& o) { o.setFieldParam(true); }},
        {"touched", [](MorivaObject& o) { o.setTouched(true); }},
        {"flagged", [](MorivaObject& o) { o.setFlagged(true); }},
        {"all three",
         [](MorivaObject& o) {
             o.setFieldParam(true);
             o.setTouched(true);
             o.setFlagged(true);
         }},
        {"one part",
         [&](MorivaObject& o) {
             if (MorivaPart* part = lastPart(o))
                 part->setFieldParam(true);
         }},
    };
    const auto expectSameObject = [](const MorivaObject& back, const MorivaObject& object) {
        ASSERT_EQ(back.getAttributeCount(), object.getAttributeCount());
        for (int a = 0; a < object.getAttributeCount(); ++a) {
            const MorivaPart* mine = object.getAttribute(a)->getValuePart();
            const MorivaPart* theirs = back.getAttribute(a)->getValuePart();
            ASSERT_NE(theirs, nullptr) << a;
            const std::unique_ptr<DLMS_Data> expected(mine->toDlmsData());
            const std::unique_ptr<DLMS_Data> got(theirs->toDlmsData());
            EXPECT_EQ(MorivaAttribute().getTextValue(got.get(), 0), MorivaAttribute().getTextValue(expected.get(), 0))
                << object.getAttribute(a)->getName();
            EXPECT_EQ(marksOf(*back.getAttribute(a)), marksOf(*object.getAttribute(a)))
                << object.getAttribute(a)->getName();
        }
    };
    const auto flag = [&](MorivaObject& object, const FlagCase& f) {
        object.clearFlagsDeep(MorivaPartFlags::L_MARKED | MorivaPartFlags::P_ASWDEFINED | MorivaPartFlags::P_FLAG,
                              false);
        f.set(object);
    };
    std::set<int> classes;
    const SetOldStyleStore plain(false, false);
    for (int i = 0; i < dd.getObjectCount(); ++i) {
        MorivaObject& object = *dd.getObject(i);
        classes.insert(object.getClassId());
        for (const FlagCase& f : flags) {
            SCOPED_TRACE(std::string(object.getName()) + " of class " + std::to_string(object.getClassId()) + ", " +
                         f.name);
            flag(object, f);
            std::ostringstream out;
            object.streamOut(out);
            StreamReader reader{CString(out.str())};
            const std::unique_ptr<MorivaObject> back(MorivaFactory::readObject(reader));
            ASSERT_NE(back, nullptr);
            EXPECT_FALSE(back->hasError()) << back->getErrorText().GetString();
            expectSameObject(*back, object);
        }
    }
    // The database's copy: the description stored with its objects flagged
    // each its own way, and loaded again; then with a value typed, and
    // once more emptied by Remove Values.
    for (int i = 0; i < dd.getObjectCount(); ++i)
        flag(*dd.getObject(i), flags[static_cast<std::size_t>(i) % std::size(flags)]);
    const auto expectSameCopy = [&](const char* after) {
        ASSERT_TRUE(dd.store(false)) << dd.getErrorText().GetString();
        DeviceDescription copy;
        copy.setPersistenceId(dd.getPersistenceId());
        ASSERT_TRUE(copy.load(false)) << copy.getErrorText().GetString();
        ASSERT_EQ(copy.getObjectCount(), dd.getObjectCount());
        for (int i = 0; i < dd.getObjectCount(); ++i) {
            SCOPED_TRACE(std::string("the database's copy of ") + dd.getObject(i)->getName().GetString() + ", " +
                         after);
            expectSameObject(*copy.getObject(i), *dd.getObject(i));
        }
    };
    // The site name as the description holds it.
    const auto siteName = [&dd] {
        for (int i = 0; i < dd.getObjectCount(); ++i)
            if (dd.getObject(i)->getLogicalNameText() == "0000600101FF") {
                const std::unique_ptr<DLMS_Data> value(dd.getObject(i)->getAttribute(1)->getValuePart()->toDlmsData());
                return std::string(MorivaAttribute().getTextValue(value.get(), 0));
            }
        return std::string();
    };
    ASSERT_NO_FATAL_FAILURE(expectSameCopy("read"));
    ui::TreeItem site = nullptr;
    ASSERT_NO_FATAL_FAILURE(retypeTheSiteName("Site Z", site));
    ASSERT_NE(siteName().find("Site Z"), std::string::npos) << siteName();
    ASSERT_NO_FATAL_FAILURE(expectSameCopy("typed"));
    buttons.push_back(ui::IDYES);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kRemoveValues));
    ui::test::pump();
    ASSERT_EQ(siteName().find("Site Z"), std::string::npos) << siteName();
    ASSERT_NO_FATAL_FAILURE(expectSameCopy("emptied"));
    // Every class the meter lists was met.
    for (const testmeter::CosemObject& listed :
         testmeter::standardObjectList(GetParam().referencing == Referencing::ShortNames, 1))
        EXPECT_EQ(classes.count(listed.classId), 1u) << listed.classId;
}

// The factory data of the catalogue meter as a file of the user's.
class DocumentFileTest : public ProgramWindowsTest {
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        writeFactoryDocument();
        start();
    }
};

// A file damaged since it was written (its check value no longer holds),
// opened all the same at the user's Yes: Save asks for a name instead of
// writing the part read over the file, and Cancel leaves the file as it was.
TEST_F(DocumentFileTest, ASaveOfAFileReadOnlyInPartAsksForANameFirst)
{
    const std::string path = work + "Factory.ldd";
    std::string text = documentsTest::readFile(path);
    const std::string line = "CFG01.NominalVoltage.0 230";
    ASSERT_NE(text.find(line), std::string::npos);
    text.replace(text.find(line), line.size(), "CFG01.NominalVoltage.0 231");
    documentsTest::writeFile(path, text);
    buttons.push_back(ui::IDYES);
    ASSERT_NO_FATAL_FAILURE(openDocument(path));
    for (const int command : {57603, 57603}) {
        dialogs.clear();
        answers.push_back(""); // Cancel
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), command));
        ui::test::pump();
        ASSERT_EQ(dialogs.size(), 1u) << "Save asks for a name";
        EXPECT_EQ(dialogs[0].kind, ui::FileDialogRequest::Save);
        EXPECT_EQ(documentsTest::readFile(path), text);
    }
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

const RoadCase kSavedRoads[] = {
    {"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"LogicalNamesHdlc", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
    {"ShortNamesWrapper", Referencing::ShortNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"ShortNamesHdlc", Referencing::ShortNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
};
INSTANTIATE_TEST_SUITE_P(Meters, SavedDocumentRoadTest, ::testing::ValuesIn(kSavedRoads), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, SavedPartsTest, ::testing::Values(kSavedRoads[0], kSavedRoads[2]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, SavedKindsRoadTest, ::testing::Values(kSavedRoads[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, SavedLongProfileRoadTest, ::testing::Values(kSavedRoads[0]), caseName);

} // namespace
} // namespace devicedocsTest

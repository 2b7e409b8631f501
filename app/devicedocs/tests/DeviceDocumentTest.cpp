// The plain document's file operations: the object-text file (never in the
// current directory, fields quoted where they hold the separator), the
// question before closing, which load request an extension makes, and the
// start of the group field parametrisation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "app/documents/GroupFieldParamVisitor.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

namespace devicedocsTest {
namespace {

// Checks the plain document by what it leaves behind: files read back from disk, recorded message
// boxes, notifications and returned flags. Answers to its questions are put into buttons before
// the call that asks. Hooks that outlast a document, such as the folder root and the group dialogs
// factory, are put back by the test that changes them.
class DeviceDocumentTest : public DeviceDocsTest {};

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    // Only text that ends in CR LF becomes a row: "a\r\nb\r\n" gives two rows, "a\r\nb" only the
    // first. The row counts below therefore also prove that the last row is terminated, and a lone
    // line feed does not split a row.
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        out.push_back(text.substr(from, at - from));
    return out;
}

TEST_F(DeviceDocumentTest, ObjectTextsGoToTheDocumentsFolderAndKeepTheirColumns)
{
    char cwd[4096];
    // Remembered to show later that writing neither changes the current directory nor leaves a
    // file in it.
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    DeviceDoc doc;
    EXPECT_FALSE(doc.writeObjectTextFile()); // nothing without a description
    doc.getApplicationObject().setDeviceDescription(catalogueDescription(false), false);
    ASSERT_TRUE(doc.writeObjectTextFile());
    const std::string path = platform::userDocumentsFolder() + "/DDObjectText.csv";
    const std::vector<std::string> empty = lines(documentsTest::readFile(path));
    // Masked to the permission bits, the mode must be exactly 0600: the owner reads and writes,
    // group and others get nothing.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0600))
        << "the description's texts are the owner's";
    // Without objects only the heading rows of the two tables are left.
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0], "Objectname,DisplayListText,FrameText,ReferenceText,TreeText");
    // rfind with position 0 tests for a prefix. The display texts are numbered 00 to 19, so a [19]
    // and no [20] means twenty columns.
    EXPECT_EQ(empty[1].rfind("ObjectName,DisplayListText [00],", 0), 0u);
    EXPECT_NE(empty[1].find(",DisplayListText [19]"), std::string::npos);
    EXPECT_EQ(empty[1].find("[20]"), std::string::npos);

    DeviceDoc full;
    full.getApplicationObject().setDeviceDescription(catalogueDescription(), false);
    DeviceDescription* dd = full.getDeviceDescription();
    const std::string chosen = work + "texts.csv";
    ASSERT_TRUE(full.writeObjectTextFile(chosen.c_str()));
    const std::vector<std::string> rows = lines(documentsTest::readFile(chosen));
    // Two headings and one row per object in each table: 3 objects would give 8 rows.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 + 2 * dd->getObjectCount()));
    // A row of the second table has one column per attribute.
    MorivaObject* first = dd->getObject(0);
    // The first table takes one heading and one row per object, then comes the second heading.
    // With 3 objects those are rows 0 to 4, and row 5 is the second table's first object.
    const std::string& row = rows[static_cast<std::size_t>(2 + dd->getObjectCount())];
    EXPECT_EQ(row.rfind(std::string(first->getName()), 0), 0u);
    char current[4096];
    ASSERT_NE(::getcwd(current, sizeof current), nullptr);
    EXPECT_STREQ(current, cwd);
    EXPECT_FALSE(std::filesystem::exists(std::string(cwd) + "/DDObjectText.csv"));

    // A documents folder, and a chosen file, whose names hold letters
    // beyond ASCII are written by those names.
    const std::string letters = work + "Skj\xC3\xB6l";
    platform::setFolderRootForTesting(letters);
    // No path is given, so the file goes to the documents folder below the root just set; the path
    // is asked for again because the earlier one belongs to the old root.
    ASSERT_TRUE(full.writeObjectTextFile());
    EXPECT_TRUE(std::filesystem::exists(platform::userDocumentsFolder() + "/DDObjectText.csv"));
    platform::setFolderRootForTesting(root_);
    const std::string named = work + "Texte \xC3\xA4.csv";
    ASSERT_TRUE(full.writeObjectTextFile(platform::fromFileSystemPath(named)));
    // The same description was written, so the rows must match those of the first file exactly.
    EXPECT_EQ(lines(documentsTest::readFile(named)), rows);

    EXPECT_EQ(csvField("plain"), "plain");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    // The comma makes the field need quotes, and each quote inside is then doubled so that a
    // reader can tell it from the closing one.
    EXPECT_EQ(csvField("say \"x\", y"), "\"say \"\"x\"\", y\"");
    EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
}

TEST_F(DeviceDocumentTest, AnObjectTextFileThatCannotBeWrittenIsReported)
{
    DeviceDoc doc;
    doc.getApplicationObject().setDeviceDescription(catalogueDescription(false), false);
    EXPECT_FALSE(doc.writeObjectTextFile((work + "missing/folder/x.csv").c_str()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("is it r/o or open?"), std::string::npos);

    // A write that fails halfway is told the same and leaves the old file.
    const std::string kept = work + "kept.csv";
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the failing write starts.
    std::ofstream(kept, std::ios::binary) << "old";
    {
        // The full disk lasts as long as this object, so the block ends before the file is read
        // back.
        const platform::FullDiskForTesting full;
        EXPECT_FALSE(doc.writeObjectTextFile(kept.c_str()));
    }
    // The box of the first failure is still in the list, so the new message is at index 1.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find("[" + kept + "], is it r/o or open?"), std::string::npos) << boxes[1];
    EXPECT_NE(boxes[1].find("There is no space left on the disk of " + kept), std::string::npos) << boxes[1];
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

TEST_F(DeviceDocumentTest, QuerySaveModifiedAsksOnlyForAModifiedDocument)
{
    DeviceDoc doc;
    EXPECT_TRUE(doc.querySaveModified(true)); // no description: nothing to ask
    doc.getApplicationObject().setDeviceDescription(catalogueDescription(false), false);
    // Cleared explicitly, so the check does not depend on what installing a description does to
    // the flag.
    doc.setModifiedFlag(false);
    EXPECT_TRUE(doc.querySaveModified(true));
    EXPECT_TRUE(boxes.empty());
    doc.setModifiedFlag(true);
    buttons = {ui::IDCANCEL};
    // False tells the caller not to go on closing.
    EXPECT_FALSE(doc.querySaveModified(true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].find('*'), std::string::npos);
    EXPECT_NE(boxes[0].find("was modified"), std::string::npos);
    buttons = {ui::IDNO};
    EXPECT_TRUE(doc.querySaveModified(true));
    // Answering No lets the close go on but saves nothing, so the document still counts as
    // modified.
    EXPECT_TRUE(doc.isModifiedDeep());
}

TEST_F(DeviceDocumentTest, TreeSettingsNotifyEveryChangeAndShowLeavesToggles)
{
    DeviceDoc doc;
    struct Counter : AdvObserver {
        void updateWithHint(AdvSubject*, const Hint*) override { ++count; }
        int count = 0;
    } counter;
    doc.getTreeSettings()->attach(&counter, nullptr);
    bool enabled = false, checked = false;
    ASSERT_TRUE(doc.onUpdateCommand(DeviceDoc::kShowTreeLeaves, enabled, checked));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(doc.onCommand(DeviceDoc::kShowTreeLeaves));
    EXPECT_FALSE(doc.showTreeLeaves());
    doc.getTreeSettingsObject().setForceNodeRebuild(false);
    // One notification comes from the toggled command and one from the setter called directly.
    EXPECT_EQ(counter.count, 2);
    ASSERT_TRUE(doc.onUpdateCommand(DeviceDoc::kShowTreeLeaves, enabled, checked));
    EXPECT_FALSE(checked);
    EXPECT_TRUE(doc.isDocumentOpen());
    EXPECT_TRUE(doc.onCloseDocument());
    EXPECT_FALSE(doc.isDocumentOpen());
    // The counter is declared after the document and so is destroyed before it; without the detach
    // the settings would keep a pointer to a dead observer.
    doc.getTreeSettings()->detach(&counter);
}

TEST_F(DeviceDocumentTest, LogicalModelSaveTakesItsFileKindFromTheTreeType)
{
    struct Case {
        const char* treeType;
        const char* extension;
        const char* header;
    };
    const Case cases[] = {
        {"", "ddd", ""},
        {"Bpara", "ddr", "ParametrisationTree"},
        {"BService", "dds", "ServiceTree"},
        {"DService", "dds", "ServiceTreeCu"},
        {"BOther", "dds", ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that the call overwrites the header even when the tree type
        // has none: "BOther" must give "dds" and an empty header.
        CString header = "stale";
        EXPECT_EQ(DeviceDoc::logicalModelExtension(c.treeType, header), c.extension) << c.treeType;
        EXPECT_EQ(header, c.header) << c.treeType;
    }
}

// "Group Field Param" starts the group run on the document: its first
// step is the session connector, which the user cancels here.
TEST_F(DeviceDocumentTest, GroupFieldParamStartsTheGroupRunWithTheSessionConnector)
{
    struct Dialogs : GroupFieldParamDialogs {
        explicit Dialogs(int& connects) : connects(connects) {}
        bool connectSession(int&) override
        {
            // Counted through a reference, since the dialogs object is handed over and the test
            // keeps no pointer to it.
            ++connects;
            return false;
        }
        bool chooseGroups(const CString&, int, DDConverterFileInfo&, const CString&, CString&) override
        {
            return false;
        }
        bool chooseSecurityLevel(WORD, DLMS_Interface*, WORD&) override { return false; }
        int& connects;
    };
    int connects = 0;
    // The factory captures a local variable by reference, so the previous one has to be restored
    // before the test returns.
    const DeviceDoc::GroupDialogsFactory previous =
        DeviceDoc::setGroupFieldParamDialogs([&connects] { return std::make_unique<Dialogs>(connects); });
    DeviceDoc doc;
    doc.getApplicationObject().setDeviceDescription(catalogueDescription(), false);
    bool enabled = false;
    bool checked = false;
    ASSERT_TRUE(doc.onUpdateCommand(DeviceDoc::kGroupFieldParam, enabled, checked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(doc.onCommand(DeviceDoc::kGroupFieldParam));
    // A cancelled connector is not asked again, and since cancelling is no error, no box appears.
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(boxes.empty());
    DeviceDoc::setGroupFieldParamDialogs(previous);
}

} // namespace
} // namespace devicedocsTest

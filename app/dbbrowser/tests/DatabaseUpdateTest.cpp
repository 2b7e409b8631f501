// Database update files applied to a description's tree: which files apply
// in which order, what each command does, what a failing command leaves,
// and how much of a file is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "app/documents/ApplicationObject.h"
#include "app/documents/UpdateDBFiles.h"
#include "app/documents/UpdateDB_DDValuesVisitor.h"
#include "app/documents/UpdateDDAppObject.h"
#include "base/StreamReader.h"
#include "base/Trace.h"
#include "base/Tracer.h"
#include "dbstorecat/tests/StoreTestSupport.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "platform/tests/NoFile.h"

namespace {

// A node that shows what it was given.
class TextNode : public NodeModel {
public:
    // The key is the number by which an update command finds its node, as 12 in "Set x 12 1".
    TextNode(std::uint32_t key, const CString& text) : m_text(text) { setNodeKey(key); }
    CString getValueString() const override { return m_text; }
    void setValueString(const CString& text) override { m_text = text; }

private:
    CString m_text;
};

// Binary mode keeps the line ends as they stand, so offsets found in the text can be used to cut
// the file. A file that can't be opened gives an empty string, and a search in it then fails.
std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test a meter tree with two number nodes, 12 and 30, and an update folder of its own.
// A test writes files there, runs them on a description from meterAt, and checks the node values,
// the description's update version, the report and the update log.
class DatabaseUpdateTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "ViewModelPath", dataFolder.c_str()));
        // The commands address the nodes by the numbers 12 and 30, while value() reads the same
        // nodes by their part names, so both must stay in step with the tests.
        writeDataFile(dataFolder + "Mini_01.tvm", "View_Model_Version_V_1_9", "Mini",
                      "RootViewModel 65000 2 \"Mini\" \"\" \"\" \"0\"\r\n"
                      "  UInt32Model 12 CFG01.MaxBaudRate.0 \"Baud\" \"\" \"\" \"0\"\r\n"
                      "  Int32Model 30 ERG01.Value.0 \"Energy\" \"\" \"\" \"0\"\r\n");
        // File names are appended to this directly, so the slash at the end is needed.
        updates = root + "/updates/";
        std::filesystem::create_directories(updates);
        UpdateDBFileHandler::setSearchFolderForTesting(updates.c_str());
    }
    void TearDown() override
    {
        // The folder is a static setting of the handler and would otherwise stay in force for the
        // tests that follow.
        UpdateDBFileHandler::setSearchFolderForTesting(CString());
        StoreTest::TearDown();
    }

    // An update file with its end marker and check value.
    void writeUpdate(const std::string& name, int version, const char* model, const std::string& body)
    {
        GeneralFileInfo file((updates + name).c_str());
        file.setFormatName(UpdateDBFileInfo::kFormatName);
        file.setHeaderText("Update");
        file.setSourceName("Update");
        // The version and model are set before the opening, because they stand in the header,
        // ahead of the body.
        file.setValue("Version", std::to_string(version).c_str());
        file.setValue("LogicalModel", model);
        ASSERT_TRUE(file.openForWritingChecked(false));
        *file.getOutputStream() << body << " \n";
        file.close();
    }
    // A description of the test meter at that update version, with its tree.
    std::unique_ptr<ApplicationObject> meterAt(WORD version)
    {
        auto app = std::make_unique<ApplicationObject>();
        auto dd = makeFixture("Meter");
        // Must come before the release below, after which dd is null.
        dd->setUpdateVersion(version);
        app->setDeviceDescription(dd.release(), false);
        EXPECT_TRUE(app->loadTree());
        return app;
    }
    // The cast is unchecked: the part has to name one of the two number nodes of the test's tree.
    static std::int64_t value(ApplicationObject& app, const char* part)
    {
        return static_cast<MorivaNumValue*>(app.getDeviceDescription()->findPart(part))->getValue64();
    }
    std::string log() const { return readWhole(root + "/data/UpdateDB.log"); }

    std::string updates;
};

TEST_F(DatabaseUpdateTest, FilesApplyInVersionOrderFromTheDescriptionsVersionOn)
{
    // The names run against the versions (a is 3, b is 1, c is 2), so an order by name would show
    // up in the list below. File d is for another model and must not appear.
    writeUpdate("a.dbu", 3, "Mini", "Set x 12 300");
    writeUpdate("b.dbu", 1, "Mini", "Set x 12 100 Set x 30 1");
    writeUpdate("c.dbu", 2, "Mini", "Set x 30 7");
    writeUpdate("d.dbu", 9, "Other", "Set x 12 900");
    {
        std::ofstream(updates + "e.dbu") << "not an update file";
    }
    std::vector<int> versions;
    for (UpdateDBFileInfo* file : UpdateDBFileHandler::getInstance()->getUpdatesFor("Mini"))
        versions.push_back(file->getVersion());
    EXPECT_EQ(versions, (std::vector<int>{1, 2, 3}));

    // At version 1 only versions 2 and 3 are due: c sets node 30 to 7, then a sets node 12 to 300.
    // Had b run as well, node 30 would still end at 7, but only because c comes after it.
    auto app = meterAt(1);
    EXPECT_TRUE(isDescriptionUpdateDue(app.get()));
    CString report;
    ASSERT_EQ(runDescriptionUpdates(app.get(), report), 0) << log();
    // The file that is none is named, with why.
    EXPECT_EQ(report, CString(("Update file not read: " + updates + "e.dbu: no DB_Update_V_1_1 data in it\n").c_str()));
    // The description takes the version of the last file applied, and that is why no update is due
    // afterwards.
    EXPECT_EQ(app->getDeviceDescription()->getUpdateVersion(), 3);
    EXPECT_EQ(value(*app, "CFG01.MaxBaudRate.0"), 300);
    // Version 1 was reached before: its command on node 30 did not run.
    EXPECT_EQ(value(*app, "ERG01.Value.0"), 7);
    EXPECT_FALSE(isDescriptionUpdateDue(app.get()));
}

TEST_F(DatabaseUpdateTest, AFailingCommandKeepsTheVersionAndTheOtherCommandsValues)
{
    // The failing command stands first, so the 1200 on node 12 shows that the commands behind it
    // in the same file still run.
    writeUpdate("a.dbu", 2, "Mini", "Set x 999 1 Set x 12 1200");
    writeUpdate("b.dbu", 3, "Mini", "Set x 30 3");
    auto app = meterAt(1);
    CString report;
    EXPECT_EQ(runDescriptionUpdates(app.get(), report), -1);
    EXPECT_EQ(report, "Can't update DD to version [2]\n");
    // Values already set are not taken back, yet the version stays at 1, so the description
    // remains below the version of the failed file.
    EXPECT_EQ(app->getDeviceDescription()->getUpdateVersion(), 1);
    EXPECT_EQ(value(*app, "CFG01.MaxBaudRate.0"), 1200);
    // The run stops at the failed file.
    EXPECT_EQ(value(*app, "ERG01.Value.0"), -123456);
    const std::string written = log();
    EXPECT_NE(written.find("Can't find ID [999]"), std::string::npos) << written;
    EXPECT_NE(written.find("End update DD [Meter]"), std::string::npos) << written;
}

// An update file that does not read applies nothing and says why in the
// update log: what stands there where no file does, that nothing does,
// where its header ends early, a check value that does not match. One of
// the program's folder is named in the report of the updates.
TEST_F(DatabaseUpdateTest, AnUpdateFileThatDoesNotReadSaysWhy)
{
    // A whole file made by the normal writer is the source from which the damaged ones are cut.
    writeUpdate("whole.dbu", 2, "Mini", "Set x 12 1200");
    const std::string text = readWhole(updates + "whole.dbu");
    const size_t declarations = text.find("End_Additional_Declaration");
    const size_t command = text.find("1200");
    ASSERT_NE(declarations, std::string::npos);
    // This folder is not the one the handler searches, so the files here are read only by the
    // visitors built on them directly.
    const std::string folder = root + "/elsewhere/";
    std::filesystem::create_directories(folder);
    forEachNoFile(folder + "kind", ".dbu", [&](const NoFileKind& kind, const std::string& path) {
        UpdateDBFileInfo file(path.c_str());
        UpdateDB_DDValuesVisitor visitor(file);
        EXPECT_FALSE(visitor.isValid());
        EXPECT_NE(log().find("UpdateFile not valid: " + path + kind.words), std::string::npos) << log();
    });
    const int headerLines = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(declarations), '\n')) + 1;
    // In the last entry 1200 becomes 1300 with the same length and the old check value kept, so
    // nothing but the check value can tell the change.
    const struct {
        const char* what;
        std::string content;
        std::string words;
    } damaged[] = {
        {"nothing", "", " does not exist."},
        {"cut short in its header", text.substr(0, declarations), ": the file ends early, at line " + std::to_string(headerLines)},
        {"another value", text.substr(0, command) + "1300" + text.substr(command + 4), ": check value does not match"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        const std::string path = folder + "damaged" + std::string(c.what) + ".dbu";
        // The entry with empty content gets no file at all, which is why its expected words say
        // that it does not exist.
        if (!c.content.empty())
            std::ofstream(path, std::ios::binary) << c.content;
        UpdateDBFileInfo file(path.c_str());
        UpdateDB_DDValuesVisitor visitor(file);
        EXPECT_FALSE(visitor.isValid());
        EXPECT_NE(log().find("UpdateFile not valid: " + path + c.words), std::string::npos) << log();
    }

    // The cut file now stands beside whole.dbu in the searched folder. It is named in the report
    // but does not make the run fail: the result is 0 and whole.dbu still brings the description
    // to version 2.
    std::ofstream(updates + "cut.dbu", std::ios::binary) << damaged[1].content;
    UpdateDBFileHandler::setSearchFolderForTesting(updates.c_str());
    auto app = meterAt(1);
    CString report;
    ASSERT_EQ(runDescriptionUpdates(app.get(), report), 0) << log();
    EXPECT_EQ(report, CString(("Update file not read: " + updates + "cut.dbu" + damaged[1].words + "\n").c_str()));
    EXPECT_EQ(app->getDeviceDescription()->getUpdateVersion(), 2);
}

TEST_F(DatabaseUpdateTest, CommandsSetFieldsAndTestConditions)
{
    struct Case {
        const char* command;
        const char* shown; // by node 12 before
        bool applied;
        const char* after; // node 20
        // A text the log must contain; with null the log is not looked at.
        const char* traced;
    };
    // In PartSet a + takes the new part and x keeps the old one: 1|2|3 with 7|8|9 gives 7|2|9.
    // Pattern, old and new value need equally many parts, or nothing is changed. A CondSet whose
    // condition is not met leaves node 20 alone but still counts as applied. False comes from a
    // command that can't be carried out: an unknown operator, or a node that is not in the tree.
    const Case cases[] = {
        {"PartSet +|x|+ 20 7|8|9", "5", true, "7|2|9", nullptr},
        {"PartSet +|x|+ 20 7|8", "5", false, "1|2|3", "Sorry, argument count not equal [O(3),N(2),P(3)]"},
        {"CondSet 12!=5 20 a", "4", true, "a", nullptr},
        {"CondSet 12!=5 20 a", "5", true, "1|2|3", nullptr},
        {"CondSet 12==5 20 a", "5", true, "a", nullptr},
        {"CondSet 12==5 20 a", "4", true, "1|2|3", nullptr},
        {"CondSet 12<5 20 a", "5", false, "1|2|3", "This is not a Condition [12<5]"},
        {"CondSet 77==5 20 a", "5", false, "1|2|3", "Can't find ConditionID [77]"},
        {"Set x 21 a", "5", false, "1|2|3", "Can't find ID [21]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The tree is built anew for each case, so node 20 starts from 1|2|3 every time.
        FolderModel tree;
        auto* twelve = new TextNode(12, c.shown);
        auto* twenty = new TextNode(20, "1|2|3");
        tree.appendChild(twelve);
        tree.appendChild(twenty);
        const std::string path = root + "/commands.log";
        // Without the log of the case before, a text found below was surely traced by this case.
        std::filesystem::remove(path);
        // Declared outside the block because the block ends the trace before the log is read,
        // while the result is still needed after it.
        bool applied = false;
        {
            Trace trace(path.c_str(), true, false);
            Tracer tracer("UpdateDB");
            tracer.attachTraceFile(&trace);
            tracer.enable();
            StreamReader reader{CString(c.command)};
            auto command = parseUpdateCommand(reader, tracer);
            ASSERT_NE(command, nullptr);
            applied = command->applyToTree(tree, tracer);
            tracer.attachTraceFile(nullptr);
        }
        EXPECT_EQ(applied, c.applied);
        EXPECT_EQ(twenty->getValueString(), c.after);
        const std::string traced = readWhole(path);
        if (c.traced != nullptr)
            EXPECT_NE(traced.find(c.traced), std::string::npos) << traced;
    }
}

TEST_F(DatabaseUpdateTest, TheBodyEndsAtTheEndTokenOrTheEndOfTheFile)
{
    // Written by hand and not with writeUpdate, which would add the end marker and a matching
    // check value that these cases must lack.
    const std::string header = "DB_Update_V_1_1 \r\nUpdate \r\nUpdate \r\nBegin_Additional_Declaration \r\n"
                               " Version 4 \r\n LogicalModel Mini \r\nEnd_Additional_Declaration \r\n";
    struct Case {
        const char* name;
        std::string text;
        bool valid;
        std::size_t commands;
    };
    // In the first case the unknown word Bogus is passed over and the three Set commands count. In
    // the second the Set behind the end token is not read. In the third the marker is there but
    // its value does not match, so no command is kept at all.
    const Case cases[] = {
        {"no end token", header + "Set x 12 1 \r\nSet x 30 2 \r\nBogus a b c \r\nSet x 12 3 \r\n", true, 3},
        {"end token", header + "Set x 12 1 \r\nEND_DB_Update_V_1_1 \r\nSet x 30 2 \r\n", true, 1},
        {"end marker, wrong check value", header + "Set x 12 1 \r\nDB_Update_V_1_1_end 0x1234 \r\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = updates + "f.dbu";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        UpdateDBFileInfo file(path.c_str());
        UpdateDB_DDValuesVisitor visitor(file);
        EXPECT_EQ(visitor.isValid(), c.valid);
        EXPECT_EQ(visitor.getCommandCount(), c.commands);
        // The version comes from the header and is known even when the body is refused.
        EXPECT_EQ(visitor.getUpdateVersion(), 4);
    }
    // With its check value the marked file reads whole.
    writeUpdate("g.dbu", 5, "Mini", "Set x 12 1 Set x 30 2");
    UpdateDBFileInfo file((updates + "g.dbu").c_str());
    UpdateDB_DDValuesVisitor visitor(file);
    EXPECT_TRUE(visitor.isValid());
    EXPECT_EQ(visitor.getCommandCount(), 2u);
    // A damaged file raises no version.
    std::ofstream(updates + "f.dbu", std::ios::binary | std::ios::trunc) << cases[2].text;
    UpdateDBFileInfo damaged((updates + "f.dbu").c_str());
    UpdateDB_DDValuesVisitor refused(damaged);
    // The description is at version 1 and the file at 4, so the refusal is due to the damage and
    // not to a version already reached.
    auto app = meterAt(1);
    EXPECT_EQ(app->runVisitor(&refused), UpdateDB_DDValuesVisitor::kCommandFailed);
    EXPECT_EQ(app->getDeviceDescription()->getUpdateVersion(), 1);
}

TEST_F(DatabaseUpdateTest, AFileOfItsOwnReplacesOlderStoredMasksItCarriesAndAddsNone)
{
    ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "ViewModelMaskPath", dataFolder.c_str()));
    // Makes a mask with one element, for node 12. The version number decides later whether a
    // stored mask is replaced.
    const auto mask = [](const char* name, int version, std::uint32_t access) {
        auto m = std::make_unique<ViewMask>();
        m->setName(name);
        m->setViewModelName("Mini");
        m->setFileVersionNr(static_cast<std::uint16_t>(version));
        m->findOrCreateElement(12)->setAccessMask(access, 0, false);
        return m;
    };
    // Loads the mask by name into a new object, so the values are those in the store and not those
    // of an object the test still holds.
    const auto stored = [](const char* name) {
        ViewMask m;
        m.setName(name);
        EXPECT_TRUE(m.load(false)) << name;
        return std::make_tuple(int(m.getFileVersionNr()), int(m.getLockLevel()), m.getPersistenceId());
    };
    ASSERT_TRUE(mask("Older", 4, 1)->store(false));
    int olderId = 0;
    {
        ViewMask older;
        older.setName("Older");
        ASSERT_TRUE(older.load(true));
        // The lock level and the row's id are noted on the old mask, because the replacement has
        // to carry on with both.
        ASSERT_TRUE(older.setDataSetLockLevel(1));
        olderId = older.getPersistenceId();
        older.close();
    }
    // The stored mask has the same version 5 as the one in the file, the border case in which the
    // stored one stays.
    ASSERT_TRUE(mask("Same", 5, 1)->store(false));
    const std::string path = updates + "masks.dbu";
    // False for the first mask, which starts the file, then true, so that all three end up in one
    // file.
    bool append = false;
    for (const char* name : {"Older", "Same", "Absent"}) {
        ViewMaskObjectInfo target(path.c_str(), 1);
        target.setAppend(append);
        // The file lies in the update folder and not in the mask folder set above, which needs
        // this permission.
        target.setOutsideMaskFolderAllowed(true);
        ASSERT_TRUE(mask(name, 5, 2)->writeToFile(target)) << name;
        append = true;
    }
    {
        GeneralFileInfo file(path.c_str());
        file.setFormatName(UpdateDBFileInfo::kFormatName);
        file.setValue("Version", "2");
        file.setValue("LogicalModel", "Mini");
        // Opened to append: the update part goes behind the three masks already in the file.
        ASSERT_TRUE(file.openForWritingChecked(true));
        *file.getOutputStream() << "Set x 12 5 \n";
        file.close();
    }
    // Building the visitor is enough to replace the masks; it is not run on any description here.
    // The count of 1 shows that the masks are not counted as commands.
    UpdateDB_DDValuesVisitor visitor(CString(path.c_str()));
    EXPECT_EQ(visitor.getCommandCount(), 1u);
    // The replacement took the old one's row and lock level.
    EXPECT_EQ(stored("Older"), std::make_tuple(5, 1, olderId));
    EXPECT_EQ(std::get<0>(stored("Same")), 5);
    EXPECT_FALSE(ViewMaskFilters().existsByName("Absent"));
    const std::string written = log();
    EXPECT_NE(written.find("Mask [Older], save from DB success"), std::string::npos) << written;
    EXPECT_NE(written.find("Mask [Same] is same, newer in DB"), std::string::npos) << written;
}

} // namespace

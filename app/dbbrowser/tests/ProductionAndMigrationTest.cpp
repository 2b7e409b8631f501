// The browser's production-file import and its migration files, run from
// the browser window over a local database: which files it asks for, what
// it stores, what it tells and which folders it remembers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/dbbrowser/tests/BrowserWindowSupport.h"
#include "app/dbbrowser/DBView.h"
#include "app/documents/ApplicationObject.h"
#include "app/documents/ConvertToArticleVisitor.h"
#include "app/documents/DocumentShell.h"
#include "app/documents/ImportDD_Visitor.h"
#include "app/documents/ImportPRDsVisitor.h"
#include "base/CAppRegistry.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "dbstorecat/DataSetOpening.h"
#include "dbstorecat/tests/StoreTestSupport.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/Frame.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace {

// The name question answered with a name of the test's choice.
class NamingShell : public DocumentShell {
public:
    // Stands in for the name dialog. The proposed order and article flags are only recorded and
    // stay as the caller set them, while the name is overwritten. The result is true only for a
    // name that is not empty, so an empty answer plays the part of Cancel.
    bool askDataSetName(CString& name, const CString&, bool& order, bool& article) override
    {
        ++asked;
        askedOrder = order;
        askedArticle = article;
        name = answer;
        return !answer.IsEmpty();
    }
    // Empty until a test sets it, so by default the name question counts as cancelled.
    CString answer;
    // Counts over the whole test and is not reset between imports, unlike boxes, which the tests
    // clear themselves. A second import in one test therefore expects 2, not 1.
    int asked = 0;
    // The flags as the last question proposed them; they say something about an import only once
    // asked has gone up.
    bool askedOrder = false;
    bool askedArticle = false;
};

// The fixture replaces two program-wide hooks, the document shell and the message-box sink, and
// gives the browser a main window to open in. No test waits for a user: file dialogs are answered
// by a script inside each test, message boxes from replies, and the name question from shell.
class ProductionAndMigrationTest : public StoreTest {
protected:
    // The hooks go in before the window is made, so a box raised while it is being created is
    // recorded as well. The folders come last: tests put files to import into /in and send exports
    // to /out.
    void SetUp() override
    {
        StoreTest::SetUp();
        m_previousShell = DocumentShell::install(&shell);
        // The sink keeps this, so it must not stay installed longer than the fixture lives;
        // TearDown puts the former one back.
        m_previousBoxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            // With no reply queued a box is answered with OK, so a test queues replies only for
            // questions whose answer matters. With replies = {IDNO} the first box gets No and a
            // second one gets OK.
            if (replies.empty())
                return int(ui::IDOK);
            // Replies are used up from the front, in the order in which the boxes appear.
            const int reply = replies.front();
            replies.erase(replies.begin());
            return reply;
        });
        ASSERT_TRUE(m_main.create("Main", ui::Rect::fromSize(0, 0, 1000, 700)));
        m_main.show();
        for (const char* folder : {"/in", "/out"})
            std::filesystem::create_directories(root + folder);
    }
    // Undoes SetUp backwards: the browser frames close while their main window still exists, and
    // both go while the sink and the shell are still in place, so nothing they raise reaches the
    // former hooks. The store's own cleanup comes last, as its setup came first.
    void TearDown() override
    {
        DBBrowserFrame::closeAll();
        m_main.destroyWindow();
        ui::setMessageBoxSink(m_previousBoxes);
        DocumentShell::install(m_previousShell);
        StoreTest::TearDown();
    }
    CDBView& openBrowser() { return browserTest::openBrowser(m_main); }
    // The rows clicked by name (Ctrl adds), then the command, which has no
    // menu item.
    static void run(CDBView& view, int command, const std::vector<const char*>& rows = {})
    {
        browserTest::pickRows(view, rows);
        // The command goes straight to the view's handler without asking updateCommand first.
        // Whether a command is offered for a selection is checked separately, in the conversion
        // tests.
        view.onCommand(command, ui::CommandSource::Accelerator);
        // Handles what the command left in the message queue, so that the checks after run() see
        // the finished state.
        ui::test::pump();
    }
    // The catalogue meter's models, and the data folder as the trees' folder.
    void copyCatalogueModels()
    {
        const std::string models = std::string(QUORLA_SOURCE_DIR) + "/testdata/models/";
        // Overwriting is asked for because copy_file otherwise fails on a name that exists
        // already. The tests work on copies, so a fixture can edit a model file without touching
        // the source tree.
        for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo", "Param21.rul"})
            std::filesystem::copy_file(models + name, dataFolder + name,
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "ViewModelPath", dataFolder.c_str()));
    }
    // The catalogue's tree in the data folder and the service mask in the
    // masks folder, as the program keeps them for stored descriptions.
    void copyTreeAndServiceMask()
    {
        const std::string documents = std::string(QUORLA_SOURCE_DIR) + "/app/documents/tests/data/";
        const std::string masks = root + "/masks/";
        std::filesystem::create_directories(masks);
        // Copied without the overwrite option, so this helper can run only once for each data
        // folder; a second call would throw.
        std::filesystem::copy_file(documents + "Param21.tvm", dataFolder + "Param21.tvm");
        std::filesystem::copy_file(documents + "ServiceViewMask.ttm", masks + "ServiceViewMask.ttm");
        ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "ViewModelMaskPath", masks.c_str()));
    }
    // The older family as a copy of the catalogue's models, and an article
    // of a family stored with that nominal voltage.
    void copyLegacyFamily()
    {
        // The family's name is the base name of the copied files. Param21.tvm is among the
        // sources, so copyTreeAndServiceMask has to run before this, and copyCatalogueModels as
        // well for the other three.
        const std::string legacy = dataFolder + articleConversion::kConvertibleFamily;
        for (const char* extension : {".lmo", ".pmo", ".rul", ".tvm"})
            std::filesystem::copy_file(dataFolder + "Param21" + extension, legacy + extension);
    }
    static void storeArticle(const CString& name, const char* family, std::int64_t voltage = 0)
    {
        DeviceDescription d;
        // The description is built from Param21's model and only then given the family's id. That
        // fits because copyLegacyFamily makes the family's model files copies of Param21's, so
        // both have the same parts.
        ASSERT_TRUE(d.createFromLogicalModel("Param21", false));
        d.setName(name);
        d.setLogicalModelId(family);
        d.setArticle(true);
        d.setTemplate(true);
        // A part that the model lacks is passed over without a message. The voltage matters only
        // to the test that reads it back after a conversion; the others leave it at 0.
        if (auto* part = dynamic_cast<MorivaNumValue*>(d.findPart("CFG01.NominalVoltage.0")))
            part->setValue64(voltage);
        // Kind 2 is the one that a production import turns into an article that is also a
        // template. The part is there only when PrdImportTest has added Num to the class
        // descriptions; with the plain catalogue models this step does nothing.
        if (auto* kind = dynamic_cast<MorivaNumValue*>(d.findPart("DMM01.Num.0")))
            kind->setValue64(2);
        ASSERT_TRUE(d.store(false)) << d.getAllErrorTexts().GetString();
    }
    static ui::FileDialogResult chose(std::vector<std::string> paths)
    {
        ui::FileDialogResult result;
        // This sets a choice apart from a default FileDialogResult, which the tests use as a
        // cancelled dialog.
        result.ok = true;
        result.paths = std::move(paths);
        result.filterIndex = 1;
        return result;
    }
    void storeNamed(const CString& name)
    {
        // The fixture description belongs to the small model Mini, which is the id storedInfo
        // loads it by again.
        auto d = makeFixture(name);
        ASSERT_TRUE(d->store(false)) << d->getAllErrorTexts().GetString();
    }

    NamingShell shell;
    // The queue the sink takes from. A reply that no box used would answer the next box, so tests
    // assign the whole list anew instead of adding to it.
    std::vector<int> replies;

private:
    DocumentShell* m_previousShell = nullptr;
    ui::MessageBoxSink m_previousBoxes;
    ui::MdiFrame m_main;
};

// Only the last character counts. A digit or a capital gets an underscore after it: "M7" gives
// "M7_". An underscore becomes "a", and a small letter becomes the next character code, with no
// turn back to "a": "Mb" gives "Mc" and "Mz" gives "M{". The empty name is handled too and gives
// "_".
TEST(NextDescriptionName, TheLastUnderscoreOrSmallLetterMovesOnOtherwiseOneIsAppended)
{
    const std::pair<const char*, const char*> cases[] = {
        {"A", "A_"}, {"M7", "M7_"}, {"M_", "Ma"}, {"Mb", "Mc"}, {"Mz", "M{"}, {"", "_"},
    };
    for (const auto& [name, next] : cases)
        EXPECT_EQ(nextDescriptionName(name), next) << name;
}

// Goes the whole way round: export, a second export onto the existing file, then an import into an
// emptied table. The database file stays the same; deleting the rows makes it stand for another
// one.
TEST_F(ProductionAndMigrationTest, AMigrationFileCarriesADescriptionsValuesToAnotherDatabase)
{
    storeNamed("Alpha");
    // Set with a slash at the end before the first export, to show that the dialog starts in the
    // remembered folder and gets it without that slash.
    ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "LastExport", (root + "/kept/").c_str()));
    CDBView& view = openBrowser();
    {
        ui::test::FileDialogScript files({chose({root + "/out/"})});
        run(view, CDBView::kMigrationExport, {"Alpha"});
        ASSERT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(files.requests()[0].kind, ui::FileDialogRequest::Folder);
        EXPECT_EQ(files.requests()[0].folder, root + "/kept");
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"Export complete."});
    ASSERT_TRUE(std::filesystem::exists(root + "/out/Alpha.def"));
    // The dialog's answer ended in a slash and is remembered without it, the opposite of
    // LastImport further down.
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "LastExport", ""), (root + "/out").c_str());

    // An existing file is asked a name for; Cancel exports nothing.
    {
        boxes.clear();
        // Results are handed out in order: the folder first, then the Save dialog, which appears
        // because Alpha.def is there from the first export. The default result cancels it.
        ui::test::FileDialogScript files({chose({root + "/out/"}), ui::FileDialogResult{}});
        run(view, CDBView::kMigrationExport, {"Alpha"});
        ASSERT_EQ(files.requests().size(), 2u);
        EXPECT_EQ(files.requests()[1].kind, ui::FileDialogRequest::Save);
        EXPECT_EQ(files.requests()[1].fileName, "Alpha");
        EXPECT_EQ(files.requests()[1].filter, "Data Exchange (*.def)|*.def||");
        // The closing message comes even though the only selected description was skipped.
        EXPECT_EQ(boxes, std::vector<std::string>{"Export complete."});
    }

    // Without this the check for Alpha after the import would also pass on the row stored at the
    // start.
    execute("DELETE FROM DeviceDescriptions");
    boxes.clear();
    {
        ui::test::FileDialogScript files({chose({root + "/out/Alpha.def"})});
        run(view, CDBView::kMigrationImport);
        ASSERT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(files.requests()[0].filter, "Migration File (*.def)|*.def||");
        // Several files can be picked at once; the test of a failing import depends on this.
        EXPECT_TRUE(files.requests()[0].multiSelect);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"Import complete."});
    EXPECT_TRUE(DDFilters().existsByName("Alpha"));
    // The import remembers its folder with the slash at the end.
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "LastImport", ""), (root + "/out/").c_str());
}

TEST_F(ProductionAndMigrationTest, AMigrationImportStopsAtTheFirstFileThatFails)
{
    storeNamed("Alpha");
    CDBView& view = openBrowser();
    {
        ui::test::FileDialogScript files({chose({root + "/out/"})});
        run(view, CDBView::kMigrationExport, {"Alpha"});
    }
    execute("DELETE FROM DeviceDescriptions");
    boxes.clear();
    // The file that does not exist comes first and the good one second, so Alpha can be missing
    // afterwards only if the import really stopped at the failure.
    ui::test::FileDialogScript files({chose({root + "/in/Missing.def", root + "/out/Alpha.def"})});
    run(view, CDBView::kMigrationImport);
    ASSERT_EQ(boxes.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the file's path. The same form is used for the other long messages.
    EXPECT_EQ(boxes[0].rfind(root + "/in/Missing.def", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("Nothing was stored."), std::string::npos) << boxes[0];
    // The closing box follows even when a file failed, so the failure itself can be told only from
    // the box before it.
    EXPECT_EQ(boxes[1], "Import complete.");
    EXPECT_FALSE(DDFilters().existsByName("Alpha"));
}

// A migration file whose description has no name: the import fails with
// the store's refusal, and no row without a name is stored.
TEST_F(ProductionAndMigrationTest, AMigrationFileWithoutTheDescriptionsNameStoresNoRow)
{
    // A real export is taken and only the name in it emptied, so that the missing name is the one
    // thing the import can object to.
    storeNamed("Alpha");
    CDBView& view = openBrowser();
    {
        ui::test::FileDialogScript files({chose({root + "/out/"})});
        run(view, CDBView::kMigrationExport, {"Alpha"});
    }
    std::ifstream in(root + "/out/Alpha.def", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t body = text.find("Begin_DeviceDescriptionHeader");
    const size_t end = text.find("Default_Values_V_3_0_end");
    // Both markers must be found before the text is cut: the values run from the header section up
    // to, but not including, the end marker.
    ASSERT_TRUE(body != std::string::npos && end != std::string::npos);
    std::string values = text.substr(body, end - body);
    const std::string named = "DeviceDescName \"Alpha\"";
    ASSERT_NE(values.find(named), std::string::npos);
    // Only the text between the quotes goes; the entry itself stays, so the file still reads as a
    // complete set of values with an empty name.
    values.replace(values.find(named), named.size(), "DeviceDescName \"\"");
    writeDataFile(root + "/in/Unnamed.def", "Default_Values_V_3_0", "Mini", values);
    execute("DELETE FROM DeviceDescriptions");
    boxes.clear();
    ui::test::FileDialogScript files({chose({root + "/in/Unnamed.def"})});
    run(view, CDBView::kMigrationImport);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].rfind("Import failed!\n", 0), 0u) << boxes[0];
    EXPECT_EQ(DDFilters().getCount(), 0);
    // The grid has one row more than there are descriptions, so 1 means an empty list. After one
    // stored description the tests expect 2, after two they expect 3.
    EXPECT_EQ(view.getGrid().model().rowCount(), 1) << "no row";
}

// A stored description as the browser hands it to the conversion.
std::unique_ptr<DDObjectInfo> storedInfo(const CString& name)
{
    // The function keeps no pointer of its own: the description is reached through the returned
    // info, by getObject(), and is to be used only while that info lives.
    auto* header = new DeviceDescription;
    header->setName(name);
    header->setLogicalModelId("Mini");
    // The tests load with true where they look only at flags, locks and mask names, and with false
    // in storedVoltage, where a value of a part is read. A failed load is recorded but does not
    // end the test.
    EXPECT_TRUE(header->load(true)) << name.GetString();
    auto info = std::make_unique<DDObjectInfo>(header, true);
    info->setName(name);
    return info;
}

// Every case must end the same way: visit() gives 1, exactly one box has appeared, and the stored
// description has the lock and article state it had before.
TEST_F(ProductionAndMigrationTest, AConversionToAnArticleRefusesWhatItCannotConvertAndChangesNothing)
{
    struct Case {
        const char* name;
        // Changes the fixture description before it is stored; the lock is not set here, since it
        // needs a stored data set.
        std::function<void(DeviceDescription&)> prepare;
        std::vector<int> replies;
        // The whole text of the one box expected; a second box would fail the comparison too.
        const char* told;
    };
    const Case cases[] = {
        {"already an article", [](DeviceDescription& d) { d.setArticle(true); }, {},
         "The device description 'Conv' is already an article. \nIt cannot be converted to an article. \nIf "
         "necessary, the masks my be merged manually (from the Mask Picker dialogue)."},
        {"locked, answered No", [](DeviceDescription&) {}, {ui::IDNO},
         "Sorry, this device description is locked! Unlock and proceed?"},
        // No tree to load the masks into: locked again.
        {"locked, answered Yes, no tree", [](DeviceDescription&) {}, {ui::IDYES},
         "Sorry, this device description is locked! Unlock and proceed?"},
        {"restriction mask, Cancel",
         [](DeviceDescription& d) { d.setViewMaskName("R", DeviceDescription::kRestrictionMaskLayer); },
         {ui::IDCANCEL},
         "A restriction mask exists, do you like to merge this mask with the article mask? \nWarning: The "
         "restriction mask will be removed in the next step!"},
        {"a mask of its name that is not its article mask",
         [](DeviceDescription& d) {
             // The description names another mask as its article mask, while a mask called Conv,
             // like the description itself, is in the database. Conversion names the article mask
             // after the description, so the two collide and it must refuse.
             d.setViewMaskName("Other", DeviceDescription::kArticleMaskLayer);
             ViewMask mask;
             mask.setName("Conv");
             mask.setViewModelName("Mini");
             mask.store(false);
         },
         {},
         "Sorry, an article mask with the same name exist in DB but is not the article mask of this device "
         "description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing has been stored on the first pass. Later passes empty both tables, since each
        // case stores its description under the same name, Conv, and one of them leaves a mask of
        // that name.
        if (fileExists()) {
            execute("DELETE FROM DeviceDescriptions");
            execute("DELETE FROM ViewMasks");
        }
        auto d = makeFixture("Conv");
        // Clears the restriction mask so that the merge question can come only from the case that
        // sets one. It has to stand before prepare, which would otherwise have its setting wiped.
        d->setViewMaskName(CString(), DeviceDescription::kRestrictionMaskLayer);
        c.prepare(*d);
        ASSERT_TRUE(d->store(false));
        // The case's name decides: those beginning with "locked" are locked once stored. Renaming
        // such a case would change what it tests.
        if (std::string(c.name).rfind("locked", 0) == 0)
            ASSERT_TRUE(d->setDataSetLockLevel(1));
        auto info = storedInfo("Conv");
        // Read before the visitor runs. In the case answered Yes the conversion unlocks first, so
        // comparing with this value shows that it locks the description again when it then fails.
        const bool wasLocked = static_cast<DeviceDescription*>(info->getObject())->isLocked();
        boxes.clear();
        replies = c.replies;
        EXPECT_EQ(ConvertToArticleVisitor(info.get()).visit(), 1);
        EXPECT_EQ(boxes, std::vector<std::string>{c.told});
        // Loaded anew from the database, because the object in info is the one the visitor worked
        // on and need not show what is stored.
        const auto after = storedInfo("Conv");
        const auto& stored = *static_cast<DeviceDescription*>(after->getObject());
        EXPECT_EQ(stored.isLocked(), wasLocked);
        // Only the first case was an article from the start; in the others a half-done conversion
        // would show up here.
        EXPECT_EQ(stored.isArticle(), std::string(c.name) == "already an article");
    }
}

// An article of the older family in an importer, as a ".ddx" import
// leaves it before the conversion.
std::unique_ptr<ImportDDXVisitor> importedArticle(std::unique_ptr<DeviceDescription> dd)
{
    auto importer = std::make_unique<ImportDDXVisitor>(CString());
    // The fixture's own model id is replaced, since the conversion looks at the family and at the
    // article flag to decide whether it has anything to do.
    dd->setLogicalModelId(articleConversion::kConvertibleFamily);
    dd->setArticle(true);
    dd->setTemplate(true);
    // release() hands the pointer over to the importer's application object; the unique_ptr must
    // not delete it as well.
    importer->getApplicationObject()->setDeviceDescription(dd.release(), false);
    return importer;
}

TEST_F(ProductionAndMigrationTest, AConversionLeavesNoFilesBehindAndNeedsAFolderOfItsOwn)
{
    const std::string temp = root + "/tmp";
    std::filesystem::create_directories(temp);
    // Counts what lies directly in the temporary folder, so a conversion folder left behind would
    // give 1. Usable only while the folder exists, since the iterator throws otherwise.
    const auto entries = [&] {
        return std::distance(std::filesystem::directory_iterator(temp), std::filesystem::directory_iterator());
    };
    // Declined: nothing happens.
    auto declined = importedArticle(makeFixture("Art"));
    replies = {ui::IDNO};
    // Declining and failing both give 0, here and in the accepted case below. Only hasError()
    // tells them apart, which is why both tests look at it.
    EXPECT_EQ(declined->convertArticleToParam21(true), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{"Do you want to convert this article to Param21 model?"});
    EXPECT_FALSE(declined->hasError());

    // Accepted: the production files cannot be written here (no converter),
    // which is recorded; the result stays 0 and the folder is gone.
    auto accepted = importedArticle(makeFixture("Art"));
    replies = {ui::IDYES};
    EXPECT_EQ(accepted->convertArticleToParam21(true), 0);
    EXPECT_TRUE(accepted->hasError());
    EXPECT_EQ(entries(), 0);
    EXPECT_TRUE(accepted->getConvertedName().IsEmpty());

    // No temporary folder can be made: 11204.
    std::filesystem::remove_all(temp);
    // With a plain file of that name no folder can be made below it. The stream is a temporary, so
    // the file is written and closed at the end of the statement.
    std::ofstream(temp) << "a file in the folder's place";
    auto stranded = importedArticle(makeFixture("Art"));
    EXPECT_EQ(stranded->convertArticleToParam21(false), -25);
    EXPECT_EQ(stranded->getErrorCode(), 11204u);
    std::filesystem::remove(temp);

    // Not of the family, or no article: not converted, not asked.
    boxes.clear();
    auto plain = std::make_unique<ImportDDXVisitor>(CString());
    plain->getApplicationObject()->setDeviceDescription(makeFixture("Data").release(), false);
    EXPECT_EQ(plain->convertArticleToParam21(true), 0);
    EXPECT_TRUE(boxes.empty());
    // The path was removed a few steps before, so there are no converted files to import, which
    // gives -31.
    EXPECT_EQ(plain->importConvertedArticle(CString(temp.c_str())), -31);
}

// The catalogue meter's production files: its models, the production
// converter and tree of each software, and files written from them.
class PrdImportTest : public ProductionAndMigrationTest {
protected:
    void SetUp() override
    {
        ProductionAndMigrationTest::SetUp();
        // A failed ASSERT inside a helper leaves only the helper; this macro makes the setup stop
        // as well instead of going on with missing files.
        ASSERT_NO_FATAL_FAILURE(copyCatalogueModels());
        const std::string models = std::string(QUORLA_SOURCE_DIR) + "/testdata/models/";
        const std::string documents = std::string(QUORLA_SOURCE_DIR) + "/app/documents/tests/data/";
        const auto copy = [](const std::string& from, const std::string& to) {
            std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
        };
        // The three softwares share one physical model and one converter under different file
        // names. Files written for them therefore differ only in the values and header fields that
        // writePrd sets.
        for (const char* software : {"B13", "I13", "D13"}) {
            copy(models + "Param21.pmo", dataFolder + software + ".pmo");
            copy(documents + "Param21_B13_OP.lpc", dataFolder + "Param21_" + software + "_OP.lpc");
        }
        copy(documents + "Param21_BPara.tvm", dataFolder + "Param21_BPara.tvm");
        copy(documents + "Param21_BPara.tvm", dataFolder + "Param21_IPara.tvm");
        // The article kind ("Num" of DMM01) in the models and through the
        // production converters.
        std::string classes = readText(dataFolder + "ClassDescriptions.td");
        const std::string demo = " \t\"DemoData\" \tUInt8 \t\r\n";
        // The entry is matched with its exact tabs, blanks and line end. If the class descriptions
        // were laid out differently the setup would stop here rather than put Num in a wrong
        // place.
        ASSERT_NE(classes.find(demo), std::string::npos);
        // Num goes in right after DemoData. This must happen before any description is created,
        // because writePrd and storeArticle look the part up as DMM01.Num.0.
        classes.insert(classes.find(demo) + demo.size(), " \t\"Num\" \tUInt8 \t\r\n");
        writeText(dataFolder + "ClassDescriptions.td", classes);
        for (const char* software : {"B13", "I13", "D13"}) {
            const std::string path = dataFolder + "Param21_" + software + "_OP.lpc";
            std::string definition = readText(path);
            // The new rule is put just before the end marker and brings its own line break in
            // front. Without it the kind written into a production file would not reach the stored
            // description.
            definition.insert(definition.find("\r\nDevice_Description_Translator_V_1_1_end"),
                              "\r\n3 SET NUM:DMM01.Num.0 vs. NUM:DMM01.Num.0 end");
            writeText(path, definition);
        }
    }
    static std::string readText(const std::string& path)
    {
        // Binary mode keeps the carriage returns, on which the searches for entries and markers
        // depend. A file that cannot be opened gives an empty text.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeText(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // A saved tree, Tree.ddu, and an exchange file with its models,
    // Exchange.ddx, in the folder.
    static void writeTreeAndExchangeFiles(const std::string& in)
    {
    // The folder is joined to the names as it is, so it must end in a slash.
    writeDataFile(in + "Tree.ddu", "Device_Model_Version_V_2_0", "Tree", "Object Count 0\r\n");
    writeDataFile(in + "Exchange.ddx", "Device_Model_Version_V_2_0", "Exchange", "Object Count 0\r\n");
    writeDataFile(in + "Models.lmo", "Logical_Model_Version_V_1_0", "Models", "0\r\n");
    // The exchange file is a description with a model file appended to it. Models.lmo is written
    // first only to be read back here, and it stays in the folder.
    std::ofstream(in + "Exchange.ddx", std::ios::binary | std::ios::app) << readText(in + "Models.lmo");
    }
    // A production file of the software with that nominal voltage.
    std::string writePrd(const std::string& name, const char* software, const char* treeType, int voltage,
                         int kind = 0)
    {
        DeviceDescription physical;
        // Needs the model file of that software in the data folder, so only the codes that a SetUp
        // has copied can be used.
        EXPECT_TRUE(physical.createFromPhysicalModel(software));
        physical.setName(name.c_str());
        // These casts are not checked, so the three parts must exist in the model with these
        // types; for Num this rests on what SetUp added.
        static_cast<MorivaVisibleString*>(physical.findPart("CFG01.SoftwareVersion.0"))->setValue(software);
        static_cast<MorivaNumValue*>(physical.findPart("CFG01.NominalVoltage.0"))->setValue64(voltage);
        static_cast<MorivaNumValue*>(physical.findPart("DMM01.Num.0"))->setValue64(kind);
        // The software is written twice, as a value of the meter and in the file's header, next to
        // the tree type.
        physical.getFileInfo().setValue("FirmwareVersion", software);
        physical.getFileInfo().setValue("TreeType", treeType);
        // The name is also the file name, so a second call with the same name writes the same path
        // again. The loop over the article kinds uses this.
        const std::string path = root + "/in/" + name + ".prd";
        DDObjectInfo request(false, path.c_str(), 1, true, false);
        EXPECT_TRUE(physical.writeToFile(request));
        return path;
    }
    static std::int64_t storedVoltage(const CString& name)
    {
        DeviceDescription stored;
        stored.setName(name);
        stored.setLogicalModelId("Param21");
        // Stands both for a description that is not stored and for one without the part, so a test
        // can expect -1 to say that nothing was stored.
        if (!stored.load(false))
            return -1;
        auto* part = dynamic_cast<MorivaNumValue*>(stored.findPart("CFG01.NominalVoltage.0"));
        return part != nullptr ? part->getValue64() : -1;
    }
};

TEST_F(PrdImportTest, TheBaseMetersFileAndTheUnitsFileBecomeOneStoredDescription)
{
    const std::string base = writePrd("Meter_B13", "B13", "BPara", 400);
    const std::string unit = writePrd("Meter_D13", "D13", "DPara", 230);
    shell.answer = "Prod";
    CDBView& view = openBrowser();
    {
        // The base meter's file is asked first and the unit's second. The two voltages differ, 400
        // and 230, so that the stored value shows which file it was taken from.
        ui::test::FileDialogScript files({chose({base}), chose({unit})});
        run(view, CDBView::kImportPrd);
        ASSERT_EQ(files.requests().size(), 2u);
        for (const ui::FileDialogRequest& request : files.requests()) {
            EXPECT_EQ(request.kind, ui::FileDialogRequest::Open);
            EXPECT_EQ(request.filter, "Production File (*.prd)|*.prd||");
        }
    }
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(shell.asked, 1);
    EXPECT_FALSE(shell.askedArticle);
    // The unit's file came last: its values are the description's.
    EXPECT_EQ(storedVoltage("Prod"), 230);
    EXPECT_EQ(view.getGrid().model().rowCount(), 2) << "the list is refreshed";
}

TEST_F(PrdImportTest, AMeterWithoutSeparateUnitAsksOneFileAndACancelStoresNothing)
{
    const std::string integrated = writePrd("Meter_I13", "I13", "IPara", 400);
    CDBView& view = openBrowser();
    {
        shell.answer = "Integrated";
        // One result is enough: for I13 the import must not ask for a unit's file, and the count
        // of requests confirms it.
        ui::test::FileDialogScript files({chose({integrated})});
        run(view, CDBView::kImportPrd);
        EXPECT_EQ(files.requests().size(), 1u);
    }
    EXPECT_EQ(storedVoltage("Integrated"), 400);

    // The base meter alone when the unit's dialog is cancelled; no name, no
    // data set.
    const std::string base = writePrd("Meter_B13", "B13", "BPara", 400);
    {
        shell.answer = CString();
        ui::test::FileDialogScript files({chose({base}), ui::FileDialogResult{}});
        run(view, CDBView::kImportPrd);
        EXPECT_EQ(files.requests().size(), 2u);
    }
    // One question for each of the two imports, the second of them left without a name.
    EXPECT_EQ(shell.asked, 2);
    // The name inside the file is not used in place of the missing answer.
    EXPECT_EQ(storedVoltage("Meter_B13"), -1);

    // A file that does not load is told at once.
    boxes.clear();
    std::ofstream(root + "/in/Broken.prd") << "nothing";
    ui::test::FileDialogScript files({chose({root + "/in/Broken.prd"})});
    run(view, CDBView::kImportPrd);
    ASSERT_EQ(boxes.size(), 1u);
    // Still 2: the broken file ends the import before the name question.
    EXPECT_EQ(shell.asked, 2);
}

// A file that is no production document, chosen for the base meter or for
// the unit, is refused at once, naming the file and what it is: nothing
// more is asked and nothing is stored.
TEST_F(PrdImportTest, AFileThatIsNoProductionDocumentIsRefusedBeforeAnythingIsAskedOrStored)
{
    const std::string in = root + "/in/";
    writeTreeAndExchangeFiles(in);
    writeDataFile(in + "Values.def", "Default_Values_V_3_0", "Values", "\r\n");
    writeDataFile(in + "Tree.tvm", "View_Model_Version_V_1_9", "Tree", "\r\n");
    std::ofstream(in + "Notes.prd") << "Production notes\n";
    std::filesystem::create_directories(in + "Folder.prd");
    // The expected box is put together from the path, the part that differs from case to case, and
    // the closing sentences they share.
    const struct {
        std::string file;
        std::string told; // after the path
    } cases[] = {
        {in + "Tree.ddu", "\nis no production document: it is a device description of the program, not the physical "
                          "description of the maker's meter."},
        {in + "Exchange.ddx", "\nis no production document: it is an exchange file (.ddx), which the list's Import... "
                              "takes."},
        {in + "Values.def", "\nis no production document: it is a default-value file (.def), which the list's Import "
                            "Migration Files... takes."},
        {in + "Tree.tvm", "\nis no production document: it is a data file of another kind (View_Model_Version_V_1_9)."},
        {in + "Notes.prd", "\nis no production document: it is no data file of this program."},
    };
    const std::string after = " A production document (.prd) is saved from a service or parameterisation tree of the "
                              "maker's meter; a standard meter gives none. Nothing was stored.";
    // A name is ready on purpose: if the question were asked after all, the import could go on to
    // store a row, and both asked and the row count would show it.
    shell.answer = "Refused";
    CDBView& view = openBrowser();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        boxes.clear();
        // Only the base meter's dialog is answered. A request count of 1 shows that the refusal
        // comes before the unit's file is asked for.
        ui::test::FileDialogScript files({chose({c.file})});
        run(view, CDBView::kImportPrd);
        EXPECT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(boxes, std::vector<std::string>{c.file + c.told + after});
    }
    // What cannot be read says why.
    boxes.clear();
    {
        ui::test::FileDialogScript files({chose({in + "Folder.prd"})});
        run(view, CDBView::kImportPrd);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{in + "Folder.prd is a folder.\nNothing was stored."});
    // The unit's file: the base meter is not stored without it either.
    const std::string base = writePrd("Meter_B13", "B13", "BPara", 400);
    boxes.clear();
    {
        ui::test::FileDialogScript files({chose({base}), chose({in + "Values.def"})});
        run(view, CDBView::kImportPrd);
        ASSERT_EQ(files.requests().size(), 2u);
        EXPECT_EQ(files.requests()[0].title, "Production File of the Base Meter");
        EXPECT_EQ(files.requests()[1].title, "Production File of the Communication Unit (Cancel: the base meter alone)");
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(in + "Values.def\nis no production document: it is a default-value file", 0), 0u)
        << boxes[0];
    EXPECT_EQ(shell.asked, 0);
    EXPECT_EQ(view.getGrid().model().rowCount(), 1) << "no row";
    // The same refusal without the browser: the visitor itself turns the file down, with -32, the
    // result it also gives for a missing base file. The empty third argument means that there is
    // no unit's file.
    ImportPRDsVisitor importer{CString()};
    ApplicationObject application;
    EXPECT_EQ(importer.importProductionFiles(&application, (in + "Tree.ddu").c_str(), CString(), "X"), -32);
    EXPECT_FALSE(DDFilters().existsByName("X"));
}

// A file that is no migration file, chosen for Import Migration Files...,
// is told by its name and what it is, as a production import tells it;
// nothing is stored.
TEST_F(PrdImportTest, AFileThatIsNoMigrationFileIsToldAsWhatItIs)
{
    const std::string in = root + "/in/";
    writeTreeAndExchangeFiles(in);
    // A tree's content under the migration file's extension: what a file is gets decided by its
    // content, and Notes.def, which has no header at all, checks the same.
    writeDataFile(in + "Tree.def", "View_Model_Version_V_1_9", "Tree", "\r\n");
    std::ofstream(in + "Notes.def") << "Default values\n";
    const std::string production = writePrd("Meter_B13", "B13", "BPara", 400);
    const struct {
        std::string file;
        std::string told; // after the path
    } cases[] = {
        {in + "Tree.ddu", "\nis no migration file: it is a device description of the program."},
        {in + "Exchange.ddx", "\nis no migration file: it is an exchange file (.ddx), which the list's Import... takes."},
        {production, "\nis no migration file: it is a production document (.prd), which the list's Import "
                     "Production Files... takes."},
        {in + "Tree.def", "\nis no migration file: it is a data file of another kind (View_Model_Version_V_1_9)."},
        {in + "Notes.def", "\nis no migration file: it is no data file of this program."},
    };
    const std::string after = " A migration file (.def) holds the default values of a stored description, as the "
                              "list's Export Migration Files... writes them. Nothing was stored.";
    CDBView& view = openBrowser();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        boxes.clear();
        // The script hands over any path, whatever the dialog's filter says, so files with other
        // extensions reach the import too.
        ui::test::FileDialogScript files({chose({c.file})});
        run(view, CDBView::kMigrationImport);
        EXPECT_EQ(files.requests().size(), 1u);
        // The inner brackets keep the macro from splitting its argument at the comma in the list.
        EXPECT_EQ(boxes, (std::vector<std::string>{c.file + c.told + after, "Import complete."}));
    }
    EXPECT_EQ(DDFilters().getCount(), 0);
    EXPECT_EQ(view.getGrid().model().rowCount(), 1) << "no row";
}

TEST_F(PrdImportTest, TheArticleKindOfTheFilesDecidesFlagsAndArticleMask)
{
    struct Case {
        int kind;
        bool article;
        bool isTemplate;
    };
    // Kind 2 gives an article that is also a template, kind 3 a template only, and the rest
    // neither, including 7, which stands for a value outside the known ones.
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, true, true}, {3, false, true}, {7, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // One character is added for the kind, so 2 gives "Kind2"; this works for a single digit
        // only. Each kind gets its own name, so no case overwrites the row of another.
        const CString name = CString("Kind") + CString(char('0' + c.kind));
        const std::string path = writePrd("Meter_B13", "B13", "BPara", 400, c.kind);
        ImportPRDsVisitor importer{CString()};
        ApplicationObject application;
        // Called without the browser and with no unit's file; the name is passed in, so no
        // question is asked.
        ASSERT_EQ(importer.importProductionFiles(&application, path.c_str(), CString(), name), 0)
            << importer.getAllErrorTexts().GetString();
        EXPECT_EQ(importer.getResultName(), name);
        ASSERT_NE(importer.getConvertedDescription(), nullptr);
        DeviceDescription stored;
        stored.setName(name);
        stored.setLogicalModelId("Param21");
        ASSERT_TRUE(stored.load(true));
        EXPECT_EQ(stored.isArticle(), c.article);
        EXPECT_EQ(stored.isTemplate(), c.isTemplate);
        // An article's own mask, named like it, was stored first.
        EXPECT_EQ(ViewMaskFilters().existsByName(name), c.article);
        EXPECT_EQ(stored.getViewMaskNameAt(DeviceDescription::kArticleMaskLayer), c.article ? name : CString());
    }
    // The import asks the name with the file's kind preset.
    const std::string order = writePrd("Meter_B13", "B13", "BPara", 400, 3);
    shell.answer = "Order";
    CDBView& view = openBrowser();
    ui::test::FileDialogScript files({chose({order}), ui::FileDialogResult{}});
    run(view, CDBView::kImportPrd);
    // Kind 3 presets the order flag of the question and leaves the article flag off.
    EXPECT_TRUE(shell.askedOrder);
    EXPECT_FALSE(shell.askedArticle);
    EXPECT_EQ(storedVoltage("Order"), 400);
    // Missing files: 11202, and 11203 for the unit.
    ImportPRDsVisitor importer{CString()};
    ApplicationObject first;
    EXPECT_EQ(importer.importProductionFiles(&first, (root + "/in/None.prd").c_str(), CString(), "X"), -32);
    // The return value and the code both tell which file is missing: -32 with 11202 for the base
    // meter's, -33 with 11203 for the unit's. In the second call the base file loads well, so the
    // check for X shows that it is not stored alone.
    EXPECT_EQ(importer.getErrorCode(), 11202u);
    ImportPRDsVisitor unitless{CString()};
    ApplicationObject second;
    EXPECT_EQ(unitless.importProductionFiles(&second, order.c_str(), (root + "/in/None.prd").c_str(), "X"), -33);
    EXPECT_EQ(unitless.getErrorCode(), 11203u);
    EXPECT_FALSE(DDFilters().existsByName("X"));
}

// The catalogue meter stored as the program keeps it: its tree in the data
// folder and the service mask in the masks folder.
class ArticleConversionTest : public ProductionAndMigrationTest {
protected:
    void SetUp() override
    {
        ProductionAndMigrationTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(copyCatalogueModels());
        ASSERT_NO_FATAL_FAILURE(copyTreeAndServiceMask());
    }
    void storeMeter(const CString& name, bool locked)
    {
        DeviceDescription d;
        ASSERT_TRUE(d.createFromLogicalModel("Param21", false));
        d.setName(name);
        ASSERT_TRUE(d.store(false)) << d.getAllErrorTexts().GetString();
        // The lock is set on the stored data set, so the description has to be stored first.
        if (locked)
            ASSERT_TRUE(d.setDataSetLockLevel(1));
    }
    // Loads from the database at every call, so a test that calls it after a command sees what was
    // stored and not an older object.
    static std::unique_ptr<DeviceDescription> stored(const CString& name)
    {
        auto d = std::make_unique<DeviceDescription>();
        d->setName(name);
        d->setLogicalModelId("Param21");
        EXPECT_TRUE(d->load(true)) << name.GetString();
        return d;
    }
    // A right-click on the row, then the menu's item.
    static void convertFromMenu(CDBView& view, const char* row)
    {
        ASSERT_NO_FATAL_FAILURE(browserTest::pickRows(view, {row}));
        ui::Grid& grid = view.getGrid();
        const int r = browserTest::rowNamed(grid, row);
        // The script must be in place before the click, because the menu asks for its answer while
        // it is open.
        ui::test::PopupMenuScript menu({CDBView::kConvertToArticle});
        ui::test::click(grid, grid.getCellRect(r, 2).center(), 2);
        ui::test::pump();
        ASSERT_EQ(menu.menus().size(), 1u);
    }
};

// Two descriptions that differ only in the lock: the locked one is refused by answering No, the
// plain one is converted without any question.
TEST_F(ArticleConversionTest, TheBrowserConvertsTheSelectedDescriptionToAnArticle)
{
    storeMeter("Locked", true);
    storeMeter("Plain", false);
    CDBView& view = openBrowser();

    // Refused: the description stays as it was, the list is refreshed.
    replies = {ui::IDNO};
    convertFromMenu(view, "Locked");
    EXPECT_EQ(boxes, std::vector<std::string>{"Sorry, this device description is locked! Unlock and proceed?"});
    EXPECT_TRUE(stored("Locked")->isLocked());
    EXPECT_FALSE(stored("Locked")->isArticle());
    EXPECT_FALSE(ViewMaskFilters().existsByName("Locked"));
    // Must be on again after a refusal just as after a success; otherwise the list would no longer
    // follow changes in the database.
    EXPECT_TRUE(view.isRefreshOnNotify());

    boxes.clear();
    convertFromMenu(view, "Plain");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    const auto article = stored("Plain");
    EXPECT_TRUE(article->isArticle());
    EXPECT_TRUE(article->isTemplate());
    EXPECT_TRUE(ViewMaskFilters().existsByName("Plain")) << "the article mask under the description's name";
    EXPECT_TRUE(view.isRefreshOnNotify());

    // The converted row moved up (it is the newest); selected again it
    // offers no conversion any more.
    ASSERT_NO_FATAL_FAILURE(browserTest::pickRows(view, {"Plain"}));
    ui::CommandState state;
    // The return value says that the view knows the command, and state says whether it may be
    // used; only the second changes once the row is an article.
    ASSERT_TRUE(view.updateCommand(CDBView::kConvertToArticle, state));
    EXPECT_FALSE(state.enabled);
}

TEST_F(ArticleConversionTest, TheOlderFamilysConversionTakesOneArticleOfThatFamilyAndTellsWhatFailed)
{
    copyLegacyFamily();
    storeArticle("Legacy", articleConversion::kConvertibleFamily);
    storeArticle("Current", "Param21");
    CDBView& view = openBrowser();
    ui::Grid& grid = view.getGrid();
    // Asking also changes the selection. The last call leaves Legacy alone selected, and the click
    // below works on that row.
    const auto enabledFor = [&](const std::vector<const char*>& names) {
        browserTest::pickRows(view, names);
        ui::CommandState state;
        EXPECT_TRUE(view.updateCommand(CDBView::kConvertToB21, state));
        return state.enabled;
    };
    EXPECT_FALSE(enabledFor({"Current"}));
    // One suitable article is not enough when a second row is selected with it.
    EXPECT_FALSE(enabledFor({"Legacy", "Current"}));
    ASSERT_TRUE(enabledFor({"Legacy"}));

    ui::test::PopupMenuScript menu({CDBView::kConvertToB21});
    ui::test::click(grid, grid.getCellRect(grid.getSelectedRows().front(), 2).center(), 2);
    ui::test::pump();
    // Its production files cannot be written here: the report says why.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Converter file not found"), std::string::npos) << boxes[0];
    // The converted description would be called "Legacz", since the last small letter moves on by
    // one; no such row may exist after the failure.
    EXPECT_FALSE(DDFilters().existsByName(nextDescriptionName("Legacy")));
    EXPECT_TRUE(view.isRefreshOnNotify());
    // The two stored articles and the extra row, so nothing was added.
    EXPECT_EQ(grid.model().rowCount(), 3);
}

// The older family's converters beside the catalogue's production files:
// the conversion of one of its articles succeeds.
class LegacyConversionTest : public PrdImportTest {
protected:
    // The order matters: the production files come first, then the tree, which copyLegacyFamily
    // copies for the older family. The softwares of the new family are then copied from the B13
    // files, which carry the Num entry by that time.
    void SetUp() override
    {
        PrdImportTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(copyTreeAndServiceMask());
        copyLegacyFamily();
        const std::string converters = std::string(QUORLA_SOURCE_DIR) + "/app/dbbrowser/tests/data/";
        const std::string family = articleConversion::kConvertibleFamily;
        for (const char* software : {articleConversion::kBaseMeterCode, articleConversion::kUnitCode}) {
            std::filesystem::copy_file(dataFolder + "B13.pmo", dataFolder + software + ".pmo");
            std::filesystem::copy_file(dataFolder + "Param21_B13_OP.lpc",
                                       dataFolder + "Param21_" + software + "_OP.lpc");
            // One converter of the older family serves both the base meter and the unit, under the
            // name of each code. Copying does not overwrite, so the codes must differ from each
            // other and from those already in the folder.
            std::filesystem::copy_file(converters + family + "_B20_OP.lpc",
                                       dataFolder + family + "_" + software + "_OP.lpc");
        }
        // The base meter's tree names the service mask, so that the
        // converted description opens.
        const std::string treePath = dataFolder + "Param21_BPara.tvm";
        std::string tree = readText(treePath);
        const std::string keys = "Begin_Additional_Declaration \r\n";
        ASSERT_NE(tree.find(keys), std::string::npos);
        // The line goes directly below the opening of its section. The exact opening text is
        // checked first, so the setup stops if the tree is laid out differently.
        tree.insert(tree.find(keys) + keys.size(), " DeviceMask ServiceViewMask \r\n");
        writeText(treePath, tree);
    }
};

TEST_F(LegacyConversionTest, TheOlderFamilysArticleBecomesAnArticleOfTheNewFamilyWithItsValues)
{
    storeArticle("Legacy", articleConversion::kConvertibleFamily, 400);
    std::vector<std::pair<std::string, int>> opened;
    // The opener only records the name and state of what is to be opened and reports success, so
    // no document window appears. It refers to a local list and is taken out again before the
    // checks.
    DataSetOpening::setOpener([&](ObjectInfo& info) {
        opened.emplace_back(info.getName().GetString(), info.getState());
        return true;
    });
    CDBView& view = openBrowser();
    ui::Grid& grid = view.getGrid();
    ASSERT_NO_FATAL_FAILURE(browserTest::pickRows(view, {"Legacy"}));
    ui::test::PopupMenuScript menu({CDBView::kConvertToB21});
    ui::test::click(grid, grid.getCellRect(grid.getSelectedRows().front(), 2).center(), 2);
    ui::test::pump();
    DataSetOpening::setOpener({});
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // For "Legacy" this is "Legacz", the same rule that the name test checks on its own.
    const CString converted = nextDescriptionName("Legacy");
    // The new description opens for viewing.
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{{converted.GetString(), 1}}));
    ASSERT_TRUE(DDFilters().existsByName(converted));
    // The voltage went through the older family's converter into production files and from there
    // into the new description. A conversion that lost it would leave some other value than 400.
    EXPECT_EQ(storedVoltage(converted), 400);
    DeviceDescription stored;
    stored.setName(converted);
    stored.setLogicalModelId("Param21");
    ASSERT_TRUE(stored.load(true));
    EXPECT_TRUE(stored.isArticle()) << "the article kind went over with the values";
    // The article mask is named after the new description, not after the one it was made from.
    EXPECT_EQ(stored.getViewMaskNameAt(DeviceDescription::kArticleMaskLayer), converted);
    EXPECT_EQ(grid.model().rowCount(), 3) << "the list shows the new row";
}

} // namespace

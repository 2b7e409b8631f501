// Stored descriptions and view masks moved to exchange files and back over
// a local database: what an exported file holds, what an import stores
// and reports, and the name dialog the import asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <regex>

#include "app/dbbrowser/AskNames.h"
#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/dbbrowser/tests/BrowserWindowSupport.h"
#include "app/dbbrowser/DBView.h"
#include "app/dbbrowser/SaveAsDlg.h"
#include "app/documents/DocumentShell.h"
#include "app/documents/ExchangeFiles.h"
#include "app/documents/ExportDDXVisitor.h"
#include "app/documents/ImportDD_Visitor.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "dbstorecat/DataSetOpening.h"
#include "dbstorecat/tests/StoreTestSupport.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "meterinterfacecat/morivacat/DeviceDescInfo.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "platform/AtomicFile.h"
#include "ui/Controls.h"
#include "ui/Frame.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"
#include "viewmodelcat/framework/ViewModelMaskInfo.h"

// The program's answer to the documents' name question.
class NameShell : public DocumentShell {
public:
    bool askDataSetName(CString& name, const CString& path, bool& order, bool& article) override
    {
        return askDescriptionName(name, path, order, article);
    }
};

class ExchangeTest : public StoreTest {
public:
    using StoreTest::execute;

    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "ViewModelPath", dataFolder.c_str()));
        ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "ViewModelMaskPath", dataFolder.c_str()));
        writeDataFile(dataFolder + "Mini_01.tvm", "View_Model_Version_V_1_9", "Mini",
                      "RootViewModel 65000 2 \"Mini\" \"\" \"\" \"0\"");
        m_previousShell = DocumentShell::install(&m_shell);
        m_previousBoxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            const int reply = answers.empty() ? int(ui::IDYES) : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return reply;
        });
    }
    void TearDown() override
    {
        ui::setMessageBoxSink(m_previousBoxes);
        DocumentShell::install(m_previousShell);
        StoreTest::TearDown();
    }

    static void storeMask(const CString& name, int version, BYTE lock = 0, std::uint32_t access = 1)
    {
        ViewMask mask;
        mask.setName(name);
        mask.setViewModelName("Mini");
        mask.setFileVersionNr(static_cast<std::uint16_t>(version));
        mask.findOrCreateElement(100)->setAccessMask(access, 0, false);
        ASSERT_TRUE(mask.store(false)) << name.GetString();
        if (lock != 0)
            ASSERT_TRUE(mask.setDataSetLockLevel(lock));
    }
    // The fixture description with a mask for each named layer.
    void storeDescription(const CString& name, const std::vector<CString>& layers)
    {
        auto d = makeFixture(name);
        for (int layer = 0; layer < 7; ++layer)
            d->setViewMaskName(layer < int(layers.size()) ? layers[size_t(layer)] : CString(), layer);
        for (const CString& mask : layers)
            if (!mask.IsEmpty() && mask != ImportDD_Visitor::kNoMaskName && !ViewMaskFilters().existsByName(mask))
                storeMask(mask, 1);
        ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
    }
    // The browser's request for a stored description.
    static std::unique_ptr<DDObjectInfo> infoOf(const CString& name)
    {
        auto* header = new DeviceDescription;
        header->setName(name);
        header->setLogicalModelId("Mini");
        EXPECT_TRUE(header->load(true)) << header->getAllErrorTexts().GetString();
        auto info = std::make_unique<DDObjectInfo>(header, true);
        info->setName(name);
        return info;
    }
    static int exportTo(const CString& name, const std::string& path, bool order = false)
    {
        auto info = infoOf(name);
        if (order)
            return ExportDDOVisitor(info.get(), path.c_str()).visit();
        return ExportDDXVisitor(info.get(), path.c_str()).visit();
    }
    static std::vector<std::string> maskSections(const std::string& path)
    {
        std::vector<std::string> names;
        ViewModelMaskInfo file;
        file.setFileName(path.c_str());
        for (int n = 0; file.openSection(n); ++n)
            names.push_back(file.getSourceName().GetString());
        file.close();
        return names;
    }
    int column(const char* sql, const CString& name)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(store_path().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, name.GetString(), -1, SQLITE_TRANSIENT);
        const int value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }
    int maskLock(const CString& name) { return column("SELECT LockLevel FROM ViewMasks WHERE ViewMaskName=?", name); }
    int maskVersion(const CString& name)
    {
        return column("SELECT Generation FROM ViewMasks WHERE ViewMaskName=?", name);
    }
    void wipe()
    {
        execute("DELETE FROM DeviceDescriptions");
        execute("DELETE FROM ViewMasks");
    }
    std::string exported(const char* file) const { return root + "/" + file; }

    std::vector<int> answers;
    CString lastReport;

private:
    NameShell m_shell;
    DocumentShell* m_previousShell = nullptr;
    ui::MessageBoxSink m_previousBoxes;
};

TEST_F(ExchangeTest, AnExportedDescriptionComesBackWhole)
{
    storeDescription("Alpha", {"Restr", ImportDD_Visitor::kNoMaskName, "Art", "Mkt", "Ctry", "Dev", "Lorne"});
    const std::string path = exported("Alpha.ddx");
    const int exportedId = column("SELECT DeviceDescID FROM DeviceDescriptions WHERE DeviceDescName=?", "Alpha");
    ASSERT_EQ(exportTo("Alpha", path), 0);
    EXPECT_EQ(maskSections(path), (std::vector<std::string>{"Restr", "Art", "Mkt", "Ctry", "Dev", "Lorne"}));
    for (const char* format : {"TypeDescription_Version_V_1_0", "View_Model_Version_V_1_9",
                               "Logical_Model_Version_V_1_0"})
        EXPECT_NE(readWholeFile(path).find(format), std::string::npos) << format;

    // Into an empty store, where another description took the exported id.
    wipe();
    auto other = makeMini();
    other->setName("Other");
    ASSERT_TRUE(other->store(false));
    CString move;
    move.Format("UPDATE DeviceDescriptions SET DeviceDescID=%d WHERE DeviceDescName='Other'", exportedId);
    execute(move);

    ImportDDXVisitor importer(path.c_str());
    ASSERT_EQ(importer.visit(), 0) << importer.getReport().GetString();
    EXPECT_EQ(importer.getResultName(), "Alpha");
    EXPECT_TRUE(DDFilters().existsByName("Other"));
    DeviceDescription back;
    back.setName("Alpha");
    back.setLogicalModelId("Mini");
    ASSERT_TRUE(back.load(false));
    EXPECT_EQ(static_cast<MorivaNumValue*>(back.findPart("CFG01.MaxBaudRate.0"))->getValue64(), 9600);
    EXPECT_EQ(static_cast<MorivaNumValue*>(back.findPart("ERG01.Value.0"))->getValue64(), -123456);
    EXPECT_EQ(back.getViewMaskNameAt(3), "Mkt");
    EXPECT_TRUE(back.isLocked());
    // Every layer's mask is locked at its layer's level.
    const std::pair<const char*, int> locks[] = {{"Restr", 1}, {"Art", 4}, {"Mkt", 4},
                                                 {"Ctry", 3},  {"Dev", 6}, {"Lorne", 6}};
    for (const auto& [mask, level] : locks)
        EXPECT_EQ(maskLock(mask), level) << mask;
    EXPECT_NE(importer.getReport().Find("  Device Description <Alpha> is saved to the database\n"), -1);
}

TEST_F(ExchangeTest, AnExportThatFailsPartWayKeepsTheOldFile)
{
    // The second mask is gone by the time its section is due.
    storeDescription("Alpha", {"Restr", ImportDD_Visitor::kNoMaskName, "Art"});
    execute("DELETE FROM ViewMasks WHERE ViewMaskName='Art'");
    const std::string path = exported("Alpha.ddx");
    writeWholeFile(path, "the old export");
    EXPECT_EQ(exportTo("Alpha", path), -1);
    EXPECT_EQ(readWholeFile(path), "the old export");
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.path().filename().string().rfind("Alpha", 0) == 0)
            beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"Alpha.ddx"});

    storeMask("Art", 1);
    ASSERT_EQ(exportTo("Alpha", path), 0);
    EXPECT_EQ(maskSections(path), (std::vector<std::string>{"Restr", "Art"}));
}

// The browser's exports over files an earlier export left readable to
// others: what holds the description (and so its passwords) is the
// owner's alone; a view mask, which holds no value, stays one to share.
TEST_F(ExchangeTest, TheExportsOfADescriptionAreOwnerOnlyAndAMasksIsShared)
{
    storeDescription("Alpha", {"Restr"});
    ViewMaskObjectInfo mask("Restr", 0);
    const struct {
        const char* file;
        std::function<int(const std::string&)> write;
        std::filesystem::perms mode;
    } exports[] = {
        {"Alpha.ddx", [](const std::string& path) { return exportTo("Alpha", path); }, std::filesystem::perms(0600)},
        {"Alpha.ddo", [](const std::string& path) { return exportTo("Alpha", path, true); },
         std::filesystem::perms(0600)},
        {"Restr.ttm", [&mask](const std::string& path) { return ExportTTMVisitor(&mask, path.c_str()).visit(); },
         std::filesystem::perms(0644)},
    };
    for (const auto& e : exports) {
        const std::string path = exported(e.file);
        writeWholeFile(path, "an earlier export");
        std::filesystem::permissions(path, std::filesystem::perms(0644));
        ASSERT_EQ(e.write(path), 0) << e.file;
        EXPECT_NE(readWholeFile(path), "an earlier export") << e.file;
        EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, e.mode) << e.file;
    }
}

// The name field's text replaced as a user does it.
void retype(ui::Dialog& d, const std::string& text)
{
    ui::Window& edit = *d.getItem(SaveAsDlg::kNameId);
    ui::test::key(edit, 'A', ui::MOD_CONTROL);
    ui::test::type(edit, text);
}

TEST_F(ExchangeTest, ImportCases)
{
    struct Case {
        const char* name;
        // Stores what the case needs and answers the file to import.
        std::function<std::string(ExchangeTest&)> prepare;
        std::vector<int> answers;
        std::function<void(ui::Dialog&)> nameDialog; // null: none expected
        int result;
        const char* reportTail;
        std::function<void(ExchangeTest&)> check;
    };
    // Alpha with masks Restr, Inst and Art (version 5) exported, the store
    // left as it was.
    auto standard = [](ExchangeTest& t) {
        t.storeDescription("Alpha", {"Restr", "Inst", "Art"});
        t.execute("UPDATE ViewMasks SET Generation=5 WHERE ViewMaskName='Art'");
        const std::string path = t.exported("Alpha.ddx");
        EXPECT_EQ(exportTo("Alpha", path), 0);
        return path;
    };
    const std::vector<Case> cases = {
        {"existing description declined",
         [&](ExchangeTest& t) {
             const std::string path = standard(t);
             t.execute("DELETE FROM ViewMasks");
             return path;
         },
         {ui::IDNO}, nullptr, 0, "  Device Description <Alpha> exist in database, no import \n",
         [](ExchangeTest& t) {
             EXPECT_EQ(t.maskLock("Restr"), 1);
             EXPECT_EQ(t.maskLock("Inst"), 1);
             EXPECT_EQ(t.maskLock("Art"), 4);
         }},
        {"existing description renamed", standard, {ui::IDYES},
         [](ui::Dialog& d) {
             retype(d, "X");
             ui::test::click(*d.getItem(ui::IDOK));
         },
         0, "  Device Description <X> is saved to the database\n",
         [](ExchangeTest& t) {
             DeviceDescription x;
             x.setName("X");
             x.setLogicalModelId("Mini");
             ASSERT_TRUE(x.load(true));
             EXPECT_EQ(x.getViewMaskNameAt(1), "X_I");
             EXPECT_EQ(x.getViewMaskNameAt(2), "Art");
             EXPECT_EQ(t.maskLock("X_I"), 1);
             EXPECT_TRUE(DDFilters().existsByName("Alpha"));
         }},
        {"an order, which carries no models",
         [](ExchangeTest& t) {
             t.storeDescription("Alpha", {"", "", "", "Ghost"});
             const std::string path = t.exported("Alpha.ddo");
             t.answers = {ui::IDYES, ui::IDYES};
             EXPECT_EQ(exportTo("Alpha", path, true), 0);
             t.wipe();
             return path;
         },
         {}, nullptr, ImportDD_Visitor::kNotAnExchangeFile,
         "is no data exchange file: it does not hold the models of its description, no import \n",
         [](ExchangeTest&) { EXPECT_FALSE(DDFilters().existsByName("Alpha")); }},
        {"layer mask missing from the file",
         [](ExchangeTest& t) {
             // The exchange file of Alpha, but for its second mask.
             t.storeDescription("Alpha", {"Restr", "Ghost"});
             const std::string whole = t.exported("Whole.ddx");
             EXPECT_EQ(exportTo("Alpha", whole), 0);
             const std::string path = t.exported("Alpha.ddx");
             DeviceDescInfo description;
             ViewModelMaskInfo mask;
             MorivaFileInfo types;
             ViewModelInfo tree;
             LogicalFileInfo model;
             EXPECT_TRUE(exchangeFiles::copySection(description, whole.c_str(), path.c_str(), false));
             for (GeneralFileInfo* section : std::initializer_list<GeneralFileInfo*>{&mask, &types, &tree, &model})
                 EXPECT_TRUE(exchangeFiles::copySection(*section, whole.c_str(), path.c_str(), true));
             t.wipe();
             return path;
         },
         {}, nullptr, -1, "  View Mask <Ghost> don't exist in file, no import \n",
         [](ExchangeTest&) {
             EXPECT_FALSE(DDFilters().existsByName("Alpha"));
             EXPECT_FALSE(ViewMaskFilters().existsByName("Restr")) << "nothing is stored";
         }},
        {"same version kept, older replaced",
         [&](ExchangeTest& t) {
             const std::string path = standard(t);
             t.wipe();
             storeMask("Restr", 1, 0, 9);
             storeMask("Art", 4, 1, 9);
             return path;
         },
         {}, nullptr, 0, "  Device Description <Alpha> is saved to the database\n",
         [](ExchangeTest& t) {
             EXPECT_NE(t.lastReport.Find("  View Mask <Restr> exist in database in a newer/same version, no import \n"),
                       -1);
             EXPECT_NE(t.lastReport.Find("  Version 5 of View Mask <Art> is stored to the database\n"), -1);
             ViewMask restr;
             restr.setName("Restr");
             ASSERT_TRUE(restr.load(false));
             EXPECT_EQ(restr.findElement(100)->getAccessMask(), 9u) << "the stored content";
             EXPECT_EQ(t.maskVersion("Art"), 5);
             EXPECT_EQ(t.maskLock("Art"), 4);
             ViewMask art;
             art.setName("Art");
             ASSERT_TRUE(art.load(false));
             ASSERT_NE(art.findElement(100), nullptr);
             EXPECT_EQ(art.findElement(100)->getAccessMask(), 1u) << "the file's content";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (fileExists())
            wipe();
        answers.clear();
        const std::string path = c.prepare(*this);
        answers = c.answers;
        boxes.clear();
        std::unique_ptr<ui::test::ModalScript> script;
        if (c.nameDialog)
            script = std::make_unique<ui::test::ModalScript>(c.nameDialog);
        ImportDDXVisitor importer(path.c_str());
        EXPECT_EQ(importer.visit(), c.result);
        lastReport = importer.getReport();
        const CString tail(c.reportTail);
        EXPECT_EQ(lastReport.Right(tail.GetLength()), tail) << lastReport.GetString();
        if (c.check)
            c.check(*this);
    }
}

TEST_F(ExchangeTest, ADamagedSectionIsRefusedBeforeAnythingIsStored)
{
    storeDescription("Alpha", {"Restr"});
    const std::string path = exported("Alpha.ddx");
    ASSERT_EQ(exportTo("Alpha", path), 0);
    wipe();
    std::string text = readWholeFile(path);
    const size_t at = text.find("count");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 5, "cnt  ");
    writeWholeFile(path, text);
    ImportDDXVisitor importer(path.c_str());
    EXPECT_EQ(importer.visit(), ImportDD_Visitor::kCheckValueMismatch);
    EXPECT_NE(importer.getReport().Find("does not match its check value"), -1);
    EXPECT_FALSE(ViewMaskFilters().existsByName("Restr"));
    EXPECT_FALSE(DDFilters().existsByName("Alpha"));
}

// An exchange file cut short at the end of any of its lines (the end of
// each object and of each data set among them) in the description or its
// masks is refused before anything is stored, and the report says where it
// ends; the models after them are only copied where none is. No cut ever
// tells of a class missing from the installation.
TEST_F(ExchangeTest, AFileCutShortIsRefusedAsEndingEarlyBeforeAnythingIsStored)
{
    storeDescription("Alpha", {"Restr"});
    const std::string path = exported("Alpha.ddx");
    ASSERT_EQ(exportTo("Alpha", path), 0);
    const std::string text = readWholeFile(path);
    const std::string masksEnd = std::string(ViewModelMaskInfo::kFormatName) + "_end";
    const size_t checked = text.find('\n', text.rfind(masksEnd));
    ASSERT_NE(text.rfind(masksEnd), std::string::npos);
    forEachLineCut(text, 0, text.size(), [&](const std::string& kept, int endLine) {
        wipe();
        writeWholeFile(path, kept);
        boxes.clear();
        ImportDDXVisitor importer(path.c_str());
        const int result = importer.visit();
        for (const std::string& box : boxes)
            EXPECT_EQ(box.find("lass description"), std::string::npos) << box;
        if (kept.size() > checked)
            return;
        EXPECT_FALSE(ViewMaskFilters().existsByName("Restr"));
        EXPECT_FALSE(DDFilters().existsByName("Alpha"));
        // Cut between two data sets, each one whole: the report names the
        // mask the file lacks.
        if (std::regex_search(kept, std::regex("_end 0x[0-9A-F]{4} \r\n( \r\n)?$")))
            return;
        EXPECT_EQ(result, ImportDD_Visitor::kCheckValueMismatch);
        EXPECT_NE(importer.getReport().Find(("File <" + path + "> ends early, at line " + std::to_string(endLine)).c_str()), -1)
            << importer.getReport().GetString();
    });
}

TEST_F(ExchangeTest, AnArticleFileNeedsItsArticleLayer)
{
    // Two layers named, the article layer not even empty.
    auto d = makeMini();
    fillValues(*d);
    d->setName("Alpha");
    d->setViewMaskName("Restr", 0);
    d->setViewMaskName("Inst", 1);
    storeMask("Restr", 1);
    storeMask("Inst", 1);
    ASSERT_TRUE(d->store(false));
    ASSERT_EQ(exportTo("Alpha", exported("Alpha.dda")), 0);
    wipe();
    ImportDDAVisitor importer(exported("Alpha.dda").c_str());
    EXPECT_EQ(importer.visit(), -1);
    EXPECT_FALSE(DDFilters().existsByName("Alpha"));
}

TEST_F(ExchangeTest, AnOrderExportAsksAboutWhatIsNoOrder)
{
    storeDescription("Alpha", {"Restr", "Inst", "Art", "", "Ctry"});
    answers = {ui::IDNO};
    EXPECT_EQ(exportTo("Alpha", exported("Alpha.ddo"), true), ExportDDOVisitor::kNotAnOrderDeclined);
    EXPECT_EQ(boxes, (std::vector<std::string>{"This is not an Order, proceed?"}));
    EXPECT_FALSE(std::filesystem::exists(exported("Alpha.ddo")));

    answers = {ui::IDYES, ui::IDYES};
    ASSERT_EQ(exportTo("Alpha", exported("Alpha.ddo"), true), 0);
    DeviceDescription order;
    DDObjectInfo request(false, exported("Alpha.ddo").c_str(), 1, false, false);
    request.setWithObjects(0);
    ASSERT_TRUE(order.readFromFile(request));
    EXPECT_EQ(order.getViewMaskNameAt(0), "");
    EXPECT_EQ(order.getViewMaskNameAt(1), "");
    EXPECT_EQ(order.getViewMaskNameAt(2), "Art");
    EXPECT_EQ(order.getViewMaskNameAt(4), "");
}

TEST_F(ExchangeTest, TheNameDialogRefusesUntilTheNameIsValid)
{
    storeMask("Taken_I", 1);
    struct Case {
        std::string typed;
        const char* message; // null: accepted
    };
    const Case cases[] = {
        {std::string(38, 'a'), nullptr},
        {std::string(39, 'a'), "Device description name is limited to 38 characters"},
        {"a.b", "Please no special chars like \\?*<>:\\|/\\\",.+=[]\\'"},
        {"a,b", "Please no special chars like \\?*<>:\\|/\\\",.+=[]\\'"},
        {"Taken", "Name already exists in Database as\n Devicedescription or ViewMask Name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        bool second = false;
        ui::test::ModalScript script(
            [&](ui::Dialog& d) {
                // A refused name brings the dialog back; the second run cancels.
                if (second) {
                    ui::test::click(*d.getItem(ui::IDCANCEL));
                    return;
                }
                second = true;
                EXPECT_EQ(d.getItemText(SaveAsDlg::kPromptId),
                          "Save device description <Old> with the following name and type");
                retype(d, c.typed);
                ui::test::click(*d.getItem(ui::IDOK));
            },
            c.message ? 2 : 1);
        CString name = "Old";
        bool order = false, article = false;
        EXPECT_EQ(askDescriptionName(name, CString(), order, article), c.message == nullptr);
        EXPECT_EQ(std::string(name.GetString()), c.typed);
        EXPECT_EQ(boxes, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

// The commands as a user runs them in the browser window: rows picked with
// the mouse, the command from the context menu, the file dialogs answered.
class BrowserFileTest : public ExchangeTest {
public:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        ASSERT_TRUE(m_main.create("Main", ui::Rect::fromSize(0, 0, 1000, 700)));
        m_main.show();
        DataSetOpening::setOpener([this](ObjectInfo& info) {
            opened.emplace_back(info.getName().GetString(), info.getState());
            return true;
        });
        std::filesystem::create_directories(inFolder());
        std::filesystem::create_directories(outFolder());
    }
    void TearDown() override
    {
        DBBrowserFrame::closeAll();
        m_main.destroyWindow();
        DataSetOpening::setOpener({});
        DataSetOpening::setOpenCheck({});
        ExchangeTest::TearDown();
    }
    CDBView& openBrowser() { return browserTest::openBrowser(m_main); }
    static void run(CDBView& view, int command, const std::vector<const char*>& rows = {})
    {
        browserTest::runFromMenu(view, command, rows);
    }
    std::vector<std::string> importBoxes() const
    {
        std::vector<std::string> shown;
        for (const std::string& box : boxes)
            if (box.rfind("Import", 0) == 0)
                shown.push_back(box);
        return shown;
    }
    // The store emptied but for a description the imports leave alone.
    void wipeButOne()
    {
        wipe();
        storeDescription("Zulu", {});
    }
    std::string inFolder() const { return root + "/in"; }
    std::string outFolder() const { return root + "/out"; }
    static ui::FileDialogResult chose(std::vector<std::string> paths, int filterIndex = 1)
    {
        ui::FileDialogResult result;
        result.ok = true;
        result.paths = std::move(paths);
        result.filterIndex = filterIndex;
        return result;
    }

    std::vector<std::pair<std::string, int>> opened;

private:
    ui::MdiFrame m_main;
};

TEST_F(BrowserFileTest, ImportingOneExchangeFileReportsOpensAndRemembersTheFolder)
{
    storeDescription("Alpha", {"Restr", "Inst", "Art"});
    const std::string path = inFolder() + "/Alpha.ddx";
    ASSERT_EQ(exportTo("Alpha", path), 0);
    wipeButOne();
    CDBView& view = openBrowser();
    ui::test::FileDialogScript files({chose({path})});
    run(view, CDBView::kImport);
    ASSERT_EQ(files.requests().size(), 1u);
    const ui::FileDialogRequest& request = files.requests()[0];
    EXPECT_EQ(request.kind, ui::FileDialogRequest::Open);
    EXPECT_TRUE(request.multiSelect);
    EXPECT_EQ(request.defaultExtension, "ddx");
    EXPECT_EQ(request.filter, "Data Exchange (*.ddx)|*.ddx|Article (*.dda)|*.dda|Data (*.ddd)|*.ddd|Order "
                              "(*.ddo)|*.ddo|Mask (*.ttm)|*.ttm||");
    const std::vector<std::string> shown = importBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Import complete.\n\nImporting <Alpha>\n", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find("  Device Description <Alpha> is saved to the database\n"), std::string::npos);
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{{"Alpha", 1}}));
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "LastImport", ""), (inFolder() + "/").c_str());
    EXPECT_EQ(view.getGrid().model().rowCount(), 3) << "the list is refreshed";
    // What it stored opens through the browser's Open as well.
    boxes.clear();
    run(view, CDBView::kOpenEdit, {"Alpha"});
    ASSERT_EQ(opened.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(opened[1].first, "Alpha");
    for (const std::string& box : boxes)
        EXPECT_EQ(box.find("Model of"), std::string::npos) << box;
}

TEST_F(BrowserFileTest, AFailedFileIsToldAtOnceAndTheOthersStillImport)
{
    storeDescription("Alpha", {"Restr"});
    storeDescription("Bravo", {"Restr"});
    ASSERT_EQ(exportTo("Alpha", inFolder() + "/Alpha.ddx"), 0);
    ASSERT_EQ(exportTo("Bravo", inFolder() + "/Bravo.ddx"), 0);
    writeWholeFile(inFolder() + "/Broken.ddx", "no exchange file\r\n");
    wipeButOne();
    CDBView& view = openBrowser();
    ui::test::FileDialogScript files(
        {chose({inFolder() + "/Alpha.ddx", inFolder() + "/Broken.ddx", inFolder() + "/Bravo.ddx"})});
    run(view, CDBView::kImport);
    const std::string brokenPath = inFolder() + "/Broken.ddx";
    EXPECT_EQ(importBoxes(), (std::vector<std::string>{"Import failed!\nImporting <" + brokenPath + ">\n  File <" +
                                                          brokenPath +
                                                          "> holds no device description that can be read, no import \n",
                                                      "Import complete.\n\n"}));
    EXPECT_TRUE(DDFilters().existsByName("Alpha"));
    EXPECT_TRUE(DDFilters().existsByName("Bravo"));
    EXPECT_EQ(opened.size(), 2u);
}

// A description's own file under the exchange file's extension is refused
// in words before anything is stored: no data set, no mask, no model file.
TEST_F(BrowserFileTest, AFileThatIsNoExchangeFileIsRefusedBeforeAnythingIsStored)
{
    storeDescription("Alpha", {"Restr"});
    auto own = infoOf("Alpha");
    DeviceDescription alpha;
    alpha.setName("Alpha");
    alpha.setLogicalModelId("Mini");
    ASSERT_TRUE(alpha.load(false));
    const std::string path = inFolder() + "/Alpha.ddx";
    DDObjectInfo request(false, path.c_str(), 1, true, false);
    ASSERT_TRUE(alpha.writeToFile(request));
    wipeButOne();
    const auto dataFiles = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = dataFiles();
    CDBView& view = openBrowser();
    ui::test::FileDialogScript files({chose({path})});
    run(view, CDBView::kImport);
    EXPECT_EQ(importBoxes(), std::vector<std::string>{"Import failed!\nImporting <Alpha>\n  File <" + path +
                                                      "> is no data exchange file: it does not hold the models of "
                                                      "its description, no import \n"});
    EXPECT_FALSE(DDFilters().existsByName("Alpha"));
    EXPECT_FALSE(ViewMaskFilters().existsByName("Restr"));
    EXPECT_EQ(dataFiles(), before);
    EXPECT_TRUE(opened.empty());
}

// A sound description is exported whole, its tree model found under the
// name the tree is read by; a failed export says why and writes nothing.
TEST_F(BrowserFileTest, AnExportSaysWhyItFailedAndASoundOneWritesTheFile)
{
    const std::string tree = dataFolder + "Mini_01.tvm";
    const std::string body = "RootViewModel 65000 2 \"Mini\" \"\" \"\" \"0\"";
    struct Case {
        const char* name;
        std::function<void(BrowserFileTest&)> prepare;
        std::string target;
        std::string why; // the box's second line begins so; empty: no box
    };
    const Case cases[] = {
        {"the tree model under the id's own name",
         [&](BrowserFileTest&) { std::filesystem::rename(tree, dataFolder + "Mini.tvm"); }, outFolder() + "/A.ddx", ""},
        {"no tree model", [&](BrowserFileTest&) { std::filesystem::remove(tree); }, outFolder() + "/B.ddx",
         "The file " + tree + " does not exist."},
        {"a damaged tree model",
         [&](BrowserFileTest&) {
             std::string text = readWholeFile(tree);
             text.replace(text.find("Mini\" "), 4, "Maxi");
             writeWholeFile(tree, text);
         },
         outFolder() + "/C.ddx", "The file " + tree + " does not match its check value."},
        {"a mask gone from the database",
         [](BrowserFileTest& t) { t.execute("DELETE FROM ViewMasks WHERE ViewMaskName='Restr'"); },
         outFolder() + "/D.ddx", "The view mask <Restr> could not be read from the database."},
        {"a folder that is not there", [](BrowserFileTest&) {}, root + "/none/E.ddx",
         platform::describeWriteFailure(root + "/none/E.ddx", ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (fileExists())
            wipe();
        std::filesystem::remove(dataFolder + "Mini.tvm");
        writeDataFile(tree, "View_Model_Version_V_1_9", "Mini", body);
        storeDescription("Alpha", {"Restr"});
        c.prepare(*this);
        resetCaches();
        boxes.clear();
        CDBView& view = openBrowser();
        ui::test::FileDialogScript files({chose({c.target})});
        run(view, CDBView::kExport, {"Alpha"});
        DBBrowserFrame::closeAll();
        if (c.why.empty()) {
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
            EXPECT_EQ(maskSections(c.target), std::vector<std::string>{"Restr"});
            ViewModelInfo section;
            section.setFileName(c.target.c_str());
            EXPECT_TRUE(section.openSection(0) && section.verifyCheckValue()) << "the tree model travels";
            section.close();
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0].rfind("Export to " + c.target + " failed.\n" + c.why, 0), 0u) << boxes[0];
        EXPECT_FALSE(std::filesystem::exists(c.target));
    }
}

TEST_F(BrowserFileTest, TheOrderFilterImportsWithTheDataImporter)
{
    // An order names its article mask but carries none: the exchange
    // importer would refuse it.
    storeDescription("Alpha", {"Restr", "Inst", "Art"});
    const std::string path = inFolder() + "/Alpha.ddo";
    ASSERT_EQ(exportTo("Alpha", path, true), 0);
    wipeButOne();
    CDBView& view = openBrowser();
    ui::test::FileDialogScript files({chose({path}, 4)});
    run(view, CDBView::kImport);
    ASSERT_EQ(importBoxes().size(), 1u);
    EXPECT_EQ(importBoxes()[0].rfind("Import complete.", 0), 0u) << importBoxes()[0];
    EXPECT_TRUE(DDFilters().existsByName("Alpha"));
    EXPECT_TRUE(opened.empty()) << "only exchange files open what they stored";
}

TEST_F(BrowserFileTest, ExportingIntoAFolderAsksANameOnlyForAFileThatExists)
{
    storeDescription("Alpha", {"Restr"});
    storeDescription("Bravo", {"Restr"});
    storeDescription("Bad name", {"Restr"});
    writeWholeFile(outFolder() + "/Alpha.ddx", "older\r\n");
    CDBView& view = openBrowser();
    ui::FileDialogResult folder;
    folder.ok = true;
    folder.paths = {outFolder() + "/"};
    ui::test::FileDialogScript files({folder, chose({outFolder() + "/Alpha2.ddx"})});
    run(view, CDBView::kExport, {"Alpha", "Bravo", "Bad name"});
    EXPECT_EQ(boxes, (std::vector<std::string>{"<Bad name> is no file name; it is not exported."}));
    ASSERT_EQ(files.requests().size(), 2u);
    EXPECT_EQ(files.requests()[0].kind, ui::FileDialogRequest::Folder);
    EXPECT_NE(files.requests()[0].title.find("Select the export folder"), std::string::npos);
    const ui::FileDialogRequest& save = files.requests()[1];
    EXPECT_EQ(save.kind, ui::FileDialogRequest::Save);
    EXPECT_EQ(save.fileName, "Alpha");
    EXPECT_EQ(save.filter, "Data Exchange (*.ddx)|*.ddx||");
    EXPECT_EQ(save.folder, outFolder());
    EXPECT_EQ(readWholeFile(outFolder() + "/Alpha.ddx"), "older\r\n");
    EXPECT_EQ(maskSections(outFolder() + "/Alpha2.ddx"), (std::vector<std::string>{"Restr"}));
    EXPECT_EQ(maskSections(outFolder() + "/Bravo.ddx"), (std::vector<std::string>{"Restr"}));
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "LastExport", ""), outFolder().c_str());
}

TEST_F(BrowserFileTest, AnOpenDescriptionBlocksTheExportButNotTheOrderExport)
{
    storeDescription("Alpha", {"Restr"});
    DataSetOpening::setOpenCheck([](ObjectInfo& info, bool) { return info.getName() != "Alpha"; });
    CDBView& view = openBrowser();
    run(view, CDBView::kExport, {"Alpha"});
    EXPECT_EQ(boxes, (std::vector<std::string>{"The following Device Descriptions are open [Alpha ]. Please close "
                                               "before exporting Device Descriptions."}));

    boxes.clear();
    ui::test::FileDialogScript files({chose({outFolder() + "/Alpha.ddo"})});
    run(view, CDBView::kExportOrder, {"Alpha"});
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].filter, "Data Exchange (*.ddo)|*.ddo||");
    EXPECT_TRUE(std::filesystem::exists(outFolder() + "/Alpha.ddo"));
}

TEST_F(BrowserFileTest, ACancelledFolderPickerLeavesTheLastExportFolder)
{
    storeDescription("Alpha", {"Restr"});
    storeDescription("Bravo", {"Restr"});
    ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "LastExport", "/kept/"));
    CDBView& view = openBrowser();
    for (int command : {CDBView::kExport, CDBView::kExportOrder}) {
        ui::test::FileDialogScript files({ui::FileDialogResult{}});
        run(view, command, {"Alpha", "Bravo"});
        ASSERT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(files.requests()[0].folder, "/kept");
        EXPECT_EQ(CAppRegistry().readString("ZuraViv", "LastExport", ""), "/kept/");
    }
    EXPECT_FALSE(std::filesystem::exists(outFolder() + "/Alpha.ddx"));
}

TEST_F(ExchangeTest, AnExchangeFileBringsTheModelsTheDataFolderLacks)
{
    storeDescription("Alpha", {"Restr"});
    const std::string path = exported("Alpha.ddx");
    ASSERT_EQ(exportTo("Alpha", path), 0);
    wipe();
    for (const char* file : {"Mini.lmo", "Mini_01.tvm", "ClassDescriptions.td"})
        std::filesystem::remove(dataFolder + file);
    resetCaches();

    ImportDDXVisitor importer(path.c_str());
    ASSERT_EQ(importer.visit(), 0) << importer.getReport().GetString();
    const CString report = importer.getReport();
    EXPECT_NE(report.Find("  Logical Model <Mini> stored to disk\n"), -1) << report.GetString();
    EXPECT_NE(report.Find("  Tree Model <Mini_01> saved to disk\n"), -1) << report.GetString();
    EXPECT_NE(report.Find("saved to disk \n"), -1) << report.GetString();
    EXPECT_TRUE(DDFilters().existsByName("Alpha"));
    EXPECT_TRUE(std::filesystem::exists(dataFolder + "ClassDescriptions.td"));
    ViewModelInfo tree;
    tree.setFileName((dataFolder + "Mini_01.tvm").c_str());
    EXPECT_TRUE(tree.openSection(0) && tree.verifyCheckValue());
    tree.close();

    // Present files stay as they are.
    ImportDDXVisitor again(path.c_str());
    execute("DELETE FROM DeviceDescriptions");
    ASSERT_EQ(again.visit(), 0);
    EXPECT_NE(again.getReport().Find("  Tree Model <Mini_01> exist, no copy \n"), -1);
    EXPECT_EQ(again.getReport().Find("Logical Model"), -1);
}

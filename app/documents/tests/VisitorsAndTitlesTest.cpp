// Titles, the version record visitor, the emergency save and the plain
// save's paths.
#include <gtest/gtest.h>

#include <map>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DataBaseSaveVisitors.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/SaveFileVisitors.h"
#include "app/documents/TitleObject.h"
#include "app/documents/TreeMarkVisitors.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

namespace documentsTest {
namespace {

// The open documents the title objects look at.
class Shell : public DocumentShell {
public:
    std::vector<DocumentAccess*> getOpenDocuments(const DocumentAccess*) override { return documents; }
    void refreshActiveTree() override { ++treeRefreshes; }
    CString getDatabaseConnectionText() const override { return "Catalogue database"; }
    MaskAnswer askSaveReloadCancel(const CString& kind) override
    {
        maskQuestions.push_back(kind);
        return MaskCancel;
    }
    bool askDataSetName(CString&, const CString&, bool&, bool&) override
    {
        ++nameQuestions;
        return false;
    }
    std::vector<DocumentAccess*> documents;
    int treeRefreshes = 0;
    std::vector<CString> maskQuestions;
    int nameQuestions = 0;
};

class Leaf : public NodeModel {
public:
    CString getValueString() const override { return value; }
    void setValueString(const CString& text) override { value = text; }
    CString value = "untouched";
};

class VisitorsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        m_previousShell = DocumentShell::install(&shell);
        copyGolden("Param21.tvm", data);
        copyGolden("ServiceViewMask.ttm", masks);
        copyGolden("Catalogue.dds", work);
    }
    void TearDown() override
    {
        DocumentShell::install(m_previousShell);
        DocumentsTest::TearDown();
    }
    bool open(ApplicationObject& app, const std::string& path)
    {
        DDObjectInfo request(false, path.c_str(), 1, true, false);
        return app.loadFromObjectInfo(&request);
    }

    Shell shell;

private:
    DocumentShell* m_previousShell = nullptr;
};

TEST_F(VisitorsTest, ServiceTitlesAreNumberedOnlyWhenAnotherDocumentShowsTheSameFile)
{
    ApplicationObject::setDocumentCounterForTesting(0);
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    auto* title = dynamic_cast<ServiceTitleObject*>(app.getTitleObject());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getNumber(), 1);
    EXPECT_EQ(title->getTitle(), "Catalogue.dds");

    FakeDocument other;
    other.title = "Catalogue.dds *";
    shell.documents.push_back(&other);
    EXPECT_EQ(title->getTitle(), "Catalogue.dds 1");
    app.getDeviceDescription()->setModified(true);
    EXPECT_EQ(title->getTitle(), "Catalogue.dds 1 *");
    other.title = "catalogue.dds";
    EXPECT_EQ(title->getTitle(), "Catalogue.dds *");
}

TEST_F(VisitorsTest, ServiceDocumentTitlesFollowTheTreeMode)
{
    ServiceDocTitleObject::setUntitledCounterForTesting(1);
    ApplicationObject app;
    FakeDocument document;
    auto* title = new ServiceDocTitleObject(&document);
    app.setTitleObject(title);
    document.mode = 8;
    EXPECT_EQ(title->getTitle(), "GSM Installation Tree");
    document.mode = 9;
    EXPECT_EQ(title->getTitle(), "Parameterisation Tree : Untitled1");
    ServiceDocTitleObject second(&document);
    EXPECT_EQ(second.getNameText(), "Untitled2");
    EXPECT_EQ(title->getNameText(), "Untitled1");

    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    document.mode = 5;
    EXPECT_EQ(title->getTitle(), " : Catalogue.dds");
    app.getDeviceDescription()->getFileInfo().setFileName((work + "NoExtension").c_str());
    document.mode = 15;
    app.getDeviceDescription()->setModified(true);
    EXPECT_EQ(title->getTitle(), "Compare Tree : NoExtension. *");
    EXPECT_EQ(title->getKindText(), " [Data]");

    // Read from a meter and not saved: its own number, and the meter.
    app.getDeviceDescription()->getFileInfo().setFileName("");
    app.getDeviceDescription()->setName("QTM0000000012345");
    app.getDeviceDescription()->setModified(false);
    EXPECT_EQ(title->getTitle(), "Compare Tree : Untitled1 (QTM0000000012345)");
    EXPECT_EQ(second.getNameText(), "Untitled2");
}

TEST_F(VisitorsTest, VersionRecordVisitorWritesByKind)
{
    DeviceDescription dd;
    dd.setName("ArticleA");
    dd.setTemplate(true);
    dd.setArticle(true);
    dd.setPersistenceId(0);
    RootViewModel root(&dd, CString(), false);
    std::map<std::uint64_t, Leaf> leaves;
    for (std::uint64_t number : {402u, 404u, 416u, 419u, 420u, 502u, 100000u, 100001u, 100002u})
        root.getLorneMap().registerNode(number, &leaves[number]);
    struct Case {
        int kind;
        std::map<std::uint64_t, const char*> expected;
    };
    const Case cases[] = {
        {2, {{416, "text"}, {419, "untouched"}, {420, "0"}, {502, "0.0.0"}, {100000, "untouched"}, {100002, "P0"}}},
        {3,
         {{416, ""}, {402, "Article"}, {404, "ArticleA"}, {419, "2"}, {100000, "Catalogue database"},
          {100001, "Catalogue database"}, {100002, "P0"}}},
        {1, {{416, "untouched"}, {419, "2"}, {100000, "untouched"}, {100001, "Catalogue database"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (auto& [number, leaf] : leaves)
            leaf.value = "untouched";
        ApplicationInfo info(&dd, &root);
        LorneUpdateVisitor visitor(c.kind, "text");
        EXPECT_EQ(visitor.visit(nullptr, &info), 0);
        for (const auto& [number, value] : c.expected)
            EXPECT_EQ(leaves[number].value, value) << number;
    }
    for (auto& [number, leaf] : leaves)
        root.getLorneMap().unregisterNode(&leaf);
}

TEST_F(VisitorsTest, TheEmergencySaveWritesTheDescriptionAndReportsWhenItCannot)
{
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    answers.push_back(std::string());
    PanicSaveVisitor cancelled;
    EXPECT_EQ(app.accept(&cancelled), PanicSaveVisitor::kCancelled);

    answers.push_back(work + "Rescue.ddx");
    PanicSaveVisitor rescue;
    EXPECT_EQ(app.accept(&rescue), 0);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].filter, "panic export (*.ddx)|*.ddx||");
    EXPECT_EQ(dialogs[1].defaultExtension, "ddx");
    EXPECT_TRUE(std::filesystem::exists(work + "Rescue.ddx"));
    EXPECT_TRUE(boxes.empty());

    answers.push_back(root_ + "/missing/Rescue.ddx");
    PanicSaveVisitor failing;
    EXPECT_EQ(app.accept(&failing), PanicSaveVisitor::kFailed);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "An Error occured during saving the data to file.\nThe folder " + root_ + "/missing does not exist.");
}

TEST_F(VisitorsTest, PlainSaveAsksForANameFirstAndOtherwiseWritesToAnAbsolutePath)
{
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    // A document without a path: the description name in the documents
    // folder, never the current directory.
    FakeDocument document;
    document.application = &app;
    SaveFileVisitor save("ServiceDevicDescr", "dds", &document, false);
    EXPECT_EQ(app.accept(&save), 0);
    EXPECT_TRUE(std::filesystem::exists(std::string(DocumentSettings::documentsFolder().GetString()) + "Catalogue.dds"));
    EXPECT_TRUE(dialogs.empty());

    // A name that is no file name is refused.
    app.getDeviceDescription()->setName("../Elsewhere");
    EXPECT_EQ(app.accept(&save), static_cast<int>(DeviceDocError::UnsafeFileName));

    // Never stored: the save asks for a name.
    DeviceDescription* fresh = new DeviceDescription();
    ApplicationObject empty;
    empty.setDeviceDescription(fresh, false);
    document.application = &empty;
    answers.push_back(std::string());
    EXPECT_EQ(empty.accept(&save), SaveFileBaseVisitor::kCancelled);
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(VisitorsTest, AnLddSaveThatCannotWriteReportsError18762)
{
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    FakeDocument document;
    document.application = &app;
    document.path = (root_ + "/missing/Catalogue.ldd").c_str();
    SaveFileVisitor save("ServiceDevicDescr", ".ldd", &document, true);
    EXPECT_EQ(app.accept(&save), SaveFileVisitor::kLddWriteFailed);
    ASSERT_EQ(document.reports.size(), 1u);

    document.path = (work + "Catalogue.ldd").c_str();
    EXPECT_EQ(app.accept(&save), 0);
    EXPECT_NE(readFile(work + "Catalogue.ldd").find("Default_Values_V_3_0"), std::string::npos);
}

TEST_F(VisitorsTest, RecalculationRefreshesTheTreeAlsoWithoutADescription)
{
    ApplicationObject empty;
    RecalculateRuleAndTreeVisitor recalculate;
    EXPECT_EQ(empty.accept(&recalculate), 0);
    EXPECT_EQ(shell.treeRefreshes, 1);

    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    EXPECT_EQ(app.accept(&recalculate), 0);
    EXPECT_EQ(shell.treeRefreshes, 2);

    // Without a converter for the software the marks stay.
    ServiceTreeMarkSameGroupVisitor mark("Z99", true);
    EXPECT_EQ(app.accept(&mark), 0);
    EXPECT_FALSE(app.getDeviceDescription()->hasFlagsOnAnyObject(0x10000));
}

TEST_F(VisitorsTest, DataBaseSavesAskAboutChangedMasksAndStopWhenANameIsNotGiven)
{
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    SaveMasksVisitor unchanged(true);
    EXPECT_EQ(app.accept(&unchanged), 0);
    EXPECT_TRUE(shell.maskQuestions.empty());

    app.getRootViewModel()->getViewMask(0)->setModified(true);
    SaveMasksVisitor changed(true);
    EXPECT_EQ(app.accept(&changed), 1);
    ASSERT_EQ(shell.maskQuestions.size(), 1u);

    // A cancelled name dialog is no success.
    app.getRootViewModel()->getViewMask(0)->setModified(false);
    SaveAsVisitor saveAs;
    EXPECT_EQ(app.accept(&saveAs), SaveAsVisitor::kCancelled);
    EXPECT_EQ(shell.nameQuestions, 1);
}

TEST_F(VisitorsTest, AStoredMaskCountsItsVersionUnderItsNameAndStartsAgainUnderANewOne)
{
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    ViewMask& mask = *app.getRootViewModel()->getViewMask(0);
    ViewMaskObjectInfo same("ServiceViewMask", 1);
    same.setNumber(0);
    EXPECT_EQ(app.storeToObjectInfo(&same, false), 0);
    EXPECT_EQ(mask.getFileVersionNr(), 1);
    EXPECT_EQ(app.storeToObjectInfo(&same, false), 0);
    EXPECT_EQ(mask.getFileVersionNr(), 2);

    ViewMaskObjectInfo renamed("WorkshopMask", 1);
    renamed.setNumber(0);
    EXPECT_EQ(app.storeToObjectInfo(&renamed, false), 0);
    EXPECT_EQ(mask.getName(), "WorkshopMask");
    EXPECT_EQ(mask.getFileVersionNr(), 0);
    EXPECT_TRUE(std::filesystem::exists(masks + "WorkshopMask.ttm"));

    // Out of range: nothing is stored.
    ViewMaskObjectInfo outside("Other", 1);
    outside.setNumber(99);
    EXPECT_EQ(app.storeToObjectInfo(&outside, false), 0);
    EXPECT_FALSE(std::filesystem::exists(masks + "Other.ttm"));
}

} // namespace
} // namespace documentsTest

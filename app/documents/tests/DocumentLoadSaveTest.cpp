// Opening catalogue documents and saving them through the file save
// visitors.
#include <gtest/gtest.h>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/SaveFileVisitors.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace documentsTest {
namespace {

class DocumentLoadSaveTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        copyGolden("Param21.tvm", data);
        copyGolden("Param21_Ppara_OP.tvm", data);
        copyGolden("ServiceViewMask.ttm", masks);
    }

    bool open(ApplicationObject& app, const std::string& path, bool postLoad = true)
    {
        DDObjectInfo request(false, path.c_str(), 1, true, false);
        request.setInitAfterLoad(postLoad);
        return app.loadFromObjectInfo(&request);
    }

    // The typed data file's header: every line up to the declarations' end.
    static std::string headerOf(const std::string& text)
    {
        const std::string end = "End_Additional_Declaration \r\n";
        const std::size_t at = text.find(end);
        return at == std::string::npos ? text : text.substr(0, at + end.size());
    }
    // The body without the end line, whose check value covers the header.
    static std::string bodyOf(const std::string& text)
    {
        const std::string body = text.substr(headerOf(text).size());
        return body.substr(0, body.rfind("Device_Model_Version_V_2_0_end"));
    }
};

TEST_F(DocumentLoadSaveTest, ServiceDocumentOpensWithItsTreeAndServiceMask)
{
    copyGolden("Catalogue.dds", work);
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds")) << app.getAllErrorTexts().GetString();
    ASSERT_NE(app.getDeviceDescription(), nullptr);
    ASSERT_NE(app.getRootViewModel(), nullptr);
    EXPECT_EQ(app.getDeviceDescription()->getName(), "Catalogue");
    EXPECT_EQ(app.getDeviceDescription()->getObjectCount(), 321);
    EXPECT_EQ(app.getRootViewModel()->childCount(), 2);
    EXPECT_GE(app.getRootViewModel()->getViewMaskCount(), 1);
    EXPECT_EQ(app.getRootViewModel()->getViewMask(0)->getName(), "ServiceViewMask");
    EXPECT_EQ(app.getStorageKind(), ApplicationObject::kStorageEdit);
    EXPECT_FALSE(app.isPhysicalDescription());
    EXPECT_FALSE(app.isMeterTree());
}

TEST_F(DocumentLoadSaveTest, SavingTwiceWritesTheCreateKeysThenTheModifyKeys)
{
    copyGolden("Catalogue.dds", work);
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    FakeDocument document;
    document.application = &app;
    document.path = (work + "Catalogue.dds").c_str();

    const std::string saved = work + "Saved.dds";
    answers.push_back(saved);
    SaveAsFileVisitor saveAs("ServiceDevicDescr", "dds", &document, true, false, false);
    ASSERT_EQ(app.accept(&saveAs), 0);
    EXPECT_FALSE(saveAs.isCancelled());
    EXPECT_EQ(document.path, saved.c_str());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].filter, "Qor Service Document (*.dds)|*.dds|All Files (*.*)|*.*||");
    EXPECT_EQ(dialogs[0].defaultExtension, "dds");
    const std::string once = readFile(saved);
    EXPECT_EQ(headerOf(once), readFile(golden("SavedOnce.header")));
    // The last-used folder is the user's.
    EXPECT_EQ(DocumentSettings::lastFolder("ServiceDevicDescr"), work.c_str());

    ToolVersionInfo later;
    later.numbers[0] = 2;
    later.numbers[1] = 1;
    later.numbers[2] = 0;
    later.numbers[3] = 7;
    later.specialBuild = "18.12.2026";
    DocumentSettings::setProgramVersionForTesting(&later);
    SaveFileVisitor save("ServiceDevicDescr", "dds", &document, false);
    ASSERT_EQ(app.accept(&save), 0);
    const std::string twice = readFile(saved);
    EXPECT_EQ(headerOf(twice), readFile(golden("SavedTwice.header")));
    EXPECT_TRUE(bodyOf(twice) == bodyOf(once));
    EXPECT_EQ(dialogs.size(), 1u);

    // What was saved opens again.
    ApplicationObject again;
    ASSERT_TRUE(open(again, saved));
    EXPECT_EQ(again.getDeviceDescription()->getName(), "Saved");
}

TEST_F(DocumentLoadSaveTest, ACancelledSaveAsIsCancelledAndWritesNothing)
{
    copyGolden("Catalogue.dds", work);
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    answers.push_back(std::string());
    SaveAsFileVisitor saveAs("ServiceDevicDescr", "dds", nullptr, true, false, false);
    EXPECT_EQ(app.accept(&saveAs), SaveFileBaseVisitor::kCancelled);
    EXPECT_TRUE(saveAs.isCancelled());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work), std::filesystem::directory_iterator()), 1);
}

TEST_F(DocumentLoadSaveTest, AFailedWriteOffersRetryAndSaysWhy)
{
    copyGolden("Catalogue.dds", work);
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.dds"));
    // No such folder: Retry asks again, the second path works.
    answers.push_back(root_ + "/missing/Saved.dds");
    answers.push_back(work + "Saved.dds");
    buttons.push_back(ui::IDRETRY);
    SaveAsFileVisitor saveAs("ServiceDevicDescr", "dds", nullptr, true, false, false);
    EXPECT_EQ(app.accept(&saveAs), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "An Error occured during saving the data to file.\nThe folder " + root_ + "/missing does not exist.");
    EXPECT_TRUE(std::filesystem::exists(work + "Saved.dds"));

    answers.push_back(root_ + "/missing/Again.dds");
    SaveAsFileVisitor failing("ServiceDevicDescr", "dds", nullptr, true, false, false);
    EXPECT_NE(app.accept(&failing), 0);
    EXPECT_FALSE(failing.isCancelled());
}

TEST_F(DocumentLoadSaveTest, LogicalDeviceDataOpensAsAFactoryTreeWithoutThePrototypeMark)
{
    std::filesystem::copy_file(catalogue("Param21_V3.def"), work + "Catalogue.ldd");
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.ldd")) << app.getAllErrorTexts().GetString();
    DeviceDescription& dd = *app.getDeviceDescription();
    EXPECT_TRUE(dd.getFileInfo().getOpFlag());
    EXPECT_EQ(dd.getTreeType(), "Ppara");
    ASSERT_NE(app.getRootViewModel(), nullptr);
    EXPECT_EQ(app.getRootViewModel()->title(), "Factory meter");
    EXPECT_EQ(app.getRootViewModel()->getFilePath(), "Param21_Ppara_OP");
    // A release-numbered build leaves the mark off, also when a visitor runs.
    EXPECT_FALSE(ApplicationObject::isPrototype(&dd));
    SaveFileVisitor(CString(), "ldd", nullptr, false).preVisit(&app);
    EXPECT_FALSE(ApplicationObject::isPrototype(&dd));

    // A pre-release build marks what it touches.
    ToolVersionInfo preRelease;
    preRelease.numbers[1] = 9;
    DocumentSettings::setProgramVersionForTesting(&preRelease);
    SaveFileVisitor(CString(), "ldd", nullptr, false).preVisit(&app);
    EXPECT_TRUE(ApplicationObject::isPrototype(&dd));
}

TEST_F(DocumentLoadSaveTest, APrototypeTreeMarksItsDescriptionAndAReleaseBuildWarnsOfMarkedData)
{
    std::string tree = readFile(golden("Param21_Ppara_OP.tvm"));
    tree.insert(tree.find("End_Additional_Declaration"), "  SpecVersionInfo \"draft 3\"\r\n");
    writeFile(data + "Param21_Ppara_OP.tvm", tree);
    std::filesystem::copy_file(catalogue("Param21_V3.def"), work + "Catalogue.ldd");
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.ldd"));
    EXPECT_TRUE(ApplicationObject::isPrototype(app.getRootViewModel()));
    EXPECT_TRUE(ApplicationObject::isPrototype(app.getDeviceDescription()));

    // The same marked data under a tree without the mark.
    copyGolden("Param21_Ppara_OP.tvm", data);
    app.resetError();
    ASSERT_TRUE(app.loadParamTree());
    EXPECT_EQ(app.getErrorCode(), DeviceDocError::kPrototypeWarning);
    EXPECT_EQ(app.getSeverity(), SEVERITY_WARNING);
}

TEST_F(DocumentLoadSaveTest, ANewDocumentIsNamedAfterTheDocumentCounter)
{
    copyGolden("Catalogue.dds", work);
    ApplicationObject::setDocumentCounterForTesting(0);
    ApplicationObject app;
    EXPECT_EQ(ApplicationObject::getDocumentCounter(), 1);
    DDObjectInfo request(false, (work + "Catalogue.dds").c_str(), 1, true, false);
    request.setState(ApplicationObject::kStorageNew);
    ASSERT_TRUE(app.loadFromObjectInfo(&request));
    EXPECT_EQ(app.getDeviceDescription()->getName(), "Unnamed1");
    EXPECT_EQ(ApplicationObject::getDocumentCounter(), 2);
    EXPECT_EQ(app.getStorageKind(), ApplicationObject::kStorageNew);
}

TEST_F(DocumentLoadSaveTest, TheWorkingCopyHoldsTheValuesOfTheDescription)
{
    std::filesystem::copy_file(catalogue("Param21_V3.def"), work + "Catalogue.ldd");
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue.ldd"));
    DeviceDescription* copy = app.makeWorkingCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, app.getDeviceDescription());
    EXPECT_EQ(copy->getTreeType(), "Ppara");
    EXPECT_FALSE(copy->differs(app.getDeviceDescription()));
    EXPECT_EQ(app.getWorkingCopy(), copy);
}

TEST(VersionHeader, ToolVersionTexts)
{
    const int first[4] = {1, 2, 3, 45};
    const int second[4] = {2, 1, 0, 7};
    EXPECT_EQ(SaveFileBaseVisitor::formatToolVersion(first), "1.23 (45)");
    EXPECT_EQ(SaveFileBaseVisitor::formatToolVersion(second), "2.10 (7)");
}

TEST_F(DocumentLoadSaveTest, FiltersKeepTheDocumentKindAndAllFiles)
{
    struct Case {
        const char* extensions;
        const char* filter;
        int index;
    };
    const Case cases[] = {
        {"dds", "Qor Service Document (*.dds)|*.dds|All Files (*.*)|*.*||", 1},
        {".ldd", "Qor Logical Device Data (*.ldd)|*.ldd|All Files (*.*)|*.*||", 1},
        {"ddu", "All Files (*.*)|*.*||", 0},
        {"prd.ldd", "Qor Logical Device Data (*.ldd)|*.ldd|Qor Device Document (*.prd)|*.prd|All Files (*.*)|*.*||", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extensions);
        const CString filter = SaveFileBaseVisitor::buildFilter(c.extensions);
        EXPECT_EQ(filter, c.filter);
        EXPECT_EQ(SaveFileBaseVisitor::filterIndex(filter, SaveFileBaseVisitor::splitExtensions(c.extensions)[0]),
                  c.index);
    }
}

} // namespace
} // namespace documentsTest

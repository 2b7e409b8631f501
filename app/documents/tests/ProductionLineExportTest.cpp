#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/documents/AppVisitor.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/ExportLorneToPld.h"
#include "app/documents/tests/ExportTestSupport.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Folders.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

class ProductionLineExportTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        description = std::make_unique<DeviceDescription>();
        ASSERT_TRUE(description->createFromLogicalModel("Param21", false));
        description->setName("Meter1");
        family("M3A40CPTSCMDO030000000000000000000000000");
        text("CFG01.SoftwareVersion.0")->setValue("B11");
        root = std::make_unique<RootViewModel>(description.get(), "", false);
        bound = lorne("CFG01.SoftwareVersion.0", "LORNENR=1005|LORNELINK=k");
        unbound = lorne("CFG01", "LORNENR=7|LORNELINK=k");
        folder = std::make_unique<FolderModel>();
        root->getLorneMap().registerNode(1005, bound.get());
        root->getLorneMap().registerNode(7, unbound.get());
        root->getLorneMap().registerNode(9, folder.get());
    }
    void TearDown() override
    {
        folder.reset();
        unbound.reset();
        bound.reset();
        root.reset();
        description.reset();
        ExportTest::TearDown();
    }
    MorivaVisibleString* text(const char* path)
    {
        auto* part = dynamic_cast<MorivaVisibleString*>(description->findPart(path));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    void family(const char* typeDesignation)
    {
        text("CFG01.MeterConfiguration.0")->setValue(typeDesignation);
        description->refreshHelper();
    }
    std::unique_ptr<LorneModel> lorne(const char* references, const char* specification)
    {
        ModelInfo info(description.get());
        info.setReferences(references, false, false);
        return std::make_unique<LorneModel>(info, specification);
    }
    int run(ExportLorneToPld& visitor)
    {
        ApplicationInfo info(description.get(), root.get());
        return visitor.visit(nullptr, &info);
    }
    static std::vector<std::string> lines(const std::string& bytes)
    {
        std::vector<std::string> out;
        std::istringstream in(bytes);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string documents() const { return DocumentSettings::documentsFolder().str(); }

    std::unique_ptr<DeviceDescription> description;
    std::unique_ptr<RootViewModel> root;
    std::unique_ptr<LorneModel> bound;
    std::unique_ptr<LorneModel> unbound;
    std::unique_ptr<FolderModel> folder;
};

TEST_F(ProductionLineExportTest, LorneModelsBecomeNumberValueLinesWithCrLf)
{
    const std::string target = rootPath("out/prod.prd");
    std::filesystem::create_directories(rootPath("out"));
    ExportLorneToPld visitor(target.c_str());
    EXPECT_EQ(run(visitor), 0);
    EXPECT_EQ(visitor.getFilePath(), rootPath("out/prod.qor").c_str());
    const std::string bytes = readBytes(rootPath("out/prod.qor"));
    // One line per Lorne model; the folder node is none; unbound ends at "=".
    EXPECT_EQ(lines(bytes), (std::vector<std::string>{"1005=B11\r", "7=\r"}));
    EXPECT_EQ(bytes.size(), std::string("1005=B11\r\n7=\r\n").size());
    {
        ui::test::MessageBoxScript box({ui::IDOK});
        visitor.showResult();
        ASSERT_EQ(box.requests().size(), 1u);
        EXPECT_NE(box.requests()[0].text.find("successfully exported"), std::string::npos);
    }
}

TEST_F(ProductionLineExportTest, BareNameGoesToTheDocumentsFolderWithoutDialog)
{
    ExportLorneToPld visitor("Meter1");
    EXPECT_EQ(run(visitor), 0);
    const std::string expected = documents() + "Meter1.qor";
    EXPECT_EQ(visitor.getFilePath(), expected.c_str());
    EXPECT_TRUE(std::filesystem::exists(expected));
    // Without a proposed name the description's name serves.
    ExportLorneToPld unnamed("");
    EXPECT_EQ(run(unnamed), 0);
    EXPECT_EQ(unnamed.getFilePath(), expected.c_str());
}

TEST_F(ProductionLineExportTest, PqrFamilyAlwaysAsksAndCancelWritesNothing)
{
    family("P3A40CPTSCMDO030000000000000000000000000");
    {
        ui::test::FileDialogScript dialog({chosen(rootPath("chosen.qor"))});
        ExportLorneToPld visitor("Meter1");
        EXPECT_EQ(run(visitor), 0);
        ASSERT_EQ(dialog.requests().size(), 1u);
        EXPECT_EQ(dialog.requests()[0].fileName, "Meter1.qor");
        EXPECT_EQ(dialog.requests()[0].defaultExtension, "qor");
        EXPECT_TRUE(std::filesystem::exists(rootPath("chosen.qor")));
    }
    ui::test::FileDialogScript dialog({cancelled()});
    ExportLorneToPld visitor(rootPath("other.qor").c_str());
    EXPECT_EQ(run(visitor), 0);
    EXPECT_TRUE(visitor.isCancelled());
    EXPECT_FALSE(std::filesystem::exists(rootPath("other.qor")));
    ui::test::MessageBoxScript none({});
    visitor.showResult();
}

TEST_F(ProductionLineExportTest, UnwritableFileIsReportedAsFailure)
{
    ExportLorneToPld visitor(rootPath("missing/prod.qor").c_str());
    EXPECT_EQ(run(visitor), 1);
    EXPECT_TRUE(visitor.hasError());
    EXPECT_FALSE(visitor.isWritten());
    ui::test::MessageBoxScript box({ui::IDOK});
    visitor.showResult();
    ASSERT_EQ(box.requests().size(), 1u);
    EXPECT_NE(box.requests()[0].text.find("Export data to"), std::string::npos);
    EXPECT_EQ(box.requests()[0].text.find("successfully"), std::string::npos);
}

TEST_F(ProductionLineExportTest, UnsafeNameFromTheMeterIsNeverAFileName)
{
    description->setName("../../x");
    ui::test::FileDialogScript dialog({cancelled()});
    ExportLorneToPld visitor("");
    EXPECT_EQ(run(visitor), 0);
    ASSERT_EQ(dialog.requests().size(), 1u);
    EXPECT_EQ(dialog.requests()[0].fileName, "");
    EXPECT_TRUE(visitor.isCancelled());
}

TEST_F(ProductionLineExportTest, NoTreeWritesNothing)
{
    ExportLorneToPld visitor("Meter1");
    ApplicationInfo info(description.get(), nullptr);
    EXPECT_EQ(visitor.visit(nullptr, &info), 0);
    EXPECT_FALSE(visitor.isWritten());
}

} // namespace

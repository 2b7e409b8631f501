// Physical description files: which are production files, loading one
// through its converter, and writing one back.
#include <gtest/gtest.h>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace documentsTest {
namespace {

class ProductionFileTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        std::filesystem::copy_file(data + "Param21.pmo", data + "B13.pmo");
        copyGolden("Param21_B13_OP.lpc", data);
        copyGolden("Param21_BPara.tvm", data);
        copyGolden("Catalogue_B13.prd", work);
    }

    // A physical description file with a header and no body.
    std::string physicalHeader(const std::string& name, const std::string& firmware, const std::string& treeType)
    {
        std::string text = "Device_Model_Version_V_2_0 \r\nParam21 \r\nSource \r\nBegin_Additional_Declaration \r\n"
                           " KindOfDeviceDescription physical \r\n FirmwareVersion " +
                           firmware + " \r\n";
        if (!treeType.empty())
            text += " TreeType " + treeType + " \r\n";
        text += "End_Additional_Declaration \r\nDevice_Model_Version_V_2_0_end 0x0000 \r\n";
        const std::string path = work + name;
        writeFile(path, text);
        return path;
    }

    bool open(ApplicationObject& app, const std::string& path)
    {
        DDObjectInfo request(false, path.c_str(), 1, true, false);
        return app.loadFromObjectInfo(&request);
    }

    static CString text(DeviceDescription& dd, const char* part)
    {
        auto* value = dynamic_cast<MorivaVisibleString*>(dd.findPart(part));
        return value != nullptr ? value->getValue() : CString("?");
    }
    static std::int64_t number(DeviceDescription& dd, const char* part)
    {
        auto* value = dynamic_cast<MorivaNumValue*>(dd.findPart(part));
        return value != nullptr ? value->getValue64() : -1;
    }
};

TEST_F(ProductionFileTest, SoftwareIdsDecideWhatIsAProductionFile)
{
    struct Case {
        const char* firmware;
        const char* treeType;
        bool production;      // checkProductionFile
        const char* tree;     // its tree type output
        bool physical;        // readDescriptionKind with the firmware check
        DWORD error;          // left by either
    };
    const Case cases[] = {
        {"B1", "", false, "", false, DeviceDocError::PrdSoftwareId},
        {"B11", "BPara", false, "", false, 0},
        {"B12", "BPara", false, "", true, 0},
        {"B13", "BPara", true, "BPara", true, 0},
        {"B13", "", true, "BPara", true, 0},
        {"C05", "", true, "CPara", true, 0},
        {"D13", "", false, "", true, DeviceDocError::ModelNotSupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + "/" + c.treeType);
        const std::string path = physicalHeader("Header.prd", c.firmware, c.treeType);
        ApplicationObject app;
        DDObjectInfo request(false, path.c_str(), 1, true, false);
        CString softwareId, headerText, sourceName, treeType, treeName;
        EXPECT_EQ(app.checkProductionFile(&request, softwareId, headerText, sourceName, treeType, treeName),
                  c.production);
        EXPECT_EQ(treeType, c.tree);
        if (c.production) {
            EXPECT_EQ(treeName, CString("Param21_") + c.tree);
        }
        bool defaults = true;
        EXPECT_EQ(app.readDescriptionKind(&request, softwareId, headerText, sourceName, true, defaults), c.physical);
        EXPECT_FALSE(defaults);
        EXPECT_EQ(app.getErrorCode(), c.error);
    }
}

TEST_F(ProductionFileTest, ACommunicationUnitFileWithoutTreeTypeIsRefusedWithText6229)
{
    ApplicationObject app;
    EXPECT_FALSE(open(app, physicalHeader("Unit.prd", "D13", "")));
    ASSERT_GE(app.getErrorCount(), 1);
    EXPECT_EQ(app.getErrorCode(), DeviceDocError::ModelNotSupported);
    EXPECT_EQ(app.getDetailText(), "Loading PRD-file failed!\nTrying to load a Paramtree as Servicetree.");
    EXPECT_EQ(app.getRootViewModel(), nullptr);
}

TEST_F(ProductionFileTest, AProductionFileLoadsThroughItsConverterIntoTheTree)
{
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue_B13.prd")) << app.getAllErrorTexts().GetString();
    DeviceDescription& dd = *app.getDeviceDescription();
    EXPECT_EQ(dd.getLogicalModelId(), "Param21");
    EXPECT_EQ(dd.getTreeType(), "BPara");
    EXPECT_EQ(dd.getFirmwareVersion(), "B13");
    EXPECT_EQ(dd.getName(), "Catalogue_B13");
    EXPECT_EQ(text(dd, "CFG01.SoftwareVersion.0"), "B13");
    EXPECT_EQ(number(dd, "CFG01.NominalVoltage.0"), 400);
    ASSERT_NE(app.getRootViewModel(), nullptr);
    EXPECT_EQ(app.getRootViewModel()->title(), "Production meter");
    StringList names;
    app.getConverterNames(names);
    ASSERT_EQ(names.getCount(), 1);
    EXPECT_EQ(names.getAt(0), "B13_OP");
    // Keys compare without case.
    EXPECT_EQ(app.getConverter("b13", "_op"), app.getConverter("B13", "_OP"));
}

TEST_F(ProductionFileTest, AStoredProductionFileReadsBackWithItsValues)
{
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue_B13.prd"));
    static_cast<MorivaNumValue*>(app.getDeviceDescription()->findPart("CFG01.NominalVoltage.0"))->setValue64(230);
    app.getDeviceDescription()->setModified(true);
    DDObjectInfo store(false, (work + "Stored.prd").c_str(), 1, false, false);
    store.setWithConverters(true);
    ASSERT_EQ(app.storeToObjectInfo(&store, false), 0) << app.getAllErrorTexts().GetString();
    EXPECT_FALSE(app.getDeviceDescription()->isModified());

    const std::string written = readFile(work + "Stored.prd");
    EXPECT_NE(written.find(" FirmwareVersion B13 \r\n"), std::string::npos);
    EXPECT_NE(written.find(" TreeType BPara \r\n"), std::string::npos);
    ApplicationObject again;
    ASSERT_TRUE(open(again, work + "Stored.prd"));
    EXPECT_EQ(number(*again.getDeviceDescription(), "CFG01.NominalVoltage.0"), 230);
    EXPECT_EQ(again.getDeviceDescription()->getName(), "Stored");
}

TEST_F(ProductionFileTest, StoringFailsAndKeepsTheDocumentModifiedWhenNothingIsWritten)
{
    ApplicationObject app;
    ASSERT_TRUE(open(app, work + "Catalogue_B13.prd"));
    DeviceDescription& dd = *app.getDeviceDescription();
    const std::string target = work + "Stored.prd";
    const auto failStore = [&] {
        dd.setModified(true);
        DDObjectInfo store(false, target.c_str(), 1, false, false);
        store.setWithConverters(true);
        EXPECT_EQ(app.storeToObjectInfo(&store, false), 1);
        EXPECT_TRUE(dd.isModified());
        EXPECT_FALSE(std::filesystem::exists(target));
    };

    // Conversion errors and the user says No.
    {
        std::string definition = readFile(golden("Param21_B13_OP.lpc"));
        definition.insert(definition.find("\r\nDevice_Description_Translator_V_1_1_end"),
                          "3 NOSUCH CONST:1 vs. NUM:CFG01.Frequency.0 end\r\n");
        writeFile(data + "Param21_B13_OP.lpc", definition);
    }
    buttons.push_back(ui::IDNO);
    app.resetError();
    failStore();
    // The converter's errors with the question whether to write anyway.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(app.getErrorCode(), DeviceDocError::ConversionFailed);

    // No converter definition at all: error 6 with the searched path.
    std::filesystem::remove(data + "Param21_B13_OP.lpc");
    app.resetError();
    failStore();
    EXPECT_EQ(app.getErrorCode(), DeviceDocError::ConverterFileNotFound);
    EXPECT_NE(std::string(app.getDetailText().GetString()).find("Param21_B13_OP.lpc"), std::string::npos);
}

} // namespace
} // namespace documentsTest

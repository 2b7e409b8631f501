#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/StreamReader.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"

namespace {

// The shared model catalogue in the data folder.
class CatalogueTest : public DDTest {
protected:
    void SetUp() override
    {
        DDTest::SetUp();
        copyCatalogue();
    }
    std::unique_ptr<DeviceDescription> makeCatalogueMeter()
    {
        auto dd = std::make_unique<DeviceDescription>();
        EXPECT_TRUE(dd->createFromLogicalModel("Param21", true));
        EXPECT_FALSE(dd->hasError()) << dd->getErrorText().GetString();
        return dd;
    }
};

TEST_F(CatalogueTest, TheModelsDefaultsGiveTheMeterItsIdentity)
{
    auto dd = makeCatalogueMeter();
    EXPECT_EQ(dd->getObjectCount(), 321);
    EXPECT_TRUE(dd->isSecondGeneration());
    EXPECT_EQ(static_cast<MorivaVisibleString*>(dd->findPart("CFG01.MeterConfiguration.0"))->getValue().Left(5),
              "P3A40");
    EXPECT_EQ(dd->getHelper()->getSoftwareVersion(), "P05");
    EXPECT_EQ(static_cast<MorivaVisibleString*>(dd->findPart("ERG02.DynamicName.0"))->getValue(), "0100010802FF");
    EXPECT_EQ(dd->findObjectByLogicalName("0100010802FF"), dd->findObjectByName("ERG02"));
}

TEST_F(CatalogueTest, ADescriptionFileOfTheMeterReadsBackEqual)
{
    auto dd = makeCatalogueMeter();
    const std::string path = outputPath("catalogue.ddm");
    DDObjectInfo save(false, path.c_str(), 1, true, false);
    ASSERT_TRUE(dd->writeToFile(save));
    EXPECT_EQ(readWholeFile(path).rfind("Device_Model_Version_V_2_0 \r\nParam21 \r\n", 0), 0u);

    DeviceDescription back;
    DDObjectInfo load(false, path.c_str(), 1, true, false);
    ASSERT_TRUE(back.readFromFile(load)) << back.getErrorText().GetString();
    EXPECT_TRUE(back.isEqual(dd.get()));
    EXPECT_EQ(back.getName(), dd->getName());
}

TEST_F(CatalogueTest, VersionTwoDefaultsSaveAsTheyWereRead)
{
    auto dd = makeCatalogueMeter();
    const std::string path = outputPath("Param21.def");
    ASSERT_TRUE(DD_DefValueHandler(dd.get(), path.c_str(), false).save());
    EXPECT_EQ(readWholeFile(path), readWholeFile(dataFolder + "Param21.def"));
}

TEST_F(CatalogueTest, TheVersionThreeFileRoundTrips)
{
    auto withDefaults = makeCatalogueMeter();
    DeviceDescription fromFile;
    ASSERT_TRUE(DD_DefValueHandler_V_3_0(&fromFile, "Param21_V3", false).apply());
    EXPECT_FALSE(fromFile.hasError()) << fromFile.getErrorText().GetString();
    EXPECT_TRUE(fromFile.isEqual(withDefaults.get()));
    EXPECT_EQ(fromFile.getName(), "Param21 catalogue meter");
    EXPECT_EQ(fromFile.getTreeType(), "Ppara");
    EXPECT_EQ(fromFile.getFirmwareVersion(), "P05");

    // Saved again and read once more, it is the same description.
    const std::string path = outputPath("again.def");
    ASSERT_TRUE(DD_DefValueHandler_V_3_0(&fromFile, path.c_str(), false).save());
    DeviceDescription again;
    ASSERT_TRUE(DD_DefValueHandler_V_3_0(&again, path.c_str(), false).apply());
    EXPECT_TRUE(again.isEqual(&fromFile));
    EXPECT_EQ(again.getCreationTime(), fromFile.getCreationTime());
}

TEST_F(CatalogueTest, IdentificationStringsNameTheObjectsLogicalNames)
{
    auto dd = makeCatalogueMeter();
    GeneralFileInfo file((dataFolder + "OBIS.ids").c_str());
    file.setFormatName("DD_IdString_Version_1_0");
    ASSERT_TRUE(file.openForReadingDefault());
    StreamReader reader(*file.getInputStream());
    int records = 0;
    for (CString key = reader.getToken(); key.Find('[') == 0; key = reader.getToken()) {
        EXPECT_EQ(reader.getToken(), "IDString");
        const CString idString = reader.getToken();
        const CString logicalName = key.Mid(1, key.GetLength() - 2);
        MorivaObject* object = nullptr;
        for (int i = 0; i < dd->getObjectCount() && object == nullptr; ++i) {
            MorivaVisibleString* name = dd->getObject(i)->getDynamicName();
            if (name != nullptr && name->getValue() == logicalName)
                object = dd->getObject(i);
        }
        ASSERT_NE(object, nullptr) << logicalName.GetString();
        EXPECT_EQ(static_cast<MorivaVisibleString*>(object->findAttribute("IdString")->getValuePart())->getValue(),
                  idString);
        ++records;
    }
    EXPECT_EQ(records, 32);
}

} // namespace

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"

namespace {

class DefaultValuesTest : public DDTest {
protected:
    // A version-2 file of the body's pairs, applied to the test meter.
    std::unique_ptr<DeviceDescription> applyBody(const std::string& body, const char* source = "Mini",
                                                 const char* resource = nullptr)
    {
        const std::string path = outputPath("values.def");
        writeDataFile(path, "Default_Values_V_2_0", source, body, resource);
        auto dd = makeMini();
        static_cast<MorivaNumValue*>(dd->findPart("ERG01.Value.0"))->setValue64(5);
        static_cast<MorivaVisibleString*>(dd->findPart("CFG01.SoftwareVersion.0"))->setValue("X");
        EXPECT_TRUE(DD_DefValueHandler(dd.get(), path.c_str(), false).apply());
        return dd;
    }
    static std::int64_t number(DeviceDescription& dd, const char* path)
    {
        return static_cast<MorivaNumValue*>(dd.findPart(path))->getValue64();
    }
    static CString text(DeviceDescription& dd, const char* path)
    {
        return static_cast<MorivaVisibleString*>(dd.findPart(path))->getValue();
    }
};

TEST_F(DefaultValuesTest, SavedValuesApplyToAFreshDescription)
{
    auto source = makeMini();
    fillValues(*source, false);
    const std::string path = outputPath("meter.def");
    ASSERT_TRUE(DD_DefValueHandler(source.get(), path.c_str(), false).save());
    const std::string written = readWholeFile(path);
    EXPECT_EQ(written.rfind("Default_Values_V_2_0 \r\nMini \r\nMini \r\n", 0), 0u);
    EXPECT_NE(written.find("CFG01,MeterConfiguration,0 \"ZMD 402 CT\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("CFG01,Order,0 \"494431\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("CFG01,Thresholds,2 300\r\n"), std::string::npos);
    EXPECT_NE(written.find("ERG01,Value,0 -123456\r\n"), std::string::npos);

    auto target = makeMini();
    ASSERT_TRUE(DD_DefValueHandler(target.get(), path.c_str(), false).apply());
    EXPECT_FALSE(target->hasError()) << target->getErrorText().GetString();
    EXPECT_TRUE(target->isEqual(source.get()));
}

TEST_F(DefaultValuesTest, LeavesOfNestedStructuresCarryTheirInnermostIndex)
{
    auto dd = makeMini();
    const std::string path = outputPath("nested.def");
    ASSERT_TRUE(DD_DefValueHandler(dd.get(), path.c_str(), false).save());
    const std::string written = readWholeFile(path);
    const size_t start = written.find("CFG01,Window,");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(written.substr(start, 54), "CFG01,Window,0 0\r\nCFG01,Window,0 0\r\nCFG01,Window,1 0\r\n");

    DeviceDescription empty;
    ASSERT_TRUE(DD_DefValueHandler(&empty, outputPath("empty.def").c_str(), false).save());
    EXPECT_EQ(readWholeFile(outputPath("empty.def")).find(",0 "), std::string::npos);
    EXPECT_NE(readWholeFile(outputPath("empty.def")).find("Default_Values_V_2_0_end"), std::string::npos);
}

TEST_F(DefaultValuesTest, EveryValueStaysOneToken)
{
    // An empty bit string and a text with a quote in it, before values that
    // must still land on their own parts.
    auto source = makeMini();
    MorivaObject* status = MorivaFactory::createObject(63, 0, 0, false, 0);
    status->setName("STW01");
    source->addObject(status);
    static_cast<MorivaVisibleString*>(source->findPart("CFG01.MeterConfiguration.0"))->setValue("say \"hi\"");
    static_cast<MorivaNumValue*>(source->findPart("IDN02.Value.0"))->setValue64(42);
    const std::string path = outputPath("tokens.def");
    ASSERT_TRUE(DD_DefValueHandler(source.get(), path.c_str(), false).save());
    EXPECT_NE(readWholeFile(path).find("STW01,Status,0 \"\"\r\n"), std::string::npos);

    auto target = makeMini();
    MorivaObject* targetStatus = MorivaFactory::createObject(63, 0, 0, false, 0);
    targetStatus->setName("STW01");
    target->addObject(targetStatus);
    ASSERT_TRUE(DD_DefValueHandler(target.get(), path.c_str(), false).apply());
    EXPECT_EQ(text(*target, "CFG01.MeterConfiguration.0"), "say \"hi\"");
    EXPECT_EQ(number(*target, "IDN02.Value.0"), 42);
}

TEST_F(DefaultValuesTest, EachPairSetsWhatItNames)
{
    struct Case {
        const char* body;
        std::function<void(DeviceDescription&)> expect;
        DWORD error;
    };
    const Case cases[] = {
        {"ERG01,Value,0 12", [](DeviceDescription& dd) { EXPECT_EQ(number(dd, "ERG01.Value.0"), 12); }, 0},
        {"ERG01.Value.0 -7", [](DeviceDescription& dd) { EXPECT_EQ(number(dd, "ERG01.Value.0"), -7); }, 0},
        {"ERG01,Value,0 abc", [](DeviceDescription& dd) { EXPECT_EQ(number(dd, "ERG01.Value.0"), 5); },
         DDError::kWrongData},
        {"ERG01,Value,0 \"\"", [](DeviceDescription& dd) { EXPECT_EQ(number(dd, "ERG01.Value.0"), 5); }, 0},
        {"CFG01,Offset,0 200 ERG01,Value,0 8",
         [](DeviceDescription& dd) {
             EXPECT_EQ(number(dd, "CFG01.Offset.0"), 0);
             EXPECT_EQ(number(dd, "ERG01.Value.0"), 8);
         },
         DDError::kWrongData},
        {"CFG01,SoftwareVersion,0 \"\"", [](DeviceDescription& dd) { EXPECT_EQ(text(dd, "CFG01.SoftwareVersion.0"), ""); },
         0},
        {"CFG01.Order.0 \"4944\"",
         [](DeviceDescription& dd) {
             EXPECT_EQ(static_cast<MorivaOctetString*>(dd.findPart("CFG01.Order.0"))->getValue(), ByteArray({0x49, 0x44}));
         },
         0},
        {"XYZ01,Value,0 9 Default_Values_V_2_0,Value,0 9 ERG02,Value,0 3",
         [](DeviceDescription& dd) { EXPECT_EQ(number(dd, "ERG02.Value.0"), 3); }, 0},
        {"CFG01,Thresholds,4 65535",
         [](DeviceDescription& dd) { EXPECT_EQ(dd.findAttribute("CFG01", "Thresholds")->getValuePart()->getValueCount(), 5); },
         0},
        // The end marker is taken as the missing value.
        {"ERG01,Value,0", [](DeviceDescription& dd) { EXPECT_EQ(number(dd, "ERG01.Value.0"), 5); },
         DDError::kWrongData},
    };
    for (const Case& c : cases) {
        auto dd = applyBody(c.body);
        c.expect(*dd);
        EXPECT_EQ(dd->getErrorCode(), c.error) << c.body;
    }
}

TEST_F(DefaultValuesTest, TextsAreTranslatedUnlessTheSourceSaysOtherwise)
{
    EXPECT_EQ(text(*applyBody("CFG01.SoftwareVersion.0 \"Text@5\"", "Param21"), "CFG01.SoftwareVersion.0"), "Text@5");
    EXPECT_EQ(text(*applyBody("CFG01.SoftwareVersion.0 \"Text@5\""), "CFG01.SoftwareVersion.0"), "Text");
    EXPECT_EQ(LinkedResourceMgmt::peekInstance(), nullptr);

    // The table a file names lies in the language folder beside the program.
    const std::string language = "zz" + std::to_string(::getpid());
    ASSERT_TRUE(CAppRegistry().writeString(CString(), "Language", language.c_str()));
    const std::string folder = std::string(DD_DefValueFileInfo::getLanguageFolder().GetString());
    std::filesystem::create_directories(folder);
    writeWholeFile(folder + "/Texts.str", "5 \"Five\"\r\n");
    auto translated = applyBody("CFG01.SoftwareVersion.0 \"Text@5\"", "Mini", "Texts");
    EXPECT_EQ(text(*translated, "CFG01.SoftwareVersion.0"), "Five");
    EXPECT_EQ(LinkedResourceMgmt::peekInstance(), nullptr);

    // A name that is not bare names no table.
    EXPECT_EQ(text(*applyBody("CFG01.SoftwareVersion.0 \"Text@5\"", "Mini", "../Texts"), "CFG01.SoftwareVersion.0"),
              "Text");
    // An instance made before is used and left alone.
    LinkedResourceMgmt* before = LinkedResourceMgmt::getInstance((folder + "/Texts.str").c_str());
    EXPECT_EQ(text(*applyBody("CFG01.SoftwareVersion.0 \"Text@5\""), "CFG01.SoftwareVersion.0"), "Five");
    EXPECT_EQ(LinkedResourceMgmt::peekInstance(), before);
    before->deleteInstance();
    std::filesystem::remove_all(folder);

    // Built-in tables (no file) never translate.
    auto dd = makeMini();
    DD_DefValueHandler builtIn(dd.get(), CString(), false);
    ModelInfo info(dd.get());
    EXPECT_TRUE(builtIn.applyValue(info, "CFG01.SoftwareVersion.0", "Text@5"));
    EXPECT_EQ(text(*dd, "CFG01.SoftwareVersion.0"), "Text@5");
    EXPECT_FALSE(builtIn.applyValue(info, "", "1"));
    EXPECT_FALSE(builtIn.applyValue(info, "CFG01.Window.0", "1"));
}

TEST_F(DefaultValuesTest, ADamagedFileCountsOnlyWhenTheUserSaysSo)
{
    const std::string path = outputPath("values.def");
    writeDataFile(path, "Default_Values_V_2_0", "Mini", "ERG01,Value,0 12");
    std::string body = readWholeFile(path);
    body.replace(body.find(" 12"), 3, " 13");
    writeWholeFile(path, body);

    auto dd = makeMini();
    {
        ScriptedQuestion no(false);
        EXPECT_FALSE(DD_DefValueHandler(dd.get(), path.c_str(), false).apply());
        EXPECT_EQ(no.asked, 1);
        EXPECT_EQ(no.lastMessage, kCorruptedFileMessage);
    }
    EXPECT_EQ(dd->getErrorCode(), DDError::kInvalidFileFormat);
    EXPECT_EQ(number(*dd, "ERG01.Value.0"), 0);
    EXPECT_FALSE(DD_DefValueHandler(dd.get(), path.c_str(), false).apply());

    dd->resetError();
    ScriptedQuestion yes(true);
    EXPECT_TRUE(DD_DefValueHandler(dd.get(), path.c_str(), false).apply());
    EXPECT_EQ(number(*dd, "ERG01.Value.0"), 13);
    EXPECT_EQ(dd->getErrorCode(), DDError::kInvalidFileFormat);
}

TEST_F(DefaultValuesTest, OnlyVersionTwoFilesApply)
{
    auto dd = makeMini();
    EXPECT_FALSE(DD_DefValueHandler(dd.get(), outputPath("none.def").c_str(), false).apply());
    writeDataFile(outputPath("v3.def"), "Default_Values_V_3_0", "Mini", "ERG01,Value,0 12");
    EXPECT_FALSE(DD_DefValueHandler(dd.get(), outputPath("v3.def").c_str(), false).apply());
    EXPECT_EQ(number(*dd, "ERG01.Value.0"), 0);
    // Without a description nothing is read.
    writeDataFile(outputPath("v2.def"), "Default_Values_V_2_0", "Mini", "ERG01,Value,0 12");
    EXPECT_TRUE(DD_DefValueHandler(nullptr, outputPath("v2.def").c_str(), false).apply());

    // A bare name lies in the data folder and gets the extension.
    writeDataFile(dataFolder + "Named.def", "Default_Values_V_2_0", "Mini", "ERG01,Value,0 21");
    EXPECT_TRUE(DD_DefValueHandler(dd.get(), "Named", false).apply());
    EXPECT_EQ(number(*dd, "ERG01.Value.0"), 21);
}

} // namespace

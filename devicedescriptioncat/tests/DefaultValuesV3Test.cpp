#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "base/StreamReader.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "platform/Time.h"

namespace {

constexpr std::int64_t kCreated = 1700000000;
constexpr std::int64_t kModified = 1700003600;

class DefaultValuesV3Test : public DDTest {
protected:
    std::unique_ptr<DeviceDescription> makeDescribed()
    {
        auto dd = makeMini();
        fillValues(*dd);
        dd->setPersistenceId(12);
        dd->setName("Meter A");
        dd->setType(2);
        dd->setUpdateVersion(4);
        dd->setCreationTime(kCreated);
        dd->setModificationTime(kModified);
        dd->setCreatorName("kim");
        dd->setModifierName("lee");
        dd->setLocked(true);
        dd->setConsistent(false);
        dd->setTemplate(true);
        dd->setTreeType("Rpara");
        dd->setViewMaskName("Restriction", 0);
        dd->setViewMaskName("Device type", 5);
        return dd;
    }
    // The header and data sections of the description.
    static std::string bodyOf(DeviceDescription& dd)
    {
        std::ostringstream out;
        EXPECT_TRUE(DD_DefValueHandler_V_3_0(&dd, "", false).writeBody(out));
        return out.str();
    }
    static std::string replaced(std::string text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }
    static bool readBody(DeviceDescription& dd, const std::string& text)
    {
        StreamReader reader(CString(text.c_str()));
        return DD_DefValueHandler_V_3_0(&dd, "", false).readBody(reader);
    }
};

TEST_F(DefaultValuesV3Test, AWholeDescriptionRoundTrips)
{
    auto source = makeDescribed();
    const std::string path = outputPath("meter.def");
    ASSERT_TRUE(DD_DefValueHandler_V_3_0(source.get(), path.c_str(), false).save());
    const std::string written = readWholeFile(path);
    EXPECT_EQ(written.rfind("Default_Values_V_3_0 \r\nMini \r\nMini \r\n", 0), 0u);
    EXPECT_NE(written.find("\r\nBegin_DeviceDescriptionHeader\r\nDeviceDescID 12\r\nDeviceDescName \"Meter A\"\r\n"),
              std::string::npos);
    EXPECT_NE(written.find("CreationTime \"" + std::string(CTime(kCreated).Format("%d.%m.%Y %H:%M:%S")) + "\"\r\n"),
              std::string::npos);
    EXPECT_NE(written.find("IsReadOnly true\r\nIsConsistent false\r\n"), std::string::npos);
    EXPECT_NE(written.find("ViewMaskName6 \"\"\r\nEnd_DeviceDescriptionHeader\r\n"), std::string::npos);
    EXPECT_NE(written.find("CFG01.Window.0.1.0 -3\r\n"), std::string::npos);
    EXPECT_NE(written.find("CFG01.Thresholds.0.2 300\r\n"), std::string::npos);
    EXPECT_NE(written.find("ERG01.Value.0 -123456\r\n"), std::string::npos);

    DeviceDescription back;
    ASSERT_TRUE(DD_DefValueHandler_V_3_0(&back, path.c_str(), false).apply());
    EXPECT_FALSE(back.hasError()) << back.getErrorText().GetString();
    EXPECT_TRUE(back.isEqual(source.get()));
    EXPECT_EQ(back.getPersistenceId(), 12);
    EXPECT_EQ(back.getName(), "Meter A");
    EXPECT_EQ(back.getType(), 2);
    EXPECT_EQ(back.getLogicalModelId(), "Mini");
    EXPECT_EQ(back.getUpdateVersion(), 4);
    EXPECT_EQ(back.getCreationTime(), kCreated);
    EXPECT_EQ(back.getModificationTime(), kModified);
    EXPECT_EQ(back.getCreatorName(), "kim");
    EXPECT_EQ(back.getModifierName(), "lee");
    EXPECT_TRUE(back.isLocked());
    EXPECT_FALSE(back.isConsistent());
    EXPECT_FALSE(back.isArticle());
    EXPECT_TRUE(back.isTemplate());
    EXPECT_EQ(back.getTreeType(), "Rpara");
    EXPECT_EQ(back.getViewMaskCount(), 7);
    EXPECT_EQ(back.getRestrictionViewMaskName(), "Restriction");
    EXPECT_EQ(back.getDeviceTypeViewMaskName(), "Device type");
    // The software version comes over into the header.
    CString version;
    EXPECT_TRUE(back.getFileInfo().getValue("SoftwareVersion", version));
    EXPECT_EQ(version, "P01");
    EXPECT_EQ(back.getFirmwareVersion(), "P01");

    DeviceDescription kept;
    ASSERT_TRUE(DD_DefValueHandler_V_3_0(&kept, path.c_str(), true).apply());
    EXPECT_FALSE(kept.getFileInfo().getValue("SoftwareVersion", version));
    EXPECT_EQ(kept.getFirmwareVersion(), "");
}

TEST_F(DefaultValuesV3Test, PartsTheReaderRefusesAreNotWritten)
{
    auto source = makeDescribed();
    MorivaObject* status = MorivaFactory::createObject(63, 0, 0, false, 0);
    status->setName("STW01");
    source->addObject(status);
    const std::string body = bodyOf(*source);
    EXPECT_EQ(body.find("STW01.Status"), std::string::npos);
    EXPECT_NE(body.find("STW01.LogicalName.0 \"\""), std::string::npos);
    auto target = makeMini();
    MorivaObject* targetStatus = MorivaFactory::createObject(63, 0, 0, false, 0);
    targetStatus->setName("STW01");
    target->addObject(targetStatus);
    EXPECT_TRUE(readBody(*target, body));
    EXPECT_TRUE(target->isEqual(source.get()));
}

TEST_F(DefaultValuesV3Test, HeaderKeysAreCheckedInOrder)
{
    auto source = makeDescribed();
    const std::string body = bodyOf(*source);
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        std::function<void(DeviceDescription&)> expect;
    };
    const Case cases[] = {
        {"keys in another case", replaced(replaced(body, "DeviceDescID", "devicedescid"), "TreeType", "TREETYPE"), true,
         [](DeviceDescription& dd) { EXPECT_EQ(dd.getTreeType(), "Rpara"); }},
        {"a flag in capitals", replaced(body, "IsTemplate true", "IsTemplate TRUE"), true,
         [](DeviceDescription& dd) { EXPECT_FALSE(dd.isTemplate()); }},
        {"MaskID for a view mask", replaced(body, "ViewMaskName3 ", "MaskID3 "), true, [](DeviceDescription&) {}},
        {"a view mask out of place", replaced(body, "ViewMaskName3 ", "ViewMaskName4 "), false,
         [](DeviceDescription& dd) { EXPECT_EQ(dd.getDeviceTypeViewMaskName(), "old"); }},
        {"a key that does not match", replaced(body, "DeviceDescName", "DeviceDescNam"), false,
         [](DeviceDescription& dd) {
             EXPECT_EQ(dd.getPersistenceId(), 12);
             EXPECT_EQ(dd.getName(), "old");
             EXPECT_EQ(dd.getCreatorName(), "old");
             EXPECT_EQ(dd.getDeviceTypeViewMaskName(), "old");
         }},
        {"a number that does not convert", replaced(body, "UpdateVersion 4", "UpdateVersion four"), false,
         [](DeviceDescription& dd) {
             EXPECT_EQ(dd.getName(), "Meter A");
             EXPECT_EQ(dd.getCreationTime(), 1);
         }},
        {"a type out of range", replaced(body, "Type 2", "Type 256"), false, [](DeviceDescription&) {}},
        {"a time that is none", replaced(body, "CreationTime \"", "CreationTime \"3"), false,
         [](DeviceDescription& dd) { EXPECT_EQ(dd.getCreationTime(), 1); }},
        {"no header end", replaced(body, "End_DeviceDescriptionHeader", "End_Header"), false,
         [](DeviceDescription&) {}},
        {"no data begin", replaced(body, "Begin_DeviceDescriptionData", "Begin_Data"), false,
         [](DeviceDescription&) {}},
        {"cut in the header", body.substr(0, body.find("IsArticle")), false, [](DeviceDescription&) {}},
        {"nothing", "", false, [](DeviceDescription&) {}},
    };
    for (const Case& c : cases) {
        auto dd = makeMini();
        dd->setName("old");
        dd->setCreatorName("old");
        dd->setCreationTime(1);
        dd->setViewMaskName("old", 5);
        EXPECT_EQ(readBody(*dd, c.text), c.ok) << c.what;
        c.expect(*dd);
    }
}

TEST_F(DefaultValuesV3Test, DataLinesSetTheirPartsOrEndTheRead)
{
    auto source = makeMini();
    const std::string head = bodyOf(*source).substr(0, bodyOf(*source).find("Begin_DeviceDescriptionData"));
    struct Case {
        const char* what;
        const char* data;
        bool ok;
        std::function<void(DeviceDescription&)> expect;
    };
    auto number = [](DeviceDescription& dd, const char* path) {
        return static_cast<MorivaNumValue*>(dd.findPart(path))->getValue64();
    };
    const Case cases[] = {
        {"empty data section", "", true, [](DeviceDescription&) {}},
        {"an object the description lacks", "XYZ01.Value.0 5\nERG01.Value.0 6\n", true,
         [&](DeviceDescription& dd) { EXPECT_EQ(number(dd, "ERG01.Value.0"), 6); }},
        {"an attribute the object lacks", "ERG01.Nope.0 5\nERG01.Value.0 6\n", false,
         [&](DeviceDescription& dd) { EXPECT_EQ(number(dd, "ERG01.Value.0"), 0); }},
        {"an old member name", "CFG01.Max.BaudRate.0 19200\n", true,
         [&](DeviceDescription& dd) { EXPECT_EQ(number(dd, "CFG01.MaxBaudRate.0"), 19200); }},
        {"an old identifier in Order", "CFG01.Order.0 \"4944312E31\"\n", true,
         [](DeviceDescription& dd) {
             EXPECT_EQ(static_cast<MorivaOctetString*>(dd.findPart("CFG01.Order.0"))->getValue(),
                       ByteArray({0x49, 0x44, 0x31, 0x31}));
         }},
        {"the same hex elsewhere stays", "IDN01.LogicalName.0 \"4944312E31\"\n", true,
         [](DeviceDescription& dd) {
             EXPECT_EQ(static_cast<MorivaOctetString*>(dd.findPart("IDN01.LogicalName.0"))->getValue().size(), 5u);
         }},
        {"a number that does not convert", "ERG01.Value.0 x\nERG02.Value.0 7\n", false,
         [&](DeviceDescription& dd) {
             EXPECT_EQ(number(dd, "ERG01.Value.0"), 0);
             EXPECT_EQ(number(dd, "ERG02.Value.0"), 0);
             EXPECT_EQ(dd.getErrorCode(), DDError::kWrongData);
         }},
        {"a part of another kind", "STW01.Status.0 \"101\"\nERG01.Value.0 6\n", false,
         [&](DeviceDescription& dd) { EXPECT_EQ(number(dd, "ERG01.Value.0"), 0); }},
        {"an array element behind the end", "CFG01.Thresholds.0.3 17\n", true,
         [&](DeviceDescription& dd) { EXPECT_EQ(number(dd, "CFG01,Thresholds,3"), 17); }},
        {"an empty path", "\"\" 5\n", false, [](DeviceDescription&) {}},
        {"no data end", nullptr, false, [](DeviceDescription&) {}},
    };
    for (const Case& c : cases) {
        auto dd = makeMini();
        MorivaObject* status = MorivaFactory::createObject(63, 0, 0, false, 0);
        status->setName("STW01");
        dd->addObject(status);
        const std::string text = c.data != nullptr
                                     ? head + "Begin_DeviceDescriptionData\n" + c.data + "End_DeviceDescriptionData\n"
                                     : head + "Begin_DeviceDescriptionData\nERG01.Value.0 6\n";
        EXPECT_EQ(readBody(*dd, text), c.ok) << c.what;
        c.expect(*dd);
    }
}

TEST_F(DefaultValuesV3Test, TimesParseOrAreRefused)
{
    DD_DefValueHandler_V_3_0 handler(nullptr, "", false);
    std::int64_t time = 0;
    ASSERT_TRUE(handler.parseTime("02.03.2004 05:06:07", time));
    EXPECT_EQ(time, CTime(2004, 3, 2, 5, 6, 7).GetTime());
    for (const char* text : {"01.01.1969 00:00:00", "32.01.2000 00:00:00", "00.01.2000 00:00:00", "01.13.2000 00:00:00",
                             "01.01.2000 24:00:00", "01.01.2000 00:60:00", "01.01.2000 00:00:60", "01.01.2000",
                             "aa.01.2000 00:00:00", "1.2 3:4:5", "01.01.99999999999 00:00:00", "-1.01.2000 00:00:00",
                             ""}) {
        EXPECT_NO_THROW(EXPECT_FALSE(handler.parseTime(text, time)) << text);
    }
}

TEST_F(DefaultValuesV3Test, ADamagedFileCountsOnlyWhenTheUserSaysSo)
{
    auto source = makeDescribed();
    const std::string path = outputPath("meter.def");
    ASSERT_TRUE(DD_DefValueHandler_V_3_0(source.get(), path.c_str(), false).save());
    writeWholeFile(path, replaced(readWholeFile(path), "ERG01.Value.0 -123456", "ERG01.Value.0 -123457"));
    {
        ScriptedQuestion no(false);
        DeviceDescription refused;
        EXPECT_FALSE(DD_DefValueHandler_V_3_0(&refused, path.c_str(), false).apply());
        EXPECT_EQ(no.asked, 1);
        EXPECT_EQ(refused.getErrorCode(), DDError::kInvalidFileFormat);
        EXPECT_EQ(refused.getObjectCount(), 0);
    }
    ScriptedQuestion yes(true);
    DeviceDescription accepted;
    DD_DefValueHandler_V_3_0 acceptedRead(&accepted, path.c_str(), false);
    EXPECT_TRUE(acceptedRead.apply());
    // Taken at the user's word, not whole: no save may go over the file unasked.
    EXPECT_FALSE(acceptedRead.wasReadWhole());
    EXPECT_EQ(static_cast<MorivaNumValue*>(accepted.findPart("ERG01.Value.0"))->getValue64(), -123457);

    // A read that fails is asked about too; what was read before stays.
    writeDataFile(outputPath("cut.def"), "Default_Values_V_3_0", "Mini",
                  replaced(bodyOf(*source), "ERG02.Value.0 0", "ERG02.Value.0 zero"));
    DeviceDescription partial;
    DD_DefValueHandler_V_3_0 partialRead(&partial, outputPath("cut.def").c_str(), false);
    EXPECT_TRUE(partialRead.apply());
    EXPECT_FALSE(partialRead.wasReadWhole());
    EXPECT_EQ(yes.asked, 2);
    EXPECT_EQ(static_cast<MorivaNumValue*>(partial.findPart("ERG01.Value.0"))->getValue64(), -123456);

    // The same handler reading a whole file after: whole again.
    ASSERT_TRUE(DD_DefValueHandler_V_3_0(source.get(), outputPath("cut.def").c_str(), false).save());
    EXPECT_TRUE(partialRead.apply());
    EXPECT_TRUE(partialRead.wasReadWhole());
    EXPECT_EQ(yes.asked, 2);

    EXPECT_FALSE(DD_DefValueHandler_V_3_0(&partial, outputPath("none.def").c_str(), false).apply());
    EXPECT_EQ(yes.asked, 2);
}

// Values that name no logical model belong to no objects: a file whose
// header names none, or is damaged before it does, is refused for what is
// wrong with the file, without the question (nothing of it could be taken)
// and without blaming the installation.
TEST_F(DefaultValuesV3Test, AFileThatNamesNoLogicalModelIsRefusedForWhatTheFileLacks)
{
    auto source = makeDescribed();
    const std::string body = bodyOf(*source);
    const struct {
        const char* what;
        std::string text;
        const char* told;
    } cases[] = {
        {"no model named", replaced(body, "LogicalModelID \"Mini\"", "LogicalModelID \"\""),
         ": the file names no logical model, whose objects its values are of"},
        {"the header damaged before the model", replaced(body, "DeviceDescName", "DeviceDescNam"),
         ": the file's header is damaged and names no logical model"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = outputPath("nomodel.def");
        writeDataFile(path, "Default_Values_V_3_0", "Mini", c.text);
        ScriptedQuestion yes(true);
        DeviceDescription dd;
        DD_DefValueHandler_V_3_0 handler(&dd, path.c_str(), false);
        EXPECT_FALSE(handler.apply());
        EXPECT_FALSE(handler.wasReadWhole());
        EXPECT_EQ(yes.asked, 0);
        EXPECT_EQ(dd.getErrorCode(), DDError::kInvalidFileFormat);
        EXPECT_EQ(std::string(dd.getDetailText()), path + c.told) << dd.getErrorText().GetString();
        EXPECT_EQ(dd.getObjectCount(), 0);
    }
}

// A values file of either version cut short at the end of any of its lines
// is told as a file that ends early, at that line (before the user is asked
// whether to take what it holds), never as a check value that does not
// match nor as nothing at all.
TEST_F(DefaultValuesV3Test, AValuesFileCutShortSaysItEndsEarlyAndWhere)
{
    auto source = makeDescribed();
    const std::string path = outputPath("values.def");
    const std::function<bool(DeviceDescription*, bool)> versions[] = {
        [&](DeviceDescription* dd, bool save) {
            DD_DefValueHandler handler(dd, path.c_str(), false);
            return save ? handler.save() : handler.apply();
        },
        [&](DeviceDescription* dd, bool save) {
            DD_DefValueHandler_V_3_0 handler(dd, path.c_str(), false);
            return save ? handler.save() : handler.apply();
        },
    };
    for (const auto& version : versions) {
        ASSERT_TRUE(version(source.get(), true));
        const std::string text = readWholeFile(path);
        const size_t end = text.rfind("_end");
        int cuts = 0;
        forEachLineCut(text, 0, end, [&](const std::string& kept, int endLine) {
            writeWholeFile(path, kept);
            ScriptedQuestion no(false);
            auto dd = makeMini();
            EXPECT_FALSE(version(dd.get(), false));
            // Asked only once the header is whole and a body follows.
            const size_t declarationsEnd = text.find("End_Additional_Declaration") + 26;
            const bool opened = kept.size() > declarationsEnd && kept.find_first_not_of(" \r\n", declarationsEnd) != std::string::npos;
            EXPECT_EQ(no.asked, opened ? 1 : 0);
            EXPECT_EQ(dd->getErrorCode(), DDError::kInvalidFileFormat);
            EXPECT_EQ(std::string(dd->getDetailText()), path + ": the file ends early, at line " + std::to_string(endLine));
            ++cuts;
        });
        EXPECT_GT(cuts, 5);
    }
}

TEST_F(DefaultValuesV3Test, TheDatabaseMigrationFailsWithThePlaceholderBackEnd)
{
    createPersistenceFactory();
    auto source = makeDescribed();
    const std::string path = outputPath("meter.def");
    EXPECT_FALSE(DD_DefValueHandler_V_3_0(source.get(), path.c_str(), false).exportFromDatabase());
    ASSERT_TRUE(DD_DefValueHandler_V_3_0(source.get(), path.c_str(), false).save());
    DeviceDescription target;
    EXPECT_FALSE(DD_DefValueHandler_V_3_0(&target, path.c_str(), false).importToDatabase());
    EXPECT_EQ(target.getName(), "Meter A");
    releasePersistence();
}

} // namespace

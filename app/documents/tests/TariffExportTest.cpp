#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "app/documents/ApplicationObject.h"
#include "app/documents/CDlgExportTOU.h"
#include "app/documents/ExportIecW4Visitor.h"
#include "app/documents/ExportTOUdlmsVisitor.h"
#include "app/documents/TouExportBlocks.h"
#include "app/documents/tests/ExportTestSupport.h"
#include "base/XMLHelper.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/Controls.h"
#include "ui/DateField.h"
#include "ui/testing/UiTest.h"

namespace {

// 29 octets: with the request around it the block has 40 octets, three
// command lines of 32, 32 and 16 hex digits.
constexpr const char* kPassiveName = "Winter 2024 passive calendar.";

class TariffExportTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        physical = makePhysicalMeter();
        auto* name = dynamic_cast<MorivaOctetString*>(physical->findPart("TOU01.Calendar_name_passive.0"));
        ASSERT_NE(name, nullptr);
        name->setValue(ByteArray(kPassiveName, kPassiveName + 29));
        // Pass 2 in the first object, passes 1 and 3 around it, pass 1 also
        // in a later object; the active calendar never goes out.
        touch(*physical, "TOU01", "Calendar_name_active", 1);
        touch(*physical, "TOU01", "Calendar_name_passive", 2);
        touch(*physical, "TOU01", "Season_profile_passive", 1);
        touch(*physical, "TOU01", "activate_passive_calendar_time", 3);
        touch(*physical, "SDT01", "Entries", 1);
    }

    std::unique_ptr<DeviceDescription> physical;
};

TEST_F(TariffExportTest, BlocksComeByPassThenObjectAndSkipTheActiveCalendar)
{
    TouExportBlocks blocks;
    blocks.collect(*physical);
    std::vector<std::string> lines;
    for (const TouExportBlock& block : blocks.getBlocks())
        lines.push_back(block.line.str());
    EXPECT_EQ(lines, (std::vector<std::string>{"* TOU01.Season_profile_passive", "* SDT01.Entries",
                                               "* TOU01.Calendar_name_passive",
                                               "* TOU01.activate_passive_calendar_time"}));
    ASSERT_EQ(blocks.getBlocks().size(), 4u);
    // LLC, WriteRequest, one variable name (the short name), one value.
    const ByteArray& name = blocks.getBlocks()[2].octets;
    const WORD shortName = physical->findMember("TOU01", "Calendar_name_passive")->getShortName();
    const ByteArray head{0xE6, 0xE6, 0x00, 0x06, 0x01, 0x02, static_cast<BYTE>(shortName >> 8),
                         static_cast<BYTE>(shortName), 0x01, 0x09, 29};
    ASSERT_EQ(name.size(), 40u);
    EXPECT_EQ(ByteArray(name.begin(), name.begin() + 11), head);
    EXPECT_TRUE(blocks.getFailedLines().empty());
}

TEST_F(TariffExportTest, IecW4FileMatchesItsGoldenFile)
{
    const std::string path = root + "/IEC_TOU.dat";
    ExportIecW4Visitor visitor("Export TOU to file (IEC W4)");
    {
        ui::test::FileDialogScript dialog({chosen(path)});
        ASSERT_TRUE(visitor.chooseFile("Meter1"));
        ASSERT_EQ(dialog.requests().size(), 1u);
        EXPECT_EQ(dialog.requests()[0].fileName, "Meter1");
        EXPECT_EQ(dialog.requests()[0].kind, ui::FileDialogRequest::Save);
    }
    visitor.writeFile(*physical);
    EXPECT_FALSE(visitor.hasError());
    expectGolden(path, "IEC_TOU.dat");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0600))
        << "the meter's tariff is the owner's";
    // The next dialog starts in the folder of this file.
    ExportIecW4Visitor next("");
    ui::test::FileDialogScript dialog({cancelled()});
    EXPECT_FALSE(next.chooseFile(""));
    EXPECT_EQ(dialog.requests()[0].folder, root + "/");
    EXPECT_EQ(dialog.requests()[0].fileName, "IEC_TOU.dat");
}

TEST_F(TariffExportTest, DescriptionWithoutTouchedAttributesGivesTheHeaderOnly)
{
    physical->clearTouched();
    ExportIecW4Visitor visitor("");
    std::ostringstream out;
    visitor.writeBlocks(out, *physical);
    EXPECT_EQ(out.str(), "");
}

TEST_F(TariffExportTest, UnwritableFileIsAnErrorAndTheFolderIsNotRemembered)
{
    ExportIecW4Visitor visitor("");
    {
        ui::test::FileDialogScript dialog({chosen(root + "/missing/IEC_TOU.dat")});
        ASSERT_TRUE(visitor.chooseFile("Meter1"));
    }
    visitor.writeFile(*physical);
    EXPECT_TRUE(visitor.hasError());
    EXPECT_NE(visitor.getDetailText().Find("missing/IEC_TOU.dat"), -1);
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "IECExportPath", "none"), "none");
}

TEST_F(TariffExportTest, NameFromTheMeterIsProposedOnlyWhenItIsASafeFileName)
{
    for (const char* name : {"../../etc/passwd", "a/b", "x y"}) {
        ExportIecW4Visitor visitor("");
        ui::test::FileDialogScript dialog({cancelled()});
        EXPECT_FALSE(visitor.chooseFile(name));
        EXPECT_EQ(dialog.requests()[0].fileName, "IEC_TOU.dat") << name;
    }
}

// A document of the catalogue meter whose converter "IEC" sets one
// physical value in write pass 1.
class TariffExportRunTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        std::filesystem::copy_file(dataFolder + "Param21.pmo", dataFolder + "IEC.pmo");
        application.setDeviceDescription(makeLogicalMeter().release(), false);
    }
    void writeConverter(const std::string& body) { writeConverterFile("IEC", "Tariff", body); }
    static constexpr const char* kGoodConverter = "1 SET FP_A_1 CONST:1 vs. NUM:CFG01.Frequency.0 end\r\n";

    ApplicationObject application;
};

TEST_F(TariffExportRunTest, WrittenFileEndsWithOneSuccessMessage)
{
    writeConverter(kGoodConverter);
    const std::string path = rootPath("IEC_TOU.dat");
    ui::test::FileDialogScript dialog({chosen(path)});
    ui::test::MessageBoxScript box({ui::IDOK});
    ExportIecW4Visitor visitor("Export TOU to file (IEC W4)");
    EXPECT_EQ(application.accept(&visitor), ExportIecW4Visitor::kDone);
    EXPECT_EQ(dialog.requests()[0].fileName, "Meter1");
    const std::string bytes = readBytes(path);
    EXPECT_NE(bytes.find("\r\n* CFG01.Frequency\r\nW4;FF04;E6E60006010210"), std::string::npos) << bytes;
    ASSERT_EQ(box.requests().size(), 1u);
    EXPECT_EQ(box.requests()[0].text, "Transfer File <" + path + "> successfully exported!");
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "IECExportPath", ""), (root + "/").c_str());
}

TEST_F(TariffExportRunTest, FailuresAreReportedAndNeverFollowedBySuccess)
{
    struct Case {
        const char* what;
        const char* converter; // null: no definition file
        std::string target;
        int result;
    };
    const Case cases[] = {
        {"no converter definition", nullptr, rootPath("a.dat"), ExportIecW4Visitor::kConverterNotFound},
        {"conversion errors", "1 SET CONST:1 vs. NUM:NOSUCH.Part.0 end\r\n", rootPath("b.dat"),
         ExportIecW4Visitor::kConversionFailed},
        {"file not writable", kGoodConverter, rootPath("missing/c.dat"), ExportIecW4Visitor::kNotWritten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dataFolder + "Param21_IEC.lpc");
        if (c.converter != nullptr)
            writeConverter(c.converter);
        ui::test::FileDialogScript dialog({chosen(c.target)});
        ui::test::MessageBoxScript box({ui::IDOK});
        ExportIecW4Visitor visitor("");
        EXPECT_EQ(application.accept(&visitor), c.result);
        EXPECT_FALSE(std::filesystem::exists(c.target));
        ASSERT_EQ(box.requests().size(), 1u);
        EXPECT_EQ(box.requests()[0].text.find("successfully"), std::string::npos) << box.requests()[0].text;
        EXPECT_FALSE(visitor.hasError()); // shown, then cleared
    }
}

TEST_F(TariffExportRunTest, TouExportCancelledInEitherDialogWritesNothing)
{
    writeConverter(kGoodConverter);
    {
        ui::test::ModalScript script([](ui::Dialog& d) { ui::test::click(*d.getItemAs<ui::Button>(ui::IDCANCEL)); });
        ExportTOUdlmsVisitor visitor("");
        EXPECT_EQ(application.accept(&visitor), 0);
        EXPECT_TRUE(visitor.isCancelled());
    }
    ui::test::ModalScript script([](ui::Dialog& d) { ui::test::click(*d.getItemAs<ui::Button>(ui::IDOK)); });
    ui::test::FileDialogScript dialog({cancelled()});
    ExportTOUdlmsVisitor visitor("");
    EXPECT_EQ(application.accept(&visitor), 0);
    ASSERT_EQ(dialog.requests().size(), 1u);
    EXPECT_EQ(dialog.requests()[0].fileName, "Meter1");
}

TEST_F(TariffExportRunTest, TouExportWritesTheConvertedAttribute)
{
    writeConverter(kGoodConverter);
    const std::string path = rootPath("TOU.xml");
    ui::test::ModalScript script([](ui::Dialog& d) {
        ui::test::type(*d.getItemAs<ui::Edit>(CDlgExportTOU::IDC_NAME), "Tariff A");
        ui::test::click(*d.getItemAs<ui::Button>(ui::IDOK));
    });
    ui::test::FileDialogScript dialog({chosen(path)});
    ui::test::MessageBoxScript box({ui::IDOK});
    ExportTOUdlmsVisitor visitor("");
    EXPECT_EQ(application.accept(&visitor), 0);
    const std::string bytes = readBytes(path);
    EXPECT_NE(bytes.find("<name>\r\nTariff A\r\n</name>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<data>\r\n<>\r\nE6E60006010210"), std::string::npos) << bytes;
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "TOUExportPath", ""), (root + "/").c_str());
}

// A name longer than the dialog takes is refused in words at OK and the
// dialog stays with the name as pasted; cut by the user, it is exported.
TEST_F(TariffExportRunTest, ATouNameLongerThanTheDialogTakesIsRefusedNotCut)
{
    writeConverter(kGoodConverter);
    const std::string path = rootPath("TOU.xml");
    const std::string pasted(CDlgExportTOU::kMaxNameLength + 1, 'N');
    bool stayed = false;
    std::string held;
    ui::test::ModalScript script([&](ui::Dialog& d) {
        ui::Edit& name = *d.getItemAs<ui::Edit>(CDlgExportTOU::IDC_NAME);
        name.setFocus();
        ui::test::setClipboardText(pasted);
        ui::test::key(name, 'V', ui::MOD_CONTROL);
        ui::test::click(*d.getItemAs<ui::Button>(ui::IDOK));
        ui::test::pump();
        stayed = d.isVisible();
        held = name.getText();
        ui::test::key(name, ui::VK_BACK);
        ui::test::click(*d.getItemAs<ui::Button>(ui::IDOK));
    });
    ui::test::FileDialogScript dialog({chosen(path)});
    ui::test::MessageBoxScript box({ui::IDOK, ui::IDOK});
    ExportTOUdlmsVisitor visitor("");
    EXPECT_EQ(application.accept(&visitor), 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(held, pasted);
    ASSERT_FALSE(box.requests().empty());
    EXPECT_NE(box.requests().front().text.find("it has 256 characters, and this value holds at most 255."),
              std::string::npos)
        << box.requests().front().text;
    const std::string bytes = readBytes(path);
    EXPECT_NE(bytes.find("<name>\r\n" + pasted.substr(1) + "\r\n</name>"), std::string::npos);
}

class TouXmlTest : public TariffExportTest {
protected:
    void SetUp() override
    {
        TariffExportTest::SetUp();
        const char* tz = std::getenv("TZ");
        m_tz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            ::setenv("TZ", m_tz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        TariffExportTest::TearDown();
    }

private:
    std::string m_tz;
    bool m_hadTz = false;
};

TEST_F(TouXmlTest, FileMatchesItsGoldenFileWithEscapedUtf8Texts)
{
    const std::string path = root + "/TOU.xml";
    ExportTOUdlmsVisitor visitor("Export TOU to file (dlms)");
    visitor.setCalendarName("Winter \xE9t\xE9 & <2024> \"x\" 'y'");
    visitor.setExpirationDate("2025-12-31");
    DocumentSettings::setNowForTesting(1740924300); // 2025-03-02 14:05 UTC
    {
        ui::test::FileDialogScript dialog({chosen(path)});
        ASSERT_TRUE(visitor.chooseFile("Meter1"));
        EXPECT_EQ(dialog.requests()[0].defaultExtension, "xml");
    }
    visitor.writeFile(*physical);
    EXPECT_FALSE(visitor.hasError());
    expectGolden(path, "TOU.xml");
    // Well-formed UTF-8 whose name reads back as it was given.
    const std::string bytes = readBytes(path);
    XmlDocument document;
    ASSERT_EQ(XMLHelper::loadFromBuffer(document, bytes.data(), bytes.size()), XMLHelper::XML_OK)
        << document.getLastError().str();
    const CString name = document.getDocumentElement().selectSingleNode("origin/name").getText();
    EXPECT_NE(name.Find("Winter \xE9t\xE9 & <2024> \"x\" 'y'"), -1) << name.str();
}

TEST_F(TouXmlTest, HeaderWithoutExpirationDateHasNoSuchLines)
{
    ExportTOUdlmsVisitor visitor("");
    DocumentSettings::setNowForTesting(1740924300);
    std::ostringstream out;
    visitor.writeHeader(out);
    EXPECT_EQ(out.str(), "<?xml version='1.0' encoding='UTF-8'?>\n<tou>\n<origin>\n<name>\n\n</name>\n"
                         "<creation-date>\n2025-03-02 14:05\n</creation-date>\n"
                         "<qor-version>\n0.0.0\n</qor-version>\n</origin>\n");
}

TEST(TouXmlNames, ElementNamesFollowTheLastMatchingRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"* TOU01.Calendar_name_passive", "par-id"},
        {"* TOU01.Season_profile_passive", "season"},
        {"* TOU01.Week_profile_table_passive", "week"},
        {"* TOU01.Day_profile_table_passive", "day"},
        {"* TOU01.activate_passive_calendar_time", "active"},
        {"* SCT01.EmergencyScript", "emergency"},
        {"* SDT01.Entries", "special"},
        {"* EmergencyScript.Entries", "special"},
        {"* TRF01.ActiveRate", ""},
    };
    for (const auto& [line, name] : cases)
        EXPECT_EQ(ExportTOUdlmsVisitor::getElementName(line), name) << line;
}

TEST_F(TouXmlTest, CalendarNameIsProposedFromTheXmlDataPart)
{
    auto logical = std::make_unique<DeviceDescription>();
    ASSERT_TRUE(logical->createFromLogicalModel("Param21", false));
    auto* xml = dynamic_cast<MorivaVisibleString*>(logical->findPart(ExportTOUdlmsVisitor::kXmlDataPath));
    ASSERT_NE(xml, nullptr);
    const std::pair<const char*, const char*> cases[] = {
        {"<a><CALENDAR_NAME_PASSIVE>Winter 2024</CALENDAR_NAME_PASSIVE></a>", "Winter 2024"},
        {"<CALENDAR_NAME_PASSIVE>Winter 2024", ""},
        {"Winter 2024</CALENDAR_NAME_PASSIVE>", ""},
        {"", ""},
    };
    for (const auto& [text, name] : cases) {
        xml->setValue(text);
        EXPECT_EQ(ExportTOUdlmsVisitor::proposedCalendarName(logical.get()), name) << text;
    }
    EXPECT_EQ(ExportTOUdlmsVisitor::proposedCalendarName(physical.get()), "");
    EXPECT_EQ(ExportTOUdlmsVisitor::proposedCalendarName(nullptr), "");
}

TEST_F(TouXmlTest, DialogStoresNameAndDateOnOkAndOnlyTheCancelMarkOnCancel)
{
    CString name = "Winter 2024";
    CString date;
    bool cancelled = false;
    {
        ui::test::ModalScript script([](ui::Dialog& d) {
            EXPECT_EQ(d.getItemText(CDlgExportTOU::IDC_NAME), "Winter 2024");
            auto* picker = d.getItemAs<ui::DateField>(CDlgExportTOU::IDC_EXPIRATION);
            ASSERT_NE(picker, nullptr);
            EXPECT_FALSE(picker->isEnabled());
            auto* edit = d.getItemAs<ui::Edit>(CDlgExportTOU::IDC_NAME);
            ui::test::click(*edit);
            ui::test::key(*edit, 'A', ui::MOD_CONTROL);
            ui::test::type(*edit, "Summer");
            auto* box = d.getItemAs<ui::Button>(CDlgExportTOU::IDC_EXPIRATION_CHECK);
            ui::test::click(*box);
            EXPECT_TRUE(picker->isEnabled());
            picker->setValue({2026, 1, 15, 0, 0, 0});
            ui::test::click(*d.getItemAs<ui::Button>(ui::IDOK));
        });
        CDlgExportTOU dialog(nullptr, name, date, cancelled);
        EXPECT_EQ(dialog.doModal(), ui::IDOK);
    }
    EXPECT_EQ(name, "Summer");
    EXPECT_EQ(date, "2026-01-15");
    EXPECT_FALSE(cancelled);

    ui::test::ModalScript script([](ui::Dialog& d) {
        ui::test::type(*d.getItemAs<ui::Edit>(CDlgExportTOU::IDC_NAME), "ignored");
        ui::test::click(*d.getItemAs<ui::Button>(ui::IDCANCEL));
    });
    CDlgExportTOU dialog(nullptr, name, date, cancelled);
    dialog.doModal();
    EXPECT_EQ(name, "Summer");
    EXPECT_EQ(date, "2026-01-15");
    EXPECT_TRUE(cancelled);
}

} // namespace

/*
 * Exports a meter's description as production files and checks the files, the boxes shown and the
 * result codes. ExportDDP goes through the converter definitions in the data folder and writes one
 * file for each beside the target, with the version added to the name. ExportDDPParamTree instead
 * asks for a target in a file dialog and writes a single transfer file for the meter's firmware
 * version. The boxes and dialogs are answered by scripts, which have to be set up before the
 * visitor is accepted.
 */
#include <gtest/gtest.h>

#include "app/documents/ApplicationObject.h"
#include "app/documents/ExportDDP.h"
#include "app/documents/tests/ExportTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/testing/UiTest.h"

namespace {

// Refers to a part that the catalogue meter has, so the conversion succeeds.
constexpr const char* kGood = "1 SET FP_A_1 CONST:1 vs. NUM:CFG01.Frequency.0 end\r\n";
// Names a part that does not exist, which makes the conversion fail while the definition file
// itself is found.
constexpr const char* kFailing = "1 SET CONST:1 vs. NUM:NOSUCH.Part.0 end\r\n";

// A document of the catalogue meter and production converters by version
// in the data folder.
class ProductionFileExportTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        auto logical = makeLogicalMeter();
        auto* version = dynamic_cast<MorivaVisibleString*>(logical->findPart("CFG01.SoftwareVersion.0"));
        ASSERT_NE(version, nullptr);
        version->setValue("B11");
        // Called after the version was set, so that lookups through the description see the new
        // value.
        logical->refreshHelper();
        // release hands the raw pointer over; the unique pointer no longer deletes the
        // description.
        application.setDeviceDescription(logical.release(), false);
        // The export is given an existing folder here; the write failure test uses one that is
        // absent.
        std::filesystem::create_directories(rootPath("out"));
    }
    void writeConverter(const std::string& version, const char* body) { writeProductionConverter(version, body); }
    bool exists(const std::string& name) const { return std::filesystem::exists(rootPath(name)); }

    ApplicationObject application;
};

// The meter's version is B11, but the definitions for A04 and X give files too: the export follows
// the definitions found, not the meter.
TEST_F(ProductionFileExportTest, OneFilePerConverterDefinitionBesideTheTarget)
{
    for (const char* version : {"A04", "B11", "X"})
        writeConverter(version, kGood);
    ExportDDP visitor(rootPath("out/name.prd").c_str(), true, false);
    EXPECT_EQ(application.accept(&visitor), ExportDDP::kDone);
    for (const char* name : {"out/name_A04.prd", "out/name_B11.prd", "out/name_X.prd"})
        EXPECT_TRUE(exists(name)) << name;
    // The list holds bare file names without the folder, each on its own line, with a line break
    // in front as well.
    EXPECT_EQ(visitor.getExportedFiles(), "\n<name_A04.prd>\n<name_B11.prd>\n<name_X.prd>\n");
    // The written file is the physical description with the version.
    const std::string bytes = readBytes(rootPath("out/name_B11.prd"));
    EXPECT_NE(bytes.find("FirmwareVersion"), std::string::npos);
    EXPECT_NE(bytes.find("B11"), std::string::npos);
}

TEST_F(ProductionFileExportTest, TargetNamedForTheMeterVersionIsTheBaseAgain)
{
    writeConverter("B11", kGood);
    {
        ExportDDP first(rootPath("out/name.prd").c_str(), true, false);
        EXPECT_EQ(application.accept(&first), ExportDDP::kDone);
    }
    // name_B11.prd exists now: exporting to it asks before replacing it.
    ui::test::MessageBoxScript box({ui::IDNO});
    // The target already ends in the meter's version. That ending is taken off before versions are
    // added, so name_B11.prd leads to name_B11.prd again.
    ExportDDP again(rootPath("out/name_B11.prd").c_str(), true, false);
    EXPECT_EQ(application.accept(&again), ExportDDP::kDeclined);
    ASSERT_EQ(box.requests().size(), 1u);
    EXPECT_EQ(box.requests()[0].text, "One or more file with this name exists. Replace?");
    // This file would appear if the version were simply added to the given name.
    EXPECT_FALSE(exists("out/name_B11_B11.prd"));
}

TEST_F(ProductionFileExportTest, ConversionErrorsAskOnceOrSkipWithoutAsking)
{
    writeConverter("A04", kFailing);
    writeConverter("B11", kFailing);
    {
        // One answer for two failing definitions: the question comes at the first file and Yes
        // holds for the second as well.
        ui::test::MessageBoxScript box({ui::IDYES});
        ExportDDP visitor(rootPath("out/name.prd").c_str(), true, false);
        // The result still tells of the errors, although the user agreed and both files were
        // written.
        EXPECT_EQ(application.accept(&visitor), ExportDDP::kConversionErrors);
        ASSERT_EQ(box.requests().size(), 1u);
        EXPECT_NE(box.requests()[0].text.find("name_A04.prd"), std::string::npos) << box.requests()[0].text;
        EXPECT_TRUE(exists("out/name_A04.prd"));
        EXPECT_TRUE(exists("out/name_B11.prd"));
        EXPECT_EQ(visitor.getErrorFiles(), "\n<name_A04.prd>\n<name_B11.prd>\n");
    }
    // With false as the second argument nothing is asked, and files with conversion errors are
    // left out.
    ExportDDP quiet(rootPath("out/quiet.prd").c_str(), false, false);
    EXPECT_EQ(application.accept(&quiet), ExportDDP::kConversionErrors);
    EXPECT_FALSE(exists("out/quiet_A04.prd"));
    EXPECT_FALSE(exists("out/quiet_B11.prd"));
}

TEST_F(ProductionFileExportTest, FailuresGiveTheirResults)
{
    // No definition has been written yet, so there is nothing to convert.
    ExportDDP none(rootPath("out/name.prd").c_str(), true, false);
    EXPECT_EQ(application.accept(&none), ExportDDP::kNoConverterFile);
    EXPECT_EQ(none.getErrorCode(), 6u);

    writeConverter("B11", kGood);
    // The folder does not exist, so the conversion succeeds but the file cannot be written.
    ExportDDP unwritable(rootPath("missing/name.prd").c_str(), true, false);
    EXPECT_EQ(application.accept(&unwritable), ExportDDP::kWriteFailed);
    EXPECT_TRUE(unwritable.hasError());

    application.getDeviceDescription()->setConsistent(false);
    ExportDDP inconsistent(rootPath("out/name.prd").c_str(), true, false);
    EXPECT_EQ(application.accept(&inconsistent), ExportDDP::kInconsistent);
    // No earlier export in this test could have made this file, so an inconsistent description is
    // reported but exported all the same.
    EXPECT_TRUE(exists("out/name_B11.prd"));

    // An application without a description has its own result, although a definition is present.
    ApplicationObject empty;
    ExportDDP nothing(rootPath("out/name.prd").c_str(), true, false);
    EXPECT_EQ(empty.accept(&nothing), ExportDDP::kNoDescription);
}

TEST_F(ProductionFileExportTest, TransferFileEndsWithExactlyOneMessage)
{
    // The transfer file is made for this firmware version, which also goes into the proposed file
    // name.
    application.getDeviceDescription()->setFirmwareVersion("B11");
    {
        ui::test::FileDialogScript dialog({cancelled()});
        ExportDDPParamTree visitor("", "Export Transfer File", true);
        // Closing the dialog is no error: the result is 0.
        EXPECT_EQ(application.accept(&visitor), 0);
        ASSERT_EQ(dialog.requests().size(), 1u);
        EXPECT_EQ(dialog.requests()[0].fileName, "Meter1_B11.prd");
        EXPECT_EQ(dialog.requests()[0].defaultExtension, "prd");
    }
    {
        // No definition for the version: the error report, no success.
        ui::test::FileDialogScript dialog({chosen(rootPath("out/transfer.prd"))});
        ui::test::MessageBoxScript box({ui::IDOK});
        ExportDDPParamTree visitor("", "Export Transfer File", true);
        // A target was chosen, but no definition for B11 exists yet. The one box must be the error
        // report, and no file may be left behind.
        EXPECT_EQ(application.accept(&visitor), ExportDDP::kNoConverterFile);
        ASSERT_EQ(box.requests().size(), 1u);
        EXPECT_EQ(box.requests()[0].text.find("successfully"), std::string::npos) << box.requests()[0].text;
        EXPECT_FALSE(exists("out/transfer.prd"));
    }
    writeConverter("B11", kGood);
    ui::test::FileDialogScript dialog({chosen(rootPath("out/transfer.prd"))});
    ui::test::MessageBoxScript box({ui::IDOK});
    ExportDDPParamTree visitor("", "Export Transfer File", true);
    EXPECT_EQ(application.accept(&visitor), ExportDDP::kDone);
    EXPECT_TRUE(exists("out/transfer.prd"));
    // One box again, now the success message, so success and error reports never come together.
    ASSERT_EQ(box.requests().size(), 1u);
    EXPECT_EQ(box.requests()[0].text, "Transfer File <transfer.prd> successfully exported!");
    // The folder of the chosen file is remembered, with its closing slash and without the file
    // name.
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "ExportDDPPath", ""), rootPath("out/").c_str());
}

TEST_F(ProductionFileExportTest, TransferDeclinedAfterConversionErrorsIsCancelled)
{
    application.getDeviceDescription()->setFirmwareVersion("B11");
    writeConverter("B11", kFailing);
    ui::test::FileDialogScript dialog({chosen(rootPath("out/transfer.prd"))});
    // The first answer declines to go on after the conversion errors, the second closes the
    // message that follows.
    ui::test::MessageBoxScript box({ui::IDNO, ui::IDOK});
    ExportDDPParamTree visitor("", "", true);
    // The result stays that of the conversion errors, although the user is told of a cancelled
    // export.
    EXPECT_EQ(application.accept(&visitor), ExportDDP::kConversionErrors);
    EXPECT_FALSE(exists("out/transfer.prd"));
    ASSERT_EQ(box.requests().size(), 2u);
    EXPECT_NE(box.requests()[0].text.find("Would you like to proceed?"), std::string::npos);
    EXPECT_EQ(box.requests()[1].text, "File export cancelled!");
}

} // namespace

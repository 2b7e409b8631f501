// The service document's watch window (saving, loading and rebinding its
// list) and the "Info" and "Update Firmware Version" dialogs, used as a
// user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/devicedocs/ContinuousComDlg.h"
#include "app/devicedocs/DocumentDialogs.h"
#include "app/devicedocs/ElementWatchSE.h"
#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "app/documents/ElementWatchFileInfo.h"
#include "platform/tests/NoFile.h"
#include "viewmodelcat/framework/ComSpec.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "ui/Controls.h"
#include "ui/Grid.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/WindowTitle.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace devicedocsTest {
namespace {

// Fixture for the tests below. It adds one fixed list of watched parts and a way to read the rows
// back; folders, settings and scripted answers come from the base fixture.
class WatchAndDialogsTest : public DeviceDocsTest {
protected:
    // Three references in one string, joined by '!'. Their order is the row order the tests rely
    // on: row 0 is the software version, row 1 the nominal voltage, row 2 the meter configuration.
    static constexpr const char* kWatched = "CFG01.SoftwareVersion.0!CFG01.NominalVoltage.0!CFG01.MeterConfiguration.0";

    // Collects column 0 from top to bottom, so comparing two results checks the number of rows,
    // their texts and their order at once.
    static std::vector<std::string> observed(ElementWatch& watch)
    {
        std::vector<std::string> rows;
        for (int r = 0; r < watch.getRowCount(); ++r)
            rows.push_back(watch.getCellText(r, 0));
        return rows;
    }
};

TEST_F(WatchAndDialogsTest, AWatchListIsSavedLoadedWithoutUnknownPathsAndReboundToAnotherDocument)
{
    DeviceDoc first;
    first.getApplicationObject().setDeviceDescription(catalogueDescription(), false);
    // The finder lambda captures this pointer by reference. Changing the pointer later is enough
    // to give the watch another active document, with no second call to setDocumentFinder.
    DeviceDoc* active = &first;
    ElementWatchSE watch(nullptr);
    watch.setDocumentFinder([&] { return active; });
    ASSERT_TRUE(watch.createModeless());
    EXPECT_TRUE(watch.getItem(ElementWatch::kSaveId)->isVisible());
    EXPECT_TRUE(watch.getItem(ElementWatch::kLoadId)->isVisible());
    ModelInfo parts(first.getDeviceDescription());
    ASSERT_TRUE(parts.setReferences(kWatched, false, false));
    watch.addElements(parts);
    const std::vector<std::string> three = observed(watch);
    ASSERT_EQ(three.size(), 3u);

    const std::string path = work + "Watched.NME";
    {
        // The scripted answer has to exist before the click, because the file dialog opens and is
        // answered while the click is being handled.
        ui::test::FileDialogScript files({{true, {path}}});
        ui::test::click(*watch.getItem(ElementWatch::kSaveId));
        ASSERT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(files.requests()[0].filter, ElementWatchSE::kFilter);
        EXPECT_EQ(files.requests()[0].fileName, "ElementWatch");
    }
    const std::string text = documentsTest::readFile(path);
    // A reference must fill a line of its own: a newline before it, then one space and CR LF after
    // it. Searching for the bare name would also accept it inside a longer text.
    for (const std::string& reference : three)
        EXPECT_NE(text.find("\n" + reference + " \r\n"), std::string::npos) << reference;
    EXPECT_NE(text.find("ElementWatch_V_1_0_end"), std::string::npos);

    // A list with a path the description does not have loads the others,
    // and replaces the rows there were.
    std::vector<CString> withUnknown;
    for (const std::string& reference : three)
        withUnknown.push_back(reference.c_str());
    // The unknown path goes between the first and second entry, not at the end. A load that
    // stopped at it would keep one row instead of three.
    withUnknown.insert(withUnknown.begin() + 1, "NOPE01.Nothing.0");
    // Written straight through the file class, since the watch window could not hold a row for a
    // part its description lacks. Four paths go into the file.
    ASSERT_TRUE(ElementWatchFileInfo((work + "Unknown.NME").c_str()).saveList(withUnknown));
    {
        ui::test::FileDialogScript files({{true, {work + "Unknown.NME"}}});
        ui::test::click(*watch.getItem(ElementWatch::kLoadId));
    }
    // Three rows, not six: the loaded list takes the place of the old rows, and the unknown path
    // leaves no empty row behind.
    EXPECT_EQ(observed(watch), three);

    // Reconnect binds every row to the active document's description.
    DeviceDoc second;
    second.getApplicationObject().setDeviceDescription(catalogueDescription(), false);
    active = &second;
    // Only this click moves the rows to the second document; setting the pointer above does not
    // touch them.
    ui::test::click(*watch.getItem(ElementWatch::kReconnectId));
    auto* voltage = dynamic_cast<MorivaNumValue*>(second.getDeviceDescription()->findPart("CFG01.NominalVoltage.0"));
    ASSERT_NE(voltage, nullptr);
    // The change is made in the second document only. If row 1 were still bound to the first one,
    // it would stay Unchanged; row 0 shows that an untouched part is not marked along with it.
    voltage->setValue64(voltage->getValue64() + 5);
    EXPECT_EQ(watch.getRowImage(1), ElementWatch::Changed);
    EXPECT_EQ(watch.getRowImage(0), ElementWatch::Unchanged);
    // Locals are destroyed in reverse order, so the second document goes before the watch whose
    // rows are bound to it. The window is therefore closed while both still exist.
    watch.destroyWindow();
}

// A list that does not read whole leaves the rows as they were and says
// why: what stands there where no file does, that nothing does, where the
// file ends early, a check value that does not match. A save that fails
// says why too.
TEST_F(WatchAndDialogsTest, AWatchListThatDoesNotReadWholeLeavesTheRowsAndSaysWhy)
{
    DeviceDoc doc;
    doc.getApplicationObject().setDeviceDescription(catalogueDescription(), false);
    ElementWatchSE watch(nullptr);
    watch.setDocumentFinder([&] { return &doc; });
    ASSERT_TRUE(watch.createModeless());
    ModelInfo parts(doc.getDeviceDescription());
    ASSERT_TRUE(parts.setReferences(kWatched, false, false));
    watch.addElements(parts);
    const std::vector<std::string> three = observed(watch);
    const std::string good = work + "Good.NME";
    // A list of one row differs from the three on show, so a damaged copy that was taken over
    // anyway would be seen in the rows.
    ASSERT_TRUE(ElementWatchFileInfo(good.c_str()).saveList({"CFG01.NominalVoltage.0"}));
    const std::string text = documentsTest::readFile(good);
    const size_t end = text.find("ElementWatch_V_1_0_end");
    const size_t reference = text.find("CFG01.NominalVoltage.0");
    ASSERT_NE(end, std::string::npos);
    // Runs one failing load and checks its whole effect: exactly one message box, its exact text,
    // and unchanged rows. An ASSERT in here leaves only the lambda, so the calls after it still
    // run.
    const auto load = [&](const std::string& path, const std::string& words) {
        ui::test::FileDialogScript files({{true, {path}}});
        ui::test::MessageBoxScript boxes({ui::IDOK});
        ui::test::click(*watch.getItem(ElementWatch::kLoadId));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "Can't open file for read\n" + path + words);
        EXPECT_EQ(observed(watch), three);
    };
    forEachNoFile(work + "kind", ".NME", [&](const NoFileKind& kind, const std::string& path) { load(path, kind.words); });
    // Each entry damages the good text in one way. The replaced reference is 22 characters long
    // and only its last digit changes, from 0 to 1, so layout and length stay valid and just the
    // check value can tell.
    const struct {
        const char* what;
        std::string content;
        std::string words;
    } damaged[] = {
        {"nothing", "", " does not exist."},
        {"cut short", text.substr(0, end), ": the file ends early, at line "},
        {"another element", text.substr(0, reference) + "CFG01.NominalVoltage.1" + text.substr(reference + 22),
         ": check value does not match"},
        {"no watch list", "just text\r\n", ": no ElementWatch_V_1_0 data in it"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        const std::string path = work + "damaged " + c.what + ".NME";
        // For empty content no file is written at all, which is why the first case expects the
        // words for a missing file and not those for an empty one.
        if (!c.content.empty())
            std::ofstream(path, std::ios::binary) << c.content;
        const int lines = static_cast<int>(std::count(c.content.begin(), c.content.end(), '\n')) + 1;
        load(path, c.words + (std::string(c.what) == "cut short" ? std::to_string(lines) : std::string()));
    }

    {
        // The folder itself is missing, so the message is expected to name the folder and not the
        // list file.
        const std::string nowhere = work + "none/List.NME";
        ui::test::FileDialogScript files({{true, {nowhere}}});
        ui::test::MessageBoxScript boxes({ui::IDOK});
        ui::test::click(*watch.getItem(ElementWatch::kSaveId));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "Can't open file for write\nThe folder " + work + "none does not exist.");
    }
    watch.destroyWindow();
}

TEST_F(WatchAndDialogsTest, TheFirmwareUpdateOffersOnlyNewerVersionsAndAppliesUpToTheChosenOne)
{
    const std::string folder = root_ + "/pmo/";
    std::filesystem::create_directories(folder);
    // Seen from B21, only B22 and B23 may be offered. B19 is lower, B2 has too few digits, C30
    // begins with another letter and B24.txt has another extension.
    for (const char* name : {"B19.pmo", "B22.pmo", "B23.pmo", "B2.pmo", "C30.pmo", "B24.txt"})
        documentsTest::writeFile(folder + name, "x");
    set("ZuraViv", "PhysicalDescPath", folder);

    setApplicationTitle("Quorla");
    CUpdateFirmwareVersionDlg none(CString(), nullptr);
    // collectSteps returns -1 when there are steps to offer, otherwise the number of the text that
    // says why not. An empty version is unknown; B23 is known, but no higher file exists.
    EXPECT_EQ(none.collectSteps(nullptr), static_cast<int>(CUpdateFirmwareVersionDlg::kUnknownVersionText));
    std::unique_ptr<DeviceDescription> dd(catalogueDescription(false));
    CUpdateFirmwareVersionDlg newest("B23", nullptr);
    EXPECT_EQ(newest.collectSteps(dd.get()), static_cast<int>(CUpdateFirmwareVersionDlg::kNoHigherVersionText));

    CUpdateFirmwareVersionDlg dialog("B21", nullptr);
    ASSERT_EQ(dialog.collectSteps(dd.get()), -1);
    // Each step is preceded by the separator, the first one too, and the steps run in rising
    // order.
    EXPECT_EQ(dialog.getSteps(), "|B22|B23");
    // The script acts while doModal is blocking, so it must be set up before that call. What it
    // chooses is checked on the dialog object after the window has closed.
    ui::test::ModalScript script([](ui::Dialog& d) {
        EXPECT_EQ(d.getText(), "Quorla - Update Firmware Version");
        auto* box = d.getItemAs<ui::ComboBox>(CUpdateFirmwareVersionDlg::kVersionsId);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->getCount(), 2);
        EXPECT_EQ(box->getLBText(0), "B22");
        box->setFocus();
        // One step down moves from B22 to B23, making the last entry the target and B22 a step on
        // the way.
        ui::test::key(*box, ui::VK_DOWN);
        ui::test::pump();
        EXPECT_EQ(box->getCurSel(), 1);
        ui::test::click(*d.getItem(ui::IDOK));
    });
    ASSERT_EQ(dialog.doModal(), ui::IDOK);
    EXPECT_EQ(dialog.getTargetVersion(), "B23");
    EXPECT_EQ(dialog.getSelection(), "B23");
    EXPECT_TRUE(dialog.isIntermediateStep());
    EXPECT_FALSE(dialog.isTargetStep());
    // nextStep hands out the pending version and moves on. Before the call B22 is pending, an
    // intermediate step; after it B23 is pending, which is the target. The checks around it depend
    // on this order.
    EXPECT_EQ(dialog.nextStep(), "B22");
    EXPECT_TRUE(dialog.isTargetStep());

    // The number is read only from a letter with exactly two digits: B21 gives 21, while one digit
    // or three give -1.
    EXPECT_EQ(CUpdateFirmwareVersionDlg::versionNumber("B21"), 21);
    EXPECT_EQ(CUpdateFirmwareVersionDlg::versionNumber("B2"), -1);
    EXPECT_EQ(CUpdateFirmwareVersionDlg::versionNumber("B210"), -1);
}

TEST_F(WatchAndDialogsTest, ApplyingTheStepsSavesAProductionFileAtTheTarget)
{
    const std::string folder = root_ + "/pmo/";
    std::filesystem::create_directories(folder);
    // With B22 as the only file above B21, the first step is already the target, so no
    // intermediate step takes part here.
    documentsTest::writeFile(folder + "B22.pmo", "x");
    set("ZuraViv", "PhysicalDescPath", folder);
    ServiceDeviceDoc doc;
    doc.getApplicationObject().setDeviceDescription(catalogueDescription(false), false);
    doc.getDeviceDescription()->setFirmwareVersion("B21");
    CUpdateFirmwareVersionDlg dialog("B21", nullptr);
    ASSERT_EQ(dialog.collectSteps(doc.getDeviceDescription()), -1);
    // Pressing OK without touching the list accepts the entry that is already selected.
    ui::test::ModalScript script([](ui::Dialog& d) { ui::test::click(*d.getItem(ui::IDOK)); });
    ASSERT_EQ(dialog.doModal(), ui::IDOK);
    answers.push_back(""); // the save dialog is cancelled
    dialog.applySteps(&doc, doc.getDeviceDescription());
    EXPECT_EQ(doc.getDeviceDescription()->getFirmwareVersion(), "B22");
    // One step means one request to save, and its extension shows that a production file is meant.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].defaultExtension, "prd");
    // A cancelled save leaves the new version and a modified document.
    EXPECT_TRUE(doc.isModifiedDeep());
}

TEST_F(WatchAndDialogsTest, TheInfoDialogShowsTheMaskStateOfTheDocument)
{
    // The files must lie in their folders before the document is opened, because opening reads the
    // tree and the service mask from there.
    copyGolden("Param21.tvm", data);
    copyGolden("ServiceViewMask.ttm", masks);
    copyGolden("Catalogue.dds", work);
    ServiceDeviceDoc doc;
    ASSERT_TRUE(doc.onOpenDocument((work + "Catalogue.dds").c_str()));
    doc.getDeviceDescription()->setArticle(true);
    // Only layer 0 gets a name. The restriction field shows it, while the user mask field has to
    // say that the description names none.
    doc.getDeviceDescription()->setViewMaskName("Restricted", 0);
    ASSERT_TRUE(doc.onCommand(DeviceDoc::kViewMaskInfo));
    CInfoDialog* info = doc.getInfoDialog();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->hasWindow());
    EXPECT_EQ(info->getItemText(CInfoDialog::kUserMaskId), "not in dev desc");
    EXPECT_EQ(info->getItemText(CInfoDialog::kRestrictionMaskId), "Restricted");
    EXPECT_EQ(info->isButtonChecked(CInfoDialog::kArticleId), ui::BST_CHECKED);
    EXPECT_EQ(info->isButtonChecked(CInfoDialog::kTemplateCheckId), ui::BST_UNCHECKED);
    // This local count hides the fixture's folder of the same name, which was used for copying
    // above.
    const int masks = doc.getRootViewModel()->getViewMaskCount();
    ASSERT_GE(masks, 1);
    // Row 0 holds the column titles, so mask i stands in row i + 1; with two masks the list has
    // three rows.
    EXPECT_EQ(info->getListRowCount(), masks + 1);
    EXPECT_EQ(info->getListText(0, 1), "Name");
    EXPECT_EQ(info->getListText(1, 0), "Mask 0");
    EXPECT_EQ(info->getListText(1, 1), std::string(doc.getRootViewModel()->getViewMask(0)->getName()));
    // "Update" shows what changed since.
    doc.getDeviceDescription()->setArticle(false);
    // The dialog does not follow the description by itself. The article box changes only once this
    // button has read the state again.
    ui::test::click(*info->getItem(CInfoDialog::kUpdateId));
    EXPECT_EQ(info->isButtonChecked(CInfoDialog::kArticleId), ui::BST_UNCHECKED);
    // Asked again, the same dialog shows.
    ASSERT_TRUE(doc.onCommand(DeviceDoc::kViewMaskInfo));
    // Comparing the pointers shows that the second command brings back the existing dialog and
    // does not build another.
    EXPECT_EQ(doc.getInfoDialog(), info);
}

} // namespace
} // namespace devicedocsTest

namespace devicedocsTest {
namespace {

TEST_F(WatchAndDialogsTest, TheContinuousDialogRunsOnItsTimerUntilARunFails)
{
    ContinuousComDlg dialog(true, nullptr, nullptr);
    struct Seen {
        BYTE load, continuous, partsOnly;
    };
    std::vector<Seen> requests;
    // Filled by the script while the window exists and compared after doModal has returned, when
    // the progress bar can no longer be asked.
    int range = 0;
    // Stands in for the communication: it copies the job's flags during the call and returns
    // false, which reports a failed run. That ends the dialog with IDCANCEL, so exactly one
    // request is recorded.
    dialog.setRunner([&](ComSpec& job) {
        requests.push_back({job.isLoad(), job.isContinuous(), job.isPartsOnly()});
        return false;
    });
    ui::test::ModalScript script([&](ui::Dialog& d) {
        auto* bar = d.getItemAs<ui::ProgressBar>(ContinuousComDlg::kProgressId);
        int lower = 0;
        bar->getRange(lower, range);
        // The wait also ends when the window is closed or hidden, so a dialog that gives up early
        // does not hold the test for the full 5000 ms.
        EXPECT_EQ(d.getItemText(ContinuousComDlg::kTextId), "Waiting for next communication");
        // The GUI stays live while the first countdown runs.
        EXPECT_TRUE(ui::test::waitUntil([&] { return !requests.empty() || !d.hasWindow() || !d.isVisible(); }, 5000));
    });
    EXPECT_EQ(dialog.doModal(), ui::IDCANCEL);
    EXPECT_EQ(range, ContinuousComDlg::kFirstCountdown);
    ASSERT_EQ(requests.size(), 1u);
    // A read of the marked items, once.
    EXPECT_EQ(requests[0].load, 1);
    EXPECT_EQ(requests[0].continuous, 0);
    EXPECT_EQ(requests[0].partsOnly, 1);
}

TEST_F(WatchAndDialogsTest, AfterASuccessfulRunTheNextWaitsFiveSecondsAndCancelEndsIt)
{
    ContinuousComDlg dialog(false, nullptr, nullptr);
    int runs = 0;
    // Counts the run and reports success in one expression, since the raised count is above 0.
    dialog.setRunner([&](ComSpec&) { return ++runs > 0; });
    ui::test::ModalScript script([&](ui::Dialog& d) {
        ASSERT_TRUE(ui::test::waitUntil([&] { return runs == 1; }, 5000));
        auto* bar = d.getItemAs<ui::ProgressBar>(ContinuousComDlg::kProgressId);
        int lower = 0, upper = 0;
        bar->getRange(lower, upper);
        EXPECT_EQ(upper, ContinuousComDlg::kNextCountdown);
        // The bar runs down from its upper end. A position less than 1000 below the top shows that
        // the countdown was started afresh after the run.
        EXPECT_GT(bar->getPos(), ContinuousComDlg::kNextCountdown - 1000);
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    EXPECT_EQ(dialog.doModal(), ui::IDCANCEL);
    // Cancelling during the countdown starts no further run.
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace devicedocsTest

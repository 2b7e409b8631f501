// The application's commands picked from the main menu as a user would,
// on documents of the catalogue meter (its logical device data, a
// production file, a parametrisation tree): what each written file holds
// is compared with its golden file in data/, each dialog opens and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/devicedocs/DocumentDialogs.h"
#include "app/documents/CDlgExportTOU.h"
#include "app/start/tests/ProgramTestSupport.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MeterInterfaceMgmt.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/AtomicFile.h"
#include "ui/Controls.h"
#include "ui/PageCanvas.h"
#include "ui/PrintPreview.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

namespace devicedocsTest {
namespace {

using namespace serviceTreeMode;

// Menu ids handed to pickMenuItem() and shown(). An item is addressed by its number, so a value
// here has to equal the id in the program's menu; a change on one side alone makes the tests miss
// the item.
enum : int {
    kExportTransfer = 50023,
    kExportTouW4 = 50022,
    kExportTouDlms = 50039,
    kExportProduction = 50035,
    kExportLineParameters = 50037,
    kUpdateFirmware = 48094,
    kLorne = 50077,
};

std::string fixture(const std::string& name)
{
    // The directory comes from a macro that the build has to define as a string; names are taken
    // relative to it.
    return std::string(QUORLA_START_TESTDATA) + "/" + name;
}

// What a written description file holds of the conversion: its header
// and the value of each part that a converter set, with its name line.
std::string convertedParts(const std::string& bytes)
{
    // The blank and the "\r\n" belong to the marker: a file written with bare line feeds does not
    // match and comes back whole.
    const std::string end = "End_Additional_Declaration \r\n";
    const size_t header = bytes.find(end);
    // Without the marker the whole text goes into the comparison, so a failure shows what was
    // really written and not an empty string.
    if (header == std::string::npos)
        return bytes;
    // The header is kept with its end marker. The rest is read line by line, as a part's name
    // stands on the line before its class line.
    std::string parts = bytes.substr(0, header + end.size());
    std::istringstream in(bytes.substr(header + end.size()));
    std::string previous;
    // getline() removes the "\n" but leaves the "\r", so adding "\n" below gives back the file's
    // own line ends. The loop's step runs after the test, so previous is still the line directly
    // above the one tested.
    for (std::string line; std::getline(in, line); previous = line)
        if (line.find("\t\tclass ") == 0 && line.find(" ASW_Defined Flags ") != std::string::npos)
            parts += previous + "\n" + line + "\n";
    return parts;
}

// Compares the text with data/<name>.
void expectGolden(const std::string& text, const std::string& name)
{
    documentsTest::expectMatchesGolden(text, fixture(name));
}

// Starts the program on freshly filled directories for each test. A test queues its replies before
// it picks a command, because the dialogs are modal: answers holds the paths for the file dialogs
// (an empty one cancels), buttons the replies to message boxes. What the program asked and said is
// read afterwards from dialogs and boxes.
class ApplicationCommandsTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        // The base class comes first: the lines below already use its data, masks and work
        // directories.
        RunningProgramTest::SetUp();
        // The value is copied into m_tz before setenv(), which may invalidate the pointer that
        // getenv() gave. UTC then keeps local times from depending on the machine's zone.
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        m_tz = tz ? tz : "";
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // Settings and files have to be in place before start() at the end, so that the program
        // finds them as it comes up.
        ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "SessionDlgAtStartUp", 0));
        set("ZuraViv", "PhysicalDescPath", data);
        for (const char* name : {"Param21.tvm", "Param21_BPara.tvm", "Param21_B13_OP.lpc"})
            copyGolden(name, data);
        copyGolden("ServiceViewMask.ttm", masks);
        for (const char* name : {"Param21_Ppara_OP.tvm", "Param21_IEC.lpc"})
            std::filesystem::copy_file(fixture(name), data + name);
        // The production converters of the meter's and the communication
        // unit's software, and the tariff converter.
        for (const char* version : {"P05", "D72"}) {
            // The source was copied into data by the first loop above, so that loop has to run
            // before this one. copy_file() without options throws when the target exists, so a
            // name may be added here only once.
            std::filesystem::copy_file(data + "Param21_B13_OP.lpc", data + "Param21_" + version + "_OP.lpc");
            // Param21.pmo is not put into data by this function; the base class's SetUp has to
            // have done it.
            std::filesystem::copy_file(data + "Param21.pmo", data + version + ".pmo");
        }
        std::filesystem::copy_file(data + "Param21.pmo", data + "IEC.pmo");
        // The logical device data: a P/Q/R meter with tariffs, software
        // P05, with the production flag.
        std::filesystem::copy_file(documentsTest::catalogue("Param21_V3.def"), work + "Factory.ldd");
        copyGolden("Catalogue_B13.prd", work);
        // A failed ASSERT in the helper leaves the helper only: the rest of SetUp still runs,
        // start() included, and gtest then skips the test's body.
        writeParametrisationTree(work + "Catalogue.ddr");
        out = work + "out/";
        std::filesystem::create_directories(out);
        start();
    }
    void TearDown() override
    {
        // A test may leave the elements hidden; the setting is put back so that a later test in
        // the same process does not start from it.
        setLorneElementsShown(true);
        // The program is taken down while TZ is still UTC; the zone goes back after that. A
        // variable that was not set is removed again, as an empty TZ does not mean the same as
        // none.
        RunningProgramTest::TearDown();
        if (m_hadTz)
            ::setenv("TZ", m_tz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    // The catalogue meter with its defaults as the parametrisation tree of
    // its communication unit, firmware D72 (a meter's own parametrisation
    // tree opens in its second-generation form).
    void writeParametrisationTree(const std::string& path)
    {
        // Built with the program's own classes from the logical model and the default values, so
        // the file follows the model and needs no stored copy.
        DeviceDescription dd;
        ASSERT_TRUE(dd.createFromLogicalModel("Param21", false));
        DD_DefValueHandler defaults(&dd, documentsTest::catalogue("Param21.def").c_str(), false);
        ASSERT_TRUE(defaults.apply());
        // The tree type is emptied and the kind is given through the file info instead;
        // EachCommandIsEnabledByItsRule expects the opened file to come up as ParamTreeCu.
        dd.setTreeType(CString());
        dd.setName("Catalogue");
        dd.getFileInfo().setValue("ServiceTreeType", "ParametrisationTreeCu");
        // D72 has to be one of the versions for which SetUp copies a converter, since the transfer
        // export runs on this tree.
        dd.getFileInfo().setValue("FirmwareVersion", "D72");
        DDObjectInfo request(false, path.c_str(), 1, true, false);
        ASSERT_TRUE(dd.writeToFile(request));
    }

    // File → Open: the document's window is the active one afterwards.
    ServiceDeviceDoc& open(const std::string& path)
    {
        // The path is queued first, as the file dialog opens while the menu item is being picked.
        // The checks are EXPECTs because an ASSERT cannot be used in a function that returns a
        // value.
        answers.push_back(path);
        EXPECT_TRUE(ui::test::pickMenuItem(frame(), kOpen));
        EXPECT_TRUE(ui::test::waitUntil([this] { return document() && document()->getDeviceDescription(); }));
        // Messages from opening are dropped, so a test finds its own alone. dialogs is kept: after
        // one open() its entry 0 is the Open dialog and the command's first dialog is entry 1.
        boxes.clear();
        return *document();
    }
    ServiceDeviceDoc& openFactoryData() { return open(work + "Factory.ldd"); }


    // Ends with a slash, as file names are appended to it directly.
    std::string out;

private:
    // Tells a TZ that was empty from one that was not set; m_tz is empty in both cases.
    bool m_hadTz = false;
    std::string m_tz;
};

// One table gives the expected state of each command, with a column per kind of document; the same
// menu is then checked after each document is opened.
TEST_F(ApplicationCommandsTest, EachCommandIsEnabledByItsRule)
{
    struct Case {
        int id;
        bool withoutDocument;
        bool factoryData;         // mode 13 with the production flag, tariffs
        bool productionFile;      // mode 13, no type designation
        bool parametrisationTree; // mode 10, tariffs
    };
    // For example, kExportTransfer is to be enabled in the last column alone, kUpdateFirmware in
    // the two middle ones. Factory data and production file have the same tree mode, so where
    // their columns differ the mode alone cannot decide.
    const Case cases[] = {
        {kExportTransfer, false, false, false, true},
        {kExportTouW4, false, true, false, true},
        {kExportTouDlms, false, true, false, true},
        {kExportProduction, false, true, false, false},
        {kExportLineParameters, false, true, false, false},
        {kUpdateFirmware, false, true, true, false},
        {kLoadDefaultValues, false, true, true, true},
        {kLorne, false, true, false, false},
        {50041, true, true, true, true}, // release notes
        {50033, true, true, true, true}, // the user-log viewer
        {50009, true, true, true, true}, // options
        {50042, true, true, true, true}, // tracer settings
        {50044, true, true, true, true}, // start-up language
        {57606, true, true, true, true}, // printer set-up
        {48001, false, true, true, true},
        {57607, false, true, true, true},
        {57609, false, true, true, true},
        {50026, true, true, true, true}, // conversion to a new logical model
    };
    // The pointer to member picks the column, so one loop serves the four states. An ASSERT in the
    // lambda ends that state's check only; the states after it are still tried.
    auto check = [&](const char* state, bool Case::*expected) {
        for (const Case& c : cases) {
            // The id is compared first: an item absent from the menu would otherwise pass as a
            // disabled one.
            const ui::test::ShownMenuItem item = shown(c.id);
            ASSERT_EQ(item.id, c.id) << state << " " << c.id;
            EXPECT_EQ(item.enabled, c.*expected) << state << " " << c.id << " " << item.text;
        }
    };
    // This has to come before the first open(), as no document is closed again in this test.
    check("without a document", &Case::withoutDocument);
    ASSERT_EQ(openFactoryData().getTreeMode(), ParamTree2);
    check("logical device data", &Case::factoryData);
    ASSERT_EQ(open(work + "Catalogue_B13.prd").getTreeMode(), ParamTree2);
    check("production file", &Case::productionFile);
    ASSERT_EQ(open(work + "Catalogue.ddr").getTreeMode(), ParamTreeCu);
    check("parametrisation tree", &Case::parametrisationTree);
}

// The same tree is checked twice, as pixels of the preview's page and as glyph positions in the
// PDF, so that neither way of drawing can run over the paper's edge unnoticed.
TEST_F(ApplicationCommandsTest, PrintPreviewShowsTheTreeAndPrintWritesIt)
{
    openFactoryData();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57609));
    ui::PrintPreview* preview = ui::PrintPreview::current();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->title(), "Print Preview");
    ASSERT_GT(preview->pageCount(), 1) << "the whole tree, expanded";
    // The page as the printer prints it: the header's date and the
    // footer's page number end inside the paper, clear of its edges.
    const ui::Image first = preview->pageImage(0);
    // The limits are taken from the image's own size, so they hold for other paper too. The -1 of
    // a blank page would pass the upper bounds; the ink count and the lower bound catch that.
    const ui::Size paper = first.size();
    int headerInk = 0, rightmost = -1, lowest = -1;
    for (int y = 0; y < paper.cy; ++y)
        for (int x = 0; x < paper.cx; ++x)
            if (first.pixel(x, y).r < 128) {
                // The comparison counts as 0 or 1, so this adds the dark pixels in the top 40
                // rows.
                headerInk += y < 40;
                // Only the header and footer bands count for the right edge, so a long line of the
                // tree cannot stand in for the date. The lowest pixel is taken from the whole
                // page.
                if (y < 40 || y > paper.cy - 40)
                    rightmost = std::max(rightmost, x);
                lowest = std::max(lowest, y);
            }
    EXPECT_GT(headerInk, 100) << "the header band";
    // With this and the next check a page 827 pixels wide needs its last ink in the bands between
    // columns 728 and 818: set to the right, yet not touching the edge.
    EXPECT_GT(rightmost, paper.cx - 100) << "the date and the page number are set right";
    EXPECT_LT(rightmost, paper.cx - 8);
    EXPECT_LT(lowest, paper.cy - 8);
    preview->close();

    const std::string pdf = out + "Tree.pdf";
    // An empty path is the dialog's Cancel. The sink that was in force is returned and kept, to be
    // put back at the end.
    ui::PrintDialogSink previous = ui::setPrintDialogSink([](const ui::PrintDialogRequest&) { return std::string(); });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57607));
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "Cancel prints nothing";
    // The return value is left unused here: it is the cancelling sink, and previous must go on
    // holding the first one. This sink refers to the local pdf, so it has to be replaced before
    // the test ends.
    ui::setPrintDialogSink([&](const ui::PrintDialogRequest&) { return pdf; });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57607));
    ui::setPrintDialogSink(previous);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 2000u);
    const std::vector<ui::test::PdfPage> pages = ui::test::pdfTextPositions(pdf);
    ASSERT_GT(pages.size(), 1u);
    // Every page is checked, as the header and footer are drawn anew on each. Half the glyph's
    // size serves as its rough extent: size 10 at x 580 counts as reaching 585, which fits a page
    // 595 wide.
    for (size_t p = 0; p < pages.size(); ++p) {
        const ui::test::PdfPage& page = pages[p];
        ASSERT_FALSE(page.glyphs.empty()) << p;
        double right = 0;
        for (const ui::test::PdfGlyph& g : page.glyphs) {
            EXPECT_GT(g.x, 0.0) << p;
            EXPECT_LT(g.x + g.size / 2, page.width) << p;
            EXPECT_GT(g.y - g.size / 2, 0.0) << p;
            EXPECT_LT(g.y, page.height) << p;
            right = std::max(right, g.x);
        }
        // The rightmost glyph has to start in the last 30 units of the width; text that merely
        // fits would not show that it is set right.
        EXPECT_GT(right, page.width - 30) << "the date and the page number are set right " << p;
    }
}

// Print to a file is a save as any other: a read-only file is refused (by
// root too) in words and stays, a link is followed to its target and
// stays a link, and a full disk leaves the old file whole, not a cut PDF.
TEST_F(ApplicationCommandsTest, PrintToAFileWritesAsEverySaveDoesAndSaysWhyItCannot)
{
    openFactoryData();
    const std::string pdf = out + "Tree.pdf";
    const std::string target = out + "prints/Tree.pdf";
    std::filesystem::create_directories(out + "prints");
    // The disk counts as full while this object lives: a case's setUp creates it, and the loop
    // destroys it right after printing.
    std::unique_ptr<platform::FullDiskForTesting> full;
    // Each case prepares what lies at the chosen path, then names the reason expected in the box
    // and the file whose content decides, given relative to out.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* shown; // the reason the box gives; none: printed
        const char* lies;  // where the old or new content lies
    } cases[] = {
        {"a read-only file",
         [&] {
             // The stream is a temporary and closes at the end of the statement, so the bytes are
             // written before the permissions are taken away. "earlier" is the mark by which an
             // untouched file is known.
             std::ofstream(pdf, std::ios::binary) << "earlier";
             std::filesystem::permissions(pdf, std::filesystem::perms(0444));
         },
         "is read-only.", "Tree.pdf"},
        {"a link to a file elsewhere",
         [&] {
             std::ofstream(target, std::ios::binary) << "earlier";
             // A relative link is resolved from the directory it lies in, so the target is
             // prints/Tree.pdf under out.
             std::filesystem::create_symlink("prints/Tree.pdf", pdf);
         },
         nullptr, "prints/Tree.pdf"},
        {"a full disk",
         [&] {
             std::ofstream(pdf, std::ios::binary) << "earlier";
             // Created last, after the old file has been written, so that the shortage meets the
             // print alone.
             full = std::make_unique<platform::FullDiskForTesting>();
         },
         "There is no space left on the disk of", "Tree.pdf"},
    };
    ui::PrintDialogSink previous = ui::setPrintDialogSink([&](const ui::PrintDialogRequest&) { return pdf; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove() deletes a link and not what it points to, so the target needs its own call. A
        // path that does not exist is no error, which the first round relies on.
        std::filesystem::remove(pdf);
        std::filesystem::remove(target);
        c.setUp();
        boxes.clear();
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57607));
        // The disk has room again before the result is read and before the next case writes its
        // files.
        full.reset();
        std::ifstream in(out + c.lies, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (c.shown == nullptr) {
            // The streamed message is evaluated only when the check fails, that is when boxes has
            // an entry, so front() is never called on an empty vector.
            EXPECT_TRUE(boxes.empty()) << boxes.front();
            // rfind() from position 0 can match only at the start, so the file has to begin with
            // these four characters.
            EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
            EXPECT_TRUE(std::filesystem::is_symlink(pdf));
            // status() follows links, so these are the permissions of the written file: read and
            // write for its owner, nothing for others.
            EXPECT_EQ(std::filesystem::status(out + c.lies).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms(0600));
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            // The box has to give three things: that printing failed, the reason, and the path the
            // user chose.
            EXPECT_NE(boxes[0].find("The pages could not be printed."), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find(c.shown), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find(pdf), std::string::npos) << boxes[0];
            EXPECT_EQ(bytes, "earlier");
        }
        // Looked for after each case, refusals included: a save that gives up has to take its
        // temporary file with it.
        for (const auto& e : std::filesystem::directory_iterator(out))
            EXPECT_FALSE(e.path().string().ends_with(platform::kTempFileSuffix)) << e.path();
    }
    ui::setPrintDialogSink(previous);
    std::filesystem::permissions(pdf, std::filesystem::perms(0644));
}

// The preview's own bar, used as a user does: the pages turn one or two at a
// time, the zoom goes in and out, Escape closes the window, and Print
// closes it and prints.
TEST_F(ApplicationCommandsTest, ThePreviewsBarTurnsZoomsAndPrintsAndEscapeClosesIt)
{
    openFactoryData();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57609));
    ui::PrintPreview* preview = ui::PrintPreview::current();
    ASSERT_NE(preview, nullptr);
    // Three pages are the least that let the two-page view turn once from the first page to a full
    // pair.
    ASSERT_GE(preview->pageCount(), 3);
    // The greyed state is written into the text, so one comparison covers labels, order and state.
    // On the first page only the way back is greyed.
    std::vector<std::string> texts;
    for (const ui::test::ShownMenuItem& b : ui::test::shownPreviewBar())
        texts.push_back(b.text + (b.enabled ? "" : " (greyed)"));
    EXPECT_EQ(texts, (std::vector<std::string>{"&Print...", "&Next Page", "Pre&v Page (greyed)", "&Two Page", "Zoom &In",
                                               "Zoom &Out", "&Close"}));

    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_TRUE(ui::test::clickPreviewButton("&Next Page"));
    EXPECT_EQ(preview->currentPage(), 2);
    EXPECT_TRUE(ui::test::clickPreviewButton("Pre&v Page"));
    EXPECT_EQ(preview->currentPage(), 1);
    // clickPreviewButton() has to report false for a greyed button; the click must not count as
    // done.
    EXPECT_FALSE(ui::test::clickPreviewButton("Pre&v Page")) << "greyed on the first page";
    EXPECT_TRUE(ui::test::clickPreviewButton("&Two Page"));
    EXPECT_EQ(preview->pagesSideBySide(), 2);
    // The first page alone, then the pages by twos.
    EXPECT_TRUE(ui::test::clickPreviewButton("&Next Page"));
    EXPECT_EQ(preview->currentPage(), 2);
    // In twos the page number goes 1, 2, 4: page 1 stands alone, then 2 with 3, then 4. A tree of
    // exactly three pages has nothing to turn to here.
    if (preview->pageCount() >= 4) {
        EXPECT_TRUE(ui::test::clickPreviewButton("&Next Page"));
        EXPECT_EQ(preview->currentPage(), 4);
    }
    // The button's label has changed with the view: what was "&Two Page" is now found as "&One
    // Page".
    EXPECT_TRUE(ui::test::clickPreviewButton("&One Page"));
    EXPECT_EQ(preview->pagesSideBySide(), 1);
    // Measured after the return to one page, so that the zoom steps are compared within the same
    // layout.
    const double fitted = preview->zoomFactor();
    EXPECT_TRUE(ui::test::clickPreviewButton("Zoom &In"));
    EXPECT_GT(preview->zoomFactor(), fitted);
    // Two steps out: the first takes back the step in, the second goes below the fitted size.
    EXPECT_TRUE(ui::test::clickPreviewButton("Zoom &Out"));
    EXPECT_TRUE(ui::test::clickPreviewButton("Zoom &Out"));
    EXPECT_LT(preview->zoomFactor(), fitted);

    ui::test::keyToPreview(ui::VK_ESCAPE);
    // Waited for and not checked at once, as the window may go only after the key has been
    // handled.
    EXPECT_TRUE(ui::test::waitUntil([] { return ui::PrintPreview::current() == nullptr; }));

    // Print from the bar: the preview goes, the print dialog comes.
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57609));
    // The sink counts its calls and cancels, so the bar's Print is proved without writing a file.
    int asked = 0;
    ui::PrintDialogSink previous = ui::setPrintDialogSink([&](const ui::PrintDialogRequest&) {
        ++asked;
        return std::string();
    });
    EXPECT_TRUE(ui::test::clickPreviewButton("&Print..."));
    ui::setPrintDialogSink(previous);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ui::test::waitUntil([] { return ui::PrintPreview::current() == nullptr; }));
    EXPECT_TRUE(ui::test::shownPreviewBar().empty());
}

// The first page's size in points, as a PDF file gives it.
std::pair<double, double> pdfPageSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search marker is 11 characters long, so the numbers start at at + 11. The first box
    // found is taken. A missing or unreadable one gives {0, 0}, which fails the size checks of the
    // caller.
    const size_t at = bytes.find("/MediaBox [");
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (at == std::string::npos || std::sscanf(bytes.c_str() + at + 11, "%lf %lf %lf %lf", &x0, &y0, &x1, &y1) != 4)
        return {0, 0};
    // The box is given by two corners; the difference holds even when the first corner is not 0,
    // 0.
    return {x1 - x0, y1 - y0};
}

// The paper and the orientation are set in two different dialogs but share the stored settings.
// The test follows them through both dialogs and then into the printed file and the preview.
TEST_F(ApplicationCommandsTest, PrinterSetupChoosesThePaperAndShowsThePageSettingsOrientation)
{
    openFactoryData();
    CAppRegistry settings(HKEY_CURRENT_USER, RegistryScope::Profile);
    // Stored before the dialog opens, so that its orientation can only come from the settings.
    ASSERT_TRUE(settings.writeNumber("PrintSetup", "Landscape", 1));
    std::vector<ui::PrinterChoice> shown;
    bool confirm = false;
    // The choice is recorded before it is changed, so shown holds what the program offered.
    // confirm is captured by reference: the same sink first cancels with its A5 and then accepts
    // it.
    ui::PrinterSetupSink previous = ui::setPrinterSetupSink([&](ui::PrinterChoice& choice) {
        shown.push_back(choice);
        choice.paper = "A5";
        return confirm;
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57606));
    EXPECT_EQ(settings.readString("PrintSetup", "PaperSize", "<none>"), "<none>") << "Cancel stores nothing";
    confirm = true;
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57606));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].landscape) << "the orientation the page settings hold";
    // The first round changed the choice to A5 and cancelled; A4 here shows that nothing of it was
    // carried over.
    EXPECT_EQ(shown[1].paper, "A4") << "the stored choice, not the cancelled one";
    EXPECT_EQ(settings.readString("PrintSetup", "PaperSize", ""), "A5");

    // The page settings keep the orientation the printer set-up shows.
    {
        // The script answers the dialogs while it lives; the block ends it before the printing
        // below.
        ui::test::ModalScript ok([](ui::Dialog& sheet) { ui::test::click(*sheet.getItem(ui::IDOK)); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48001));
    }
    // The default 7 is neither of the stored values 0 and 1, so an entry that is absent cannot
    // pass for a right one.
    EXPECT_EQ(settings.readNumber("PrintSetup", "Landscape", 7), 1u);

    struct Case {
        bool landscape;
        const char* name;
    };
    for (const Case c : {Case{true, "Landscape.pdf"}, Case{false, "Portrait.pdf"}}) {
        ASSERT_TRUE(settings.writeNumber("PrintSetup", "Landscape", c.landscape ? 1 : 0));
        const std::string pdf = out + c.name;
        // The sink refers to this round's pdf and is therefore put back within the same round.
        ui::PrintDialogSink print = ui::setPrintDialogSink([&](const ui::PrintDialogRequest&) { return pdf; });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57607));
        ui::setPrintDialogSink(print);
        // The short side is the width in portrait and the height in landscape, so the checks swap
        // the two. A tolerance of one point allows for rounding.
        const auto [width, height] = pdfPageSize(pdf);
        // A5: 148 x 210 mm, 419.5 x 595.3 points.
        EXPECT_NEAR(c.landscape ? height : width, 419.5, 1.0) << c.name;
        EXPECT_NEAR(c.landscape ? width : height, 595.3, 1.0) << c.name;

        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57609));
        ui::PrintPreview* preview = ui::PrintPreview::current();
        ASSERT_NE(preview, nullptr);
        const ui::Size page = preview->pageImage(0).size();
        EXPECT_EQ(page.cx > page.cy, c.landscape) << c.name;
        // The long side is 210 mm, or 8.27 inches, which makes 827 pixels at 100 dpi; taking the
        // larger side makes one check do for both orientations.
        EXPECT_NEAR(std::max(page.cx, page.cy), 827, 2) << "A5 at 100 dpi";
        preview->close();
    }
    ui::setPrinterSetupSink(previous);
}

TEST_F(ApplicationCommandsTest, PageSetupStoresItsSettingsOnOkOnly)
{
    openFactoryData();
    CAppRegistry settings(HKEY_CURRENT_USER, RegistryScope::Profile);
    // Makes a script that checks the sheet's title and presses the given button; the button is
    // captured by value, as the script outlives the call.
    const auto finish = [](int button) {
        return [button](ui::Dialog& sheet) {
            EXPECT_EQ(sheet.getText(), "Page Setup");
            ui::test::click(*sheet.getItem(button));
        };
    };
    {
        // Cancel has to be tried first: once OK has stored the settings, their absence could no
        // longer be shown.
        ui::test::ModalScript cancel(finish(ui::IDCANCEL));
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48001));
        // A count of exactly one proves that the sheet really opened; without it a command that
        // does nothing would pass as a cancel.
        EXPECT_EQ(cancel.runs(), 1);
    }
    EXPECT_EQ(settings.readString("PrintSetup", "H1", "<none>"), "<none>");
    {
        ui::test::ModalScript ok(finish(ui::IDOK));
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48001));
        EXPECT_EQ(ok.runs(), 1);
    }
    EXPECT_NE(settings.readString("PrintSetup", "H1", "<none>").Find("&CNorvane"), -1);
    EXPECT_NE(settings.readString("PrintSetup", "F1", "<none>").Find("internal use only"), -1);
    EXPECT_EQ(settings.readNumber("PrintSetup", "Tree fully expanded", 7), 1u);
}

TEST_F(ApplicationCommandsTest, TheTariffExportsWriteTheirFiles)
{
    openFactoryData();
    // IEC W4: the meter's name is no file name, the dialog proposes the
    // default.
    answers.push_back(out + "Tariff.dat");
    // The reply to the box that reports success.
    buttons.push_back(ui::IDOK);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kExportTouW4));
    // Two dialogs in all: the one that opened the document and the export's own.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].fileName, "IEC_TOU.dat");
    expectGolden(documentsTest::readFile(out + "Tariff.dat"), "IEC_TOU.dat");
    // The whole vector is compared, so a second message would fail the test too.
    EXPECT_EQ(boxes, std::vector<std::string>{"Transfer File <" + out + "Tariff.dat> successfully exported!"});

    // DLMS: the calendar's name in the dialog, then the file.
    boxes.clear();
    answers.push_back(out + "TOU.xml");
    buttons.push_back(ui::IDOK);
    {
        // Picking the command does not return until the calendar dialog is closed, so the script
        // that fills it in has to exist beforehand.
        ui::test::ModalScript calendar([](ui::Dialog& d) {
            ui::test::type(*d.getItemAs<ui::Edit>(CDlgExportTOU::IDC_NAME), "Winter tariff");
            ui::test::click(*d.getItemAs<ui::Button>(ui::IDOK));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kExportTouDlms));
        EXPECT_EQ(calendar.runs(), 1);
    }
    expectGolden(documentsTest::readFile(out + "TOU.xml"), "TOU.xml");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("successfully exported"), std::string::npos) << boxes[0];
}

TEST_F(ApplicationCommandsTest, TheProductionExportsWriteTheProductionAndParameterFiles)
{
    openFactoryData();
    // A P/Q/R meter: the production file, then the production line's file.
    answers.push_back(out + "Meter.prd");
    // The answers are used in the order they were queued: first the production file, then the
    // line's file.
    answers.push_back(out + "Meter.qor");
    buttons.push_back(ui::IDOK);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kExportProduction));
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[1].fileName, "");
    // The second dialog's proposal follows the first answer: Meter.prd becomes Meter.qor.
    EXPECT_EQ(dialogs[2].fileName, "Meter.qor");
    // The software version is put before the extension, so Meter.prd is written as Meter_P05.prd,
    // while the box below names the path as chosen.
    expectGolden(convertedParts(documentsTest::readFile(out + "Meter_P05.prd")), "Meter_P05.parts");
    expectGolden(documentsTest::readFile(out + "Meter.qor"), "ProductionLine.qor");
    EXPECT_EQ(boxes, std::vector<std::string>{"File \n" + out + "Meter.prd\n" + out + "Meter.qor\n successfully exported!"});
    // The directory of the chosen file is remembered, with its closing slash.
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "ExportPRDPath", ""), out.c_str());

    // The parameters alone.
    boxes.clear();
    answers.push_back(out + "Line.qor");
    buttons.push_back(ui::IDOK);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kExportLineParameters));
    // The count runs on from the three dialogs above; this command adds one.
    ASSERT_EQ(dialogs.size(), 4u);
    EXPECT_EQ(dialogs[3].fileName, "");
    // The same golden file as above: both commands have to write identical parameters.
    expectGolden(documentsTest::readFile(out + "Line.qor"), "ProductionLine.qor");
    EXPECT_EQ(boxes, std::vector<std::string>{"File " + out + "Line.qor successfully exported!"});
}

TEST_F(ApplicationCommandsTest, ACancelledProductionExportSaysNothingAFailedOneSaysWhy)
{
    openFactoryData();
    // The first dialog is cancelled, so no second one is to follow; an unexpected one would find
    // no answer queued.
    answers.push_back("");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kExportProduction));
    answers.push_back(out + "Meter.prd");
    // Now only the second dialog is cancelled. The production file is already written by then and
    // stays; the line's file is not made.
    answers.push_back("");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kExportProduction));
    EXPECT_TRUE(std::filesystem::exists(out + "Meter_P05.prd"));
    EXPECT_FALSE(std::filesystem::exists(out + "Meter.qor"));
    // No reply was queued for a box either, as none may come up in these two rounds.
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // Taken away while the program runs: the converter is looked for at the time of the export.
    // P05 is the software of the opened data.
    std::filesystem::remove(data + "Param21_P05_OP.lpc");
    answers.push_back(out + "Other.prd");
    buttons.push_back(ui::IDOK);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kExportProduction));
    EXPECT_EQ(boxes, std::vector<std::string>{"Export data to " + out + "Other.prd failed!\n[Error: converter file not found]"});
    // A missing converter must not leave a file behind under the versioned name.
    EXPECT_FALSE(std::filesystem::exists(out + "Other_P05.prd"));
}

TEST_F(ApplicationCommandsTest, TheTransferExportWritesTheParametrisationTreesFile)
{
    open(work + "Catalogue.ddr");
    answers.push_back(out + "Transfer.prd");
    // The path is used as it was answered, with no version added, and the box names the file
    // without its directory.
    buttons.push_back(ui::IDOK);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kExportTransfer));
    expectGolden(convertedParts(documentsTest::readFile(out + "Transfer.prd")), "Transfer.parts");
    EXPECT_EQ(boxes, std::vector<std::string>{"Transfer File <Transfer.prd> successfully exported!"});
}

TEST_F(ApplicationCommandsTest, TheFirmwareUpdateOffersTheNewerVersionsAndSavesTheDocumentAtTheChosenOne)
{
    // Without a newer firmware of its kind the user is told so.
    openFactoryData();
    // The data has software P05, and the files that SetUp provides hold nothing higher for it.
    buttons.push_back(ui::IDOK);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kUpdateFirmware));
    EXPECT_EQ(boxes, std::vector<std::string>{"Update not possible!\nNo higher firmware version available."});

    // B14 is made known by adding copies of existing files under its name. The program is already
    // running, so the versions offered cannot come from a list fixed at its start.
    std::filesystem::copy_file(data + "Param21.pmo", data + "B14.pmo");
    std::filesystem::copy_file(data + "Param21_B13_OP.lpc", data + "Param21_B14_OP.lpc");
    ServiceDeviceDoc& doc = open(work + "Catalogue_B13.prd");
    ASSERT_EQ(doc.getSoftwareId(), "B13");
    // The new version goes to a file of its own; Catalogue_B13.prd is not the path that is
    // answered.
    answers.push_back(out + "Catalogue_B14.prd");
    {
        ui::test::ModalScript update([](ui::Dialog& d) {
            auto* versions = d.getItemAs<ui::ComboBox>(CUpdateFirmwareVersionDlg::kVersionsId);
            ASSERT_NE(versions, nullptr);
            // Only the higher version is listed: not B13, which the document has, nor P05 and D72,
            // whose files lie in the same directory.
            ASSERT_EQ(versions->getCount(), 1);
            EXPECT_EQ(versions->getLBText(0), "B14");
            ui::test::click(*d.getItem(ui::IDOK));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kUpdateFirmware));
        EXPECT_EQ(update.runs(), 1);
    }
    // doc is still the object from before the update: the open document itself moves on to B14.
    EXPECT_EQ(doc.getSoftwareId(), "B14");
    EXPECT_TRUE(std::filesystem::exists(out + "Catalogue_B14.prd"));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(ApplicationCommandsTest, ShowLorneElementsShowsThemInTheTreeAndRemembersTheChoice)
{
    // Hidden until the user asks for them.
    openFactoryData();
    EXPECT_FALSE(shown(kLorne).checked);
    // The count while hidden is the base for the whole test, so only the difference of two items
    // is fixed here and not the size of the tree.
    const int hidden = treeCtrl()->getCount();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLorne));
    EXPECT_TRUE(shown(kLorne).checked);
    EXPECT_EQ(treeCtrl()->getCount(), hidden + 2);
    // 7 is never stored, so it would show that the entry is absent; the same holds for the check
    // of 0 at the end.
    EXPECT_EQ(CAppRegistry().readNumber("ViewModel", "LORNE_Model", 7), 1u);
    // The next document opens with them.
    openFactoryData();
    EXPECT_TRUE(shown(kLorne).checked);
    EXPECT_EQ(treeCtrl()->getCount(), hidden + 2);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLorne));
    EXPECT_EQ(treeCtrl()->getCount(), hidden);
    EXPECT_EQ(CAppRegistry().readNumber("ViewModel", "LORNE_Model", 7), 0u);
}

// Lorne elements hidden when the document opens stay hidden when the
// certification mask is put in force and taken away again.
TEST_F(ApplicationCommandsTest, HiddenLorneElementsStayHiddenUnderTheCertificationMask)
{
    // The factory tree names a certification mask, which hides nothing.
    const std::string tree = data + "Param21_Ppara_OP.tvm";
    std::string text = documentsTest::readFile(tree);
    const std::string declarations = "Begin_Additional_Declaration \r\n";
    // Checked before the insertion, as adding the marker's length to npos would give a meaningless
    // position.
    ASSERT_NE(text.find(declarations), std::string::npos);
    text.insert(text.find(declarations) + declarations.size(), " CertificationFeatureMask CertificationMask \r\n");
    // The text was read completely before this line opens the same file for writing, which empties
    // it. The temporary stream closes at once, so the file is complete before the document opens.
    std::ofstream(tree, std::ios::binary) << text;
    // Nothing but a name is set, so any change in the number of items under this mask would come
    // from the Lorne elements.
    ViewMask mask;
    mask.setName("CertificationMask");
    ViewMaskObjectInfo request((masks + "CertificationMask.ttm").c_str(), 1);
    ASSERT_TRUE(mask.writeToFile(request));

    openFactoryData();
    ASSERT_FALSE(shown(kLorne).checked);
    const int hidden = treeCtrl()->getCount();
    // The same command is picked twice: the first puts the mask in force, the second takes it
    // away. Either step rebuilding the tree without regard to the choice would show two items
    // more.
    for (const char* step : {"the certification mask toggled", "toggled back"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), DeviceDoc::kCertification));
        EXPECT_EQ(treeCtrl()->getCount(), hidden);
    }
    // Asked for, they show.
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLorne));
    // This proves that the elements still exist and were merely hidden; otherwise the equal counts
    // above would say nothing.
    EXPECT_EQ(treeCtrl()->getCount(), hidden + 2);
}

TEST_F(ApplicationCommandsTest, ADefaultValueFileSetsItsValuesIntoTheDocument)
{
    ServiceDeviceDoc& doc = openFactoryData();
    // A file written from the same meter with another voltage.
    DeviceDescription other;
    ASSERT_TRUE(other.createFromLogicalModel("Param21", false));
    // The cast is unchecked: the part has to exist in the model and be a number.
    static_cast<MorivaNumValue*>(other.findPart("CFG01.NominalVoltage.0"))->setValue64(230);
    const std::string path = work + "Voltage.def";
    ASSERT_TRUE(DD_DefValueHandler(&other, path.c_str(), false).save());

    answers.push_back(path);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLoadDefaultValues));
    ASSERT_EQ(dialogs.size(), 2u);
    // Entry 1 is the dialog of this command, after the one that opened the document.
    EXPECT_EQ(dialogs[1].defaultExtension, "def");
    // Looked up again after the load, and with a checked cast, so a missing part or one of another
    // type fails in words and does not crash.
    auto* voltage = dynamic_cast<MorivaNumValue*>(doc.getDeviceDescription()->findPart("CFG01.NominalVoltage.0"));
    ASSERT_NE(voltage, nullptr);
    EXPECT_EQ(voltage->getValue64(), 230);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A values file cut short is told where it ends: in its header at once,
// in its body by the question whether to go on, and a no is not told again.
TEST_F(ApplicationCommandsTest, ADefaultValueFileCutShortIsToldWhereItEnds)
{
    ServiceDeviceDoc& doc = openFactoryData();
    const std::string whole = work + "Whole.def";
    // Written from the open document, so the file fits it and the cut is the one thing wrong with
    // it.
    ASSERT_TRUE(DD_DefValueHandler(doc.getDeviceDescription(), whole.c_str(), false).save());
    const std::string text = documentsTest::readFile(whole);
    const size_t header = text.find("End_Additional_Declaration");
    // The body is cut just behind the first line that names CFG01 after the header; the + 1 keeps
    // that line's "\n", so the file ends between two lines.
    const size_t body = text.find("\n", text.find("CFG01", header)) + 1;
    ASSERT_NE(header, std::string::npos);
    const struct {
        const char* what;
        size_t kept;
        std::vector<std::string> told;
    } cases[] = {
        {"in its header", header, {": the file ends early, at line "}},
        {"in its body", body, {"The selected file seems to be corrupted\nWould you like to continue?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = work + "Cut.def";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, c.kept);
        const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(c.kept), '\n')) + 1;
        answers.push_back(path);
        buttons.push_back(ui::IDNO);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLoadDefaultValues));
        // An answer that no box used must not be left for the next case.
        buttons.clear();
        ASSERT_EQ(boxes.size(), c.told.size()) << ::testing::PrintToString(boxes);
        for (size_t i = 0; i < c.told.size(); ++i)
            EXPECT_NE(boxes[i].find(c.told[i]), std::string::npos) << boxes[i];
        // The line is named only for the cut in the header; the question asked for the body
        // carries no position.
        if (c.kept == header)
            EXPECT_NE(boxes[0].find(path + ": the file ends early, at line " + std::to_string(line)), std::string::npos)
                << boxes[0];
        boxes.clear();
    }
}

TEST_F(ApplicationCommandsTest, ConvertToNewLogicalModelStoresTheValuesBesideTheFileAndTracesWhatWasDropped)
{
    const std::string trace = out + "description.trc";
    // The settings are loaded first, so that saving them changes the trace entries alone. Flushing
    // is switched on because the trace is read while the program is still running.
    MeterInterfaceMgmt tracing;
    tracing.load();
    tracing.setTraceOn(true);
    tracing.setFlush(true);
    tracing.setTraceFileName(trace.c_str());
    tracing.save();

    // A description of an older model, whose CFG02 was a meter
    // configuration; the reader fills in the objects the file lacks.
    {
        DeviceDescription old;
        ASSERT_TRUE(old.createFromLogicalModel("Param21", false));
        // These values are set so that their survival through the conversion can be checked at the
        // end.
        static_cast<MorivaNumValue*>(old.findPart("CFG01.NominalVoltage.0"))->setValue64(400);
        static_cast<MorivaVisibleString*>(old.findPart("CFG01.SoftwareVersion.0"))->setValue("P07");
        old.removeObjectsFrom(1);
        // The new object takes its class from object 0, the one that was kept, so CFG02 gets the
        // class of CFG01 in place of its own. It has to be named and added before findPart() can
        // reach it as CFG02.
        MorivaObject* renamed = old.getObject(0)->getClassDescr()->createObject();
        renamed->setName("CFG02");
        old.addObject(renamed);
        static_cast<MorivaVisibleString*>(old.findPart("CFG02.SoftwareVersion.0"))->setValue("D75");
        old.setName("Old");
        DDObjectInfo request(false, (work + "Old.ddd").c_str(), 1, true, false);
        ASSERT_TRUE(old.writeToFile(request));
    }

    answers.push_back("");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 50026));
    // The result's name is made from the source's: Old.ddd becomes Old_new.ddd in the same
    // directory.
    EXPECT_FALSE(std::filesystem::exists(work + "Old_new.ddd")) << "Cancel converts nothing";
    answers.push_back(work + "Old.ddd");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 50026));
    EXPECT_EQ(dialogs.back().defaultExtension, "DDD");
    EXPECT_EQ(dialogs.back().filter, "Logical Model File (*.dd*)|*.dd*||");
    EXPECT_TRUE(boxes.empty()) << "no message";
    ASSERT_TRUE(std::filesystem::exists(work + "Old_new.ddd"));

    std::set<std::string> dropped;
    std::ifstream traced(trace);
    for (std::string line; std::getline(traced, line);) {
        // "dropped: " is 9 characters long, so the name starts at at + 9 and runs to the last
        // character that is neither "\r" nor a blank. For "dropped: AB\r" that last index is 10
        // and the length 10 - 0 - 8 = 2, giving "AB".
        const size_t at = line.find("dropped: ");
        if (at != std::string::npos)
            dropped.insert(line.substr(at + 9, line.find_last_not_of("\r ") - at - 8));
    }
    // Parts that only the old class of CFG02 had are dropped; the loop after this checks the other
    // side, parts that were kept and must not be reported.
    for (const char* part : {"CFG02.MeterConfiguration", "CFG02.NominalVoltage", "CFG02.ExtensionBoard"})
        EXPECT_EQ(dropped.count(part), 1u) << part;
    for (const char* part : {"CFG02.SoftwareVersion", "CFG02.LogicalName", "CFG01.NominalVoltage"})
        EXPECT_EQ(dropped.count(part), 0u) << part;

    // The trace settings were saved outside this object, so they are switched off and saved once
    // more.
    tracing.setTraceOn(false);
    tracing.save();
    DeviceDescription converted;
    DDObjectInfo request(false, (work + "Old_new.ddd").c_str(), 1, true, false);
    ASSERT_TRUE(converted.readFromFile(request));
    EXPECT_EQ(converted.getLogicalModelId(), "Param21");
    // The old file was written with two objects; the converted one has the full set of the model.
    EXPECT_EQ(converted.getObjectCount(), 321);
    EXPECT_EQ(static_cast<MorivaVisibleString*>(converted.findPart("CFG02.SoftwareVersion.0"))->getValue(), "D75")
        << "a part both classes have";
    EXPECT_NE(converted.findPart("CFG02.FirmwareVersion.0"), nullptr) << "the new class's own parts";
    EXPECT_EQ(static_cast<MorivaNumValue*>(converted.findPart("CFG01.NominalVoltage.0"))->getValue64(), 400);
    EXPECT_EQ(static_cast<MorivaVisibleString*>(converted.findPart("CFG01.SoftwareVersion.0"))->getValue(), "P07");
}

} // namespace
} // namespace devicedocsTest

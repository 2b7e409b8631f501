// The roads that need the maker's meter, taken on a standard meter: each
// says why before anything is asked of the meter, names the file it looked
// for, and leaves the tree and the line as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/dbbrowser/DBView.h"
#include "app/start/tests/StandardMeterRoadSupport.h"
#include "app/sessions/ParamSessionHandler.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"

namespace devicedocsTest {
namespace {

constexpr const char* kBillingKind = "Billing Values and Profiles (Base Meter)";

class MakersMeterCommandsRoadTest : public StandardMeterRoadTest {
protected:
    // The billing values' filter that the program ships, in the data folder.
    void installShippedBillingFilter()
    {
        std::filesystem::copy_file(std::string(QUORLA_APP_DIR) + "/DDObjectBillingFilter.ofp",
                                   DD_ObjectsFilterProfile::getBillingFilePath().GetString());
    }
    // File → New of the billing values through the centre.
    void newBillingDocument()
    {
        ASSERT_NO_FATAL_FAILURE(
            newDocument(kPublicLevel, [](ui::Dialog& d) { pickEntry(d, C::ID_DOCUMENT_TYPE, kBillingKind); }));
    }
    // The command from the menu; what the meter was asked meanwhile.
    int requestsDuring(int command)
    {
        meter->resetCounts();
        EXPECT_TRUE(ui::test::pickMenuItem(frame(), command)) << command;
        ui::test::pump();
        const testmeter::TestMeterCounts c = meter->counts();
        return c.associations + c.releases + c.getNormal + c.getWithList + c.setNormal + c.setWithList + c.actions;
    }
};

// Without its filter file the billing values are not read: the user is told
// the file with its path, the meter is asked nothing and no document stays.
// With the filter the program ships the tree holds the meter's billing
// objects, read: its clock and identity, its energy registers, its demand
// register and its load profile, not its instantaneous values.
TEST_P(MakersMeterCommandsRoadTest, TheBillingValuesNameTheirFilterFileAndReadTheStandardsBillingObjects)
{
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newBillingDocument());
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }, 30000));
    const std::string path = DD_ObjectsFilterProfile::getBillingFilePath().GetString();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Fatal error:\nFilter file not found or file format invalid.\n" + path);
    EXPECT_NE(path.find("DDObjectBillingFilter.ofp"), std::string::npos) << path;
    EXPECT_EQ(meter->counts().associations, 0);
    EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 0);
    boxes.clear();

    ASSERT_NO_FATAL_FAILURE(installShippedBillingFilter());
    ASSERT_NO_FATAL_FAILURE(newBillingDocument());
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes, std::vector<std::string>{"Would you like to save the current profile settings?"});
    EXPECT_EQ(document()->getTreeMode(), serviceTreeMode::Billing);
    // The objects by their logical names, in the meter's order.
    std::vector<std::string> objects;
    for (ui::TreeItem at = treeCtrl()->getChild(treeCtrl()->getRoot()); at; at = treeCtrl()->getNextSibling(at))
        if (const ui::TreeItem name = treeCtrl()->getChild(at))
            objects.push_back(treeCtrl()->getItemText(name).substr(std::string("LogicalName =  ").size()));
    EXPECT_EQ(objects, (std::vector<std::string>{"00002A0000FF", "0000010000FF", "0000600100FF", "0000600101FF",
                                                 "0100010800FF", "0100020800FF", "0100010400FF", "0100630100FF"}));
    const ui::TreeItem energy = objectItem("0100010800FF");
    ASSERT_NE(energy, nullptr);
    EXPECT_NE(itemNamed("Value =  113993", energy), nullptr) << "the register's value, read";
}

// On the standard meter's association view the commands of the maker's
// trees say why they cannot run, and ask the meter nothing: the tree and
// the line stay.
TEST_P(MakersMeterCommandsRoadTest, TheMakersCommandsSayWhyOnAStandardMetersTree)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument(kPublicLevel));
    const std::vector<std::string> tree = treeTexts();
    const struct {
        int command;
        std::string told;
    } cases[] = {
        {ServiceDeviceDoc::kCompareTrees,
         "Compare Trees needs a tree of the maker's meter: it reads the meter through the maker's model that the "
         "tree's software identification names. This document shows the DLMS Tree, which no maker's model makes, "
         "and nothing was asked of the meter."},
        {ServiceDeviceDoc::kLoadServiceTree,
         "Service Tree needs the maker's meter: the program builds it from the maker's model that the meter's "
         "software identification names. The meter of this tree gave no software identification of its maker, as a "
         "standard meter does, and nothing was asked of it: the tree stays as it was."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        clickItem(objectItem("0000010000FF"));
        EXPECT_EQ(requestsDuring(c.command), 0);
        EXPECT_EQ(boxes, std::vector<std::string>{c.told});
        boxes.clear();
        EXPECT_EQ(treeTexts(), tree);
        ASSERT_NE(document()->getDocumentSession(), nullptr);
        EXPECT_TRUE(document()->getDocumentSession()->isConnected());
    }
}

// A meter that names itself by the maker's software identification but
// gives no configuration identification, asked for the maker's
// Parameterisation Tree: the user is told what the meter gave, what was
// looked for and where, the files the tree is built from and the way on.
TEST_P(MakersMeterCommandsRoadTest, AMakersMeterWithoutItsConfigurationSaysWhatWasLookedForAndTheWayOn)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& c) {
        c.referencing = Referencing::ShortNames;
        c.makersSoftwareId = "Q01";
        c.unlistedNameDropsLine = false;
    }));
    chosenProfile = "StandardMeterShortNames";
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kPublicLevel, [](ui::Dialog& d) {
        pickEntry(d, C::ID_DOCUMENT_TYPE, "Parameterisation Tree (Base Meter)");
    }));
    ASSERT_TRUE(ui::test::waitUntil([this] { return boxes.size() >= 2; }, 30000)) << ::testing::PrintToString(boxes);
    // The documents' fixture has the maker's model, not the converter.
    const std::string model = data + "Param21.lmo";
    const std::string converter = data + "Param21_Q01.lpc";
    ASSERT_TRUE(std::filesystem::exists(model));
    EXPECT_EQ(boxes.back(), "Device Configuration not found! \nThe meter gave the maker's software identification "
                            "Q01, but no configuration identification (the object 0.0.96.90.255.255, which the "
                            "maker's meters keep at short name 0x3848). A tree of the maker's meter is built for its "
                            "configuration from the maker's files: the model " + model + " and the "
                            "converter of its software " + converter + " (not there).\nThe meter's own objects show "
                            "with the Document Type \"dlms User Association View (Base Meter)\"; the tree of the "
                            "maker's meter, once the meter gives its configuration identification and the maker's "
                            "files are in place.");
    EXPECT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }, 30000));
}

// The standard meter's tree, saved, typed into the browser's import of the
// maker's production documents: refused at once, naming the file and what
// it is; no second file asked for, no name, no row.
TEST_P(MakersMeterCommandsRoadTest, AStandardMetersSavedTreeIsRefusedAsAProductionDocument)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument(kPublicLevel));
    const std::string saved = work + "Tree.ddu";
    answers.push_back(saved);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57604));
    ASSERT_TRUE(std::filesystem::exists(saved)) << ::testing::PrintToString(boxes);
    boxes.clear();

    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 49030));
    ui::test::pump();
    ASSERT_NE(DBBrowserFrame::find(), nullptr);
    ui::Grid& grid = DBBrowserFrame::find()->getView().getGrid();
    answers.push_back(saved);
    {
        ui::test::PopupMenuScript menu({CDBView::kImportPrd});
        const ui::Rect caption = grid.getCellRect(0, 2);
        ui::test::click(grid, {caption.center().x, caption.bottom + 30}, 2);
        ui::test::pump();
        ASSERT_EQ(menu.menus().size(), 1u);
    }
    EXPECT_TRUE(answers.empty()) << "one file asked for";
    EXPECT_EQ(boxes, std::vector<std::string>{saved + "\nis no production document: it is a saved DLMS Tree (.ddu). A "
                                              "production document (.prd) is saved from a service or "
                                              "parameterisation tree of the maker's meter; a standard meter gives "
                                              "none. Nothing was stored."});
    EXPECT_EQ(grid.model().rowCount(), 1) << "no row";
}

INSTANTIATE_TEST_SUITE_P(Meters, MakersMeterCommandsRoadTest, ::testing::Values(kWrapperRoad), roadCaseName);

} // namespace
} // namespace devicedocsTest

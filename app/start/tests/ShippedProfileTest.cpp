// The shipped StandardMeter profile as its release notes tell it: its IP
// Address is empty, and the meter's host typed alone is called at the
// wrapper's standard port, 4059.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "app/start/tests/StandardMeterRoadSupport.h"

namespace devicedocsTest {
namespace {

// A loopback address of its own, so that a meter started by hand at the
// usual 127.0.0.1:4059 is not in the way.
constexpr const char* kHost = "127.0.0.9";
constexpr int kStandardPort = 4059;

using ShippedProfileTest = StandardMeterRoadTest;

TEST_P(ShippedProfileTest, TheMetersHostAloneIsCalledAtTheStandardPortAsTheReleaseNotesSay)
{
    std::ifstream notesFile(std::string(QUORLA_APP_DIR) + "/Quorla_ReadMe.txt", std::ios::binary);
    const std::string notes((std::istreambuf_iterator<char>(notesFile)), std::istreambuf_iterator<char>());
    const std::string said = std::regex_replace(notes, std::regex("\\s+"), " ");
    EXPECT_NE(said.find("Its IP Address is empty: type the meter's host or address; without \":port\" the meter is "
                        "called at port 4059"),
              std::string::npos);

    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& c) {
        c.host = kHost;
        c.port = kStandardPort;
    }));
    startTheProgram();
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        pickEntry(d, C::ID_DOCUMENT_TYPE, kAssociationView);
        pickEntry(d, C::ID_PROFILES, "StandardMeter");
        EXPECT_EQ(ui::test::shownText(*d.getItem(C::ID_IP_ADDRESS)), "");
        EXPECT_EQ(comboOf(d, C::ID_IP_ADDRESS).getCount(), 0);
        EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled());
        retypeAndLeave(d, C::ID_IP_ADDRESS, kHost, C::ID_NETWORK_DELAYS);
        ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
        buttons.push_back(ui::IDNO); // the profile is not saved
        ui::test::click(*d.getItem(C::ID_CONNECT));
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    EXPECT_EQ(centre.runs(), 1);
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneMessage), std::string("Meter at ") + kHost + ":4059");
    EXPECT_EQ(meter->counts().associations, 1);
}

INSTANTIATE_TEST_SUITE_P(Meters, ShippedProfileTest, ::testing::Values(kWrapperRoad), roadCaseName);

} // namespace
} // namespace devicedocsTest

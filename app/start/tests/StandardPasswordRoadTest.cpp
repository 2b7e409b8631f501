// A standard meter's low-level secret through the windows against the test
// meter, by logical and short names over the wrapper and HDLC: typed on the
// Access Levels page as text or as hex, in the form chosen beside it, it
// logs the writing client on, is saved with the profile and logs on again
// after the program starts anew, and shows in clear in no field, trace
// window or file (a saved description of the meter's tree among them). A wrong one is refused in the meter's words; the maker's
// digits refuse any other form beside the field and still log on, as a
// password stored by an earlier release does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/options/CAccessLevelPropertyPage.h"
#include "app/shell/QorTracer.h"
#include "app/start/tests/StandardMeterRoadSupport.h"
#include "base/Conversion.h"
#include "platform/DataProtection.h"
#include "testmeter/StartText.h"

namespace devicedocsTest {
namespace {

using A = CAccessLevelPropertyPage;

// A secret and how its clear forms could show: its characters where it has
// them, its octets as hex digits.
struct Secret {
    std::string octets;
    // As the page takes it: "Text" or "Hex", and typed so.
    testmeter::TypedSecret typed;

    explicit Secret(std::string s) : octets(std::move(s)), typed(testmeter::typedSecret(octets)) {}
    // Every run of eight of its octets (a trace shows a frame a line), as
    // hex digits and, where they are characters, as text.
    std::vector<std::string> clearForms() const
    {
        constexpr std::size_t kRun = 8;
        std::vector<std::string> forms;
        for (std::size_t at = 0; at == 0 || at + kRun <= octets.size(); ++at) {
            const std::string run = octets.substr(at, kRun);
            forms.push_back(byteArrayToHexString(ByteArray(run.begin(), run.end())).GetString());
            if (testmeter::typedSecret(run).form == "Text")
                forms.push_back(run);
        }
        return forms;
    }
};

// Printable characters that no text of the program holds.
std::string charactersOf(std::size_t count)
{
    static const char kCharacters[] = "GHJKMNPQRSTUVWXYZghjkmnpqrstuvwxyz#!%&=?+";
    std::string text;
    unsigned seed = 11;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += kCharacters[(seed >> 16) % (sizeof kCharacters - 1)];
    }
    return text;
}

// The secrets of the cases: five characters, as one of the widely used
// servers has it; an odd count of octets that no text holds; the longest
// text the page takes.
const Secret kFiveCharacters{"Qz7#k"};
const Secret kOddOctets{std::string("\x00\xFF\x01\x9D", 4) + charactersOf(9)};
const Secret kLongestText{charactersOf(64)};

class StandardPasswordRoadTest : public StandardMeterRoadTest {
protected:
    void meterWithSecret(const std::string& secret)
    {
        ASSERT_NO_FATAL_FAILURE(restartMeter([&](testmeter::TestMeterConfig& config) {
            config.clients = {{16, "", false}, {17, secret, true}};
        }));
    }
    // The trace window open, every layer at its most detailed level.
    QorTracer& traceEverything()
    {
        return openTracer({{QorTracer::IDC_DLMS_LEVEL, "DLMS Trace Extrem!"},
                           {QorTracer::IDC_HDLC_LEVEL, "HDLC Trace High"},
                           {QorTracer::IDC_WRAPPER_LEVEL, "Wrapper Trace High"}});
    }
    // On the Access Levels page: the writing client's form and password, as
    // the user chooses and types them, and Save Passwords ticked.
    static void typeTheSecret(PersistentPropertyPage& page, const std::string& form, const std::string& typed)
    {
        ASSERT_NO_FATAL_FAILURE(pickEntry(page, A::ID_LEVEL5_FORM, form));
        typePassword(page, A::ID_LEVEL5, typed);
        ui::Window& field = *page.getItem(A::ID_LEVEL5);
        EXPECT_EQ(field.getText(), typed);
        EXPECT_EQ(ui::test::shownText(field).find(typed), std::string::npos) << "the field shows it in clear";
        auto& save = *page.getItemAs<ui::Button>(A::ID_SAVE_PASSWORDS);
        if (save.getCheck() != ui::BST_CHECKED)
            ui::test::click(save, {6, 6});
    }
    // Whether the text holds one of the forms, also as hex digits spaced.
    static bool holdsInClear(const std::string& text, const Secret& secret)
    {
        std::string unspaced = text;
        std::erase(unspaced, ' ');
        for (const std::string& form : secret.clearForms())
            if (text.find(form) != std::string::npos || unspaced.find(form) != std::string::npos)
                return true;
        return false;
    }
    // The files under the test's root that hold the secret: in clear, and
    // sealed.
    void countFiles(const Secret& secret, int& inClear, int& sealed) const
    {
        inClear = sealed = 0;
        forEachFile([&](const std::filesystem::path& path, const std::string& text) {
            if (holdsInClear(text, secret)) {
                ++inClear;
                ADD_FAILURE() << path << " holds the secret in clear";
            }
            for (const std::string& plain : openedSecrets(text))
                if (plain == secret.typed.typed || plain == secret.octets) {
                    ++sealed;
                    break;
                }
        });
    }
    void waitForTheTree()
    {
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
            << ::testing::PrintToString(boxes);
        EXPECT_TRUE(boxes.empty() || boxes == std::vector<std::string>{"Would you like to save the current profile "
                                                                         "settings?"})
            << ::testing::PrintToString(boxes);
        boxes.clear();
    }

    // The whole road of a secret: typed in its form, logged on with, saved
    // with the profile; the program started anew reads it back in its form
    // and logs on with it untyped.
    void logOnSaveAndReadBack(const Secret& secret)
    {
        ASSERT_NO_FATAL_FAILURE(meterWithSecret(secret.octets));
        startTheProgram();
        QorTracer& tracer = traceEverything();
        ASSERT_NO_FATAL_FAILURE(newDocument(
            kWriterLevel,
            [&](ui::Dialog& d) {
                ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AccessLevels", [&](PersistentPropertyPage& page) {
                    typeTheSecret(page, secret.typed.form, secret.typed.typed);
                }));
            },
            ui::IDYES));
        ASSERT_NO_FATAL_FAILURE(waitForTheTree());
        EXPECT_EQ(meter->counts().associations, 1);
        EXPECT_EQ(meter->counts().refusedAssociations, 0);
        ui::test::pump();
        const std::string traced = tracer.getLog()->toPlainText(nullptr);
        EXPECT_NE(traced.find("AARQ"), std::string::npos) << "the association request is traced";
        EXPECT_FALSE(holdsInClear(traced, secret)) << traced;
        // The meter's tree saved as a description, which the files below
        // take in.
        answers.push_back(work + "Meter.ddu");
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57604));
        ASSERT_TRUE(std::filesystem::exists(work + "Meter.ddu")) << ::testing::PrintToString(boxes);
        closeProgram();
        NonModalDialogManager::getInstance()->deleteInstance();

        // A new start of the program: the saved profile, with the line it
        // was saved with, holds the secret in its form.
        startTheProgram();
        std::string shownForm;
        std::string readBack;
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            pickEntry(d, C::ID_DOCUMENT_TYPE, kAssociationView);
            pickEntry(d, C::ID_PROFILES, profileName());
            EXPECT_EQ(comboOf(d, C::ID_START_PROTOCOL).getLBText(comboOf(d, C::ID_START_PROTOCOL).getCurSel()),
                      startProtocol());
            pickEntry(d, C::ID_ACCESS_LEVEL, kWriterLevel);
            ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AccessLevels", [&](PersistentPropertyPage& page) {
                shownForm = ui::test::shownText(*page.getItem(A::ID_LEVEL5_FORM));
                ui::Window& field = *page.getItem(A::ID_LEVEL5);
                readBack = field.getText();
                EXPECT_EQ(ui::test::shownText(field).find(secret.typed.typed), std::string::npos);
            }));
            buttons.push_back(ui::IDNO);
            ui::test::click(*d.getItem(C::ID_CONNECT));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        ASSERT_EQ(centre.runs(), 1);
        ASSERT_NO_FATAL_FAILURE(waitForTheTree());
        EXPECT_EQ(shownForm, secret.typed.form);
        EXPECT_EQ(readBack, secret.typed.typed);
        EXPECT_EQ(meter->counts().associations, 2);
        EXPECT_EQ(meter->counts().refusedAssociations, 0);
        closeProgram();

        int inClear = 0;
        int sealed = 0;
        countFiles(secret, inClear, sealed);
        EXPECT_EQ(inClear, 0);
        EXPECT_GE(sealed, 1) << "the saved profile keeps it sealed";
    }
};

using FiveCharacterSecretTest = StandardPasswordRoadTest;
using OddOctetsSecretTest = StandardPasswordRoadTest;
using LongestSecretTest = StandardPasswordRoadTest;

TEST_P(FiveCharacterSecretTest, TypedAsTextItLogsOnAndReadsBackAfterARestart)
{
    ASSERT_EQ(kFiveCharacters.typed.form, "Text");
    logOnSaveAndReadBack(kFiveCharacters);
}

TEST_P(OddOctetsSecretTest, TypedAsHexTheyLogOnAndReadBackAfterARestart)
{
    ASSERT_EQ(kOddOctets.typed.form, "Hex");
    ASSERT_EQ(kOddOctets.octets.size() % 2, 1u);
    logOnSaveAndReadBack(kOddOctets);
}

TEST_P(LongestSecretTest, TypedAsTextItLogsOnWholeAndReadsBackAfterARestart)
{
    ASSERT_EQ(kLongestText.octets.size(), 64u);
    logOnSaveAndReadBack(kLongestText);
}

using WrongSecretTest = StandardPasswordRoadTest;

// A secret that differs from the meter's in its last character: the meter
// refuses, and the user is told so in its words, once.
TEST_P(WrongSecretTest, IsRefusedInTheMetersWords)
{
    ASSERT_NO_FATAL_FAILURE(meterWithSecret(kFiveCharacters.octets));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel, [&](ui::Dialog& d) {
        ASSERT_NO_FATAL_FAILURE(onAdvancedPage(
            d, "AccessLevels", [&](PersistentPropertyPage& page) { typeTheSecret(page, "Text", "Qz7#j"); }));
    }));
    ASSERT_TRUE(ui::test::waitUntil([this] { return boxes.size() >= 2; }, 30000)) << ::testing::PrintToString(boxes);
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    ui::test::pump();
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[1].rfind("Authentication failure\n\nPlease check:\n- Password\n", 0), 0u) << boxes[1];
    EXPECT_EQ(boxes[1].find("Qz7#"), std::string::npos);
    EXPECT_EQ(meter->counts().refusedAssociations, 1);
    EXPECT_EQ(meter->counts().associations, 0);
}

using MakersDigitsTest = StandardPasswordRoadTest;

// A password stored by an earlier release is the maker's 8 digits: the page
// shows it so, and it logs on. Those digits refuse any other form in words
// beside the field, and the sheet stays until they are 8.
TEST_P(MakersDigitsTest, RefuseOtherFormsBesideTheFieldAndAStoredOneStillLogsOn)
{
    ASSERT_NO_FATAL_FAILURE(meterWithSecret("1A2B3C4D"));
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry("1A2B3C4D"));
    startTheProgram();
    std::vector<std::string> told;
    std::string shownForm;
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel, [&](ui::Dialog& d) {
        ui::test::ModalScript sheet([&](ui::Dialog& s) {
            auto& options = static_cast<CQorOptions&>(s);
            PersistentPropertyPage& page = *options.findPage("AccessLevels");
            ui::Window& tabs = *s.getItem(ui::PropertySheet::kTabId);
            for (int i = 0; i < options.getPageCount(); ++i)
                if (options.getPage(i) == &page)
                    ui::test::click(tabs, ui::test::tabCentre(tabs, i));
            shownForm = ui::test::shownText(*page.getItem(A::ID_LEVEL5_FORM));
            EXPECT_EQ(page.getItem(A::ID_LEVEL5)->getText(), "1A2B3C4D");
            for (const char* typed : {"Qz7#k", "1A2B3C", "1A2B3C4D"}) {
                typePassword(page, A::ID_LEVEL5, typed);
                ui::test::click(*s.getItem(ui::IDOK));
                if (!s.hasWindow() || !s.isVisible())
                    return;
                ui::Window* note = page.getItem(PersistentPropertyPage::kNoteId);
                ASSERT_TRUE(note && note->isVisible()) << typed;
                EXPECT_GE(note->getRect().top, page.getItem(A::ID_LEVEL5)->getRect().bottom) << "below the field";
                EXPECT_TRUE(page.getItem(A::ID_LEVEL5)->hasFocus());
                told.push_back(ui::test::shownText(*note));
            }
        });
        ui::test::click(*d.getItem(C::ID_ADVANCED));
        ASSERT_EQ(sheet.runs(), 1);
    }));
    ASSERT_NO_FATAL_FAILURE(waitForTheTree());
    EXPECT_EQ(shownForm, "Maker's digits");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].rfind("Only hex digits, 0 to 9 and A to F, are taken here", 0), 0u) << told[0];
    EXPECT_EQ(told[1].rfind("The maker's meters take this password as exactly 8 hex digits.", 0), 0u) << told[1];
    for (const std::string& words : told)
        EXPECT_NE(words.find("choose its form \"Text\" or \"Hex\""), std::string::npos) << words;
    EXPECT_EQ(meter->counts().associations, 1);
    EXPECT_EQ(meter->counts().refusedAssociations, 0);
}

const RoadCase kRoads[] = {
    {"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"ShortNamesWrapper", Referencing::ShortNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"LogicalNamesHdlc", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
    {"ShortNamesHdlc", Referencing::ShortNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Meters, FiveCharacterSecretTest, ::testing::Values(kRoads[0], kRoads[3]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, OddOctetsSecretTest, ::testing::Values(kRoads[1], kRoads[2]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, LongestSecretTest, ::testing::Values(kRoads[2]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, WrongSecretTest, ::testing::Values(kRoads[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, MakersDigitsTest, ::testing::Values(kRoads[3]), caseName);

} // namespace
} // namespace devicedocsTest

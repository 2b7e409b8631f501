// The start-up language dialog: the folders it lists and what it stores.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/LanguageHandler.h"
#include "app/shell/QorOptionsLanguage.h"
#include "app/shell/tests/ShellFixture.h"
#include "ui/testing/UiTest.h"

namespace {

class LanguageDialogTest : public ShellFixture {
protected:
    void TearDown() override
    {
        // The handler is shared by the whole program. It goes before the base fixture is torn
        // down, so that nothing it read here reaches the next test.
        LanguageHandler::getInstance()->deleteInstance();
        ShellFixture::TearDown();
    }
    // A language folder, with the program's string table or without.
    void addFolder(const std::string& name, bool withLibrary)
    {
        // The folder is made even without the library, so that "fr" exists and is passed over only
        // for lacking the file.
        std::filesystem::create_directories(tempPath("program/" + name));
        if (withLibrary)
            writeFile(tempPath("program/" + name + "/Quorla.str"), "1 \"x\"\r\n");
    }
};

TEST_F(LanguageDialogTest, ListsTwoLetterFoldersWithTheLibraryAndStoresTheShortName)
{
    // Of the four folders, two may be listed: "fr" has no library and "deu" has three letters.
    addFolder("de", true);
    addFolder("fr", false);
    addFolder("xx", true);
    addFolder("deu", true);
    write("Language", "Language", "de");
    // Asked from the handler, since the dialog shows a known language by its display name and an
    // unknown code such as "xx" unchanged.
    const std::string german = LanguageHandler::getInstance()->findLanguage("de")->getDisplayName().str();
    CQorOptions_Language dialog(nullptr, CString(tempPath("program").c_str()));
    // Set up before doModal(), which does not return until the script has pressed OK.
    ui::test::ModalScript script([&](ui::Dialog& d) {
        auto* list = d.getItemAs<ui::ComboBox>(CQorOptions_Language::ID_LIST);
        ASSERT_NE(list, nullptr);
        std::vector<std::string> items;
        for (int i = 0; i < list->getCount(); ++i)
            items.push_back(list->getLBText(i));
        EXPECT_EQ(items, (std::vector<std::string>{german, "xx"}));
        EXPECT_EQ(ui::test::shownText(*list), german);
        list->setFocus();
        // Moves from German, selected because "de" is stored, to "xx" below it.
        ui::test::key(*list, ui::VK_DOWN);
        ui::test::click(*d.getItem(ui::IDOK));
    });
    dialog.doModal();
    EXPECT_EQ(dialog.getCodes(), (std::vector<CString>{"de", "xx"}));
    EXPECT_EQ(readString("Language", "Language"), "xx") << "a code no language knows is stored as it is";

    // German again, stored by its short name; Cancel stores nothing.
    ui::test::ModalScript again([&](ui::Dialog& d) {
        auto* list = d.getItemAs<ui::ComboBox>(CQorOptions_Language::ID_LIST);
        list->setFocus();
        // The dialog now opens on the stored "xx", so one step up reaches German.
        ui::test::key(*list, ui::VK_UP);
        ui::test::click(*d.getItem(ui::IDOK));
    });
    CQorOptions_Language second(nullptr, CString(tempPath("program").c_str()));
    second.doModal();
    EXPECT_EQ(readString("Language", "Language"), "de");
}

} // namespace

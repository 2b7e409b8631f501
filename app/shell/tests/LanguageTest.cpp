// The language list from its files or the built-in table, the selected
// language and its folder, and the countries.
#include <gtest/gtest.h>

#include "app/shell/LanguageHandler.h"
#include "app/shell/tests/ShellFixture.h"

namespace {

class LanguageTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The data path is set before the handler is first asked for, so that its lists come from
        // the test's folder and not from an installed one.
        write("Path", "DataPath", CString(m_root.c_str()));
        m_handler = LanguageHandler::getInstance();
    }
    void TearDown() override
    {
        // Ends the shared handler, or the next test would go on with this one's languages.
        m_handler->deleteInstance();
        ShellFixture::TearDown();
    }
    // Keeps the handler's order, so a comparison checks the order along with the contents.
    std::vector<std::string> shortNames() const
    {
        std::vector<std::string> names;
        for (const auto& l : m_handler->getLanguages())
            names.push_back(l->getShortName().str());
        return names;
    }
    LanguageHandler* m_handler = nullptr;
};

TEST_F(LanguageTest, WithoutListFilesTheBuiltInListInItsOrder)
{
    m_handler->init();
    ASSERT_EQ(m_handler->getLanguages().size(), 64u);
    EXPECT_EQ(shortNames().front(), "af");
    // A place in the middle, so that a changed order shows even when both ends are right.
    EXPECT_EQ(shortNames()[32], "lt");
    EXPECT_EQ(shortNames().back(), "zu");
    // A second "de" keeps the first.
    m_handler->addLanguage("de", "Deutsch (2)", 0x0407);
    EXPECT_EQ(m_handler->getLanguages().size(), 64u);
    EXPECT_EQ(m_handler->findLanguage("de")->getLocalDescription(), "German");
}

TEST_F(LanguageTest, TheXmlListAndTheTextFallback)
{
    writeFile(tempPath("Languages.xml"),
              "<LanguagesAndCountries>\r\n"
              "  <Language ShortName=\"de\" LocalDescription=\"German\" PageID=\"0x0407\"/>\r\n"
              "  <Language ShortName=\"fr\" LocalDescription=\"French\" PageID=\"1036\"/>\r\n"
              "  <Country Name=\"Austria\" CountryCode=\"43\"/>\r\n"
              "</LanguagesAndCountries>\r\n");
    m_handler->init();
    // A readable list stands alone: the built-in languages are not added to its two.
    EXPECT_EQ(shortNames(), (std::vector<std::string>{"de", "fr"}));
    // The file gives this number in decimal and the one for "de" in hex; 1036 is 0x040C.
    EXPECT_EQ(m_handler->findLanguage("fr")->getPageId(), 0x040C);

    // A broken list: the text file's valid lines before the bad one, then
    // the built-in rows that are not there yet.
    writeFile(tempPath("Languages.xml"), "<LanguagesAndCountries>");
    // Three heading lines come before the rows, whose columns are parted by tabs. The row "xyz" is
    // the bad one, as its short name has three letters.
    writeFile(tempPath("Languages.txt"), "LanguageVersion_V_1_0\r\n\"\"\r\n\"\"\r\n"
                                         "ru\t0x0419\tRussisch\r\n"
                                         "xyz\t0x0001\tBroken\r\n");
    m_handler->init();
    ASSERT_FALSE(m_handler->getLanguages().empty());
    EXPECT_EQ(shortNames().front(), "ru");
    EXPECT_EQ(m_handler->findLanguage("ru")->getLocalDescription(), "Russisch");
    // "ru" from the file and the 63 other built-in rows. The file's row comes first and keeps its
    // own description.
    EXPECT_EQ(m_handler->getLanguages().size(), 64u);
}

TEST_F(LanguageTest, AMalformedXmlListIsNamedWithItsLine)
{
    const CString path = LanguageHandler::getListFile();
    EXPECT_EQ(path, CString(tempPath("Languages.xml")));
    writeFile(tempPath("Languages.xml"),
              "<LanguagesAndCountries>\r\n"
              "  <Language ShortName=\"de\" LocalDescription=\"German\" PageID=\"0x0407\">\r\n"
              "  <Country Name=\"Austria\" CountryCode=\"43\"/>\r\n"
              "</LanguagesAndCountries>\r\n");
    EXPECT_FALSE(m_handler->loadLanguages());
    EXPECT_EQ(m_handler->getListError(), path + ", line 4: Start-end tags mismatch");
    // Countries are read from the same file, so the same error has to be reported for them.
    EXPECT_FALSE(m_handler->loadCountries());
    EXPECT_EQ(m_handler->getListError(), path + ", line 4: Start-end tags mismatch");

    // An entity is never expanded; another root is no list.
    writeFile(tempPath("Languages.xml"), "<LanguagesAndCountries>\n<Language ShortName=\"&e;\"/>\n"
                                         "</LanguagesAndCountries>\n");
    EXPECT_FALSE(m_handler->loadLanguages());
    EXPECT_EQ(m_handler->getListError(), path + ", line 2: reference to an undeclared entity");
    // Well-formed, so there is no line to name; the message gives the root element that was
    // expected.
    writeFile(tempPath("Languages.xml"), "<Languages/>");
    EXPECT_FALSE(m_handler->loadCountries());
    EXPECT_EQ(m_handler->getListError(), path + ": the root element is not 'LanguagesAndCountries'");

    writeFile(tempPath("Languages.xml"), "<LanguagesAndCountries><Country Name=\"\xC3\x96sterreich\" "
                                         "CountryCode=\"43\"/></LanguagesAndCountries>");
    // The list already has countries before the file is read, so the test counts the one that is
    // added.
    const std::size_t before = m_handler->getCountries().size();
    EXPECT_TRUE(m_handler->loadCountries());
    EXPECT_TRUE(m_handler->getListError().IsEmpty());
    ASSERT_EQ(m_handler->getCountries().size(), before + 1);
    // Read as UTF-8, held in the program's code page.
    EXPECT_EQ(m_handler->getCountries().back()->getName(false, false), "\xD6sterreich");
}

TEST_F(LanguageTest, TheSelectedLanguageAndItsFolder)
{
    m_handler->init();
    // Nothing is selected yet, and the folder is then the program's own.
    EXPECT_EQ(LanguageHandler::getCurrentLanguage(false), "");
    EXPECT_EQ(LanguageHandler::getLanguageFolder(), LanguageHandler::getProgramFolder());
    // A language may be given by its own name, but its short name is what gets stored, and that
    // also names its folder.
    LanguageHandler::setLanguage("Deutsch", false);
    EXPECT_EQ(readString("Language", "Language"), "de");
    EXPECT_EQ(LanguageHandler::getCurrentLanguage(true), "Deutsch");
    EXPECT_EQ(LanguageHandler::getLanguageFolder(), LanguageHandler::getProgramFolder() + "de");
    // A name that fits no language is stored as given.
    LanguageHandler::setLanguage("Klingon", false);
    EXPECT_EQ(readString("Language", "Language"), "Klingon");
    // A stored name that is no two letters never becomes part of a path.
    for (const char* stored : {"..", "d/", "Klingon", "de/../../etc"}) {
        // Written past setLanguage(), as a setting changed by hand would be. All four must fall
        // back to the program folder.
        write("Language", "Language", CString(stored));
        EXPECT_EQ(LanguageHandler::getLanguageFolder(), LanguageHandler::getProgramFolder()) << stored;
    }
}

TEST_F(LanguageTest, CountriesSortedAfterUnknown)
{
    const auto& countries = m_handler->getCountries();
    ASSERT_GT(countries.size(), 3u);
    EXPECT_EQ(countries[0]->getCode(), 0);
    EXPECT_EQ(countries[0]->getName(false, false), "unknown");
    // Starts by comparing places 1 and 2, because "unknown" at place 0 stands outside the sorting.
    // Equal names are allowed.
    for (size_t i = 2; i < countries.size(); ++i)
        EXPECT_LE(countries[i - 1]->getName(true, false).CompareNoCase(countries[i]->getName(true, false).GetString()), 0)
            << i;
    const CountryElement* korea = m_handler->findCountryByCode(82);
    ASSERT_NE(korea, nullptr);
    // The first argument picks between the short name used for sorting and the full name.
    EXPECT_EQ(korea->getName(true, true), "Korea");
    EXPECT_EQ(korea->getName(false, true), "Republic of Korea");
    // Commas on both sides show that "Korea" is an entry of its own and not part of a longer name;
    // the next check rules out a separator at the end.
    EXPECT_NE(m_handler->joinCountryNames(true, ",", true).Find(",Korea,"), -1);
    EXPECT_EQ(m_handler->joinCountryNames(true, ",", true).Right(1) == ",", false);
    // From code to place and back gives 49 again. A place or a code that does not exist gives -1.
    EXPECT_EQ(m_handler->getCountryCodeAt(m_handler->getCountryIndexByCode(49)), 49);
    EXPECT_EQ(m_handler->getCountryCodeAt(-1), -1);
    EXPECT_EQ(m_handler->getCountryIndexByCode(99999), -1);
}

} // namespace

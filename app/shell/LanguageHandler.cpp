#include "app/shell/LanguageHandler.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/JoinPath.h"
#include "base/ResourceMgmt.h"
#include "platform/Module.h"

namespace {

struct BuiltInLanguage {
    const char* description;
    const char* shortName;
    WORD pageId;
};

constexpr BuiltInLanguage kBuiltInLanguages[] = {
    {"Afrikaans", "af", 0x0436}, {"Albanian", "sq", 0x041C}, {"Arabic", "ar", 0x0401},
    {"Armenian", "hy", 0x042B}, {"Azeri", "az", 0x042C}, {"Basque", "eu", 0x042D},
    {"Belarusian", "be", 0x0423}, {"Bulgarian", "bg", 0x0402}, {"Catalan", "ca", 0x0403},
    {"Chinese", "zh", 0x0804}, {"Croatian", "hr", 0x041A}, {"Czech", "cs", 0x0405},
    {"Danish", "da", 0x0406}, {"Dutch", "nl", 0x0413}, {"English", "en", 0x0409},
    {"Estonian", "et", 0x0425}, {"Farsi", "fa", 0x0429}, {"Finnish", "fi", 0x040B},
    {"Faroese", "fo", 0x0438}, {"French", "fr", 0x040C}, {"Gaelic", "gd", 0x083C},
    {"German", "de", 0x0407}, {"Greek", "el", 0x0408}, {"Hebrew", "he", 0x040D},
    {"Hindi", "hi", 0x0439}, {"Hungarian", "hu", 0x040E}, {"Icelandic", "is", 0x040F},
    {"Indonesian", "id", 0x0421}, {"Italian", "it", 0x0410}, {"Japanese", "ja", 0x0411},
    {"Korean", "ko", 0x0412}, {"Latvian", "lv", 0x0426}, {"Lithuanian", "lt", 0x0427},
    {"FYRO Macedonian", "mk", 0x042F}, {"Malay", "ms", 0x043E}, {"Maltese", "mt", 0x043A},
    {"Marathi", "mr", 0x044E}, {"Norwegian", "no", 0x0414}, {"Polish", "pl", 0x0415},
    {"Portuguese", "pt", 0x0816}, {"Raeto", "rm", 0x0417}, {"Russian", "ru", 0x0419},
    {"Sanskrit", "sa", 0x044F}, {"Serbian", "sr", 0x081A}, {"Setsuana", "tn", 0x0432},
    {"Slovenian", "sl", 0x0424}, {"Slovak", "sk", 0x041B}, {"Sorbian", "sb", 0x042E},
    {"Spanish", "es", 0x0C0A}, {"Sutu", "sx", 0x0430}, {"Swahili", "sw", 0x0441},
    {"Swedish", "sv", 0x041D}, {"Tamil", "ta", 0x0449}, {"Tatar", "tt", 0x0444},
    {"Thai", "th", 0x041E}, {"Turkish", "tr", 0x041F}, {"Tsonga", "ts", 0x0431},
    {"Ukrainian", "uk", 0x0422}, {"Urdu", "ur", 0x0420}, {"Uzbek", "uz", 0x0443},
    {"Vietnamese", "vi", 0x042A}, {"Xhosa", "xh", 0x0434}, {"Yiddish", "yi", 0x043D},
    {"Zulu", "zu", 0x0435},
};

// The native names the built-in table knows, in the program's code page;
// other languages are named by their English name.
struct NativeName {
    WORD pageId;
    const char* name;
};
constexpr NativeName kNativeNames[] = {
    {0x0407, "Deutsch"}, {0x0409, "English"}, {0x040C, "Fran\xE7" "ais"}, {0x0410, "Italiano"},
    {0x0C0A, "Espa\xF1ol"}, {0x0413, "Nederlands"}, {0x0406, "Dansk"}, {0x041D, "Svenska"},
    {0x0414, "Norsk"}, {0x040B, "Suomi"}, {0x0415, "Polski"}, {0x0816, "Portugu\xEAs"},
    {0x0405, "\xC4" "e\x9A" "tina"}, {0x040E, "Magyar"}, {0x041F, "T\xFCrk\xE7" "e"},
    {0x0424, "Sloven\x9A\xE8" "ina"}, {0x041B, "Sloven\xE8" "ina"}, {0x041A, "Hrvatski"},
};

// The country list of the system (code, name).
struct BuiltInCountry {
    int code;
    const char* name;
};
constexpr BuiltInCountry kBuiltInCountries[] = {
    {1, "United States of America"}, {7, "Russia"}, {20, "Egypt"}, {27, "South Africa"}, {30, "Greece"},
    {31, "Netherlands"}, {32, "Belgium"}, {33, "France"}, {34, "Spain"}, {36, "Hungary"},
    {39, "Italy"}, {40, "Romania"}, {41, "Switzerland"}, {43, "Austria"}, {44, "United Kingdom"},
    {45, "Denmark"}, {46, "Sweden"}, {47, "Norway"}, {48, "Poland"}, {49, "Germany"},
    {52, "Mexico"}, {54, "Argentina"}, {55, "Brazil"}, {60, "Malaysia"}, {61, "Australia"},
    {62, "Indonesia"}, {64, "New Zealand"}, {65, "Singapore"}, {66, "Thailand"}, {81, "Japan"},
    {82, "Korea, Republic of"}, {84, "Vietnam"}, {86, "China"}, {90, "Turkey"}, {91, "India"},
    {92, "Pakistan"}, {98, "Iran"}, {212, "Morocco"}, {213, "Algeria"}, {216, "Tunisia"},
    {351, "Portugal"}, {352, "Luxembourg"}, {353, "Ireland"}, {354, "Iceland"}, {358, "Finland"},
    {359, "Bulgaria"}, {370, "Lithuania"}, {371, "Latvia"}, {372, "Estonia"}, {380, "Ukraine"},
    {385, "Croatia"}, {386, "Slovenia"}, {420, "Czech Republic"}, {421, "Slovakia"},
};

constexpr std::size_t kMaxToken = 1024;

bool isBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

CString trimmed(std::string text)
{
    while (!text.empty() && isBlankChar(text.back()))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isBlankChar(text[start]))
        ++start;
    return CString(text.substr(start));
}

CString dataFile(const char* extension)
{
    CString folder = CAppRegistry().readString("Path", "DataPath", "");
    if (folder.IsEmpty())
        folder = LanguageHandler::getProgramFolder();
    std::string f = folder.str();
    if (!f.empty() && f.back() != '/')
        f += '/';
    return CString(f + "Languages." + extension);
}

// One field of the text list: separated by tab, CR or LF (blanks belong
// to it); double quotes group. Empty at the end of the stream.
CString readTabToken(std::istream& in)
{
    int c = in.get();
    while (c == '\t' || c == '\r' || c == '\n')
        c = in.get();
    std::string token;
    if (c == '"') {
        for (c = in.get(); c != EOF && c != '"' && token.size() < kMaxToken; c = in.get())
            token += static_cast<char>(c);
        return CString(token);
    }
    for (; c != EOF && c != '\t' && c != '\r' && c != '\n' && token.size() < kMaxToken; c = in.get())
        token += static_cast<char>(c);
    return CString(token);
}

// The elements of the list's root with that name, in document order.
std::vector<XmlNode> listEntries(const XmlNode& root, const char* name)
{
    std::vector<XmlNode> entries;
    for (XmlNode node = root.getFirstChild(); node; node = node.getNextSibling())
        if (node.getNodeType() == XmlNode::kElement && node.getNodeName() == name)
            entries.push_back(node);
    return entries;
}

} // namespace

// LanguageElement, CountryElement

CString LanguageElement::getDisplayName() const
{
    CString name;
    if (m_pageId != 0)
        name = LanguageHandler::getNativeLanguageName(m_pageId);
    return name.IsEmpty() ? m_localDescription : name;
}

CString CountryElement::getName(bool firstPartOnly, bool reversed) const
{
    const std::string& name = m_name.str();
    if (firstPartOnly)
        return CString(name.substr(0, name.find(',')));
    if (!reversed)
        return m_name;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = name.find(',', start);
        parts.push_back(trimmed(name.substr(start, comma == std::string::npos ? std::string::npos : comma - start)).str());
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty())
            out += ' ';
        out += *it;
    }
    return trimmed(out);
}

LanguageFileInfo::LanguageFileInfo(const CString& path) : GeneralFileInfo(path), m_formatName(kFormatName)
{
    setFormatName(kFormatName);
}

// LanguageHandler

SingletonSlot<LanguageHandler> LanguageHandler::s_slot;

LanguageHandler* LanguageHandler::getInstance()
{
    return s_slot.getOrCreate([] {
        auto* handler = new LanguageHandler;
        handler->trace("new instance");
        handler->init();
        return handler;
    });
}

void LanguageHandler::deleteInstance()
{
    trace("deleteInstance");
    s_slot.destroy();
}

LanguageHandler::LanguageHandler()
{
    initCountries();
}

int LanguageHandler::builtInLanguageCount()
{
    return static_cast<int>(std::size(kBuiltInLanguages));
}

void LanguageHandler::init()
{
    trace("init");
    m_languages.clear();
    if (loadLanguages())
        return;
    trace("init hard coded language list");
    for (const BuiltInLanguage& l : kBuiltInLanguages)
        addLanguage(l.shortName, l.description, l.pageId);
}

CString LanguageHandler::getListFile()
{
    return dataFile("xml");
}

XmlNode LanguageHandler::readListDocument(XmlDocument& document, const CString& step)
{
    const CString path = getListFile();
    m_listError.Empty();
    if (XMLHelper::loadFromFile(document, path) != XMLHelper::XML_OK) {
        m_listError = document.getLastError();
        trace(step + " failed: " + m_listError);
        return XmlNode();
    }
    const XmlNode root = document.getDocumentElement();
    if (root.getNodeName() != "LanguagesAndCountries") {
        m_listError = path + ": the root element is not 'LanguagesAndCountries'";
        trace(step + " (XML) failed: Missing Element 'LanguagesAndCountries'");
        return XmlNode();
    }
    return root;
}

bool LanguageHandler::loadLanguages()
{
    trace("loadLanguages");
    XmlDocument document;
    if (const XmlNode root = readListDocument(document, "loadLanguages")) {
        for (const XmlNode& l : listEntries(root, "Language"))
            addLanguage(l.getAttribute("ShortName"), l.getAttribute("LocalDescription"),
                        static_cast<WORD>(stringToInt(l.getAttribute("PageID"))));
        return true;
    }
    const CString path = dataFile("txt");
    trace("load file: " + path);
    LanguageFileInfo file(path);
    if (!file.openForReadingDefault() || !file.getInputStream()) {
        trace("error reading from file...");
        trace("loading language list failed!!!");
        return false;
    }
    trace("load file...");
    std::istream& in = *file.getInputStream();
    const CString endMarker = file.getEndMarker();
    bool ended = false;
    bool ok = true;
    while (!ended && in.good()) {
        if (!readLanguageLine(in, endMarker, ended)) {
            ok = false;
            break;
        }
    }
    if (ok) {
        trace("language list successfully loaded. Number of entries: " + CString(std::to_string(m_languages.size())));
        return true;
    }
    trace("loading language list failed!!!");
    return false;
}

bool LanguageHandler::readLanguageLine(std::istream& in, const CString& endMarker, bool& ended)
{
    const CString shortName = readTabToken(in);
    if (!endMarker.IsEmpty() && shortName.str().find(endMarker.str()) != std::string::npos) {
        ended = true;
        return true;
    }
    if (shortName.IsEmpty() && !in.good()) {
        ended = true;
        return true;
    }
    const CString pageText = readTabToken(in);
    const CString description = readTabToken(in);
    bool valid = false;
    const std::uint32_t pageId = convertToUInt32(pageText, valid);
    if (shortName.GetLength() != 2 || description.IsEmpty() || !valid)
        return false;
    addLanguage(shortName, description, static_cast<WORD>(pageId));
    return true;
}

void LanguageHandler::addLanguage(const CString& shortName, const CString& localDescription, WORD pageId)
{
    char page[8];
    std::snprintf(page, sizeof page, "%04X", pageId);
    trace("addLanguage: ShortName: " + shortName + "  \t PageID: 0x" + page + "  \t LocalDescription: "
          + localDescription);
    if (findLanguage(shortName)) {
        trace("Not added, already in list");
        return;
    }
    m_languages.push_back(std::make_unique<LanguageElement>(shortName, localDescription, pageId));
    trace("add new element [" + CString(std::to_string(m_languages.size())) + "]");
}

const LanguageElement* LanguageHandler::findLanguage(const CString& shortName) const
{
    for (const auto& l : m_languages)
        if (l->getShortName() == shortName)
            return l.get();
    return nullptr;
}

const LanguageElement* LanguageHandler::findLanguageByPageId(WORD pageId) const
{
    for (const auto& l : m_languages)
        if (l->getPageId() == pageId)
            return l.get();
    return nullptr;
}

const LanguageElement* LanguageHandler::findLanguageByDisplayName(const CString& text) const
{
    for (const auto& l : m_languages)
        if (l->getDisplayName() == text)
            return l.get();
    return nullptr;
}

CString LanguageHandler::getNativeLanguageName(WORD pageId)
{
    for (const NativeName& n : kNativeNames)
        if (n.pageId == pageId)
            return CString(n.name);
    for (const BuiltInLanguage& l : kBuiltInLanguages)
        if (l.pageId == pageId)
            return CString(l.description);
    return CString();
}

WORD LanguageHandler::getFileLanguage(const CString& path)
{
    WORD language = 0;
    WORD codePage = 0;
    return platform::VersionBlock::load(path).queryTranslation(language, codePage) ? language : 0;
}

CString LanguageHandler::getCurrentLanguage(bool toDisplayName)
{
    const CString shortName = CAppRegistry().readString("Language", "Language", "");
    if (toDisplayName)
        if (const LanguageElement* l = getInstance()->findLanguage(shortName))
            return l->getDisplayName();
    return shortName;
}

void LanguageHandler::setLanguage(const CString& text, bool isShortName)
{
    CString value = text;
    if (!isShortName || text.GetLength() != 2)
        if (const LanguageElement* l = getInstance()->findLanguageByDisplayName(text))
            value = l->getShortName();
    CAppRegistry().writeString("Language", "Language", value);
}

bool LanguageHandler::isValidShortName(const CString& shortName)
{
    const std::string& s = shortName.str();
    return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) && std::isalpha(static_cast<unsigned char>(s[1]))
        && static_cast<unsigned char>(s[0]) < 0x80 && static_cast<unsigned char>(s[1]) < 0x80;
}

CString LanguageHandler::getProgramFolder()
{
    return platform::moduleFolder();
}

CString LanguageHandler::getLanguageFolder()
{
    const CString shortName = getCurrentLanguage(false);
    if (!isValidShortName(shortName))
        return getProgramFolder();
    std::string folder = getProgramFolder().str();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return CString(folder + shortName.str());
}

void LanguageHandler::initCountries()
{
    trace("initCountries");
    m_countries.clear();
    CString unknown;
    if (!ResourceMgmt::loadString(unknown, 5090) || unknown.IsEmpty())
        unknown = "unknown";
    m_countries.push_back(std::make_unique<CountryElement>(unknown, 0));
    trace("load CountryList from registry");
    for (const BuiltInCountry& c : kBuiltInCountries)
        m_countries.push_back(std::make_unique<CountryElement>(c.name, c.code));
    sortCountries();
}

void LanguageHandler::sortCountries()
{
    trace("sortCountries");
    // Entry 0 ("unknown") stays first; the rest by name, without regard to case.
    std::stable_sort(m_countries.begin() + (m_countries.empty() ? 0 : 1), m_countries.end(),
                     [](const auto& a, const auto& b) {
                         return a->getName(true, false).CompareNoCase(b->getName(true, false).GetString()) < 0;
                     });
}

bool LanguageHandler::loadCountries()
{
    trace("loadCountries");
    XmlDocument document;
    const XmlNode root = readListDocument(document, "loadCountries");
    if (!root)
        return false;
    for (const XmlNode& c : listEntries(root, "Country")) {
        trace("add CountryCode: " + c.getAttribute("CountryCode") + " \t\t Country: " + c.getAttribute("Name"));
        m_countries.push_back(
            std::make_unique<CountryElement>(c.getAttribute("Name"), stringToInt(c.getAttribute("CountryCode"))));
    }
    return true;
}

const CountryElement* LanguageHandler::findCountryByCode(int code) const
{
    for (const auto& c : m_countries)
        if (c->getCode() == code)
            return c.get();
    return nullptr;
}

CString LanguageHandler::joinCountryNames(bool firstPartOnly, const CString& separator, bool reversed) const
{
    std::string out;
    for (const auto& c : m_countries)
        out += c->getName(firstPartOnly, reversed).str() + separator.str();
    CString result(out);
    result.TrimRight(separator.GetString());
    return result;
}

int LanguageHandler::getCountryCodeAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_countries.size()))
        return -1;
    return m_countries[static_cast<std::size_t>(index)]->getCode();
}

int LanguageHandler::getCountryIndexByCode(int code) const
{
    for (std::size_t i = 0; i < m_countries.size(); ++i)
        if (m_countries[i]->getCode() == code)
            return static_cast<int>(i);
    return -1;
}

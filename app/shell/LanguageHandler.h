#pragma once
// The languages the program's texts exist in, the one the user selected and
// its folder, and the list of countries offered as country codes.
//
// Languages come from "Languages.xml" in the data folder, else from the
// typed text file "Languages.txt", else from a built-in list; countries from
// the built-in country table, else from "Languages.xml". GUI thread only.
#include <memory>
#include <vector>

#include "base/Singleton.h"
#include "base/Tracer.h"
#include "base/GeneralFileInfo.h"
#include "base/XMLHelper.h"
#include "platform/CString.h"
#include "platform/Types.h"

class LanguageElement {
public:
    LanguageElement(const CString& shortName, const CString& localDescription, WORD pageId)
        : m_shortName(shortName), m_localDescription(localDescription), m_pageId(pageId)
    {
    }
    virtual ~LanguageElement() = default;
    const CString& getShortName() const { return m_shortName; }
    const CString& getLocalDescription() const { return m_localDescription; }
    WORD getPageId() const { return m_pageId; }
    // The native name of the page id, else the description.
    CString getDisplayName() const;

private:
    CString m_shortName;
    CString m_localDescription;
    WORD m_pageId;
};

class CountryElement {
public:
    CountryElement(const CString& name, int code) : m_name(name), m_code(code) {}
    virtual ~CountryElement() = default;
    int getCode() const { return m_code; }
    // firstPartOnly: up to the first comma; reversed: the comma-separated
    // parts in reverse order joined by blanks.
    CString getName(bool firstPartOnly, bool reversed) const;

private:
    CString m_name;
    int m_code;
};

class LanguageFileInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "LanguageVersion_V_1_0";
    explicit LanguageFileInfo(const CString& path);

private:
    CString m_formatName;
};

class LanguageHandler : public SingletonBase {
public:
    static LanguageHandler* getInstance();
    void deleteInstance() override;

    static CString getCurrentLanguage(bool toDisplayName);
    static void setLanguage(const CString& text, bool isShortName);
    static CString getLanguageFolder();
    // The folder of the program's executable (never from the command line).
    static CString getProgramFolder();
    // A short name that may become a folder name: two ASCII letters.
    static bool isValidShortName(const CString& shortName);

    const std::vector<std::unique_ptr<LanguageElement>>& getLanguages() const { return m_languages; }
    const std::vector<std::unique_ptr<CountryElement>>& getCountries() const { return m_countries; }
    void addLanguage(const CString& shortName, const CString& localDescription, WORD pageId);
    const LanguageElement* findLanguage(const CString& shortName) const;
    const LanguageElement* findLanguageByPageId(WORD pageId) const;
    const LanguageElement* findLanguageByDisplayName(const CString& text) const;
    static CString getNativeLanguageName(WORD pageId);
    static WORD getFileLanguage(const CString& path);
    const CountryElement* findCountryByCode(int code) const;
    CString joinCountryNames(bool firstPartOnly, const CString& separator, bool reversed) const;
    int getCountryCodeAt(int index) const;
    int getCountryIndexByCode(int code) const;

    // The steps of filling the lists (public for the tests).
    void init();
    bool loadLanguages();
    bool loadCountries();
    void initCountries();
    void sortCountries();
    // The path of the XML list, "Languages.xml" in the data folder.
    static CString getListFile();
    // Why the XML list was not taken at the last try, naming the file and,
    // where it can, the line; empty when it was taken.
    const CString& getListError() const { return m_listError; }
    Tracer& getTracer() { return m_tracer; }

    // The built-in lists' sizes.
    static int builtInLanguageCount();

private:
    friend class SingletonSlot<LanguageHandler>;
    LanguageHandler();
    ~LanguageHandler() override = default;
    bool readLanguageLine(std::istream& in, const CString& endMarker, bool& ended);
    // The XML list's root element, or null with the reason traced after the
    // step's name and kept for getListError.
    XmlNode readListDocument(XmlDocument& document, const CString& step);
    void trace(const CString& text) { m_tracer.trace(text.GetString()); }

    std::vector<std::unique_ptr<LanguageElement>> m_languages;
    std::vector<std::unique_ptr<CountryElement>> m_countries;
    CString m_listError;
    Tracer m_tracer{"LanguageHandler"};

    static SingletonSlot<LanguageHandler> s_slot;
};

#pragma once
// The keyed tables of the communication unit's configuration: hardware
// prefixes, configuration classes, board decoding, board families with the
// groups of the rule check, and board descriptions. They are a data file of
// the program ("CommunicationUnit.txt" in the data folder), read once; a
// file that is missing or malformed gives no tables. GUI thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"

class CommunicationUnitTables {
public:
    static constexpr const char* kFileName = "CommunicationUnit";
    static constexpr const char* kExtension = "txt";
    static constexpr const char* kFormatName = "CommunicationUnitTables 1";
    static constexpr std::size_t kMaxFileSize = 64 * 1024;
    static constexpr int kHardwarePrefixes = 44;
    static constexpr int kConfigurationClasses = 13;
    static constexpr int kBoardFamilies = 23;
    static constexpr int kSecondGeneration = 3;
    // A family without a group.
    static constexpr int kNoGroup = 255;
    // The groups of option tables 0, 1 and 2 that a family's groups index.
    static constexpr int kGroupCounts[3] = {17, 11, 10};
    // The value texts of the channel kinds.
    static constexpr const char* kChannel1Kinds = "none~RS232~RS485~PSTN~Mbus~Ethernet~GSM~GPRS~DL~UMTS~LTE";
    static constexpr const char* kChannel2Kinds = "none~CS~RS485~RS232~CS//RS485~CS//RS232";

    struct ConfigurationClass {
        CString code;
        int number = 0;
    };
    struct Board {
        CString code;
        CString channel1;
        CString channel2;
        bool pulseInputs = false;
        CString deviceCode;
        CString family;
    };
    struct Family {
        CString code;
        int groups[3] = {kNoGroup, kNoGroup, kNoGroup};
    };
    struct Description {
        CString code;
        CString text;
    };

    // Reads the text of a table file; false, with the line and what is
    // wrong in the error, for a malformed one.
    bool parse(const std::string& text, CString& error);

    // The file the tables are read from, in the data folder.
    static CString filePath();
    // The tables of the data folder, read again when the folder changed;
    // null when the file is missing or malformed, which is traced once.
    // Models keep what they got, so a reading never pulls tables from
    // under them.
    static std::shared_ptr<const CommunicationUnitTables> get();
    // Forgets the tables read, so that the next get reads the file again.
    static void forget();

    const std::vector<CString>& getHardwarePrefixes() const { return m_hardware; }
    const std::vector<ConfigurationClass>& getClasses() const { return m_classes; }
    const std::vector<Family>& getFamilies() const { return m_families; }
    const std::vector<CString>& getSecondGeneration() const { return m_secondGeneration; }
    const CString& getProductPrefix() const { return m_product; }
    const CString& getAlternativeSuffix() const { return m_alternativeSuffix; }

    // -1 when the prefix is not listed.
    int hardwareIndexOf(const CString& prefix) const;
    // The prefix at the index; empty outside the list.
    CString hardwarePrefixAt(std::int64_t index) const;
    // 8 for an unlisted code.
    int classNumberOf(const CString& code) const;
    const Board* findBoard(const CString& code) const;
    // The first board of the family with these channels; null for none.
    const Board* findBoardFor(const CString& family, const CString& channel1, const CString& channel2,
                              bool pulseInputs) const;
    const Family* findFamily(const CString& code) const;
    CString describe(const CString& boardCode) const;
    // The GSM board letter becomes the GPRS one.
    CString toGprsBoard(const CString& code) const;

    // The value texts of the option tables of the configuration classes and
    // the board families, "~"-separated.
    CString classValues() const;
    CString familyValues() const;

private:
    std::vector<CString> m_hardware;
    std::vector<ConfigurationClass> m_classes;
    std::vector<Board> m_boards;
    std::vector<Family> m_families;
    std::vector<Description> m_descriptions;
    std::vector<CString> m_secondGeneration;
    CString m_product;
    CString m_alternativeSuffix;
    char m_gsmLetter = 0;
    char m_gprsLetter = 0;
};

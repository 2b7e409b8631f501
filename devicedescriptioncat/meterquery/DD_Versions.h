#pragma once
// Software versions: the version tests of the meter and of its communication unit ("" means the meter's own).
#include <cstdint>

#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

// A software-version range: the letter and the number after it.
struct VersionRange {
    enum Mode : std::uint8_t {
        AnyCase,       // at least two characters, the letter in any case
        ExactLetter,   // exactly three characters, the capital letter
        CaseSensitive, // more than two characters, the capital letter
    };
    char letter;
    Mode mode;
    int low;
    int high;
};

class DD_Versions : public DD_Area {
public:
    using DD_Area::DD_Area;

    bool isVersionB20() const;
    bool isVersionB20Plus() const;
    bool isVersionB21Plus() const;
    bool isVersionB22Plus() const;
    bool isVersionB23Plus() const;
    bool isVersionB24Plus() const;
    bool isVersionB30Plus() const;
    bool isVersionB31Plus() const;
    bool isVersionB32Plus() const;
    bool isVersionB33Plus(const CString& version = CString()) const;
    bool isVersionB40Plus(const CString& version = CString()) const;
    bool isVersionB41Plus(const CString& version = CString()) const;
    bool isVersionB40() const;
    bool isVersionB14() const;
    bool isVersionH01Plus() const;
    bool isVersionH02To89() const;
    bool isVersionH03To89() const;
    bool isVersionH04To79() const;
    bool isVersionH80To89() const;
    bool isVersionH90() const;
    bool isVersionH03() const;
    bool isVersionI02Plus() const;
    bool isVersionI03Plus(const CString& version = CString()) const;
    bool isVersionI05Plus() const;
    bool isVersionI06Plus(const CString& version = CString()) const;
    bool isVersionP02Plus() const;
    bool isVersionP03Plus(const CString& version = CString()) const;
    bool isVersionP04Plus(const CString& version = CString()) const;
    bool isVersionP04(const CString& version = CString()) const;
    bool isVersionP05Plus(const CString& version = CString()) const;
    bool isVersionP05(const CString& version = CString()) const;
    bool isVersionP06Plus(const CString& version = CString()) const;
    bool isVersionP07Plus(const CString& version = CString()) const;
    bool isVersionP08Plus(const CString& version = CString()) const;
    bool isVersionP08(const CString& version = CString()) const;
    bool isVersionP09Plus(const CString& version = CString()) const;
    bool isVersionP09(const CString& version = CString()) const;
    bool isVersionP50Plus(const CString& version = CString()) const;
    bool isVersionP50(const CString& version = CString()) const;
    bool isVersionQ01Plus(const CString& version = CString()) const;
    bool isVersionQ02Plus(const CString& version = CString()) const;
    bool isVersionQ03Plus(const CString& version = CString()) const;
    bool isVersionR01Plus(const CString& version = CString()) const;
    bool isVersionR02Plus(const CString& version = CString()) const;
    bool isVersionR03Plus(const CString& version = CString()) const;
    bool isVersionR03(const CString& version = CString()) const;
    bool isVersionR05Plus(const CString& version = CString()) const;
    bool isVersionR06Plus(const CString& version = CString()) const;
    bool isVersionR07Plus(const CString& version = CString()) const;
    bool isVersionM13Plus() const;
    bool isVersionM14() const;
    bool isVersionM40() const;
    bool isVersionM40Plus() const;
    bool isVersionTx0(const CString& version = CString()) const;
    bool isVersionT0x() const;
    bool isVersionTLastDigitAbove1() const;
    bool isVersionT04To19() const;
    bool isVersionT04To19OrT24Plus() const;
    bool isVersionT04T05OrT23Plus() const;
    bool isVersionT05To19() const;
    bool isVersionT05To19OrT25Plus() const;
    bool isVersionT22() const;
    bool isVersionT23() const;
    bool isVersionT23Plus() const;
    bool isVersionTAbove23() const;
    bool isVersionT25Plus() const;
    bool isCuVersionD71To89() const;
    bool isCuVersionD72To89() const;
    bool isCuVersionD81To89() const;
    bool isCuVersion45To89() const;
    // The letter's character code times 100 plus the last two digits; 0
    // without a version.
    int getSoftwareVersionNumber() const;
    bool isSameVersionLine(const CString& version) const;

    // P05+ (exact P 5..49), R05+ or P50+: the lines with the character-39
    // hardware variant.
    bool isVersionP05R05OrP50() const;

private:
    bool versionIn(const VersionRange& range, const CString& version = CString()) const;
    bool versionIs(const char* text, const CString& version = CString()) const;
    bool cuVersionIn(int low, int high) const;
};

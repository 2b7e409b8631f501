// The software-version tests of the meter and of its communication unit.
#include <cctype>
#include <climits>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"

namespace {

using V = VersionRange;
constexpr int kOpen = INT_MAX;
// The P line ends at 49; from 50 on is a line of its own.
constexpr int kPLineEnd = 49;

constexpr V kB20{'B', V::AnyCase, 20, 20};
constexpr V kB20Plus{'B', V::AnyCase, 20, kOpen};
constexpr V kB21Plus{'B', V::AnyCase, 21, kOpen};
constexpr V kB22Plus{'B', V::AnyCase, 22, kOpen};
constexpr V kB23Plus{'B', V::AnyCase, 23, kOpen};
constexpr V kB24Plus{'B', V::AnyCase, 24, kOpen};
constexpr V kB30Plus{'B', V::AnyCase, 30, kOpen};
constexpr V kB31Plus{'B', V::AnyCase, 31, kOpen};
constexpr V kB32Plus{'B', V::AnyCase, 32, kOpen};
constexpr V kB33Plus{'B', V::AnyCase, 33, kOpen};
constexpr V kB40Plus{'B', V::CaseSensitive, 40, kOpen};
constexpr V kB41Plus{'B', V::CaseSensitive, 41, kOpen};
constexpr V kH01Plus{'H', V::AnyCase, 1, kOpen};
constexpr V kH02To89{'H', V::AnyCase, 2, 89};
constexpr V kH03To89{'H', V::AnyCase, 3, 89};
constexpr V kH04To79{'H', V::AnyCase, 4, 79};
constexpr V kH80To89{'H', V::AnyCase, 80, 89};
constexpr V kH90{'H', V::AnyCase, 90, 90};
constexpr V kI02Plus{'I', V::AnyCase, 2, kOpen};
constexpr V kI03Plus{'I', V::AnyCase, 3, kOpen};
constexpr V kI05Plus{'I', V::AnyCase, 5, kOpen};
constexpr V kI06Plus{'I', V::AnyCase, 6, kOpen};
constexpr V kP02Plus{'P', V::ExactLetter, 2, kPLineEnd};
constexpr V kP03Plus{'P', V::ExactLetter, 3, kPLineEnd};
constexpr V kP04Plus{'P', V::ExactLetter, 4, kPLineEnd};
constexpr V kP05Plus{'P', V::ExactLetter, 5, kPLineEnd};
constexpr V kP05{'P', V::ExactLetter, 5, 5};
constexpr V kP06Plus{'P', V::ExactLetter, 6, kPLineEnd};
constexpr V kP07Plus{'P', V::ExactLetter, 7, kPLineEnd};
constexpr V kP08Plus{'P', V::ExactLetter, 8, kPLineEnd};
constexpr V kP09Plus{'P', V::ExactLetter, 9, kPLineEnd};
constexpr V kP50Plus{'P', V::ExactLetter, 50, kOpen};
constexpr V kP50{'P', V::ExactLetter, 50, 50};
constexpr V kQ01Plus{'Q', V::ExactLetter, 1, kOpen};
constexpr V kQ02Plus{'Q', V::ExactLetter, 2, kOpen};
constexpr V kQ03Plus{'Q', V::ExactLetter, 3, kOpen};
constexpr V kR01Plus{'R', V::ExactLetter, 1, kOpen};
constexpr V kR02Plus{'R', V::ExactLetter, 2, kOpen};
constexpr V kR03Plus{'R', V::ExactLetter, 3, kOpen};
constexpr V kR03{'R', V::ExactLetter, 3, 3};
constexpr V kR05Plus{'R', V::ExactLetter, 5, kOpen};
constexpr V kR06Plus{'R', V::ExactLetter, 6, kOpen};
constexpr V kR07Plus{'R', V::ExactLetter, 7, kOpen};
constexpr V kM13Plus{'M', V::ExactLetter, 13, kOpen};
constexpr V kM14{'M', V::ExactLetter, 14, 14};
constexpr V kM40{'M', V::ExactLetter, 40, 40};
constexpr V kM40Plus{'M', V::ExactLetter, 40, kOpen};
constexpr V kT04To19{'T', V::ExactLetter, 4, 19};
constexpr V kT05To19{'T', V::ExactLetter, 5, 19};
constexpr V kT23Plus{'T', V::ExactLetter, 23, kOpen};
constexpr V kT24Plus{'T', V::ExactLetter, 24, kOpen};
constexpr V kT25Plus{'T', V::ExactLetter, 25, kOpen};

} // namespace

bool DD_Versions::versionIn(const VersionRange& range, const CString& version) const
{
    const CString text = version.IsEmpty() ? m_helper.getSoftwareVersion() : version;
    bool letterMatches = false;
    switch (range.mode) {
    case VersionRange::AnyCase:
        letterMatches = text.GetLength() >= 2 &&
                        std::toupper(static_cast<unsigned char>(text[0])) == static_cast<unsigned char>(range.letter);
        break;
    case VersionRange::ExactLetter:
        letterMatches = text.GetLength() == 3 && text[0] == range.letter;
        break;
    case VersionRange::CaseSensitive:
        letterMatches = text.GetLength() > 2 && text[0] == range.letter;
        break;
    }
    if (!letterMatches)
        return false;
    const int number = stringToInt(text.Mid(1));
    return number >= range.low && number <= range.high;
}

bool DD_Versions::versionIs(const char* text, const CString& version) const
{
    return (version.IsEmpty() ? m_helper.getSoftwareVersion() : version) == text;
}

bool DD_Versions::cuVersionIn(int low, int high) const
{
    CString version;
    if (!m_helper.configuration().getCuSoftwareVersion(version) || version.GetLength() != 3 || version[0] != 'D')
        return false;
    const int number = stringToInt(version.Right(2));
    return number >= low && number <= high;
}

bool DD_Versions::isVersionP05R05OrP50() const
{
    return isVersionP05Plus() || isVersionR05Plus() || isVersionP50Plus();
}

bool DD_Versions::isVersionB20() const { return versionIn(kB20); }
bool DD_Versions::isVersionB20Plus() const { return versionIn(kB20Plus); }
bool DD_Versions::isVersionB21Plus() const { return versionIn(kB21Plus); }
bool DD_Versions::isVersionB22Plus() const { return versionIn(kB22Plus); }
bool DD_Versions::isVersionB23Plus() const { return versionIn(kB23Plus); }
bool DD_Versions::isVersionB24Plus() const { return versionIn(kB24Plus); }
bool DD_Versions::isVersionB30Plus() const { return versionIn(kB30Plus); }
bool DD_Versions::isVersionB31Plus() const { return versionIn(kB31Plus); }
bool DD_Versions::isVersionB32Plus() const { return versionIn(kB32Plus); }
bool DD_Versions::isVersionB33Plus(const CString& version) const { return versionIn(kB33Plus, version); }
bool DD_Versions::isVersionB40Plus(const CString& version) const { return versionIn(kB40Plus, version); }
bool DD_Versions::isVersionB41Plus(const CString& version) const { return versionIn(kB41Plus, version); }
bool DD_Versions::isVersionB40() const { return versionIs("B40"); }
bool DD_Versions::isVersionB14() const { return versionIs("B14"); }
bool DD_Versions::isVersionH01Plus() const { return versionIn(kH01Plus); }
bool DD_Versions::isVersionH02To89() const { return versionIn(kH02To89); }
bool DD_Versions::isVersionH03To89() const { return versionIn(kH03To89); }
bool DD_Versions::isVersionH04To79() const { return versionIn(kH04To79); }
bool DD_Versions::isVersionH80To89() const { return versionIn(kH80To89); }
bool DD_Versions::isVersionH90() const { return versionIn(kH90); }
bool DD_Versions::isVersionH03() const { return versionIs("H03"); }
bool DD_Versions::isVersionI02Plus() const { return versionIn(kI02Plus); }
bool DD_Versions::isVersionI03Plus(const CString& version) const { return versionIn(kI03Plus, version); }
bool DD_Versions::isVersionI05Plus() const { return versionIn(kI05Plus); }
bool DD_Versions::isVersionI06Plus(const CString& version) const { return versionIn(kI06Plus, version); }
bool DD_Versions::isVersionP02Plus() const { return versionIn(kP02Plus); }
bool DD_Versions::isVersionP03Plus(const CString& version) const { return versionIn(kP03Plus, version); }
bool DD_Versions::isVersionP04Plus(const CString& version) const { return versionIn(kP04Plus, version); }
bool DD_Versions::isVersionP04(const CString& version) const { return versionIs("P04", version); }
bool DD_Versions::isVersionP05Plus(const CString& version) const { return versionIn(kP05Plus, version); }
bool DD_Versions::isVersionP05(const CString& version) const { return versionIn(kP05, version); }
bool DD_Versions::isVersionP06Plus(const CString& version) const { return versionIn(kP06Plus, version); }
bool DD_Versions::isVersionP07Plus(const CString& version) const { return versionIn(kP07Plus, version); }
bool DD_Versions::isVersionP08Plus(const CString& version) const { return versionIn(kP08Plus, version); }
bool DD_Versions::isVersionP08(const CString& version) const { return versionIs("P08", version); }
bool DD_Versions::isVersionP09Plus(const CString& version) const { return versionIn(kP09Plus, version); }
bool DD_Versions::isVersionP09(const CString& version) const { return versionIs("P09", version); }
bool DD_Versions::isVersionP50Plus(const CString& version) const { return versionIn(kP50Plus, version); }
bool DD_Versions::isVersionP50(const CString& version) const { return versionIn(kP50, version); }
bool DD_Versions::isVersionQ01Plus(const CString& version) const { return versionIn(kQ01Plus, version); }
bool DD_Versions::isVersionQ02Plus(const CString& version) const { return versionIn(kQ02Plus, version); }
bool DD_Versions::isVersionQ03Plus(const CString& version) const { return versionIn(kQ03Plus, version); }
bool DD_Versions::isVersionR01Plus(const CString& version) const { return versionIn(kR01Plus, version); }
bool DD_Versions::isVersionR02Plus(const CString& version) const { return versionIn(kR02Plus, version); }
bool DD_Versions::isVersionR03Plus(const CString& version) const { return versionIn(kR03Plus, version); }
bool DD_Versions::isVersionR03(const CString& version) const { return versionIn(kR03, version); }
bool DD_Versions::isVersionR05Plus(const CString& version) const { return versionIn(kR05Plus, version); }
bool DD_Versions::isVersionR06Plus(const CString& version) const { return versionIn(kR06Plus, version); }
bool DD_Versions::isVersionR07Plus(const CString& version) const { return versionIn(kR07Plus, version); }
bool DD_Versions::isVersionM13Plus() const { return versionIn(kM13Plus); }
bool DD_Versions::isVersionM14() const { return versionIn(kM14); }
bool DD_Versions::isVersionM40() const { return versionIn(kM40); }
bool DD_Versions::isVersionM40Plus() const { return versionIn(kM40Plus); }
bool DD_Versions::isVersionT04To19() const { return versionIn(kT04To19); }
bool DD_Versions::isVersionT04To19OrT24Plus() const { return versionIn(kT04To19) || versionIn(kT24Plus); }
bool DD_Versions::isVersionT04T05OrT23Plus() const
{
    return versionIs("T04") || versionIs("T05") || versionIn(kT23Plus);
}
bool DD_Versions::isVersionT05To19() const { return versionIn(kT05To19); }
bool DD_Versions::isVersionT05To19OrT25Plus() const { return versionIn(kT05To19) || versionIn(kT25Plus); }
bool DD_Versions::isVersionT22() const { return versionIs("T22"); }
bool DD_Versions::isVersionT23() const { return versionIs("T23"); }
bool DD_Versions::isVersionT23Plus() const { return versionIn(kT23Plus); }
bool DD_Versions::isVersionTAbove23() const { return versionIn(kT24Plus); }
bool DD_Versions::isVersionT25Plus() const { return versionIn(kT25Plus); }
bool DD_Versions::isCuVersionD71To89() const { return cuVersionIn(71, 89); }
bool DD_Versions::isCuVersionD72To89() const { return cuVersionIn(72, 89); }
bool DD_Versions::isCuVersionD81To89() const { return cuVersionIn(81, 89); }
bool DD_Versions::isCuVersion45To89() const { return cuVersionIn(45, 89); }

bool DD_Versions::isVersionTx0(const CString& version) const
{
    const CString text = version.IsEmpty() ? m_helper.getSoftwareVersion() : version;
    return text.GetLength() == 3 && text[0] == 'T' && stringToInt(text.Right(1)) == 0;
}

bool DD_Versions::isVersionT0x() const
{
    const CString text = m_helper.getSoftwareVersion();
    return m_helper.isFamilyT() && text.GetLength() >= 2 && text[1] == '0';
}

bool DD_Versions::isVersionTLastDigitAbove1() const
{
    const CString text = m_helper.getSoftwareVersion();
    return text.GetLength() == 3 && text[0] == 'T' && stringToInt(text.Right(1)) > 1;
}

int DD_Versions::getSoftwareVersionNumber() const
{
    const CString text = m_helper.getSoftwareVersion();
    if (text.IsEmpty())
        return 0;
    return static_cast<unsigned char>(text[0]) * 100 + stringToInt(text.Right(2));
}

bool DD_Versions::isSameVersionLine(const CString& version) const
{
    const CString own = m_helper.getSoftwareVersion();
    if (version.GetLength() < 3 || own.GetLength() < 3 || version[0] != own[0])
        return false;
    const int theirs = stringToInt(version.Mid(1, 2));
    const int mine = stringToInt(own.Mid(1, 2));
    const auto sameSide = [&](int split) { return (theirs < split) == (mine < split); };
    switch (m_helper.getMeterFamily()) {
    case MeterFamily::ConfigurationPair:
        return sameSide(90);
    case MeterFamily::FamilyPQR:
        return own[0] != 'P' || sameSide(50);
    case MeterFamily::FamilyT:
        return sameSide(20);
    default:
        return true;
    }
}

/*
 * Turns a profile buffer, made of header entries and data rows, into the delimited text of a view
 * or an export, and writes edited text back into the buffer. bindOnce ties a strategy to one
 * attribute, reads status texts and masks from the spec text and looks up the Header and Data
 * parts. buildColumnHeaders must run before buildRows, because it settles the column kinds,
 * scalers, used status bits and group starts that the row building and setValueString rely on.
 * buildRows picks a writer, lets rowsInto feed it cell by cell and turns an exception into an
 * error text without rows. The separators are statics shared by all strategies, and the exports
 * swap them for one run.
 */
#include "viewmodelcat/profiles/ProfileModelStrategy.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/types/CaptureObjectAnalyser.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/profiles/ProfileCells.h"
#include "viewmodelcat/profiles/ProfileFilterStrategy.h"
#include "viewmodelcat/framework/ViewModelTracer.h"

// Both the header and the status cells read the field separator while they are built, so it must
// not change between buildColumnHeaders and buildRows, or titles and cells would be divided
// differently.
CString ProfileModelStrategy::s_fieldSeparator = "|";
CString ProfileModelStrategy::s_rowSeparator = ";";

namespace {

// Keeps empty fields, so a field's position stays meaningful: "a||b" gives three fields and an
// empty text gives one empty field. Callers that read by index depend on this.
std::vector<CString> splitKeep(const CString& text, char separator)
{
    std::vector<CString> fields;
    int start = 0;
    // The loop runs one step past the last character so that the final field, which no separator
    // ends, is pushed as well.
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i == text.GetLength() || text[i] == separator) {
            fields.push_back(text.Mid(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

// Unlike splitKeep this may return no field at all, so callers test for empty before they use
// front() or back().
std::vector<CString> splitDrop(const CString& text, char separator)
{
    std::vector<CString> fields;
    for (const CString& f : splitKeep(text, separator))
        if (!f.IsEmpty())
            fields.push_back(f);
    return fields;
}

// The fallback is used both when the resource is missing and when it loads as an empty text, so a
// column never gets an empty status name because of a missing translation.
CString resourceText(unsigned id, const char* fallback)
{
    CString text;
    if (!ResourceMgmt::loadString(text, id) || text.IsEmpty())
        text = fallback;
    return text;
}

// A null part, or one that is not a number once unwrapped, gives the otherwise value. An absent
// member therefore reads as 0 by default, and callers that must tell the two apart check the part
// first.
std::int64_t numberOf(MorivaPart* part, std::int64_t otherwise = 0)
{
    auto* number = dynamic_cast<MorivaNumValue*>(unwrapProfilePart(part));
    return number ? number->getValue64() : otherwise;
}

// Does not unwrap, so the part has to come from unwrapProfilePart already; a null part counts as
// no number.
bool isNumber(MorivaPart* part)
{
    return dynamic_cast<MorivaNumValue*>(part) != nullptr;
}

// Throws instead of returning null, so callers use the row without a check. During rowsInto the
// exception ends in the catch block of buildRows.
MorivaComposite* rowOf(MorivaComposite* data, int r)
{
    auto* row = dynamic_cast<MorivaComposite*>(unwrapProfilePart(data->getElement(r)));
    if (!row)
        throw std::runtime_error("profile row is not a structure");
    return row;
}

// A row shorter than the header is an error here, not a run of empty cells. The result is
// unwrapped, so callers can cast it directly to a value type, but it may still be null.
MorivaPart* cellOf(MorivaComposite* row, int c)
{
    if (c >= row->getElementCount())
        throw std::out_of_range("profile row has too few cells");
    return unwrapProfilePart(row->getElement(c));
}

// Octets of a status element; a number counts as four big-endian octets.
ByteArray statusOctets(MorivaPart* cell)
{
    if (auto* octets = dynamic_cast<MorivaOctetString*>(cell))
        return octets->getValue();
    if (auto* number = dynamic_cast<MorivaNumValue*>(cell)) {
        // Only the low 32 bits are kept. The number 0x0102 becomes the octets 00 00 01 02, so
        // numbers and octet strings can share the same cell formatting.
        const auto v = static_cast<std::uint32_t>(number->getValue64());
        return {static_cast<BYTE>(v >> 24), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8),
                static_cast<BYTE>(v)};
    }
    throw std::runtime_error("status element is neither octets nor a number");
}

// Takes the third octet of a logical name. The gaps are deliberate parts of the test: 12 or 33 is
// refused here, and isPowerFactor and isEnergyValue accept some of the refused values by
// themselves.
bool isElectricityC(int c)
{
    return (c >= 1 && c <= 10) || (c >= 15 && c <= 30) || (c >= 35 && c <= 50) || (c >= 55 && c <= 70) ||
           (c >= 128 && c <= 253);
}
// Like the other name tests below, it indexes the vector without a size check, so the logical name
// must have been brought to six octets first.
bool isAverageValue(const std::vector<BYTE>& n)
{
    return n[0] == 1 && isElectricityC(n[2]) && (n[3] == 4 || n[3] == 5);
}
bool isMaximumValue(const std::vector<BYTE>& n)
{
    return n[0] == 1 && isElectricityC(n[2]) && n[3] == 6;
}
bool isPowerFactor(const std::vector<BYTE>& n)
{
    return n[0] == 1 && (n[2] == 13 || n[2] == 33 || n[2] == 53 || n[2] == 73 || n[2] == 84);
}
// The power factor test looks at no fourth octet, so such a name also matches with a value other
// than 7 there. classifyColumn asks this only after the average and maximum tests have failed.
bool isInstantaneousOrPowerFactor(const std::vector<BYTE>& n)
{
    return (n[0] == 1 && n[3] == 7) || isPowerFactor(n);
}
bool isEnergyValue(const std::vector<BYTE>& n)
{
    return n[0] == 1 && (isElectricityC(n[2]) || n[2] == 83) &&
           (n[3] == 8 || n[3] == 9 || n[3] == 29 || n[3] == 30);
}

// Date and time of a clock element: a structure of year, month, day, hour,
// minute, second or a COSEM date-time of 12 octets. False when the element
// holds no stamp (a compressed entry).
bool readStamp(MorivaPart* cell, CalendarFields& f)
{
    if (auto* structure = dynamic_cast<MorivaComposite*>(cell)) {
        // An empty structure marks an entry sent without its stamp. It is reported as false, not
        // as an error, so that rowsInto can work out the time from the row before.
        if (structure->getElementCount() == 0)
            return false;
        if (structure->getElementCount() < 6)
            throw std::runtime_error("time stamp with too few fields");
        // The fields are read by position, not by name, and an element that is no number reads as
        // 0.
        f.year = static_cast<int>(numberOf(structure->getElement(0)));
        f.month = static_cast<int>(numberOf(structure->getElement(1)));
        f.day = static_cast<int>(numberOf(structure->getElement(2)));
        f.hour = static_cast<int>(numberOf(structure->getElement(3)));
        f.minute = static_cast<int>(numberOf(structure->getElement(4)));
        f.second = static_cast<int>(numberOf(structure->getElement(5)));
        return true;
    }
    if (auto* octets = dynamic_cast<MorivaOctetString*>(cell)) {
        const ByteArray& b = octets->getValue();
        if (b.empty())
            return false;
        if (b.size() < 8)
            throw std::runtime_error("time stamp octets too short");
        // The year is stored high octet first: 07 E8 gives 7 * 256 + 232 = 2024. Octet 4 holds the
        // day of the week and is skipped, which is why the hour comes from octet 5.
        f.year = b[0] << 8 | b[1];
        f.month = b[2];
        f.day = b[3];
        f.hour = b[5];
        f.minute = b[6];
        f.second = b[7];
        return true;
    }
    // A missing cell counts as a compressed entry too. Only a part that exists but has another
    // type reaches the throw below.
    if (cell == nullptr)
        return false;
    throw std::runtime_error("time stamp of another type");
}

// Formats for the export preamble. The cast is made on the part as given, so a part that is null
// or still wrapped yields the fixed text instead of a date.
CString displayDate(MorivaPart* structure)
{
    if (!dynamic_cast<MorivaStructure*>(structure))
        return "date not valid";
    auto field = [structure](const char* name) {
        return static_cast<int>(numberOf(profileMember(structure, name)));
    };
    return dateTimeCell(field("Day"), field("Month"), field("Year"), field("Hour"), field("Minute"),
                        field("Second"));
}

// Restores the process-wide separators when an export ends, also by a
// failure.
class SeparatorGuard {
public:
    // The old separators are saved in the initialiser list, before the body overwrites them.
    // Swapping that order would save the new values and the destructor would restore nothing.
    SeparatorGuard(const CString& field, const CString& row)
        : m_field(ProfileModelStrategy::currentFieldSeparator()), m_row(ProfileModelStrategy::currentRowSeparator())
    {
        ProfileModelStrategy::setSeparators(field, row);
    }
    ~SeparatorGuard() { ProfileModelStrategy::setSeparators(m_field, m_row); }
    // Copying is forbidden because a second destructor would put the old separators back while the
    // first guard is still in use.
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;

private:
    CString m_field;
    CString m_row;
};

// The caller must have bound the strategy already, since the attribute and spec text are not used
// here. The result is an optional preamble, the titles and the rows, in that order.
CString exportTable(ProfileModelStrategy& strategy, MorivaAttribute* attribute, const CString& specText,
                    const char* fieldSeparator, bool withSelection)
{
    (void)attribute;
    (void)specText;
    // The guard has to stand before buildColumnHeaders, which already writes the field separator
    // into the titles.
    const SeparatorGuard guard(fieldSeparator, "\r\n");
    CString headers;
    strategy.buildColumnHeaders(headers);
    // buildColumnHeaders returns the active flags, a '#' and then the titles. An export wants the
    // titles alone, so the last part is taken.
    const std::vector<CString> parts = splitDrop(headers, '#');
    CString text = parts.empty() ? CString() : parts.back();
    CString rows;
    strategy.buildRows(rows);
    // No separator is put between titles and rows, so a line break at this point has to come from
    // the text that the row writer delivers.
    text += rows;
    MorivaPart* until = profileMember(strategy.getBuffer(), "DateTimeUntil");
    // The preamble depends on the end date alone. A buffer without a DateTimeUntil structure is
    // exported as a bare table, whatever DateTimeFrom holds.
    if (dynamic_cast<MorivaStructure*>(until)) {
        CString preamble = "Date from = " + displayDate(profileMember(strategy.getBuffer(), "DateTimeFrom")) + "\r\n";
        preamble += (withSelection ? "Date to   = " : "Date to = ") + displayDate(until) + "\r\n";
        if (withSelection) {
            // 0 stands for 2, as in the view's text.
            const std::int64_t number = numberOf(profileMember(strategy.getBuffer(), "Selection"));
            CString selection;
            selection.Format("%lld", static_cast<long long>(number == 0 ? 2 : number));
            preamble += "Selection = " + selection + "\r\n";
        }
        text = preamble + "\r\n" + text;
    }
    return text;
}

} // namespace

// Follows nested wrappers down to the value they hold. It accepts null and returns null for it, so
// lookups can be chained without checks in between.
MorivaPart* unwrapProfilePart(MorivaPart* part)
{
    // The limit keeps a chain of wrappers that refers to itself from looping forever. After eight
    // layers the part is returned as it is, possibly still wrapped, and the casts of the callers
    // then fail.
    for (int depth = 0; depth < 8; ++depth) {
        auto* any = dynamic_cast<MorivaAny*>(part);
        if (!any)
            return part;
        part = any->getValuePart();
    }
    return part;
}

// Passes null through, so a missing parent and a missing member look the same to the caller. The
// member itself is not unwrapped.
MorivaPart* profileMember(MorivaPart* structure, const char* name)
{
    structure = unwrapProfilePart(structure);
    return structure ? structure->findByPath(name) : nullptr;
}

// Writes eight numbers in the order second, minute, hour, day, month, year, valid date, valid
// time, which is the order setProfileColonDateTime reads. A part that is no structure gives an
// empty text.
CString profileColonDateTime(MorivaPart* structure)
{
    if (!dynamic_cast<MorivaStructure*>(structure))
        return CString();
    auto field = [structure](const char* name) { return numberOf(profileMember(structure, name)); };
    const auto second = field("Second"), minute = field("Minute"), hour = field("Hour");
    auto day = field("Day"), month = field("Month"), year = field("Year");
    MorivaPart* validDatePart = profileMember(structure, "ValidDate");
    MorivaPart* validTimePart = profileMember(structure, "ValidTime");
    // Without a ValidDate member the date counts as valid unless day, month and year all hold
    // their "not specified" values 255, 255 and 0xFFFF. A single unspecified field does not make
    // it invalid.
    const std::int64_t validDate =
        validDatePart ? numberOf(validDatePart) : !(day == 255 && month == 255 && year == 0xFFFF);
    const std::int64_t validTime =
        validTimePart ? numberOf(validTimePart) : !(second == 255 && minute == 255 && hour == 255);
    // Zeros are raised to 1 only after validity has been settled on the original values. With all
    // six fields 0 and no validity members the text is 0:0:0:1:1:1:1:1.
    day = day == 0 ? 1 : day;
    month = month == 0 ? 1 : month;
    year = year == 0 ? 1 : year;
    CString text;
    text.Format("%lld:%lld:%lld:%lld:%lld:%lld:%lld:%lld", static_cast<long long>(second),
                static_cast<long long>(minute), static_cast<long long>(hour), static_cast<long long>(day),
                static_cast<long long>(month), static_cast<long long>(year), static_cast<long long>(validDate),
                static_cast<long long>(validTime));
    return text;
}

// Returns false and changes nothing when the part is no structure or the text has fewer than six
// fields. An empty text, as profileColonDateTime gives for a missing date, therefore leaves the
// stored date alone.
bool setProfileColonDateTime(MorivaPart* structure, const CString& text)
{
    if (!dynamic_cast<MorivaStructure*>(structure))
        return false;
    const std::vector<CString> f = splitKeep(text, ':');
    if (f.size() < 6)
        return false;
    const char* names[] = {"Second", "Minute", "Hour", "Day", "Month", "Year", "ValidDate", "ValidTime"};
    // Six fields are enough, and the two validity members then keep their old values. Fields after
    // the eighth are ignored, as are names the structure does not have as numbers.
    for (size_t i = 0; i < f.size() && i < 8; ++i)
        if (auto* number = dynamic_cast<MorivaNumValue*>(profileMember(structure, names[i])))
            number->setValue64(stringToInt64(f[i]));
    return true;
}

// ---- ProfileModelStrategy

ProfileModelStrategy::ProfileModelStrategy(bool bitColumns) : m_bitColumns(bitColumns) {}

ProfileModelStrategy::~ProfileModelStrategy() = default;

void ProfileModelStrategy::setSeparators(const CString& field, const CString& row)
{
    s_fieldSeparator = field;
    s_rowSeparator = row;
}

// The registry is read on each call, so a changed option takes effect with the next buildRows.
// Values other than 1 count as off.
bool ProfileModelStrategy::isPeriodicFilterOptionOn()
{
    return CAppRegistry().readNumber("Load Profile Options", "PeriodicDataFilter", 0) == 1;
}

void ProfileModelStrategy::setFilterOptions(bool periodicFilterAllowed, int statusByteCount)
{
    m_periodicFilterAllowed = periodicFilterAllowed;
    m_statusByteCount = statusByteCount;
}

// An index outside the table gives kUnknown. Before buildColumnHeaders has run this holds for
// every index, and rowsInto would then write the "Data type unknown" text into each cell.
int ProfileModelStrategy::getColumnKind(int captureObject) const
{
    if (captureObject < 0 || captureObject >= static_cast<int>(m_columnKinds.size()))
        return kUnknown;
    return m_columnKinds[static_cast<size_t>(captureObject)];
}

// Maps an output column to the first column of its group. The bit columns of one status element
// share a start; an ordinary column, or an index outside the table, is its own start.
int ProfileModelStrategy::getGroupStart(int outputColumn) const
{
    if (outputColumn < 0 || outputColumn >= static_cast<int>(m_groupStart.size()))
        return outputColumn;
    return m_groupStart[static_cast<size_t>(outputColumn)];
}

// The first attribute that is not null wins, and later calls with another attribute or spec text
// have no effect. A null attribute leaves the strategy unbound, so a later call can still bind it.
void ProfileModelStrategy::bindOnce(MorivaAttribute* attribute, const CString& specText)
{
    if (m_attribute || !attribute)
        return;
    // Has to be set before parseSpec, which ends in bindBuffer and looks up the value through this
    // member.
    m_attribute = attribute;
    m_specText = specText;
    parseSpec();
    onBound();
}

// Reads groups such as TYPE=EDIS|REF=hex|0=text|1=text. The REF entry is optional but counts only
// directly after its TYPE; each following number=text pair names one status bit, until the next
// TYPE begins a new group.
void ProfileModelStrategy::parseSpec()
{
    // Masks start as all ones, so without a REF entry no bit is filtered out.
    m_edisMask = m_edisUsedBits = CString('1', 32);
    m_errorMask = m_errorUsedBits = CString('1', 32);
    m_eventMask = m_eventUsedBits = CString('1', 96);
    const std::vector<CString> fields = splitKeep(m_specText, '|');
    size_t i = 0;
    auto pair = [&fields](size_t at, CString& key, CString& value) {
        const std::vector<CString> kv = splitKeep(fields[at], '=');
        // A field with no '=' or with more than one is rejected, and key and value stay as they
        // were. A bit text that itself holds '=' is therefore skipped.
        if (kv.size() != 2)
            return false;
        key = kv[0];
        value = kv[1];
        return true;
    };
    // Up to the first group.
    for (; i < fields.size(); ++i) {
        CString key, value;
        if (!pair(i, key, value))
            continue;
        CString lower = key;
        lower.MakeLower();
        // A spec that starts with some other pair has no groups to read, yet the buffer must still
        // be bound; otherwise the header and data would stay unset.
        if (lower != "type")
            return bindBuffer(), void();
        break;
    }
    while (i < fields.size()) {
        CString key, type;
        // This field stopped one of the loops, so it is known to be a type pair. Key names are
        // compared without regard to case, while the type values and REF must match exactly.
        pair(i, key, type);
        ++i;
        if (i < fields.size()) {
            CString refKey, refValue;
            if (pair(i, refKey, refValue) && refKey == "REF") {
                ByteArray octets;
                hexStringToByteArray(refValue, octets);
                const CString mask = byteArrayToBitString(octets);
                if (type == "EVENT")
                    m_eventMask = mask;
                else if (type == "EDIS")
                    m_edisMask = mask;
                else if (type == "ERROR")
                    m_errorMask = mask;
                ++i;
            }
        }
        // Any type other than EVENT and EDIS puts its bit texts into the error table.
        auto& table = type == "EVENT" ? m_eventTexts : type == "EDIS" ? m_edisTexts : m_errorTexts;
        for (; i < fields.size(); ++i) {
            CString bit, text;
            if (!pair(i, bit, text))
                continue;
            CString lower = bit;
            lower.MakeLower();
            if (lower == "type")
                break;
            table[static_cast<std::uint32_t>(stringToUInt64(bit))] = text;
        }
    }
    bindBuffer();
}

// The parts are looked up once per binding and not refreshed, so the attribute has to keep the
// same value part while the strategy is in use. Header or Data may end up null, and users of both
// check for that.
void ProfileModelStrategy::bindBuffer()
{
    m_buffer = m_attribute ? unwrapProfilePart(m_attribute->getValuePart()) : nullptr;
    m_header = dynamic_cast<MorivaComposite*>(unwrapProfilePart(profileMember(m_buffer, "Header")));
    m_data = dynamic_cast<MorivaComposite*>(unwrapProfilePart(profileMember(m_buffer, "Data")));
}

// Decides from the logical name n and the attribute index a first, then from the type of the cell
// in the first data row. Clock and status columns are recognised by name alone, so they come
// before any look at the data.
int ProfileModelStrategy::classifyColumn(int captureObject, const std::vector<BYTE>& n, int a) const
{
    if ((n[0] == 0 && n[2] == 1 && n[3] == 0) || (n[0] == 0 && n[2] == 98 && n[3] == 1))
        return kClock;
    if (n[0] == 0 && n[1] == 0 && n[2] == 97 && n[3] == 97)
        return kErrorStatus;
    if (n[0] == 0 && n[2] == 96 && n[3] == 240 && n[4] == 12) {
        if (a == 12)
            return kEventStatus;
        return (a >= 18 && a <= 20) ? kEdisStatus : kUnknown;
    }
    // Only the first row is examined. A column whose type changes in a later row makes rowsInto
    // throw there for number and octet kinds.
    const bool hasRows = m_data && m_data->getElementCount() > 0;
    MorivaPart* first = nullptr;
    if (hasRows) {
        auto* row = dynamic_cast<MorivaComposite*>(unwrapProfilePart(m_data->getElement(0)));
        if (row && captureObject < row->getElementCount())
            first = unwrapProfilePart(row->getElement(captureObject));
    }
    int kind = kUnknown;
    // Offset 0 selects the number kinds, 5 the same kinds held as octets, and -1 rules out both.
    // Without rows the number kind is assumed. The enumeration must keep these distances, because
    // rowsInto uses the same "+ 5" in its cases.
    const int offset = !hasRows || isNumber(first) ? 0 : dynamic_cast<MorivaOctetString*>(first) ? 5 : -1;
    if (offset >= 0) {
        if (isAverageValue(n))
            kind = kAverage + offset;
        else if (isMaximumValue(n))
            kind = kMaximum + offset;
        else if (isInstantaneousOrPowerFactor(n))
            kind = kInstantaneous + offset;
        else if (isEnergyValue(n))
            kind = kEnergy + offset;
    }
    // A value whose name matches no group can still be shown plainly if it is a text or a number.
    // Without rows its type is not known and it stays kUnknown.
    if (kind == kUnknown && hasRows) {
        if (dynamic_cast<MorivaVisibleString*>(first))
            kind = kVisibleString;
        else if (isNumber(first))
            kind = kOtherNumber;
    }
    return kind;
}

// Collects in used every bit that is set in at least one row, which later decides the bit columns.
// It needs m_data with rows; the caller checks this.
void ProfileModelStrategy::usedBits(int column, const CString& maskIn, CString& used) const
{
    CString mask = maskIn;
    used.Empty();
    for (int r = 0; r < m_data->getElementCount(); ++r) {
        MorivaComposite* row = rowOf(m_data, r);
        MorivaPart* cell = cellOf(row, column);
        CString bits;
        if (auto* octets = dynamic_cast<MorivaOctetString*>(cell)) {
            bits = octetBits(octets->getValue());
            // When the first row holds octets, the mask becomes ones over their full length, so
            // the mask passed in then has no influence.
            if (r == 0)
                mask = CString('1', static_cast<int>(8 * octets->getValue().size()));
        } else {
            bits = numberBits(static_cast<std::uint32_t>(numberOf(cell)));
        }
        // The first row fixes the length of the result. Bits that a longer later row has beyond it
        // are dropped by the minimum below, which also keeps the indexes inside all three texts.
        if (r == 0)
            used = CString('0', bits.GetLength());
        const int n = std::min({used.GetLength(), mask.GetLength(), bits.GetLength()});
        for (int p = 0; p < n; ++p)
            if (bits[p] == '1' && mask[p] == '1')
                used.SetAt(p, '1');
    }
}

bool ProfileModelStrategy::expandStatusColumn(int /*column*/, const std::map<std::uint32_t, CString>& texts,
                                              const CString& statusName, const CString& usedBitsText, bool active,
                                              CString& header)
{
    if (!m_data || m_data->getElementCount() == 0)
        return false;
    // All bit columns made in this call get the index of the first one as their group start, so
    // that one status element can be switched on or off as a whole.
    const int groupBegin = static_cast<int>(m_groupStart.size());
    bool made = false;
    CString flags;
    for (int c = 0; c < usedBitsText.GetLength(); ++c) {
        if (usedBitsText[c] != '1')
            continue;
        // The single title is thrown away only when a first used bit is found. Without one the
        // caller's title stays and false is returned, so the element keeps one plain column.
        if (!made)
            header.Empty();
        else
            header += s_fieldSeparator;
        made = true;
        const auto found = texts.find(static_cast<std::uint32_t>(c));
        if (found != texts.end()) {
            header += found->second;
        } else {
            // A bit without a text in the spec gets the status name and its position: bit 5 of
            // "EdisStatus" becomes "EdisStatus5".
            CString numbered;
            numbered.Format("%s%d", statusName.GetString(), c);
            header += numbered;
        }
        m_groupStart.push_back(groupBegin);
    }
    (void)active;
    return made;
}

// Returns one flag per output column, then '#' and the titles. It refills the tables by capture
// object (kinds, scalers) and by output column (group starts), two indexes that differ as soon as
// a status element is split into bits.
void ProfileModelStrategy::buildColumnHeaders(CString& out)
{
    out.Empty();
    CString flags;
    CString headers;
    m_columnKinds.clear();
    m_groupStart.clear();
    m_scalers.clear();
    const int count = m_header ? m_header->getElementCount() : 0;
    for (int h = 0; h < count; ++h) {
        MorivaPart* entry = unwrapProfilePart(m_header->getElement(h));
        if (h > 0)
            headers += s_fieldSeparator;
        ByteArray ln;
        if (auto* name = dynamic_cast<MorivaOctetString*>(profileMember(entry, "LogicalName")))
            ln = name->getValue();
        // Short or missing names are padded with zeros because the name tests read fixed positions
        // of the vector.
        ln.resize(6, 0);
        const int a = static_cast<int>(numberOf(profileMember(entry, "AttributeIndex")));
        CString text;
        int scaler = 0;
        auto* visible = dynamic_cast<MorivaVisibleString*>(profileMember(entry, "VisibleName"));
        // A visible name settles the title and skips the catalogue, so the scaler stays 0 and the
        // column's numbers are not rescaled.
        if (visible && !visible->getValue().IsEmpty()) {
            text = visible->getValue();
        } else {
            CaptureObjectAnalyser analyser(byteArrayToHexString(ln), a);
            const CString obis = analyser.getColumnObisText();
            if (!obis.IsEmpty()) {
                MorivaObject* object = nullptr;
                if (m_description) {
                    CString lookup = obis;
                    // For averages with a higher attribute index the catalogue is searched under
                    // the text for attribute 2, while the title keeps the text of the captured
                    // attribute.
                    if (isAverageValue(ln) && a > 2)
                        lookup = CaptureObjectAnalyser(byteArrayToHexString(ln), 2).getColumnObisText();
                    object = m_description->findObjectByName(lookup);
                    // The catalogue names objects otherwise; its logical names
                    // are hex.
                    if (!object)
                        object = m_description->findObjectByLogicalName(byteArrayToHexString(ln));
                }
                if (a == 5 && (isMaximumValue(ln) || isPowerFactor(ln))) {
                    text = resourceText(19169, "Capture Time") + " (" + obis + ")";
                } else {
                    text = analyser.getCompactDescription(a) + " (" + obis + ")";
                    MorivaAttribute* unitScale = object ? object->findAttribute("UnitScale") : nullptr;
                    if (!unitScale && object)
                        unitScale = object->findAttribute("ScalerUnit");
                    if (unitScale) {
                        MorivaPart* us = unwrapProfilePart(unitScale->getValuePart());
                        const int u = static_cast<int>(numberOf(profileMember(us, "Unit")));
                        // The cast restores the sign of a scaler delivered as an unsigned octet:
                        // 253 becomes -3.
                        const int k = static_cast<int>(static_cast<std::int8_t>(numberOf(profileMember(us, "Scaler"))));
                        const CString unit = analyser.getUnitText(u);
                        if (unit.IsEmpty()) {
                            scaler = k;
                        } else {
                            CString prefix;
                            // For these unit codes a prefix is always used. With scaler 0 the
                            // title gets "k" and the scaler becomes -3, so a stored 1234 is shown
                            // as 1.234; with scaler 3 it gets "M" and again -3.
                            if (u >= 27 && u <= 32) {
                                prefix = k > 0 ? "M" : "k";
                                scaler = k > 0 ? k - 6 : k - 3;
                            } else if (k <= 0) {
                                scaler = k;
                            } else if (k <= 3) {
                                // The prefix takes over part of the power of ten. With scaler 2
                                // the title gets "k" and the remaining scaler is -1, so a stored
                                // 57, meaning 5700, is shown as 5.7 k.
                                prefix = "k", scaler = k - 3;
                            } else if (k <= 6) {
                                prefix = "M", scaler = k - 6;
                            } else {
                                prefix = "G", scaler = k - 9;
                            }
                            text += " [" + prefix + unit + "]";
                        }
                    }
                }
            }
        }
        m_scalers.push_back(scaler);
        const bool active = numberOf(profileMember(entry, "Active")) != 0;
        const int kind = classifyColumn(h, ln, a);
        m_columnKinds.push_back(static_cast<std::uint8_t>(kind));
        bool expanded = false;
        const bool hasRows = m_data && m_data->getElementCount() > 0;
        if (m_bitColumns && hasRows && (kind == kEdisStatus || kind == kEventStatus || kind == kErrorStatus)) {
            // The used bits go into a member, not a local, because rowsInto formats the event and
            // error cells with the same bits and both must yield the same number of columns.
            CString& used = kind == kEdisStatus ? m_edisUsedBits : kind == kEventStatus ? m_eventUsedBits : m_errorUsedBits;
            const CString& mask = kind == kEdisStatus ? m_edisMask : kind == kEventStatus ? m_eventMask : m_errorMask;
            usedBits(h, mask, used);
            if (kind == kEdisStatus) {
                // These EDIS bits get their columns even if no row sets them, provided the status
                // is long enough to contain them.
                for (int p : {0, 1, 3})
                    if (p < used.GetLength())
                        used.SetAt(p, '1');
            }
            const auto& texts = kind == kEdisStatus ? m_edisTexts : kind == kEventStatus ? m_eventTexts : m_errorTexts;
            const CString name = kind == kEdisStatus    ? resourceText(14524, "EdisStatus")
                                 : kind == kEventStatus ? resourceText(14521, "EventStatus")
                                                        : resourceText(14522, "ErrorStatus");
            // Remembered so that one flag can be added for each column the expansion makes. All
            // bits of an element repeat its single Active value, which keeps flags and group
            // starts equally long.
            const int before = static_cast<int>(m_groupStart.size());
            expanded = expandStatusColumn(h, texts, name, used, active, text);
            for (int c = before; c < static_cast<int>(m_groupStart.size()); ++c)
                flags += active ? '1' : '0';
            bool& present = kind == kEdisStatus ? m_edisBitsPresent : kind == kEventStatus ? m_eventBitsPresent : m_errorBitsPresent;
            present = expanded;
        }
        if (!expanded) {
            flags += active ? '1' : '0';
            m_groupStart.push_back(static_cast<int>(m_groupStart.size()));
        }
        headers += text;
    }
    out = headers.IsEmpty() ? flags : flags + "#" + headers;
}

// Takes one flag per output column and stores one Active value per capture object. It uses the
// group starts of the last buildColumnHeaders; if none has run, flags and capture objects are
// matched one to one.
void ProfileModelStrategy::setValueString(MorivaAttribute* attribute, const CString& specText, const CString& flags)
{
    bindOnce(attribute, specText);
    const int count = m_header ? m_header->getElementCount() : 0;
    int j = 0;
    for (int i = 0; i < count; ++i) {
        // Skips the remaining bit columns of the previous element, so the first column of a group
        // decides. With group starts 0 1 1 1 4 and flags 10001 the three objects get 1, 0 and 1.
        while (j < static_cast<int>(m_groupStart.size()) && m_groupStart[static_cast<size_t>(j)] < j)
            ++j;
        // A missing flag counts as off, so an empty flags text deactivates every column that has
        // an Active number.
        const bool on = j < flags.GetLength() && flags[j] == '1';
        if (auto* active = dynamic_cast<MorivaNumValue*>(profileMember(m_header->getElement(i), "Active")))
            active->setValue64(on ? 1 : 0);
        ++j;
    }
}

// The base version only binds the attribute and gives an empty text; the derived strategies supply
// the real formats.
void ProfileModelStrategy::getValueString(CString& out, MorivaAttribute* attribute, const CString& specText, bool)
{
    bindOnce(attribute, specText);
    out.Empty();
}

// Hands each cell to the writer according to its column kind and leaves the finished text in
// m_rowsText. Throws on malformed data, so it has to be called from within the try block of
// buildRows.
void ProfileModelStrategy::rowsInto(ProfileFilterStrategy& writer)
{
    writer.begin(this);
    CalendarFields previous; // 1 January of year 0
    previous.month = previous.day = 1;
    // The EDIS status is kept from row to row. A readable stamp in the first column drops it; a
    // row with a compressed stamp reuses the status of the row before.
    bool edisCached = false;
    std::uint64_t edisCache = 0;
    const int columns = m_header ? m_header->getElementCount() : 0;
    for (int r = 0; r < m_data->getElementCount(); ++r) {
        MorivaComposite* row = rowOf(m_data, r);
        for (int o = 0; o < columns; ++o) {
            MorivaPart* cell = cellOf(row, o);
            const int kind = getColumnKind(o);
            switch (kind) {
            case kClock: {
                CalendarFields f;
                if (readStamp(cell, f)) {
                    if (o == 0) {
                        previous = f;
                        edisCached = false;
                    }
                } else if (o == 0) {
                    // A compressed stamp is the previous one plus the capture period: after 10:00
                    // with 15 minutes, two such rows become 10:15 and 10:30.
                    long long seconds = 0;
                    CalendarFields back;
                    // The previous stamp is stepped on only if it survives the way to seconds and
                    // back unchanged. One with unspecified fields, or a local time that does not
                    // exist, would otherwise yield a plausible but wrong time.
                    bool exact =
                        localCalendarSeconds(previous.year, previous.month, previous.day, previous.hour,
                                             previous.minute, previous.second, seconds) &&
                        localCalendarFields(seconds, back) && back.year == previous.year &&
                        back.month == previous.month && back.day == previous.day && back.hour == previous.hour &&
                        back.minute == previous.minute && back.second == previous.second;
                    // Whole days step by the calendar, so that a daily
                    // entry stays at its hour when summer time begins or ends.
                    const bool days = m_periodMinutes % 1440 == 0;
                    long long next = seconds + 60LL * m_periodMinutes;
                    // The result also goes into exact, so a failed day step ends in the same "not
                    // specified" stamp as a failed conversion.
                    if (exact && days)
                        exact = addCalendarDays(previous, m_periodMinutes / 1440, next);
                    if (!exact || !localCalendarFields(next, f))
                        f = CalendarFields{0xFFFF, 255, 255, 255, 255, 255};
                    // An unspecified stamp is carried on as well, so the following compressed rows
                    // stay unspecified until a real stamp arrives.
                    previous = f;
                } else {
                    // Only the first column has a time series to continue. A clock in another
                    // column without a stamp is shown as not specified.
                    f = CalendarFields{0xFFFF, 255, 255, 255, 255, 255};
                }
                writer.addDateTime(f.day, f.month, f.year, f.hour, f.minute, f.second);
                break;
            }
            case kEdisStatus:
                if (!edisCached) {
                    if (auto* octets = dynamic_cast<MorivaOctetString*>(cell)) {
                        edisCache = 0;
                        for (BYTE b : octets->getValue())
                            edisCache = edisCache << 8 | b;
                    } else if (auto* number = dynamic_cast<MorivaNumValue*>(cell)) {
                        edisCache = static_cast<std::uint64_t>(number->getValue64());
                    } else {
                        throw std::runtime_error("EDIS status of another type");
                    }
                    edisCached = true;
                }
                // Only the low 32 bits are passed on, which for a longer octet string are its last
                // four octets.
                writer.addStatus(static_cast<std::uint32_t>(edisCache));
                break;
            case kEventStatus:
                writer.addText(octetBitCell(statusOctets(cell), m_eventUsedBits, s_fieldSeparator, m_bitColumns,
                                            m_eventBitsPresent));
                break;
            case kErrorStatus:
                writer.addText(octetBitCell(statusOctets(cell), m_errorUsedBits, s_fieldSeparator, m_bitColumns,
                                            m_errorBitsPresent));
                break;
            case kAverage:
            case kMaximum:
            case kInstantaneous:
            case kEnergy:
            case kOtherNumber: {
                auto* number = dynamic_cast<MorivaNumValue*>(cell);
                if (!number)
                    throw std::runtime_error("number column holds no number");
                // The scaler left over by the title's prefix is applied here, so title and value
                // have to come from the same header build.
                const int s = o < static_cast<int>(m_scalers.size()) ? m_scalers[static_cast<size_t>(o)] : 0;
                const double x = static_cast<double>(number->getValue64()) * std::pow(10.0, s);
                if (kind == kAverage)
                    writer.addAverage(x, s);
                else if (kind == kOtherNumber)
                    writer.addText(doubleToStringWithDecimals(x, s < 0 ? -s : 0));
                else
                    writer.addText(numberText(x, s));
                break;
            }
            case kAverage + 5:
            case kMaximum + 5:
            case kInstantaneous + 5:
            case kEnergy + 5: {
                auto* octets = dynamic_cast<MorivaOctetString*>(cell);
                if (!octets)
                    throw std::runtime_error("octet column holds no octets");
                writer.addText(octetCell(octets->getValue()));
                break;
            }
            case kVisibleString: {
                auto* text = dynamic_cast<MorivaVisibleString*>(cell);
                // A cell of another type becomes an empty text here, unlike the number and octet
                // columns, which throw.
                writer.addText(text ? text->getValue() : CString());
                break;
            }
            default:
                writer.addText("Data type unknown");
                break;
            }
        }
        writer.endRow();
    }
    CString rows;
    writer.finish(rows, this);
    m_rowsText = rows;
}

// Gives an empty text both for a profile without rows and for a failure; only m_buildError tells
// the two apart. Messages of an earlier run are cleared first.
void ProfileModelStrategy::buildRows(CString& out)
{
    out.Empty();
    m_buildError.Empty();
    m_filterNotice.Empty();
    if (!m_data || m_data->getElementCount() == 0)
        return;
    const std::int64_t period = numberOf(profileMember(m_buffer, "CapturePeriod")) / 60;
    // The period is turned from seconds into whole minutes: 900 gives 15 and 86400 gives 1440.
    // Less than a minute, including a missing member, falls back to 15. The upper limit of 527040
    // minutes is 366 days and is applied before the cast, so the value fits an int.
    m_periodMinutes = period <= 0 ? 15 : static_cast<int>(std::min<std::int64_t>(period, 527040));
    bool periodic = m_periodicFilterAllowed && isPeriodicFilterOptionOn();
    // The filter needs a clock in the first column and an EDIS status column. If either is
    // missing, the rows are still built, but without the filter and with a notice.
    if (periodic) {
        const bool clockFirst = getColumnKind(0) == kClock;
        const bool edis = std::find(m_columnKinds.begin(), m_columnKinds.end(), kEdisStatus) != m_columnKinds.end();
        if (!clockFirst || !edis) {
            periodic = false;
            m_filterNotice = "Periodic data filter not applied: the profile has no clock in its first column or no "
                             "EDIS status column.";
            if (Tracer* tracer = ViewModelTracer::getInstance()->getTracer())
                tracer->traceWarning(m_filterNotice);
        }
    }
    m_writer.reset();
    if (periodic)
        m_writer = std::make_unique<ProfilePeriodicDataFilter>();
    else
        m_writer = std::make_unique<ProfileWithoutFilter>();
    try {
        rowsInto(*m_writer);
        out = m_rowsText;
        m_rowsText.Empty();
        // Rows are delivered even when the filter left gaps open; the notice only reports how many
        // there were.
        if (auto* filter = dynamic_cast<ProfilePeriodicDataFilter*>(m_writer.get()); filter && filter->skippedGaps())
            m_filterNotice.Format("Periodic data filter: %d clock jumps left unfilled (marked rows).",
                                  filter->skippedGaps());
    } catch (const std::exception& e) {
        // Nothing of a partly built table is passed on, and the writer is dropped so that its
        // half-finished state cannot be used later.
        out.Empty();
        m_rowsText.Empty();
        m_buildError = CString("Profile rows could not be built: ") + e.what();
        if (Tracer* tracer = ViewModelTracer::getInstance()->getTracer())
            tracer->traceError(m_buildError);
        m_writer.reset();
    }
}

// ---- value texts

void ProfileModelStrategyGetText::getValueString(CString& out, MorivaAttribute* attribute, const CString& specText,
                                                 bool)
{
    bindOnce(attribute, specText);
    CString headers, rows;
    buildColumnHeaders(headers);
    buildRows(rows);
    out = headers + rows;
}

void ProfileModelStrategyGetText::setValueString(MorivaAttribute* attribute, const CString& specText,
                                                 const CString& value)
{
    // Only the part before '#' is read back, and of that the first field, the active flags. Titles
    // and rows in the text are ignored.
    const std::vector<CString> parts = splitDrop(value, '#');
    const std::vector<CString> fields = parts.empty() ? std::vector<CString>() : splitDrop(parts.front(), '|');
    ProfileModelStrategy::setValueString(attribute, specText, fields.empty() ? CString() : fields.front());
}

void LProfileModelStrategyGetText::onBound()
{
    // Selection 0 is shown as 2; the part changes when the view applies.
}

CString LProfileModelStrategyGetText::getDeviceIdText() const
{
    auto* id = dynamic_cast<MorivaVisibleString*>(profileMember(getBuffer(), "DLMSDeviceID"));
    return id ? id->getValue() : CString();
}

// Puts block size, start, end and selection before the flags and titles, each followed by '|'. The
// buffer itself is not changed: a selection of 0 is only written as 2 in the text.
void LProfileModelStrategyGetText::getValueString(CString& out, MorivaAttribute* attribute, const CString& specText,
                                                  bool withRows)
{
    bindOnce(attribute, specText);
    MorivaPart* buffer = getBuffer();
    std::int64_t selection = numberOf(profileMember(buffer, "Selection"));
    if (selection == 0)
        selection = 2;
    CString text;
    text.Format("%lld|", static_cast<long long>(numberOf(profileMember(buffer, "BlockSize"))));
    text += profileColonDateTime(profileMember(buffer, "DateTimeFrom")) + "|";
    text += profileColonDateTime(profileMember(buffer, "DateTimeUntil")) + "|";
    CString sel;
    sel.Format("%lld|", static_cast<long long>(selection));
    text += sel;
    CString headers;
    buildColumnHeaders(headers);
    text += headers;
    // Without rows buildRows is not called, so the error and notice texts of the last run remain
    // as they were.
    if (withRows) {
        CString rows;
        buildRows(rows);
        text += rows;
    }
    out = text;
}

void LProfileModelStrategyGetText::setValueString(MorivaAttribute* attribute, const CString& specText,
                                                  const CString& value)
{
    bindOnce(attribute, specText);
    MorivaPart* buffer = getBuffer();
    const std::vector<CString> parts = splitDrop(value, '#');
    // Empty fields must be kept here because the values are found by position; a missing start
    // date would otherwise move all later fields up by one.
    const std::vector<CString> f = parts.empty() ? std::vector<CString>() : splitKeep(parts.front(), '|');
    auto setNumber = [buffer](const char* name, std::int64_t v) {
        if (auto* number = dynamic_cast<MorivaNumValue*>(profileMember(buffer, name)))
            number->setValue64(v);
    };
    if (f.size() > 0)
        setNumber("BlockSize", stringToInt64(f[0]));
    if (f.size() > 1)
        setProfileColonDateTime(profileMember(buffer, "DateTimeFrom"), f[1]);
    if (f.size() > 2)
        setProfileColonDateTime(profileMember(buffer, "DateTimeUntil"), f[2]);
    // A stored selection of 0 is replaced by 2 even when the text has no selection field, whereas
    // any other stored value is then left alone.
    if (f.size() > 3) {
        const std::int64_t selection = stringToInt64(f[3]);
        setNumber("Selection", selection == 0 ? 2 : selection);
    } else if (numberOf(profileMember(buffer, "Selection")) == 0) {
        setNumber("Selection", 2);
    }
    // The fifth field holds the flags. A text without it passes an empty one, which switches the
    // columns off.
    ProfileModelStrategy::setValueString(attribute, specText, f.size() > 4 ? f[4] : CString());
}

// ---- exports

void ProfileModelStrategyExportRaw::getValueString(CString& out, MorivaAttribute* attribute, const CString& specText,
                                                   bool)
{
    // Binding comes first because exportTable reads only the bound buffer; without it the header
    // and data would be empty.
    bindOnce(attribute, specText);
    out = exportTable(*this, attribute, specText, " | ", true);
}

void ProfileModelStrategyExportExcel::getValueString(CString& out, MorivaAttribute* attribute,
                                                     const CString& specText, bool)
{
    bindOnce(attribute, specText);
    out = exportTable(*this, attribute, specText, "\t", false);
}

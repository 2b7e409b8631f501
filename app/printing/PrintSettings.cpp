/*
 * Reads the print settings of the current user and builds header and footer lines from them. A
 * line is read or given its default, cut into left, centre and right, and only then are the field
 * codes in each section filled in. The date and time come from a FieldSources taken beforehand, so
 * they can stay the same on all pages of a run.
 */
#include "app/printing/PrintSettings.h"

#include <ctime>

#include "app/printing/CPageInfo.h"
#include "base/CAppRegistry.h"

namespace printing {
namespace {

const char kSection[] = "PrintSetup";

CAppRegistry settings() { return CAppRegistry(HKEY_CURRENT_USER, RegistryScope::Profile); }

CString formatTime(const std::tm& tm, const char* pattern)
{
    char buf[128];
    // strftime returns 0 when the result does not fit, which gives an empty text.
    const std::size_t n = std::strftime(buf, sizeof buf, pattern, &tm);
    return CString(buf, static_cast<int>(n));
}

} // namespace

CString readPrintFontName() { return settings().readString(kSection, "FontName", "Arial Narrow"); }
int readPrintFontSize() { return static_cast<int>(settings().readNumber(kSection, "FontSize", 9)); }
CString readDisplayFontName() { return settings().readString(kSection, "LCDFontName", "MeltaLCD"); }
// A missing entry counts as expanded; a stored number other than 1 does not.
bool readTreeFullyExpanded() { return settings().readNumber(kSection, "Tree fully expanded", 1) == 1; }

FieldSources FieldSources::now()
{
    FieldSources s;
    // Date and time come from one clock reading, so they agree even around midnight. The
    // document's texts stay empty for the caller to fill.
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    s.date = formatTime(tm, "%d %B %Y");
    s.time = formatTime(tm, "%H:%M");
    return s;
}

CString expandFields(const CString& text, int pageNumber, int pageCount, const FieldSources& sources)
{
    const std::string& in = text.str();
    std::size_t pos = in.find('&');
    // Text before the first ampersand is copied as it is; without one, that is the whole text.
    std::string out = in.substr(0, pos);
    while (pos != std::string::npos) {
        const std::size_t next = in.find('&', pos + 1);
        const std::string part = in.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        pos = next;
        if (part.empty()) {
            out += '&';
            continue;
        }
        // Only the first character of a part is a code. "Page &P of &N" on page 2 of 5 gives the
        // parts "P of " and "N", and so "Page 2 of 5". Inserted values are not searched again, so
        // an ampersand in a title stays as it is.
        switch (part[0]) {
        case 'D': out += sources.date.str(); break;
        case 'T': out += sources.time.str(); break;
        case 'P': out += std::to_string(pageNumber); break;
        case 'N': out += std::to_string(pageCount); break;
        case 'F': out += sources.title.str(); break;
        case 'S': out += sources.lastSaved.str(); break;
        case 'Y': out += sources.meterType.str(); break;
        case 'M': out += printText(15574).str(); break;
        default: out += part[0]; break;
        }
        out += part.substr(1);
    }
    return CString(out);
}

HeaderFooterLine splitHeaderFooterLine(const CString& line)
{
    HeaderFooterLine out;
    const std::string& s = line.str();
    const auto l = s.find("&L");
    const auto c = s.find("&C");
    const auto r = s.find("&R");
    const auto section = [&](std::size_t from, std::size_t to) -> CString {
        if (from == std::string::npos)
            return CString();
        // Skips the two characters of the marker itself.
        from += 2;
        // Without this test, markers out of order would make the unsigned length wrap. In "&L&C"
        // both positions are 2, which gives an empty left section.
        if (to == std::string::npos || to < from)
            return CString(s.substr(from));
        return CString(s.substr(from, to - from));
    };
    out.left = section(l, c);
    out.centre = section(c, r);
    out.right = section(r, std::string::npos);
    return out;
}

HeaderFooterLine readHeaderFooterLine(const CString& name, int pageNumber, int pageCount,
                                      const FieldSources& sources)
{
    CString line = settings().readString(kSection, name, "");
    // A missing entry and a stored empty one look the same here, and both take the default. A name
    // other than these four leaves three empty sections.
    if (line.IsEmpty()) {
        if (name.CompareNoCase("H1") == 0)
            line = CPageInfo::defaultHeaderLine(CPageInfo::productName());
        else if (name.CompareNoCase("F1") == 0)
            line = printText(15520);
        else if (name.CompareNoCase("H2") == 0)
            line = printText(15518);
        else if (name.CompareNoCase("F2") == 0)
            line = printText(15519);
    }
    // Splitting must come before filling: expandFields would consume the section markers, and a
    // marker inside a title could move the sections.
    HeaderFooterLine out = splitHeaderFooterLine(line);
    out.left = expandFields(out.left, pageNumber, pageCount, sources);
    out.centre = expandFields(out.centre, pageNumber, pageCount, sources);
    out.right = expandFields(out.right, pageNumber, pageCount, sources);
    // Replaces any centre section of the stored line, and comes after the filling, so field codes
    // in this text are not expanded.
    if (name.CompareNoCase("F1") == 0)
        out.centre = CPageInfo::getFooterCentreText();
    return out;
}

} // namespace printing

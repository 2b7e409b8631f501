#include "app/printing/CPageInfo.h"

#include <string>

#include "base/CAppRegistry.h"
#include "base/ModuleVersionInfo.h"
#include "base/ResourceMgmt.h"

namespace printing {
namespace {

CAppRegistry settings() { return CAppRegistry(HKEY_CURRENT_USER, RegistryScope::Profile); }

CString cut(const CString& text, int length)
{
    return text.GetLength() > length ? text.Left(length) : text;
}

void loadMeasurement(CAppRegistry& reg, const CString& section, const char* name, const char* fallback,
                     Measurement& field)
{
    const CString text = reg.readString(section, name, fallback);
    // An unreadable stored text keeps what the field held.
    Measurement m;
    if (parseMeasurement(text.str(), m) != 0)
        field = m;
}

void loadFont(CAppRegistry& reg, const CString& section, const char* face, const char* size, DWORD sizeDefault,
              PrintFont& font)
{
    font = PrintFont();
    font.face = cut(reg.readString(section, face, "Courier"), CPageInfo::kFaceLength);
    font.height = -static_cast<int>(reg.readNumber(section, size, sizeDefault));
    font.weight = 400;
    font.pitchAndFamily = 1;
}

} // namespace

CString printText(unsigned id)
{
    CString text;
    ResourceMgmt::loadString(text, id);
    return text;
}

CString CPageInfo::getFooterCentreText() { return printText(15605); }

CString CPageInfo::productName() { return ModuleVersionInfo().productName; }

CString CPageInfo::defaultHeaderLine(const CString& product)
{
    const std::string line = printText(15517).str();
    const auto left = line.find("&L");
    if (left == std::string::npos)
        return CString(line.c_str());
    const auto centre = line.find("&C", left + 2);
    const std::string rest = centre == std::string::npos ? std::string() : line.substr(centre);
    return CString((line.substr(0, left + 2) + product.str() + rest).c_str());
}

bool CPageInfo::loadLandscape(const CString& section)
{
    return settings().readNumber(section, "Landscape", 0) != 0;
}

void CPageInfo::saveLandscape(const CString& section, bool landscape)
{
    settings().writeNumber(section, "Landscape", landscape ? 1 : 0);
}

bool CPageInfo::load(const CString& section)
{
    CAppRegistry reg = settings();
    flags = 0;
    if (loadLandscape(section))
        flags |= Landscape;
    if (reg.readNumber(section, "Separating Line Header", 1))
        flags |= LineUnderHeader;
    if (reg.readNumber(section, "Separating Line Footer", 1))
        flags |= LineAboveFooter;
    treeLayoutType = static_cast<int>(reg.readNumber(section, "Tree Layout Type", 0));
    treeFullyExpanded = static_cast<int>(reg.readNumber(section, "Tree fully expanded", 1));
    loadMeasurement(reg, section, "MarginLeft", "0.5in", marginLeft);
    loadMeasurement(reg, section, "MarginRight", "0.5in", marginRight);
    loadMeasurement(reg, section, "MarginTop", "0.5in", marginTop);
    loadMeasurement(reg, section, "MarginBottom", "0.5in", marginBottom);
    loadMeasurement(reg, section, "Gutter", "0.25in", gutter);
    loadMeasurement(reg, section, "HeaderHeight", "0.5in", headerHeight);
    loadMeasurement(reg, section, "FooterHeight", "0.5in", footerHeight);
    loadMeasurement(reg, section, "BodyLeft", "0", bodyLeft);
    loadMeasurement(reg, section, "BodyRight", "0", bodyRight);
    CString h1 = reg.readString(section, "H1", "");
    if (h1.IsEmpty())
        h1 = defaultHeaderLine(productName());
    headerLines[0] = cut(h1, kLineLength);
    headerLines[1] = cut(reg.readString(section, "H2", printText(15518)), kLineLength);
    footerLines[0] = cut(reg.readString(section, "F1", printText(15520)), kLineLength);
    footerLines[1] = cut(reg.readString(section, "F2", printText(15519)), kLineLength);
    loadFont(reg, section, "PortraitFont", "PortraitFontSize", 200, portraitFont);
    loadFont(reg, section, "LandscapeFont", "LandscapeFontSize", 140, landscapeFont);
    return true;
}

bool CPageInfo::save(const CString& section) const
{
    CAppRegistry reg = settings();
    saveLandscape(section, (flags & Landscape) != 0);
    reg.writeNumber(section, "Separating Line Header", (flags & LineUnderHeader) ? 1 : 0);
    reg.writeNumber(section, "Separating Line Footer", (flags & LineAboveFooter) ? 1 : 0);
    reg.writeNumber(section, "Tree Layout Type", static_cast<DWORD>(treeLayoutType));
    reg.writeNumber(section, "Tree fully expanded", static_cast<DWORD>(treeFullyExpanded));
    const auto put = [&](const char* name, Measurement m) {
        reg.writeString(section, name, formatMeasurement(m).c_str());
    };
    put("MarginLeft", marginLeft);
    put("MarginRight", marginRight);
    put("MarginTop", marginTop);
    put("MarginBottom", marginBottom);
    put("Gutter", gutter);
    put("HeaderHeight", headerHeight);
    put("FooterHeight", footerHeight);
    put("BodyLeft", bodyLeft);
    put("BodyRight", bodyRight);
    reg.writeString(section, "H1", headerLines[0]);
    reg.writeString(section, "H2", headerLines[1]);
    reg.writeString(section, "F1", footerLines[0]);
    reg.writeString(section, "F2", footerLines[1]);
    reg.writeString(section, "PortraitFont", portraitFont.face);
    reg.writeNumber(section, "PortraitFontSize", static_cast<DWORD>(-portraitFont.height));
    reg.writeString(section, "LandscapeFont", landscapeFont.face);
    reg.writeNumber(section, "LandscapeFontSize", static_cast<DWORD>(-landscapeFont.height));
    return true;
}

} // namespace printing

#include "app/printing/CPageLayout.h"

#include <cstdlib>
#include <iterator>
#include <utility>

#include "app/printing/PageTemplate.h"
#include "app/printing/PrintSettings.h"
#include "base/CAppRegistry.h"
#include "ui/Services.h"
#include "ui/Text.h"

namespace printing {
namespace {

constexpr ui::Style kChild = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kEdit = kChild | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL;
constexpr ui::Style kGroup = kChild | ui::BS_GROUPBOX;
constexpr ui::Style kPush = kChild | ui::WS_TABSTOP | ui::BS_PUSHBUTTON;

void registerTemplate()
{
    using K = ui::ItemKind;
    std::vector<ui::DialogItem> items = {
        {K::Button, ui::IDC_STATIC, "Margins", 7, 4, 236, 72, kGroup},
        {K::Static, ui::IDC_STATIC, "&Top", 14, 18, 50, 8, kChild},
        {K::Edit, CPageLayout::ID_TOP, "", 66, 16, 50, 12, kEdit},
        {K::Static, ui::IDC_STATIC, "&Bottom", 126, 18, 50, 8, kChild},
        {K::Edit, CPageLayout::ID_BOTTOM, "", 186, 16, 50, 12, kEdit},
        {K::Static, ui::IDC_STATIC, "&Left", 14, 34, 50, 8, kChild},
        {K::Edit, CPageLayout::ID_LEFT, "", 66, 32, 50, 12, kEdit},
        {K::Static, ui::IDC_STATIC, "&Right", 126, 34, 50, 8, kChild},
        {K::Edit, CPageLayout::ID_RIGHT, "", 186, 32, 50, 12, kEdit},
        {K::Static, ui::IDC_STATIC, "&Gutter", 14, 50, 50, 8, kChild},
        {K::Edit, CPageLayout::ID_GUTTER, "", 66, 48, 50, 12, kEdit},
        {K::Static, ui::IDC_STATIC, "&Header Height", 126, 50, 58, 8, kChild},
        {K::Edit, CPageLayout::ID_HEADER_HEIGHT, "", 186, 48, 50, 12, kEdit},
        {K::Static, ui::IDC_STATIC, "&Footer Height", 126, 62, 58, 8, kChild},
        {K::Edit, CPageLayout::ID_FOOTER_HEIGHT, "", 186, 60, 50, 12, kEdit},
        {K::Button, ui::IDC_STATIC, "&Body Indents", 7, 80, 236, 30, kGroup},
        {K::Static, ui::IDC_STATIC, "Left Indent", 14, 94, 50, 8, kChild},
        {K::Edit, CPageLayout::ID_LEFT_INDENT, "", 66, 92, 50, 12, kEdit},
        {K::Static, ui::IDC_STATIC, "Right Indent", 126, 94, 58, 8, kChild},
        {K::Edit, CPageLayout::ID_RIGHT_INDENT, "", 186, 92, 50, 12, kEdit},
        {K::Button, ui::IDC_STATIC, "Body Text Font", 7, 114, 236, 30, kGroup},
        {K::Button, CPageLayout::ID_FONT, "Font...", 14, 126, 80, 14, kPush},
        {K::Button, CPageLayout::ID_LANDSCAPE_FONT, "Landscape Font...", 100, 126, 80, 14, kPush | ui::WS_DISABLED},
    };
    registerPageTemplate(CPageLayout::kTemplateId, "Layout", std::move(items));
}

} // namespace

CPageLayout::CPageLayout(CPageInfo* info) : ui::PropertyPage(kTemplateId), m_info(info)
{
    registerTemplate();
}

bool CPageLayout::exchange(bool save)
{
    const std::pair<int, Measurement*> fields[] = {
        {ID_LEFT, &m_info->marginLeft},           {ID_TOP, &m_info->marginTop},
        {ID_RIGHT, &m_info->marginRight},         {ID_BOTTOM, &m_info->marginBottom},
        {ID_GUTTER, &m_info->gutter},             {ID_HEADER_HEIGHT, &m_info->headerHeight},
        {ID_FOOTER_HEIGHT, &m_info->footerHeight}, {ID_LEFT_INDENT, &m_info->bodyLeft},
        {ID_RIGHT_INDENT, &m_info->bodyRight},
    };
    if (!save) {
        for (const auto& [id, field] : fields)
            setItemText(id, formatMeasurement(*field).substr(0, 31));
        return true;
    }
    // Every field is read before any is stored: a refused page changes nothing.
    Measurement read[std::size(fields)];
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const std::string text = ui::toCp1252(getItemText(fields[i].first)).str();
        if (parseMeasurement(text, read[i]) == 0) {
            ui::MessageBoxRequest box;
            box.text = ui::toUtf8(printText(15521));
            box.type = ui::MB_OK | ui::MB_ICONEXCLAMATION;
            box.parent = this;
            ui::messageBox(box);
            gotoItem(fields[i].first);
            return false;
        }
    }
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i].second = read[i];
    return true;
}

bool CPageLayout::onInitDialog()
{
    exchange(false);
    setModified(true);
    return true;
}

bool CPageLayout::onKillActive()
{
    return !hasWindow() || exchange(true);
}

bool CPageLayout::onApply()
{
    return !hasWindow() || exchange(true);
}

void CPageLayout::chooseBodyFont()
{
    ui::FontDialogRequest request;
    request.font.face = ui::toUtf8(readPrintFontName());
    request.font.pointSize = readPrintFontSize();
    request.parent = this;
    const ui::FontDialogResult chosen = ui::fontDialog(request);
    if (!chosen.ok)
        return;
    // Stored at once: the print-out reads the body font from here, and it
    // stays when the sheet is cancelled.
    CAppRegistry reg(HKEY_CURRENT_USER, RegistryScope::Profile);
    reg.writeNumber("PrintSetup", "FontSize", static_cast<DWORD>(chosen.font.pointSize));
    reg.writeString("PrintSetup", "FontName", ui::toCp1252(chosen.font.face));
}

void CPageLayout::chooseLandscapeFont()
{
    PrintFont& font = m_info->landscapeFont;
    ui::FontDialogRequest request;
    request.font.face = ui::toUtf8(font.face);
    request.font.pointSize = std::abs(font.height) / 20; // twips
    request.font.bold = font.weight >= 700;
    request.parent = this;
    const ui::FontDialogResult chosen = ui::fontDialog(request);
    if (!chosen.ok)
        return;
    font.face = ui::toCp1252(chosen.font.face).Left(CPageInfo::kFaceLength);
    font.height = -chosen.font.pointSize * 20;
    font.weight = chosen.font.bold ? 700 : 400;
}

bool CPageLayout::onNotify(const ui::Notification& n)
{
    if (n.id == ID_FONT && n.code == ui::BN_CLICKED) {
        chooseBodyFont();
        return true;
    }
    if (n.id == ID_LANDSCAPE_FONT && n.code == ui::BN_CLICKED) {
        chooseLandscapeFont();
        return true;
    }
    return ui::PropertyPage::onNotify(n);
}

} // namespace printing

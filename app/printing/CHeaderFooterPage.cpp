/*
 * Takes a header or footer line apart into font settings and three sections, shows one line of a
 * pair in the page's controls and joins it again. While a line is shown, its edits live in the
 * controls and m_font; collectLine writes them back to lines, so it has to run before the shown
 * line changes or the lines are stored. Derived pages copy lines from and to the CPageInfo through
 * loadLines and storeLines, and only onApply changes that object.
 */
#include "app/printing/CHeaderFooterPage.h"

#include <cctype>
#include <string>
#include <utility>

#include "app/printing/PageTemplate.h"
#include "ui/Controls.h"
#include "ui/Services.h"
#include "ui/Text.h"

namespace printing {
namespace {

constexpr ui::Style kChild = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kTab = kChild | ui::WS_TABSTOP;
constexpr ui::Style kEdit = kTab | ui::ES_AUTOHSCROLL;
constexpr ui::Style kPush = kTab | ui::BS_PUSHBUTTON;
// Limit for one section; collect cuts the joined line once more to CPageInfo::kLineLength.
constexpr int kFieldLength = 254;

using Page = CHeaderFooterPage;

void registerTemplate(int id, const CString& caption)
{
    using K = ui::ItemKind;
    // The fonts button is addressed below by its position, 14, so adding or removing an item
    // before it means changing that index.
    std::vector<ui::DialogItem> items = {
        {K::Static, ui::IDC_STATIC, "&Left", 7, 10, 40, 8, kChild},
        {K::Edit, Page::ID_LEFT, "", 50, 8, 160, 12, kEdit},
        {K::Button, Page::ID_ARROW_LEFT, "<", 214, 8, 16, 12, kPush},
        {K::Static, ui::IDC_STATIC, "&Center", 7, 26, 40, 8, kChild},
        {K::Edit, Page::ID_CENTRE, "", 50, 24, 160, 12, kEdit},
        {K::Button, Page::ID_ARROW_CENTRE, "<", 214, 24, 16, 12, kPush},
        {K::Static, ui::IDC_STATIC, "&Right", 7, 42, 40, 8, kChild},
        {K::Edit, Page::ID_RIGHT, "", 50, 40, 160, 12, kEdit},
        {K::Button, Page::ID_ARROW_RIGHT, "<", 214, 40, 16, 12, kPush},
        {K::Static, ui::IDC_STATIC, "F&ormats", 7, 60, 40, 8, kChild},
        {K::ComboBox, Page::ID_FORMATS, "", 50, 58, 160, 80, kTab | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL},
        {K::Button, ui::IDC_STATIC, "&Show", 7, 78, 100, 40, kChild | ui::BS_GROUPBOX},
        {K::Button, Page::ID_LINE1, "Line 1", 14, 90, 80, 10, kTab | ui::BS_AUTORADIOBUTTON | ui::WS_GROUP},
        {K::Button, Page::ID_LINE2, "Line 2", 14, 104, 80, 10, kTab | ui::BS_AUTORADIOBUTTON},
        {K::Button, Page::ID_FONTS, "&Fonts...", 120, 84, 60, 14, kTab | ui::BS_PUSHBUTTON | ui::WS_DISABLED},
        {K::Button, Page::ID_DEFAULT, "&Default", 120, 102, 60, 14, kPush},
        {K::Button, Page::ID_SEPARATING_LINE, "Separating Line", 7, 126, 100, 10,
         kTab | ui::BS_AUTOCHECKBOX | ui::WS_DISABLED},
    };
    // The fonts button is hidden as well as disabled.
    items[14].style &= ~ui::WS_VISIBLE;
    registerPageTemplate(id, ui::toUtf8(caption), std::move(items));
}

CString cut(const CString& text, int length)
{
    return text.GetLength() > length ? text.Left(length) : text;
}

} // namespace

// Reads the font codes at the front, then splits the rest into sections. For example,
// &"Arial"&10.5&B&LName&CPage gives face Arial, sizeTenths 105, bold, left "Name", centre "Page"
// and an empty right section.
HeaderFooterFields HeaderFooterFields::parse(const CString& line)
{
    HeaderFooterFields f;
    const std::string s = line.str();
    std::size_t pos = 0;
    const auto digit = [&](std::size_t i) { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); };
    while (pos + 1 < s.size() && s[pos] == '&') {
        const char next = s[pos + 1];
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(next)));
        if (next == '"') {
            // Without a closing quote the rest of the line is taken as the face, cut to
            // kFaceLength, and all sections stay empty.
            const std::size_t close = s.find('"', pos + 2);
            const std::size_t end = close == std::string::npos ? s.size() : close;
            f.face = CString(s.substr(pos + 2, end - pos - 2).substr(0, CPageInfo::kFaceLength));
            pos = close == std::string::npos ? s.size() : close + 1;
        } else if (digit(pos + 1)) {
            std::size_t i = pos + 1;
            // At most two digits are taken before the point and one after it. "&120" therefore
            // gives 12 points, and the "0" ends the prefix and becomes text of the left section.
            int whole = s[i++] - '0';
            if (digit(i))
                whole = whole * 10 + (s[i++] - '0');
            int tenth = 0;
            if (i < s.size() && s[i] == '.') {
                ++i;
                if (digit(i))
                    tenth = s[i++] - '0';
            }
            f.sizeTenths = whole * 10 + tenth;
            pos = i;
        } else if (upper == 'B' || upper == 'I' || upper == 'S' || upper == 'U') {
            (upper == 'B' ? f.bold : upper == 'I' ? f.italic : upper == 'S' ? f.strikeOut : f.underline) = true;
            pos += 2;
        } else {
            // The first code that is not a font code ends the prefix. A later "&B" stays as plain
            // text in its section.
            break;
        }
    }
    std::string sections[3];
    // Text before any section code belongs to the left section. A section code that comes again
    // appends to what its section already holds.
    int target = 0;
    for (std::size_t i = pos; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i + 1])));
            const int to = upper == 'L' ? 0 : upper == 'C' ? 1 : upper == 'R' ? 2 : -1;
            if (to >= 0) {
                target = to;
                ++i;
                continue;
            }
            // "&&" is a literal ampersand: keep both so no code starts at the second.
            sections[target] += s[i++];
        }
        sections[target] += s[i];
    }
    f.left = CString(sections[0]);
    f.centre = CString(sections[1]);
    f.right = CString(sections[2]);
    return f;
}

CString HeaderFooterFields::collect() const
{
    std::string out;
    if (!face.IsEmpty())
        out += "&\"" + face.str() + "\"";
    if (sizeTenths > 0) {
        // The size is written with two digits and with a tenth only if there is one: 80 becomes
        // "&08" and 105 becomes "&10.5", both of which parse reads back.
        const int whole = sizeTenths / 10 % 100;
        out += '&';
        out += static_cast<char>('0' + whole / 10);
        out += static_cast<char>('0' + whole % 10);
        if (sizeTenths % 10 != 0) {
            out += '.';
            out += static_cast<char>('0' + sizeTenths % 10);
        }
    }
    if (bold)
        out += "&B";
    if (italic)
        out += "&I";
    if (strikeOut)
        out += "&S";
    if (underline)
        out += "&U";
    // The three section codes are written even when the sections are empty, so an empty line
    // collects to "&L&C&R" and not to an empty string.
    out += "&L" + left.str() + "&C" + centre.str() + "&R" + right.str();
    // Cutting comes last, so an overlong line loses the end of its right section first.
    return cut(CString(out), CPageInfo::kLineLength);
}

CHeaderFooterPage::CHeaderFooterPage(int templateId, const CString& caption, CPageInfo* info,
                                     std::uint16_t separatingFlag)
    : ui::PropertyPage(templateId), m_info(info), m_separatingFlag(separatingFlag)
{
    // The base class is given only the id; this registers the items and the caption under it.
    registerTemplate(templateId, caption);
}

int CHeaderFooterPage::shownIndex() const
{
    return m_shown;
}

bool CHeaderFooterPage::onInitDialog()
{
    // The lines must be loaded before showLine, which parses the one at m_shown.
    loadLines();
    separatingLine = (m_info->flags & m_separatingFlag) ? 1 : 0;
    checkButton(ID_SEPARATING_LINE, separatingLine ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    if (auto* formats = dynamic_cast<ui::ComboBox*>(getItem(ID_FORMATS))) {
        // "name=code;name=code..."
        const std::string list = printText(15522).str();
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t end = list.find(';', start);
            if (end == std::string::npos)
                end = list.size();
            const std::string pair = list.substr(start, end - start);
            const std::size_t eq = pair.find('=');
            // The first character after "=" becomes the item data, from which the arrow buttons
            // build their code. Pairs without "=" or with nothing after it are left out of the
            // list.
            if (eq != std::string::npos && eq + 1 < pair.size()) {
                const int index = formats->addString(ui::toUtf8(CString(pair.substr(0, eq))));
                formats->setItemData(index, static_cast<unsigned char>(pair[eq + 1]));
            }
            start = end + 1;
        }
    }
    m_shown = 0;
    checkButton(ID_LINE1, ui::BST_CHECKED);
    checkButton(ID_LINE2, ui::BST_UNCHECKED);
    showLine();
    setModified(true);
    return true;
}

void CHeaderFooterPage::showLine()
{
    // m_font keeps the whole parsed line, but only its font settings are used again; collectLine
    // replaces the sections with the text of the fields.
    m_font = HeaderFooterFields::parse(lines[m_shown]);
    setItemText(ID_LEFT, ui::toUtf8(m_font.left));
    setItemText(ID_CENTRE, ui::toUtf8(m_font.centre));
    setItemText(ID_RIGHT, ui::toUtf8(m_font.right));
}

void CHeaderFooterPage::collectLine()
{
    // The font has no field on the page, so it is carried over from m_font.
    HeaderFooterFields f = m_font;
    f.left = cut(ui::toCp1252(getItemText(ID_LEFT)), kFieldLength);
    f.centre = cut(ui::toCp1252(getItemText(ID_CENTRE)), kFieldLength);
    f.right = cut(ui::toCp1252(getItemText(ID_RIGHT)), kFieldLength);
    lines[m_shown] = f.collect();
}

void CHeaderFooterPage::insertField(int editId, const CString& code)
{
    if (auto* edit = dynamic_cast<ui::Edit*>(getItem(editId)))
        edit->replaceSel(ui::toUtf8(code));
}

// Virtual so that a page with a fixed centre section can ignore the insertion.
void CHeaderFooterPage::insertFieldCentre(const CString& code)
{
    insertField(ID_CENTRE, code);
}

void CHeaderFooterPage::chooseFont()
{
    ui::FontDialogRequest request;
    request.font.face = ui::toUtf8(m_font.face);
    // The dialog works in whole points: 105 tenths are offered as 10, and confirming stores 100.
    // Cancelling leaves m_font, and so the tenths, as they were.
    request.font.pointSize = m_font.sizeTenths / 10;
    request.font.bold = m_font.bold;
    request.font.italic = m_font.italic;
    request.font.underline = m_font.underline;
    request.font.strikeOut = m_font.strikeOut;
    request.parent = this;
    const ui::FontDialogResult chosen = ui::fontDialog(request);
    if (!chosen.ok)
        return;
    // The choice reaches the line only with the next collectLine.
    m_font.face = ui::toCp1252(chosen.font.face).Left(CPageInfo::kFaceLength);
    m_font.sizeTenths = chosen.font.pointSize * 10;
    m_font.bold = chosen.font.bold;
    m_font.italic = chosen.font.italic;
    m_font.underline = chosen.font.underline;
    m_font.strikeOut = chosen.font.strikeOut;
}

bool CHeaderFooterPage::onNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED)
        return ui::PropertyPage::onNotify(n);
    switch (n.id) {
    case ID_LINE1:
    case ID_LINE2: {
        const int index = n.id == ID_LINE1 ? 0 : 1;
        if (index == m_shown)
            return true;
        // The order matters: collectLine writes to lines[m_shown], so moving the index first would
        // overwrite the other line with the fields of this one.
        collectLine();
        m_shown = index;
        showLine();
        return true;
    }
    case ID_ARROW_LEFT:
    case ID_ARROW_CENTRE:
    case ID_ARROW_RIGHT: {
        auto* formats = dynamic_cast<ui::ComboBox*>(getItem(ID_FORMATS));
        const int selected = formats ? formats->getCurSel() : -1;
        // With no format selected the arrow does nothing.
        if (selected < 0)
            return true;
        // The item data is the character's code, so 80 gives "&P".
        const CString code = CString("&") + CString(std::string(1, static_cast<char>(formats->getItemData(selected))));
        if (n.id == ID_ARROW_CENTRE)
            insertFieldCentre(code);
        else
            insertField(n.id == ID_ARROW_LEFT ? ID_LEFT : ID_RIGHT, code);
        return true;
    }
    case ID_FONTS:
        chooseFont();
        return true;
    case ID_DEFAULT:
        // Replaces both lines in the derived pages, not just the shown one, and drops what was
        // typed in the fields. The CPageInfo keeps its old lines until onApply.
        loadDefaults();
        showLine();
        return true;
    default:
        return ui::PropertyPage::onNotify(n);
    }
}

bool CHeaderFooterPage::onKillActive()
{
    // Leaving the page only brings lines up to date; nothing is stored in the CPageInfo yet.
    if (hasWindow())
        collectLine();
    return true;
}

bool CHeaderFooterPage::onApply()
{
    // Lines are loaded in onInitDialog, so a page that was never opened still holds empty ones,
    // and storing them would wipe the lines in the CPageInfo.
    if (!hasWindow())
        return true;
    collectLine();
    separatingLine = isButtonChecked(ID_SEPARATING_LINE) == ui::BST_CHECKED ? 1 : 0;
    // Only this page's own bit changes, because the header and footer pages keep their separating
    // line flags in the same word.
    if (separatingLine)
        m_info->flags |= m_separatingFlag;
    else
        m_info->flags &= static_cast<std::uint16_t>(~m_separatingFlag);
    // Has to follow collectLine, or the last edits of the shown line would be missing.
    storeLines();
    return true;
}

} // namespace printing

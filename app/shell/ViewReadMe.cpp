#include "app/shell/ViewReadMe.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "app/shell/LanguageHandler.h"
#include "base/ResourceMgmt.h"
#include "ui/Text.h"

namespace {

constexpr const char* kToolName = "Quorla";

void registerReadMeTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = CViewReadMe::kTemplateId;
        t.cx = 320;
        t.cy = 220;
        t.caption = "View Read-me File";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_THICKFRAME;
        t.items = {
            {ui::ItemKind::Edit, CViewReadMe::IDC_TEXT, "", 7, 7, 306, 186,
             child | ui::WS_BORDER | ui::WS_VSCROLL | ui::ES_MULTILINE | ui::ES_READONLY},
            {ui::ItemKind::Button, ui::IDCANCEL, "Close", 263, 199, 50, 14, child | ui::BS_DEFPUSHBUTTON},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

CString CViewReadMe::readMePath()
{
    std::string name = kToolName;
    if (!name.empty())
        name += "_";
    name += "ReadMe.txt";
    std::string folder = LanguageHandler::getLanguageFolder().str();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return CString(folder + name);
}

CString CViewReadMe::loadText(const CString& path)
{
    std::ifstream in(path.str(), std::ios::binary);
    if (in) {
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.bad())
            return CString(text);
    }
    CString missing;
    if (!ResourceMgmt::loadString(missing, kFileNotFoundTextId) || missing.IsEmpty())
        missing = "File not found";
    return missing;
}

CViewReadMe::CViewReadMe(ui::Window* parent, const CString& path) : DialogBase(kTemplateId, parent), m_path(path)
{
    registerReadMeTemplate();
    addSizeInfo(IDC_TEXT, 2, 2);
    addSizeInfo(ui::IDCANCEL, 1, 1);
}

bool CViewReadMe::onInitDialog()
{
    const bool result = DialogBase::onInitDialog();
    m_text = loadText(m_path);
    if (ui::Window* text = getItem(IDC_TEXT)) {
        ui::Font font;
        font.face = "Courier New";
        font.pointSize = 10;
        text->setFont(font);
        text->setText(ui::toUtf8(m_text));
    }
    return result;
}

void CViewReadMe::onCancel()
{
    endDialog(ui::IDOK);
}

#include "app/shell/HdlcFrameAnalyzerDlg.h"

#include <mutex>

#include "app/shell/FrameAnalysis.h"
#include "platform/Cp1252.h"
#include "views/dialogs/SaveCursor.h"
#include "views/dialogs/WindowTitle.h"

namespace {

CHDLCFrameAnalyzerDlg* s_hdlcAnalyser = nullptr;

void registerHdlcTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE;
        ui::DialogTemplate t;
        t.id = CHDLCFrameAnalyzerDlg::kTemplateId;
        t.cx = 300;
        t.cy = 250;
        t.caption = "HDLC Frame Analyser";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME;
        t.items = {
            {ui::ItemKind::Static, CHDLCFrameAnalyzerDlg::IDC_INPUT_LABEL, "Frame data", 7, 7, 100, 8, child},
            {ui::ItemKind::Edit, CHDLCFrameAnalyzerDlg::IDC_INPUT, "", 7, 17, 230, 28,
             child | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_MULTILINE | ui::ES_UPPERCASE | ui::ES_AUTOVSCROLL},
            {ui::ItemKind::Button, CHDLCFrameAnalyzerDlg::IDC_ANALYSE, "&Analyse", 243, 17, 50, 14,
             child | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDOK, "&Close", 243, 35, 50, 14, child | ui::WS_TABSTOP},
            {ui::ItemKind::Grid, CHDLCFrameAnalyzerDlg::IDC_FIELDS, "", 7, 51, 286, 140, child | ui::WS_BORDER},
            {ui::ItemKind::Static, CHDLCFrameAnalyzerDlg::IDC_INFO_LABEL, "Frame Data", 7, 196, 100, 8, child},
            {ui::ItemKind::Edit, CHDLCFrameAnalyzerDlg::IDC_INFO, "", 7, 206, 286, 37,
             child | ui::WS_BORDER | ui::WS_VSCROLL | ui::ES_MULTILINE | ui::ES_READONLY},
        };
        ui::registerDialogTemplate(t);
    });
}

std::vector<std::string> splitSkippingEmpty(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

CHDLCFrameAnalyzerDlg::CHDLCFrameAnalyzerDlg(const CString& text, ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_input(text)
{
    registerHdlcTemplate();
}

CHDLCFrameAnalyzerDlg::~CHDLCFrameAnalyzerDlg()
{
    if (s_hdlcAnalyser == this)
        s_hdlcAnalyser = nullptr;
}

CHDLCFrameAnalyzerDlg* CHDLCFrameAnalyzerDlg::peekInstance()
{
    return s_hdlcAnalyser;
}

CHDLCFrameAnalyzerDlg* CHDLCFrameAnalyzerDlg::getInstance(bool create, const CString& text, ui::Window* parent)
{
    return takeOrMakeToolWindow(
        s_hdlcAnalyser, create,
        [&](CHDLCFrameAnalyzerDlg& existing) {
            existing.m_input = text;
            existing.showControls();
            existing.OnAnalyse();
        },
        [&] { return s_hdlcAnalyser = new CHDLCFrameAnalyzerDlg(text, parent); }, [](CHDLCFrameAnalyzerDlg* dlg) { delete dlg; });
}

void CHDLCFrameAnalyzerDlg::deleteInstance()
{
    delete s_hdlcAnalyser;
}

ui::Grid* CHDLCFrameAnalyzerDlg::list() const
{
    return getItemAs<ui::Grid>(IDC_FIELDS);
}

bool CHDLCFrameAnalyzerDlg::onInitDialog()
{
    m_placement.startAtMainWindow();
    if (ui::Grid* grid = list())
        grid->setEditable(false);
    clearList();
    showControls();
    if (!m_input.IsEmpty())
        OnAnalyse();
    WindowTitle::setTitle(this, CString(), CString());
    return true;
}

void CHDLCFrameAnalyzerDlg::clearList()
{
    if (ui::Grid* grid = list()) {
        grid->model().setFixed(1, 0);
        grid->model().setSize(1, 2);
        grid->model().setText(0, 0, "Field");
        grid->model().setText(0, 1, "Value");
        const int half = grid->getRect().width() / 2 - 2;
        grid->model().setColWidth(0, half);
        grid->model().setColWidth(1, half);
        grid->refresh();
    }
}

int CHDLCFrameAnalyzerDlg::getFieldCount() const
{
    const ui::Grid* grid = list();
    return grid ? grid->model().rowCount() - 1 : 0;
}

std::string CHDLCFrameAnalyzerDlg::getField(int row, int col) const
{
    const ui::Grid* grid = list();
    return grid ? grid->model().text(row + 1, col) : std::string();
}

void CHDLCFrameAnalyzerDlg::show(bool visible)
{
    m_placement.show(*this, visible);
    showControls();
}

void CHDLCFrameAnalyzerDlg::showControls()
{
    if (!hasWindow())
        return;
    setItemText(IDC_INPUT, cp1252::toUtf8(m_input.str()));
    setItemText(IDC_INFO, cp1252::toUtf8(m_infoField.str()));
}

void CHDLCFrameAnalyzerDlg::OnAnalyse()
{
    SaveCursor wait;
    if (hasWindow())
        m_input = CString(cp1252::fromUtf8(getItemText(IDC_INPUT)));
    if (analysers::withoutSeparators(m_input.str()).empty())
        return;
    m_input = CString(analysers::keptHexField(m_input.str()));
    if (!m_input.IsEmpty() && m_input.GetLength() % 2 == 0) {
        clearList();
        std::string info;
        const std::string rows = analysers::frameToFieldList(m_input.str(), info);
        m_infoField = CString(info);
        if (ui::Grid* grid = list()) {
            ui::GridModel& model = grid->model();
            for (const std::string& row : splitSkippingEmpty(rows, '$')) {
                const std::vector<std::string> parts = splitSkippingEmpty(row, '|');
                const int r = model.rowCount();
                model.insertRow(r);
                model.setText(r, 0, parts.empty() ? std::string() : cp1252::toUtf8(parts[0]));
                model.setText(r, 1, parts.size() > 1 ? cp1252::toUtf8(parts[1]) : std::string());
            }
            grid->refresh();
        }
    }
    showControls();
}

void CHDLCFrameAnalyzerDlg::OnClose()
{
    m_input.Empty();
    m_infoField.Empty();
    clearList();
    m_placement.closed(*this);
    showControls();
}

bool CHDLCFrameAnalyzerDlg::onNotify(const ui::Notification& n)
{
    if (n.id == IDC_ANALYSE && n.code == ui::BN_CLICKED) {
        OnAnalyse();
        return true;
    }
    return ui::Dialog::onNotify(n);
}

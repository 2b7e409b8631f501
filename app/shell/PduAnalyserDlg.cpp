/*
 * Runs a single tool window that takes hex text, reduces it to the field worth analysing and shows
 * the resulting dump. m_input and m_output hold the texts in code page 1252, and readControls and
 * showControls carry them to and from the UTF-8 controls. The input box wins over m_input once the
 * window exists, so new text must be written to the box before OnAnalyse runs. m_writingInput and
 * m_ready keep the program's own writes from being taken for typing.
 */
#include "app/shell/PduAnalyserDlg.h"

#include <mutex>

#include "app/shell/FrameAnalysis.h"
#include "platform/Cp1252.h"
#include "views/dialogs/SaveCursor.h"
#include "views/dialogs/WindowTitle.h"

namespace {

// Set when getInstance makes the window and cleared by the destructor.
CDLMSPduAnalyserDlg* s_pduAnalyser = nullptr;

void registerPduTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = CDLMSPduAnalyserDlg::kTemplateId;
        t.cx = 360;
        t.cy = 220;
        t.caption = "dlms Pdu Analyser";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_THICKFRAME;
        t.items = {
            {ui::ItemKind::Edit, CDLMSPduAnalyserDlg::IDC_INPUT, "", 7, 7, 290, 28,
             child | ui::WS_BORDER | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL},
            {ui::ItemKind::Button, CDLMSPduAnalyserDlg::IDC_ANALYSE, "Analyse", 303, 7, 50, 14,
             child | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDOK, "Close", 303, 25, 50, 14, child},
            {ui::ItemKind::Edit, CDLMSPduAnalyserDlg::IDC_OUTPUT, "", 7, 41, 346, 172,
             child | ui::WS_BORDER | ui::WS_VSCROLL | ui::ES_MULTILINE | ui::ES_READONLY},
        };
        ui::registerDialogTemplate(t);
    });
}

// Puts a carriage return before each bare line feed: "a\nb" becomes "a\r\nb", while an existing
// pair stays as it is.
std::string crLf(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace

CDLMSPduAnalyserDlg::CDLMSPduAnalyserDlg(const CString& text, ui::Window* parent)
    : DialogBase(kTemplateId, parent), m_input(text)
{
    registerPduTemplate();
    addSizeInfo(IDC_ANALYSE, 1, 0);
    addSizeInfo(ui::IDOK, 1, 0);
    addSizeInfo(IDC_INPUT, 2, 0);
    addSizeInfo(IDC_OUTPUT, 2, 2);
}

CDLMSPduAnalyserDlg::~CDLMSPduAnalyserDlg()
{
    if (s_pduAnalyser == this)
        s_pduAnalyser = nullptr;
}

CDLMSPduAnalyserDlg* CDLMSPduAnalyserDlg::peekInstance()
{
    return s_pduAnalyser;
}

CDLMSPduAnalyserDlg* CDLMSPduAnalyserDlg::getInstance(bool create, const CString& text, ui::Window* parent)
{
    return takeOrMakeToolWindow(
        s_pduAnalyser, create,
        [&](CDLMSPduAnalyserDlg& existing) {
            // showControls has to come before OnAnalyse, which reads the input box back into
            // m_input and would otherwise replace the new text with the old.
            existing.m_input = text;
            existing.showControls();
            existing.OnAnalyse();
        },
        [&] { return s_pduAnalyser = new CDLMSPduAnalyserDlg(text, parent); }, [](CDLMSPduAnalyserDlg* dlg) { delete dlg; });
}

void CDLMSPduAnalyserDlg::deleteInstance()
{
    delete this;
}

bool CDLMSPduAnalyserDlg::onInitDialog()
{
    DialogBase::onInitDialog();
    m_placement.startAtMainWindow();
    showControls();
    // Set only after the first fill, so change notices raised while the controls are made are
    // ignored.
    m_ready = true;
    if (!m_input.IsEmpty())
        OnAnalyse();
    return true;
}

void CDLMSPduAnalyserDlg::show(bool visible)
{
    m_placement.show(*this, visible);
    showControls();
}

void CDLMSPduAnalyserDlg::readControls()
{
    m_input = CString(cp1252::fromUtf8(getItemText(IDC_INPUT)));
}

void CDLMSPduAnalyserDlg::showControls()
{
    if (!hasWindow())
        return;
    // Writing the box can raise its change notice, which would lead back into onChangeInput. The
    // output box needs no such guard, as onNotify does not react to its changes.
    m_writingInput = true;
    setItemText(IDC_INPUT, cp1252::toUtf8(m_input.str()));
    m_writingInput = false;
    setItemText(IDC_OUTPUT, cp1252::toUtf8(crLf(m_output.str())));
}

void CDLMSPduAnalyserDlg::OnAnalyse()
{
    SaveCursor wait;
    if (hasWindow())
        readControls();
    // Input with nothing to analyse ends here or at the next test, and the earlier output stays on
    // show.
    if (analysers::withoutSeparators(m_input.str()).empty())
        return;
    const std::string field = analysers::keptHexField(m_input.str());
    if (field.empty())
        return;
    m_input = CString(field);
    m_output = CString(analysers::analysePdu(field));
    showControls();
}

// Closing empties both texts but keeps the object, so the next getInstance finds it again.
void CDLMSPduAnalyserDlg::OnClose()
{
    m_input.Empty();
    m_output.Empty();
    m_placement.closed(*this);
    showControls();
}

void CDLMSPduAnalyserDlg::onChangeInput()
{
    // Changes while the controls are made or written by the program.
    if (m_writingInput || !m_ready)
        return;
    readControls();
    const std::string joined = analysers::withoutSeparators(m_input.str());
    // Text without separators is left alone, so the caret does not move during ordinary typing.
    if (joined == m_input.str())
        return;
    m_input = CString(joined);
    m_writingInput = true;
    setItemText(IDC_INPUT, cp1252::toUtf8(joined));
    // Rewriting the text disturbs the caret, so it is put at the end. Code page 1252 has one byte
    // per character, which makes size() the character position.
    if (auto* input = getItemAs<ui::Edit>(IDC_INPUT))
        input->setSel(static_cast<int>(joined.size()), static_cast<int>(joined.size()));
    m_writingInput = false;
}

bool CDLMSPduAnalyserDlg::onNotify(const ui::Notification& n)
{
    if (n.id == IDC_ANALYSE && n.code == ui::BN_CLICKED) {
        OnAnalyse();
        return true;
    }
    if (n.id == IDC_INPUT && n.code == ui::EN_CHANGE) {
        onChangeInput();
        return true;
    }
    return DialogBase::onNotify(n);
}

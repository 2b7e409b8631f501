/*
 * Shows the trace lines of the sessions' protocol layers in a coloured log and lets the user set
 * how much each layer traces. Layer lines come through the shared LineFeed, which gathers them
 * from the tracers' threads and posts them to the GUI thread; user log lines reach the window's
 * updateWithHint through a poster. Both paths end in showTracedLines, where styleOf picks the
 * colours. The selectors translate between list positions and trace levels, and applyLevel passes
 * a choice to the live layers and to the stored settings. Sessions are attached again when their
 * set changes or tracing resumes.
 */
#include "app/shell/QorTracer.h"

#include <mutex>
#include <vector>

#include "app/sessions/PropertyPagesMgmt.h"
#include "app/shell/PduAnalyserDlg.h"
#include "app/shell/HdlcFrameAnalyzerDlg.h"
#include "app/shell/SysEventLogTracer.h"
#include "app/shell/WindowPlacementStore.h"
#include "base/CAppRegistry.h"
#include "base/InterThreadNotifyPost.h"
#include "base/TraceHint.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/FileMode.h"
#include "platform/TextFile.h"
#include "ui/Application.h"
#include "ui/GuiThread.h"
#include "ui/Services.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

namespace {

constexpr ui::Style kChild = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Color kWhite{255, 255, 255};
// The three shades serve twice, as the background of a layer's level selector and of its lines in
// the log, so the two can be matched by eye.
constexpr ui::Color kHdlcShade{255, 255, 190};
constexpr ui::Color kIecShade{224, 255, 255};
constexpr ui::Color kWrapperShade{255, 203, 233};
constexpr const char* kSettings = "ZuraViv";
constexpr const char* kPlacement = "WindowPlacement\\TracerDlg";

void registerTracerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = QorTracer::kTemplateId;
        t.cx = 430;
        t.cy = 236;
        t.caption = "Tracer";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_THICKFRAME;
        const ui::Style combo = kChild | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
        t.items = {
            {ui::ItemKind::RichLog, QorTracer::IDC_LOG, "", 7, 7, 310, 222,
             kChild | ui::WS_BORDER | ui::WS_VSCROLL | ui::ES_MULTILINE | ui::ES_READONLY},
            {ui::ItemKind::Button, QorTracer::IDC_ANALYSE_PDU, "Analyse dlms Pdu", 324, 7, 99, 14, kChild | ui::WS_TABSTOP},
            {ui::ItemKind::Button, QorTracer::IDC_ANALYSE_HDLC, "Analyse HDLC Frame", 324, 25, 99, 14,
             kChild | ui::WS_TABSTOP},
            {ui::ItemKind::Button, QorTracer::IDC_CLEAR, "Clear Tracer View", 324, 43, 99, 14, kChild | ui::WS_TABSTOP},
            {ui::ItemKind::Button, QorTracer::IDC_SUPPRESS, "Supress Tracing", 324, 63, 99, 10,
             kChild | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX},
            {ui::ItemKind::ComboBox, QorTracer::IDC_DLMS_LEVEL, "", 324, 80, 99, 80, combo},
            {ui::ItemKind::ComboBox, QorTracer::IDC_WRAPPER_LEVEL, "", 324, 98, 99, 80, combo},
            {ui::ItemKind::ComboBox, QorTracer::IDC_HDLC_LEVEL, "", 324, 116, 99, 80, combo},
            {ui::ItemKind::ComboBox, QorTracer::IDC_IEC_LEVEL, "", 324, 134, 99, 80, combo},
            {ui::ItemKind::ComboBox, QorTracer::IDC_USERLOG, "", 324, 152, 99, 80, combo},
        };
        ui::registerDialogTemplate(t);
    });
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Replaces the whole content. The order of the items matters, because the level functions below
// work on list positions.
void fill(ui::ComboBox& box, std::initializer_list<const char*> items)
{
    box.resetContent();
    for (const char* item : items)
        box.addString(item);
}

} // namespace

// The log, so that the right button reaches the window as it did before
// the control handled it.
class QorTracer::Log : public ui::RichLog {
public:
    explicit Log(QorTracer& owner) : m_owner(owner) {}
    bool onMouse(const ui::MouseEvent& e) override
    {
        // The position is converted because the popup menu is placed in screen coordinates. Other
        // mouse events return false and stay with the control.
        if (e.kind == ui::MouseEvent::Press && e.button == 2)
            return m_owner.onLogRightClick(clientToScreen(e.pos));
        return false;
    }
    // Claimed as handled, since the right-button press above already brings up the menu.
    bool onContextMenu(ui::Point) override { return true; }

private:
    QorTracer& m_owner;
};

// The layers' tracers call the feed on their own threads, without a poster,
// and it passes each line to the GUI thread as text for the open windows: a
// queued notification dies with its tracer, and a session traces its release
// and the close of its line just before its layers go. A tracer may call the
// feed at any moment, so it lives as long as the process.
class QorTracer::LineFeed : public AdvObserver {
public:
    static LineFeed& instance()
    {
        static LineFeed* const feed = new LineFeed;
        return *feed;
    }

    // GUI thread.
    void open(QorTracer* window) { m_windows.push_back(window); }
    void close(QorTracer* window)
    {
        // With the last window gone the feed leaves the tracers, so lines are not gathered for
        // nobody. The next window attaches it again through attachToSessions.
        std::erase(m_windows, window);
        if (m_windows.empty())
            detachFromAll();
    }

    // The lines gather while the GUI thread is busy and go over together:
    // one post at a time, however fast a run traces.
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        const auto* trace = dynamic_cast<const TraceHint*>(hint);
        if (!trace)
            return;
        // The lock covers both the push and the size test, so exactly one thread sees the list go
        // from empty to one line and posts.
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        m_pending.push_back(trace->getText());
        // The first line posts a delivery and, say, the next 49 only join the list. deliver takes
        // all 50 at once, and the line after that posts anew.
        if (m_pending.size() == 1)
            ui::GuiThread::post([this] { deliver(); });
    }

private:
    void deliver()
    {
        std::vector<CString> lines;
        {
            // The lines are swapped out under the lock and shown without it, so tracing threads do
            // not wait while the log is drawn.
            std::lock_guard<std::mutex> lock(m_pendingMutex);
            lines.swap(m_pending);
        }
        // Runs over a copy, so a window opened or closed while lines are shown does not upset the
        // loop.
        for (QorTracer* window : std::vector<QorTracer*>(m_windows))
            window->showTracedLines(lines);
    }

    // Has no lock of its own and must be touched on the GUI thread only; m_pendingMutex guards
    // just m_pending.
    std::vector<QorTracer*> m_windows;
    std::mutex m_pendingMutex;
    std::vector<CString> m_pending;
};

QorTracer::QorTracer(ui::Window* parent, std::unique_ptr<TracerSessions> sessions)
    : DialogBase(kTemplateId, parent), m_sessions(std::move(sessions)), m_wrapperLevel(kWrapperShade),
      m_hdlcLevel(kHdlcShade), m_iecLevel(kIecShade)
{
    registerTracerTemplate();
    // Without sessions from the caller the window follows those of the session handler.
    if (!m_sessions)
        m_sessions = TracerSessions::forSessionHandler();
    // Lines that arrive before the window exists are dropped by showTracedLines, so opening this
    // early does no harm.
    LineFeed::instance().open(this);
    addSizeInfo(IDC_LOG, 2, 2);
    for (int id : {IDC_ANALYSE_PDU, IDC_ANALYSE_HDLC, IDC_CLEAR, IDC_SUPPRESS, IDC_DLMS_LEVEL, IDC_WRAPPER_LEVEL,
                   IDC_HDLC_LEVEL, IDC_IEC_LEVEL, IDC_USERLOG})
        addSizeInfo(id, 1, 0);
}

QorTracer::~QorTracer()
{
    // Rectangle and visibility can be read only while the window exists, so they are stored before
    // anything is taken down.
    if (hasWindow()) {
        const ui::Rect r = getRect();
        CAppRegistry registry;
        writePlacementRect(registry, kPlacement, r);
        registry.writeNumber(kPlacement, "State", isVisible() ? 1u : 0u);
    }
    // The sources of lines are cut off before the window is destroyed, so no line arrives for a
    // half-dismantled log.
    LineFeed::instance().close(this);
    SysEventLogTracer::getInstance()->detach(this);
    detachFromAll();
    if (hasWindow())
        destroyWindow();
}

// The first matching text rule wins, so the order is part of the result. The error patterns must
// stand before " R<- ", or a timeout would be coloured as ordinary received data; "black"
// overrides the rest. The background is chosen separately, so a line with "- HDLC " and "R<-
// Timeout" is red on the HDLC shade.
TraceLineStyle QorTracer::styleOf(const std::string& line)
{
    TraceLineStyle style{{0, 0, 0}, kWhite};
    if (contains(line, "black"))
        style.text = {0, 0, 0};
    else if (contains(line, "R<- Timeout") || contains(line, "R<- Wrong BCC") || contains(line, ": ERROR")
             || contains(line, "WRAPPER   ERROR") || contains(line, " failed "))
        style.text = {205, 35, 30};
    else if (contains(line, " R<- "))
        style.text = {0, 100, 0};
    else if (contains(line, " S-> "))
        style.text = {0, 0, 200};
    else if (contains(line, "orange"))
        style.text = {220, 110, 0};
    else if (contains(line, "purple"))
        style.text = {200, 0, 200};
    else if (contains(line, "grey"))
        style.text = {100, 100, 100};
    if (contains(line, "- HDLC "))
        style.background = kHdlcShade;
    else if (contains(line, "- IEC "))
        style.background = kIecShade;
    else if (contains(line, "- WRAPPER "))
        style.background = kWrapperShade;
    return style;
}

// The stored number falls as the detail rises: Low is 2, Medium 1 and High 0. Position 0 and
// positions out of range, such as -1 for no selection, give off with level 0.
void QorTracer::levelOfIndex(int index, bool& on, int& level)
{
    static constexpr int kLevels[] = {0, 2, 1, 0};
    on = index >= 1 && index <= 3;
    level = index >= 0 && index <= 3 ? kLevels[index] : 0;
}

// The inverse of levelOfIndex: on with level 1 gives position 2, Medium. A level outside 0 to 2
// selects the "off" entry even when tracing is on.
int QorTracer::indexOfLevel(bool on, int level)
{
    if (!on)
        return 0;
    switch (level) {
    case 0: return 3;
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

// Has one entry more than the other layers: positions 3 and 4 both mean level 0 and differ only in
// info. Off carries level 2 here, not 0 as in levelOfIndex.
void QorTracer::dlmsLevelOfIndex(int index, bool& on, bool& info, int& level)
{
    static constexpr int kLevels[] = {2, 2, 1, 0, 0};
    on = index >= 1 && index <= 4;
    info = index == 4;
    level = index >= 0 && index <= 4 ? kLevels[index] : 0;
}

int QorTracer::indexOfDlmsLevel(bool on, bool info, int level)
{
    if (!on)
        return 0;
    switch (level) {
    // Only at level 0 does info decide between two entries; at levels 1 and 2 it has no effect on
    // the position.
    case 0: return info ? 4 : 3;
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

bool QorTracer::onInitDialog()
{
    DialogBase::onInitDialog();
    m_logControl = std::make_unique<Log>(*this);
    // If the log control cannot be subclassed, the one from the template serves instead, without
    // this window's right-click menu.
    if (subclassItem(IDC_LOG, *m_logControl))
        m_log = m_logControl.get();
    else
        m_log = getItemAs<ui::RichLog>(IDC_LOG);
    if (m_log) {
        m_log->setFont(ui::Font{"Courier New", 9});
        m_log->setBackground(kWhite);
    }
    subclassItem(IDC_DLMS_LEVEL, m_dlmsLevel);
    subclassItem(IDC_WRAPPER_LEVEL, m_wrapperLevel);
    subclassItem(IDC_HDLC_LEVEL, m_hdlcLevel);
    subclassItem(IDC_IEC_LEVEL, m_iecLevel);
    subclassItem(IDC_USERLOG, m_userLog);
    for (CColorComboBox* box : {&m_dlmsLevel, &m_wrapperLevel, &m_hdlcLevel, &m_iecLevel, &m_userLog})
        box->applyColors();
    // The entries must be in place before loadSelectors, which selects by position.
    fill(m_dlmsLevel, {"DLMS Trace off", "DLMS Trace Low", "DLMS Trace Medium", "DLMS Trace High", "DLMS Trace Extrem!"});
    fill(m_wrapperLevel, {"Wrapper Trace off", "Wrapper Trace Low", "Wrapper Trace Medium", "Wrapper Trace High"});
    fill(m_hdlcLevel, {"HDLC Trace off", "HDLC Trace Low", "HDLC Trace Medium", "HDLC Trace High"});
    fill(m_iecLevel, {"IEC Trace off", "IEC Trace Low", "IEC Trace Medium", "IEC Trace High"});
    fill(m_userLog, {"User Log Trace off", "User Log Trace on"});
    attachToSessions();
    loadSelectors();
    return true;
}

void QorTracer::loadSelectors()
{
    PropertyPagesMgmt pages(true);
    pages.loadTraceSettings();
    // Stored values become list positions here; nothing is written back.
    m_dlmsLevel.setCurSel(indexOfDlmsLevel(pages.getDLMSTrace(), pages.getTraceInfo(), pages.getDLMS_TraceLevel()));
    m_wrapperLevel.setCurSel(indexOfLevel(pages.getWrapper_Trace(), pages.getWrapper_TraceLevel()));
    m_hdlcLevel.setCurSel(indexOfLevel(pages.getHDLCTrace(), pages.getHDLC_TraceLevel()));
    m_iecLevel.setCurSel(indexOfLevel(pages.getIEC1107Trace(), pages.getIEC1107_TraceLevel()));
    const DWORD userLog = CAppRegistry().readNumber(kSettings, "TracerSysLog", 0);
    m_userLog.setCurSel(userLog == 1 ? 1 : 0);
    // The user log is attached with a poster and straight to this window, so its lines come
    // through updateWithHint and not through LineFeed.
    if (userLog == 1)
        SysEventLogTracer::getInstance()->attach(this, InterThreadNotifyPost::getInstance());
}

// Makes two kinds of connection: the window observes the session list itself, and the shared feed
// observes each session's tracer. It runs again after every change, so it also covers sessions
// attached earlier.
void QorTracer::attachToSessions()
{
    m_sessions->attachObserver(this);
    const int count = m_sessions->getSessionCount();
    for (int i = 0; i < count; ++i)
        m_sessions->attachTracerView(i, &LineFeed::instance());
}

void QorTracer::showTracedLine(const CString& text)
{
    showTracedLines({text});
}

void QorTracer::showTracedLines(const std::vector<CString>& texts)
{
    // Lines that arrive while tracing is suppressed are dropped, not kept for later.
    if (m_suppressTracing || !hasWindow() || !m_log)
        return;
    std::vector<ui::LogLine> lines;
    lines.reserve(texts.size());
    for (const CString& text : texts)
        if (!text.IsEmpty())
            lines.push_back(styledLine(text));
    // Handing over the whole batch in one call spares the log a separate update for each line.
    m_log->appendLines(lines);
}

ui::LogLine QorTracer::styledLine(const CString& text)
{
    // The style is matched on the original text; only the text shown is converted to UTF-8.
    const TraceLineStyle style = styleOf(text.str());
    return {cp1252::toUtf8(text.str()), style.text, false, style.background};
}

void QorTracer::updateWithHint(AdvSubject*, const Hint* hint)
{
    // A trace hint carries a line to show. Other notifications are taken as a change of the
    // sessions, which calls for attaching again; while tracing is suppressed that is put off until
    // onSuppress.
    if (const auto* trace = dynamic_cast<const TraceHint*>(hint))
        showTracedLine(trace->getText());
    else if (!m_suppressTracing && hasWindow())
        attachToSessions();
}

void QorTracer::appendLine(const CString& text)
{
    // Does not look at m_suppressTracing, so a line given here appears even while tracing is
    // suppressed.
    if (text.IsEmpty() || !m_log)
        return;
    m_log->appendLines({styledLine(text)});
}

void QorTracer::clearView()
{
    if (!m_log)
        return;
    m_log->clear();
    // The blank line keeps the line count above zero, which the right-click menu and saveToFile
    // both ask for.
    m_log->appendLine(" ");
}

bool QorTracer::onLogRightClick(ui::Point screenPos)
{
    // With an empty log the press is declined and stays with the control.
    if (!m_log || m_log->getLineCount() == 0)
        return false;
    ui::Menu menu;
    menu.items.push_back({0, "Tracer Popup Menu",
                          {{ID_MENU_ANALYSE_PDU, "Analyse dlms Pdu"},
                           {ID_MENU_ANALYSE_HDLC, "Analyse HDLC Frame"},
                           {ID_MENU_SAVE, "Save to file..."},
                           {ID_MENU_CLEAR, "Clear Tracer View"}}});
    // The commands hang under a titled entry; only that entry's own items are shown as the popup.
    ui::Menu popup;
    popup.items = menu.items.front().items;
    const int picked = ui::trackPopupMenu(popup, screenPos, this);
    // Zero means the menu was dismissed. The click still counts as handled.
    if (picked)
        runMenuCommand(picked);
    return true;
}

void QorTracer::runMenuCommand(int id)
{
    switch (id) {
    case ID_MENU_ANALYSE_PDU: analyse(false); break;
    case ID_MENU_ANALYSE_HDLC: analyse(true); break;
    case ID_MENU_SAVE: saveToFile(); break;
    case ID_MENU_CLEAR: clearView(); break;
    default: break;
    }
}

void QorTracer::saveToFile()
{
    if (!m_log || m_log->getLineCount() == 0)
        return;
    ui::LogRange range;
    // A selection that starts and ends at the same place is only a caret and counts as none, so
    // the whole log is saved.
    const bool selection = m_log->getSelection(range)
        && (range.firstLine != range.lastLine || range.firstCol != range.lastCol);
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Save;
    request.fileName = "QorTrace";
    request.defaultExtension = "txt";
    request.filter = "Qor Traces (*.txt)|*.txt|Qor Traces (*.rtf)|*.rtf|All Files (*.*)|*.*||";
    request.confirmOverwrite = false;
    request.parent = this;
    const ui::FileDialogResult chosen = ui::fileDialog(request);
    if (!chosen.ok || chosen.paths.empty())
        return;
    const std::string& path = chosen.paths.front();
    SaveCursor wait;
    // Searching for the last dot or slash keeps a dot in a folder name from counting: "a.b/trace"
    // has no extension, "trace.RTF" gives "rtf".
    const size_t dot = path.find_last_of("./");
    std::string extension = dot != std::string::npos && path[dot] == '.' ? path.substr(dot + 1) : std::string();
    // tolower is undefined for negative values, and bytes above 127 can be negative as char, hence
    // the cast.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const ui::LogRange* part = selection ? &range : nullptr;
    // The extension alone picks the format; anything other than "rtf" is saved as plain text,
    // whichever filter was chosen.
    const std::string data = extension == "rtf" ? m_log->toRtf(part) : m_log->toPlainText(part);
    // A save as any other: through a link to its target, never over a
    // read-only file, and the reason in words when it fails.
    if (platform::writeFileAtomically(path, data, platform::kOwnerOnlyFileMode) != 0)
        MessageBoxA::showMessageBox(CString("The file could not be written:\n") + cp1252::fromUtf8(path).c_str()
                                        + "\n" + platform::lastWriteFailureText(),
                                    MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
}

void QorTracer::analyse(bool hdlc)
{
    SaveCursor wait;
    // The log holds UTF-8 while the analysers take code page 1252. Without a log or a selection
    // the text is empty and the analyser still opens.
    const std::string text = m_log ? cp1252::fromUtf8(m_log->getSelectedText()) : std::string();
    ui::Window* main = ui::Application::mainWindow();
    if (hdlc) {
        if (CHDLCFrameAnalyzerDlg* dlg = CHDLCFrameAnalyzerDlg::getInstance(true, CString(text), main))
            dlg->show(true);
    } else if (CDLMSPduAnalyserDlg* dlg = CDLMSPduAnalyserDlg::getInstance(true, CString(text), main)) {
        dlg->show(true);
    }
}

void QorTracer::onSuppress()
{
    m_suppressTracing = isButtonChecked(IDC_SUPPRESS) == ui::BST_CHECKED;
    // Session changes were not followed while tracing was suppressed, so the attachments are made
    // up for here.
    if (!m_suppressTracing)
        attachToSessions();
}

void QorTracer::onLevelChange(int id)
{
    applyLevel(id, true);
}

void QorTracer::takeStoredLevels()
{
    if (!hasWindow())
        return;
    loadSelectors();
    // The values have just come from the settings, so they are passed to the live layers without
    // being saved again.
    for (int id : {IDC_DLMS_LEVEL, IDC_WRAPPER_LEVEL, IDC_HDLC_LEVEL, IDC_IEC_LEVEL})
        applyLevel(id, false);
}

// Works on one selector at a time, in two directions: a connected layer that exists takes the new
// values at once, and the settings take them in either case. A choice made without a connection is
// thus kept as well. Ids other than the DLMS, HDLC and IEC ones are treated as the wrapper's, so
// callers must pass one of the four level selectors.
void QorTracer::applyLevel(int id, bool store)
{
    const LiveLayerSettings live = m_sessions->getLiveLayers();
    PropertyPagesMgmt pages(true);
    // All trace settings are loaded first, so that saving after a change to one layer writes the
    // others back as they were.
    pages.loadTraceSettings();
    bool on = false;
    int level = 0;
    if (id == IDC_DLMS_LEVEL) {
        bool info = false;
        dlmsLevelOfIndex(m_dlmsLevel.getCurSel(), on, info, level);
        if (live.connected && live.dlms) {
            live.dlms->setTraceOn(on);
            live.dlms->setTraceInfo(info);
            live.dlms->setTraceLevel(level);
        }
        pages.setDLMSTrace(on);
        pages.setTraceInfo(info);
        pages.setDLMS_TraceLevel(level);
    } else if (id == IDC_HDLC_LEVEL) {
        levelOfIndex(m_hdlcLevel.getCurSel(), on, level);
        if (live.connected && live.hdlc) {
            live.hdlc->setTrace(on);
            live.hdlc->setTraceLevel(static_cast<DWORD>(level));
        }
        pages.setHDLCTrace(on);
        pages.setHDLC_TraceLevel(level);
    } else if (id == IDC_IEC_LEVEL) {
        levelOfIndex(m_iecLevel.getCurSel(), on, level);
        if (live.connected && live.iec) {
            live.iec->setTrace(on);
            live.iec->setTraceLevel(level);
        }
        pages.setIEC1107Trace(on);
        pages.setIEC1107_TraceLevel(level);
    } else {
        levelOfIndex(m_wrapperLevel.getCurSel(), on, level);
        if (live.connected && live.wrapper) {
            live.wrapper->setTraceOn(on);
            live.wrapper->setTraceLevel(level);
        }
        pages.setWrapper_Trace(on);
        pages.setWrapper_TraceLevel(level);
    }
    if (store)
        pages.saveTraceSettings();
}

void QorTracer::onUserLogChange()
{
    const bool on = m_userLog.getCurSel() == 1;
    // Attaching or detaching takes effect at once; the number written below is what loadSelectors
    // reads when the next window opens.
    if (on)
        SysEventLogTracer::getInstance()->attach(this, InterThreadNotifyPost::getInstance());
    else
        SysEventLogTracer::getInstance()->detach(this);
    CAppRegistry().writeNumber(kSettings, "TracerSysLog", on ? 1u : 0u);
}

bool QorTracer::onNotify(const ui::Notification& n)
{
    // The window's own controls are claimed whatever the notification code, but only a click or a
    // changed selection does anything. Everything else goes to the base class.
    switch (n.id) {
    case IDC_ANALYSE_PDU:
        if (n.code == ui::BN_CLICKED)
            analyse(false);
        return true;
    case IDC_ANALYSE_HDLC:
        if (n.code == ui::BN_CLICKED)
            analyse(true);
        return true;
    case IDC_CLEAR:
        if (n.code == ui::BN_CLICKED)
            clearView();
        return true;
    case IDC_SUPPRESS:
        if (n.code == ui::BN_CLICKED)
            onSuppress();
        return true;
    case IDC_DLMS_LEVEL:
    case IDC_WRAPPER_LEVEL:
    case IDC_HDLC_LEVEL:
    case IDC_IEC_LEVEL:
        if (n.code == ui::CBN_SELCHANGE)
            onLevelChange(n.id);
        return true;
    case IDC_USERLOG:
        if (n.code == ui::CBN_SELCHANGE)
            onUserLogChange();
        return true;
    default:
        return DialogBase::onNotify(n);
    }
}

void QorTracer::onDestroy()
{
    DialogBase::onDestroy();
}

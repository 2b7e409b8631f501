#pragma once
// The live trace window: one line per trace line of the sessions' protocol
// layers (and of the user log when asked for), coloured by what it reports
// and shaded by the layer that wrote it; a level selector per layer, a
// switch that suppresses the display, the analysers and saving.
//
// The layers' lines are traced on their workers and carried to the GUI
// thread as text, so that the lines a session traces as it closes still
// arrive after its layers are gone; the user log's come through the
// inter-thread poster. The window itself works on the GUI thread only.
#include <memory>
#include <string>
#include <vector>

#include "app/shell/TracerSessions.h"
#include "base/AdvObserver.h"
#include "platform/CString.h"
#include "ui/RichLog.h"
#include "views/controls/ColorComboBox.h"
#include "views/dialogs/DialogBase.h"

class PropertyPagesMgmt;

// The colours of one trace line: text and background.
struct TraceLineStyle {
    ui::Color text;
    ui::Color background;
};

class QorTracer : public DialogBase, public AdvObserver {
public:
    static constexpr UINT kTemplateId = 20070;
    enum : int {
        IDC_LOG = 20085,
        IDC_ANALYSE_PDU = 20088,
        IDC_ANALYSE_HDLC = 20086,
        IDC_CLEAR = 20087,
        IDC_SUPPRESS = 20089,
        IDC_DLMS_LEVEL = 20091,
        IDC_WRAPPER_LEVEL = 26567,
        IDC_HDLC_LEVEL = 20092,
        IDC_IEC_LEVEL = 20093,
        IDC_USERLOG = 20094,
    };
    // The popup menu's commands.
    enum : int {
        ID_MENU_CLEAR = 50027,
        ID_MENU_ANALYSE_PDU = 50028,
        ID_MENU_ANALYSE_HDLC = 50029,
        ID_MENU_SAVE = 50030,
    };

    // sessions null: the program's session handler.
    explicit QorTracer(ui::Window* parent, std::unique_ptr<TracerSessions> sessions = nullptr);
    ~QorTracer() override;

    static TraceLineStyle styleOf(const std::string& line);

    // An empty text is ignored; the text is the core's code page.
    void appendLine(const CString& text);
    void clearView();
    bool isSuppressingTracing() const { return m_suppressTracing; }
    ui::RichLog* getLog() { return m_log; }

    // The right button pressed over the log (screen position).
    bool onLogRightClick(ui::Point screenPos);
    // The popup menu's commands.
    void runMenuCommand(int id);
    // The levels as stored now (the tracer settings changed them): the
    // boxes show them and the connected session's layers trace by them.
    void takeStoredLevels();
    void saveToFile();

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onDestroy() override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // Selector index <-> stored values.
    static void levelOfIndex(int index, bool& on, int& level);
    static int indexOfLevel(bool on, int level);
    static void dlmsLevelOfIndex(int index, bool& on, bool& info, int& level);
    static int indexOfDlmsLevel(bool on, bool info, int level);

private:
    class Log;
    class LineFeed;
    void attachToSessions();
    void showTracedLine(const CString& text);
    void showTracedLines(const std::vector<CString>& texts);
    static ui::LogLine styledLine(const CString& text);
    void loadSelectors();
    void onLevelChange(int id);
    // The box's level to the connected session's layer, and to the stored
    // settings when asked.
    void applyLevel(int id, bool store);
    void onUserLogChange();
    void onSuppress();
    void analyse(bool hdlc);

    std::unique_ptr<TracerSessions> m_sessions;
    std::unique_ptr<Log> m_logControl;
    ui::RichLog* m_log = nullptr;
    bool m_suppressTracing = false;
    CColorComboBox m_dlmsLevel;
    CColorComboBox m_wrapperLevel;
    CColorComboBox m_hdlcLevel;
    CColorComboBox m_iecLevel;
    CColorComboBox m_userLog;
};

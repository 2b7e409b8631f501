#pragma once
// Dialogs laid out from templates of our own: data tables in dialog units
// with the program's control ids. One dialog unit is a quarter of the
// average character width (6 pixels per 4 units across) and an eighth of
// the character height (13 pixels per 8 units down) of Liberation Sans 8 pt.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Controls.h"
#include "ui/Window.h"

namespace ui {

// The kinds of template items; each is made as the matching control class.
enum class ItemKind {
    Static,
    Button,
    Edit,
    ComboBox,
    ListBox,
    Progress,
    Tree,
    Grid,
    DateField,
    RichLog,
    Tab,
    Link,
    Panel,
};

struct DialogItem {
    ItemKind kind = ItemKind::Static;
    int id = IDC_STATIC;
    std::string text; // UTF-8
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    Style style = WS_CHILD | WS_VISIBLE;
};

struct DialogTemplate {
    int id = 0;
    int cx = 0, cy = 0; // dialog units
    std::string caption; // UTF-8; empty: no caption text
    Style style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    std::string fontFace = "MS Sans Serif";
    int fontSize = 8;
    std::vector<DialogItem> items;
};

// Dialog units to pixels (and back) for the layer's font.
Rect dialogUnitsToPixels(int x, int y, int cx, int cy);
int duToPixelsX(int du);
int duToPixelsY(int du);

// The lowest bottom edge of the window's visible children (its client
// coordinates); 0 when none is visible. A hidden child lower down does not
// hide the visible ones above it.
int lowestVisibleBottom(const Window& window);
// Makes the window end margin pixels below the given child, or, without
// one, below its lowest visible child; nothing when there is no such edge.
void fitHeight(Window& window, const Window* below = nullptr, int margin = 10);

// The program's templates by id. Registering an id again replaces it.
void registerDialogTemplate(const DialogTemplate& dialogTemplate);
const DialogTemplate* findDialogTemplate(int id);

// A dialog's help topic is numbered as the class library numbers it: this
// base plus the id of its template.
constexpr unsigned kHelpTopicBase = 0x20000;
// Shows the help of a topic for a window; the program sets it. While it is
// empty, F1 and Help show nothing.
std::function<void(Window* window, unsigned topic)>& helpTopicHandler();

class Dialog : public Window {
public:
    explicit Dialog(int templateId = 0, Window* parent = nullptr);
    ~Dialog() override;

    int getTemplateId() const { return m_templateId; }
    Window* getParentWindow() const { return m_parent; }
    void setParentWindow(Window* parent) { m_parent = parent; }

    // Modeless: creates the window from the template (shown when the
    // template has WS_VISIBLE) and runs onInitDialog. A WS_CHILD template
    // with a parent window is made as a child pane of that window. False when there is no
    // such template or the window exists already.
    bool createModeless();
    // Modal: creates, initialises and runs the dialog until endDialog;
    // answers the result (IDCANCEL when it could not be created or a modal
    // guard refused it).
    int doModal();
    // Ends a modal dialog with the result; hides a modeless one.
    void endDialog(int result);
    bool isModal() const;
    int getResult() const { return m_result; }

    // The default button of Enter.
    void setDefaultId(int id);
    // Moves the focus to the control.
    void gotoItem(int id);
    std::string getItemText(int id) const;
    void setItemText(int id, std::string_view utf8);
    void enableItem(int id, bool enable);
    void showItem(int id, bool show);
    int isButtonChecked(int id) const;
    void checkButton(int id, int state);
    // Lets a program-made control take over the template item of that id
    // (the layer's wrapper goes); false when there is no such item or its
    // kind does not match.
    bool subclassItem(int id, Window& control);

    // Hooks.
    // After the window and its items exist; true lets the layer set the
    // focus to the first control.
    virtual bool onInitDialog();
    virtual void onOK();
    virtual void onCancel();
    virtual void onGetMinMaxInfo(MinMaxInfo& info);
    // F1 anywhere in the dialog's window, and a sheet's Help button: the
    // help of the dialog's topic.
    virtual void onHelp();
    // kHelpTopicBase plus the template id; 0 (no help) without a template.
    virtual unsigned getHelpTopic() const;
    // Default: the OK and Cancel buttons call onOK and onCancel.
    bool onNotify(const Notification& n) override;
    bool onClose() override;

    // Makes the window from a template that is not registered.
    bool createFromTemplate(const DialogTemplate& dialogTemplate, bool modal);

protected:
    int m_result = 0;

private:
    int m_templateId;
    Window* m_parent;
};

// A sheet of pages under tabs with OK, Cancel and Apply. Each page is a
// child dialog made from its own template.
class PropertyPage : public Dialog {
public:
    explicit PropertyPage(int templateId);
    // Leaving the page or pressing OK: false keeps the sheet where it is.
    virtual bool onKillActive();
    virtual void onSetActive();
    virtual bool onApply();
    void setModified(bool modified = true);
    bool isModified() const { return m_modified; }
    std::string getTitle() const;

private:
    bool m_modified = false;
};

class PropertySheet : public Dialog {
public:
    explicit PropertySheet(std::string_view captionUtf8, Window* parent = nullptr);
    ~PropertySheet() override;
    // The sheet does not own its pages.
    void addPage(PropertyPage* page);
    int getPageCount() const;
    PropertyPage* getPage(int index) const;
    int getActiveIndex() const;
    bool setActivePage(int index);
    // Runs the sheet modally (OK: every page's onKillActive and onApply).
    int doModalSheet();
    // Applies every modified page; false when one refused.
    bool apply();
    // A "Help" button (IDHELP) right of the others; set before the sheet
    // is shown. Its click reaches onHelp.
    void setHelpButton(bool shown) { m_helpButton = shown; }
    // The active page's topic: the help of the page the user looks at.
    unsigned getHelpTopic() const override;
    // The control ids of the sheet's buttons and tabs.
    static constexpr int kTabId = 12320;
    static constexpr int kApplyId = 12321;
    // The scrolled pane the pages stand in on a screen too low for them.
    static constexpr int kPagesId = 12322;

    bool onInitDialog() override;
    bool onNotify(const Notification& n) override;
    void onOK() override;

private:
    std::string m_caption;
    std::vector<PropertyPage*> m_pages;
    int m_active = -1;
    TabControl* m_tabs = nullptr;
    bool m_helpButton = false;
};

} // namespace ui

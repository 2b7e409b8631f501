#pragma once
// The base of the program's tool dialogs: the icon of its template id, the
// caption by the title rule, a size grip and a table of how each control
// follows a resize, a minimum size equal to the size it opened with, and
// hiding instead of ending on Cancel, so that a modeless dialog keeps its
// contents. NonModalDialogManager registers the modeless ones by template
// id. CBDialog paints a picture as its background.
#include <memory>

#include "base/AdvSubject.h"
#include "base/Singleton.h"
#include "base/TByValueList.h"
#include "platform/Types.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"

// How one control follows a resize. Modes: 0 stays, 1 moves by the change
// (anchored to the right or bottom edge), any other stretches.
class WSM_Info {
public:
    WSM_Info(int controlId, int horizontalMode, int verticalMode)
        : m_verticalMode(verticalMode), m_horizontalMode(horizontalMode), m_controlId(controlId)
    {
    }
    virtual ~WSM_Info() = default;

    int getVerticalMode() const { return m_verticalMode; }
    int getHorizontalMode() const { return m_horizontalMode; }
    int getControlId() const { return m_controlId; }

private:
    int m_verticalMode;
    int m_horizontalMode;
    int m_controlId;
};

// The rectangle after a size entry's modes: 1 moves by the delta, any other
// non-zero mode stretches by it, 0 keeps.
ui::Rect sizedByInfo(const ui::Rect& rect, const WSM_Info& entry, int dx, int dy);


class DialogBase : public ui::Dialog {
public:
    static constexpr int kSizeGripId = 5000;

    DialogBase(UINT templateId, ui::Window* parent);
    ~DialogBase() override;

    // The window, modeless and without a parent; whether it exists.
    virtual bool create();
    void addSizeInfo(int controlId, int horizontalMode, int verticalMode);
    void applySizeInfo(const WSM_Info& entry, int dx, int dy);
    WORD getDialogId() const { return static_cast<WORD>(getTemplateId()); }

    bool onInitDialog() override;
    void onSize(int type, int cx, int cy) override;
    void onGetMinMaxInfo(ui::MinMaxInfo& info) override;
    void onCancel() override;

    // The size the controls were laid out for (client size).
    int getInitialWidth() const { return m_initialWidth; }
    int getInitialHeight() const { return m_initialHeight; }
    bool hasSizeGrip() const { return m_sizeGrip.hasWindow(); }

private:
    int m_initialWidth = 0;
    int m_initialHeight = 0;
    ui::Rect m_layoutRect;
    TByValueList<WSM_Info> m_sizeInfos;
    ui::SizeGrip m_sizeGrip;
    ui::Image m_icon;
};

// The register of the modeless dialogs, which it owns.
class NonModalDialogManager : public SingletonBase {
public:
    static NonModalDialogManager* getInstance();
    void deleteInstance() override;

    // Creates the dialog's window and registers it; the manager owns the
    // dialog from then on and answers it. When the window cannot be made,
    // the dialog is deleted here and the answer is null: the caller never
    // holds a pointer to a deleted dialog.
    DialogBase* addDialog(std::unique_ptr<DialogBase> dialog, bool show);
    // The first registered dialog of the template id (shown when asked).
    DialogBase* findDialog(UINT templateId, bool show);
    bool containsDialog(UINT templateId, bool show);
    int getDialogCount() const { return m_dialogs.getCount(); }

    // The MDI child frame activated last (not owned; null before).
    void setActiveFrame(ui::Window* frame);
    ui::Window* getActiveFrame() const { return m_activeFrame; }
    // Observers told when the active frame changes.
    void attachFrameObserver(Observer* observer) { m_frameSubject.attach(observer, nullptr); }
    void detachFrameObserver(Observer* observer) { m_frameSubject.detach(observer); }
    void notifyFrameObservers() { m_frameSubject.notify(); }

private:
    friend class SingletonSlot<NonModalDialogManager>;
    NonModalDialogManager() = default;
    ~NonModalDialogManager() override;

    TByValueList<DialogBase> m_dialogs;
    AdvSubject m_frameSubject;
    ui::Window* m_activeFrame = nullptr;
    static SingletonSlot<NonModalDialogManager> s_slot;
};

class CBDialog : public ui::Dialog {
public:
    enum DrawMode { Tile = 0, Centre = 1, Stretch = 2 };

    CBDialog(UINT templateId, ui::Window* parent);
    // True when the picture could not be attached (none with that id).
    bool setBitmap(UINT bitmapResourceId);
    void setBitmap(const ui::Image& image) { m_background = image; }
    // 0, 1 or 2; other values keep the mode.
    void setDrawMode(int mode);
    int getDrawMode() const { return m_drawMode; }

    bool onInitDialog() override;
    void onPaint(ui::Painter& painter) override;

private:
    ui::Image m_background;
    int m_drawMode = Tile;
};

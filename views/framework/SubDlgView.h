#pragma once
// A value editor that a second-generation view places over a placeholder
// control of its content dialog, or that another editor nests in itself.
// The owner asks it for its part of the value text, hands it its part,
// asks whether its input is valid and enables and widens it with the view;
// the editor reports the user's changes back once it is placed.
#include <vector>

#include "platform/CString.h"
#include "base/TByValueList.h"
#include "ui/Dialog.h"
#include "views/dialogs/DialogBase.h"

class DD_Helper;
class Res2ndGenView;

class SubDlgView : public ui::Dialog {
public:
    // Tooltips show at most this many characters.
    static constexpr int kMaxTooltipChars = 79;

    explicit SubDlgView(int templateId);
    ~SubDlgView() override;

    // Registers an editor's template: a child without caption.
    static void registerChildTemplate(int id, int cx, int cy, std::vector<ui::DialogItem> items);

    virtual void setOwnerView(Res2ndGenView* view) { m_owner = view; }
    Res2ndGenView* getOwnerView() const { return m_owner; }
    // True without an owner, else whether the owner's model is available.
    virtual bool isInitiallyVisible() const;
    // True without an owner, else whether every element of the owner's
    // model may be written.
    bool isHostModelWritable() const;
    // The feature queries of the owner's meter; null without an owner.
    DD_Helper* getDDHelper() const;
    // Makes the editor as a child of parent from the template (0: its own).
    bool createIn(ui::Window* parent, int templateId = 0);

    // The editor's part of the owner's value text.
    virtual CString getValueText() const { return CString(); }
    virtual void setValueText(const CString& /*text*/) {}
    // After the owner refreshed itself, and after the values were written.
    virtual void refreshHook() {}
    virtual void afterUpdateHook() {}

    // Enables or disables the editor's input; the base reaches only the
    // nested editors, each editor its own controls.
    virtual void enable(bool on);
    void disable() { enable(false); }
    void enableAll() { enable(true); }
    // A status edit stays readable when it is switched off.
    void enableControl(int controlId, bool on);
    // Every visible checked input (edits, combo boxes, nested editors) is
    // valid; the first invalid one decides.
    virtual bool isValid() const;
    virtual CString tooltipText(int /*controlId*/) const { return CString(); }

    // Widens the editor by dx; the size entries follow horizontally only.
    virtual void resizeWidth(int dx, int dy);
    void addSizeInfo(int controlId, int horizontalMode, int verticalMode);
    virtual void applySizeInfo(const WSM_Info& entry, int dx, int dy);
    // a's top (vertical) or left minus b's; 0 when either is missing.
    int controlOffset(const ui::Window* a, const ui::Window* b, bool vertical) const;
    void moveControlBy(ui::Window* control, int dy, int dx);
    // Shows or hides every control that overlaps the area window.
    void showControlsInRect(const ui::Window* area, bool show);
    // The editor's bottom 10 pixels below the control's.
    void fitHeightTo(const ui::Window* control);
    // Places a nested editor over a placeholder of this one and shows it.
    bool placeChildEditor(SubDlgView* child, int templateId, int placeholderId);

    void setPlaced(bool placed) { m_placed = placed; }
    bool isPlaced() const { return m_placed; }
    // A placed editor reports its changes through its owner; while it is
    // made and filled it reports nothing.
    void notifyValueChanged();

    bool onInitDialog() override;
    // Enter and Escape in an editor are its owner's: the editor stays shown.
    void onOK() override;
    void onCancel() override {}

private:
    Res2ndGenView* m_owner = nullptr;
    bool m_placed = false;
    TByValueList<WSM_Info> m_sizeInfos;
};

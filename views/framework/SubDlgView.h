#pragma once
// A value editor that a second-generation view places over a placeholder
// control of its content dialog. Only what the view relies on is here; the
// editors themselves build on it.
#include "ui/Dialog.h"

class Res2ndGenView;

class SubDlgView : public ui::Dialog {
public:
    explicit SubDlgView(int templateId);
    ~SubDlgView() override;

    virtual void setOwnerView(Res2ndGenView* view) { m_owner = view; }
    Res2ndGenView* getOwnerView() const { return m_owner; }
    // True without an owner, else whether the owner's model is available.
    virtual bool isInitiallyVisible() const;
    // Makes the editor as a child of parent from the template (0: its own).
    bool createIn(ui::Window* parent, int templateId = 0);
    // Enables or disables the editor's controls.
    virtual void enable(bool on);
    // Every visible control of the editor that checks its input is valid.
    virtual bool isValid() const { return true; }
    // Widens the editor by dx (dy is the editors' own business).
    virtual void resizeWidth(int dx, int dy);

    void setPlaced(bool placed) { m_placed = placed; }
    bool isPlaced() const { return m_placed; }
    // A placed editor reports its changes through its owner.
    void notifyValueChanged();

private:
    Res2ndGenView* m_owner = nullptr;
    bool m_placed = false;
};

#pragma once
// A view whose controls come from a dialog template: the content dialog,
// made from the template id its model holds, sits inside the view's group
// frame. A plain ResourceView shows any template: its value text is every
// control's id with its text or check state ("id|text|" for each, in the
// template's order). The view may carry a group-enable check box (id 3) in
// place of the caption, which switches the whole group on or off.
#include <functional>

#include "ui/Dialog.h"
#include "views/framework/GroupView.h"

class DD_Helper;
class ResourceView;
class ResourceViewModel;
class FormDocument;

// The content dialog: its controls' notifications and Enter go to the view.
class MessDialog : public ui::Dialog {
public:
    MessDialog(int templateId, ResourceView* view);
    // Made as a child pane of the view whatever the template's style.
    bool createContent();
    ResourceView* getView() const { return m_view; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;
    void onCancel() override;

private:
    ResourceView* m_view;
};

// What switching a group needs of the program around the views: the active
// document marks itself modified and lays its detail pane out again, and
// after the held notifications went out the application's after-change
// hook runs. The program installs both (seams of views/framework/
// ViewsSeams.h); unset hooks do nothing. GUI thread.
struct GroupSwitchHooks {
    std::function<void()> documentChanged;
    std::function<void()> afterChange;
};
GroupSwitchHooks& groupSwitchHooks();

class ResourceView : public GroupView {
public:
    static constexpr int kViewId = 1;
    static constexpr int kGroupCheckId = 3;
    static constexpr int kDisableQuestionId = 25135;
    static constexpr int kPlainResourceCode = 300;

    ResourceView(ResourceViewModel* model, ui::Window* parent, bool withCheckBox);
    ~ResourceView() override;

    // --- operations of the resource views
    // Selects the first item of every combo box and checks the first radio
    // button of every radio group.
    virtual bool resetControls();
    // The subclasses' exchange with the content dialog's controls.
    virtual void exchangeData(bool /*save*/) {}
    virtual void registerControl(int controlId, int horizontalMode, int verticalMode, bool widenNow);
    virtual void toggleGroupEnable();
    virtual void enableGroup();
    virtual void disableGroup();
    // The document, ready for a request on this view's parts: its
    // description updated and every part of the model marked as a field
    // parameter. Null (and nothing done) without a document.
    FormDocument* prepareCommunication();
    // Runs exchangeData.
    void updateData(bool save) { exchangeData(save); }
    // Only the view's window moves (its controls are inside it).
    void moveBy(int x, int y);

    MessDialog* getContentDialog() const { return contentDialog; }
    // The content dialog's controls by id; nothing happens without content.
    using ui::Panel::show;
    bool isChecked(int id) const;
    void check(int id, bool on);
    void show(int id, bool shown);
    void enableItem(int id, bool on);
    CString itemText(int id) const;
    void setItemText(int id, const CString& text);
    ui::Button* getGroupCheckBox() const { return m_groupCheck; }
    ResourceViewModel* getResourceModel() const;
    CString getModelName() const;
    DD_Helper* getDeviceDescriptionHelper() const;
    const CString& getObjectName() const { return objectName; }
    int getDialogWidth() const { return dialogWidth; }
    int getWidthIncrease() const { return widthIncrease; }

    // --- overrides
    CString getValueString() const override;
    void setValueString(const CString& text) override;
    void moveTo(int x, int y) override;
    void applyAccessMask() override;
    void setAllReadOnly() override;
    void setCaption(const CString& text) override;
    void relayout(int dx, int dy) override;
    void applySizeInfo(const WSM_Info& entry, int dx, int dy) override;
    int getRowHeight() const override { return 10; }
    int getExtraHeight() const override { return 10; }
    int getHeight() const override;

    bool onNotify(const ui::Notification& n) override;
    bool onCommand(int id, ui::CommandSource source) override;

protected:
    // A control of the content dialog reported; the base takes the user's
    // edits, clicks and picks as a changed value.
    virtual bool onContentNotify(const ui::Notification& n);
    // The controls of the content dialog in template order.
    std::vector<ui::Window*> contentControls() const;
    ui::Window* contentControl(int id) const;

    MessDialog* contentDialog = nullptr;
    int dialogWidth = 0;
    CString objectName;
    int widthIncrease = 0;

private:
    void registerSpecSizes();
    void widen(ui::Window& w, int dx);

    ui::Button* m_groupCheck = nullptr;
    bool m_creatingContent = false;
};

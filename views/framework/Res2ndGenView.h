#pragma once
// The base of the second-generation parameter-group views: a resource view
// on a Res2ndGenModel whose content dialog also hosts value editors placed
// over hidden placeholders. It switches the whole group through the model's
// SENDTOMETER part (check box 3, without a question), shows a notice in
// place of the content while the group is not available, answers one
// validity for all its inputs and enables its controls all or nothing.
#include <memory>
#include <vector>

#include "ui/Painter.h"
#include "views/framework/GroupWindowContainer.h"
#include "views/framework/ResourceView.h"

class ModelInfo;
class Res2ndGenModel;
class SubDlgView;

class Res2ndGenView : public ResourceView {
public:
    static constexpr int kNoticeTemplateId = 25461;

    Res2ndGenView(Res2ndGenModel* model, ui::Window* parent, bool withNotice);
    ~Res2ndGenView() override;

    // --- the model
    Res2ndGenModel* getRes2ndGenModel() const;
    ModelInfo* getModelInfo() const;
    bool isModelValid() const;
    bool checkAllModelElements() const;
    bool hasSendToMeter() const;
    CString getSignalsText() const;
    CString getMeasuredText() const;
    CString getTitleText() const;
    CString getElementsText() const;
    CString getTypeText() const;
    CString getInputSignalsText() const;
    bool hasIdString() const;
    CString getFormatText() const;
    CString getReadOnlyText() const;
    CString getHideText() const;

    // --- hooks and geometry of the concrete views
    virtual CString getOutputSignalsText() const;
    virtual void refreshFromModel(const CString& /*text*/) {}
    virtual void afterRefresh() {}
    virtual void enableControls(bool /*enable*/) {}
    virtual void shiftSubDialog(ui::Window* window, int dy);
    virtual void ensureToolTip() {}
    // Top of a minus top of b; 0 when either is missing.
    virtual int getVerticalOffset(const ui::Window* a, const ui::Window* b) const;
    virtual void shiftControlsInRect(ui::Window* window, int dy);
    virtual int getHorizontalOffset(const ui::Window* a, const ui::Window* b) const;
    virtual void shiftSubDialogX(ui::Window* window, int dx);
    virtual void registerSubControl(int placeholderId, SubDlgView* subDialog, int alignId, int horizontalMode,
                                    int verticalMode, bool resize);

    bool placeSubDialog(SubDlgView* subDialog, int templateId, int placeholderId);
    void setControlReadOnly(int controlId, bool enable);
    // The first visible invalid input ends the walk; true while the group
    // is not available.
    bool isInputValid() const;
    void addToolTip(ui::Window* window, const CString& text);
    void updateToolTip(ui::Window* window, const CString& text);
    void showControlsInRect(ui::Window* window, bool show);
    void enableControlsInRect(ui::Window* window, bool enableOthers, bool enableItself, bool onlyInputs);
    void collectControlsInRect(ui::Window* window, GroupWindowContainer* container);
    void addControlsById(GroupWindowContainer* container, const int* ids, int count);
    // The content dialog ends 10 pixels below the window, or below its
    // lowest visible control.
    void fitDialogHeight(ui::Window* window);
    void fitWindowBelow(ui::Window* window, ui::Window* lowest);

    ui::Dialog* getNoticeDialog() const { return m_notice.get(); }
    const std::vector<SubDlgView*>& getPlacedSubDialogs() const { return placedSubDialogs; }

    // --- overrides
    void setValueString(const CString& text) override;
    void applyVisibilityMask() override;
    void hideAll() override;
    void applyAccessMask() override;
    void setAllReadOnly() override;
    void setCaption(const CString& text) override;
    bool isModified() const override;
    void relayout(int dx, int dy) override;
    void toggleGroupEnable() override;
    int getHeight() const override;
    bool onCommand(int id, ui::CommandSource source) override;

protected:
    void refresh() override;
    // The content-dialog controls whose rectangles meet the window's.
    std::vector<ui::Window*> controlsInRect(const ui::Window* window) const;

    std::vector<SubDlgView*> placedSubDialogs;
    std::vector<SubDlgView*> registeredSubControls;

private:
    // All or nothing: check box 3, the placed editors, the view's controls.
    void switchAccess(bool on);
    // A content-dialog window moved by the deltas (nothing for none).
    void shiftBy(ui::Window* window, int dx, int dy);
    void fitAround(const ui::Window& inner, int width);

    std::unique_ptr<ui::Dialog> m_notice;
};

// The base of the meter-configuration views.
class ConfigurationBaseView : public Res2ndGenView {
public:
    ConfigurationBaseView(Res2ndGenModel* model, ui::Window* parent);
    // The bold italic 15-pixel face the configuration forms and their
    // editors show the meter type in.
    static ui::Font meterTypeFont();
    // Selects the configuration in the view's combo box and reports the
    // change.
    virtual void switchConfiguration(const CString& configuration) = 0;
};

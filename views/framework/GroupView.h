#pragma once
// The base of every view of the detail pane: a container window that draws
// a group frame with a caption, observes one NodeModel and owns the
// controls that show the node's values. View and model exchange the values
// as one value text (fields joined by "|", read by position).
//
// A change made by the user is reported to the parent as a notification
// with the view's id and code 0 (notifyValueChanged). While the view puts
// values into its controls it reports nothing, and the model's
// notifications wait until it is done: a model that rebuilds meanwhile
// reaches the view (and whoever rebuilds the pane) only after the walk.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/AdvObserver.h"
#include "platform/CString.h"
#include "ui/Controls.h"
#include "views/dialogs/DialogBase.h"
#include "views/framework/ViewDecl.h"

class AdvSubject;
class FieldNote;
class FormDocument;
class Hint;
class NodeModel;

class GroupView : public ui::Panel, public AdvObserver, public ViewDecl {
public:
    // Hint of a part's flags: a view does not refresh for it.
    static constexpr int kHintPartFlags = 9;
    static constexpr int kRulesNokTextId = 25210;
    // To the parent: Enter in a field of the view that the view does not
    // take as its own; the pane applies the field as leaving it does.
    static constexpr int kEnterInFieldCode = 1229;

    GroupView();
    ~GroupView() override;

    // The view's window, hidden, as a child of parent.
    bool createView(ui::Window* parent, int id, const ui::Rect& rect, const CString& caption = CString());

    // --- the value text
    virtual CString getValueString() const;
    // The base only keeps the text as the one last loaded.
    virtual void setValueString(const CString& text);
    virtual bool isModified() const;
    // Tells the parent that the user changed a value (nothing while the
    // view applies values itself).
    virtual void notifyValueChanged();
    // The same, posted: the parent reads the view once the control that
    // changed is done; a view deleted meanwhile reports nothing.
    void postValueChanged();
    // Runs the call once the current message is handled; nothing when the
    // view is deleted meanwhile.
    void postToView(std::function<void()> call);
    // A pick in the given list reports the change as postValueChanged
    // does (not while the view applies values); true when n was that pick.
    bool takeListPick(const ui::Notification& n, const ui::Window* list);
    // One auto radio button of the view's choice, the first opening the
    // group, in the view's font.
    ui::Button* addRadioButton(int id, bool first, const ui::Rect& r, const CString& text, bool checked);
    virtual void afterValuesApplied() {}
    const CString& getOriginalValue() const { return originalValue; }

    // --- masks and access
    virtual void applyVisibilityMask();
    virtual void hideAll();
    virtual void applyAccessMask();
    virtual void setAllReadOnly();

    // --- layout
    virtual void moveTo(int x, int y);
    virtual void setCaption(const CString& text);
    virtual void relayout(int dx, int dy);
    virtual void addSizeInfo(int controlId, int horizontalMode, int verticalMode);
    virtual void applySizeInfo(const WSM_Info& entry, int dx, int dy);
    virtual int getChildHeight(int i) const;
    virtual int getTotalHeight() const;
    int getHeight() const override;
    int getControlWidth(int i) const override;
    int getControlHeight(int i) const override;

    // --- the model and its document
    void setModel(NodeModel* model);
    NodeModel* getModel() const { return model; }
    // The document of the window the view sits in; null without one.
    FormDocument* getDocument() const;
    // The refresh from the model; with no subject and no hint it is the
    // first load after the view was placed. Nothing for the part-flags
    // hint; asked while the view applies values, it runs once afterwards.
    void update(AdvSubject* subject, const Hint* hint);
    using AdvObserver::update;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void subjectGone(AdvSubject* subject) override;

    // --- children (owned)
    void addChild(ui::Window* child);
    ui::Window* getChild(int i) const;
    int getChildCount() const { return static_cast<int>(children.size()); }
    void setOffset(int x, int y)
    {
        offsetX = x;
        offsetY = y;
    }
    ui::Point getOffset() const { return {offsetX, offsetY}; }

    // Blanks shown as middle dots (character 183) and back.
    static CString spacesToDots(const CString& text);
    static CString dotsToSpaces(const CString& text);

    // The state frame: red when the rules fail.
    void drawStateFrame(bool ok);
    void refreshStateFrame();
    bool isStateFrameOk() const { return m_stateOk; }
    bool drawsFrame() const override { return framed; }

    void onPaint(ui::Painter& painter) override;

protected:
    // While it lives the view applies values: change reports are dropped and
    // the model's notifications wait; a refresh asked for meanwhile runs
    // once when the outermost scope ends. The release is the scope's last
    // act, so a rebuild that deletes the view is safe.
    class ApplyScope {
    public:
        explicit ApplyScope(GroupView& view);
        ~ApplyScope();
        ApplyScope(const ApplyScope&) = delete;
        ApplyScope& operator=(const ApplyScope&) = delete;

    private:
        GroupView& m_view;
        NodeModel* m_held;
    };
    bool isApplying() const { return m_applying > 0; }
    // False once the view is deleted: a caller that ran the meter checks it
    // before touching the view again.
    std::weak_ptr<bool> aliveToken() const { return m_alive; }

    // The pixel width of the text in the view's font.
    int measureText(const CString& text) const;
    // Rectangle of a window relative to the view's client origin.
    ui::Rect rectInView(const ui::Window& w) const;
    void placeInView(ui::Window& w, const ui::Rect& r);

    std::vector<std::unique_ptr<ui::Window>> children;
    std::vector<WSM_Info> sizeInfos;
    CString originalValue;
    std::int8_t growIndex = -1;
    std::uint16_t widthGrowth = 0;
    std::int8_t childShiftX = 20;
    bool growsLeft = false;
    bool framed = false;
    int captionWidth = 0;
    NodeModel* model = nullptr;
    int offsetX = 0;
    int offsetY = 0;
    std::int8_t selfShiftX = 20;
    bool rulesOk = true;

    // What a refresh does: masks, values, caption, access.
    virtual void refresh();
    // The model's values are shown again (read, removed, undone): a note
    // beside a field of the view that was refused goes.
    virtual void hideFieldNotes();
    // A field of the view that the user left: with no refusal its note
    // goes; else the view shows the model's value again and the note, made
    // in the view's parent at the first refusal, says why. True when
    // nothing was refused.
    bool judgeLeftField(ui::Window& field, const CString& refusal, std::unique_ptr<FieldNote>& note, int noteId);
    // The call, for what the user does in a field of the view: it runs
    // only while the view applies no values itself.
    std::function<void()> byUser(std::function<void()> call);

private:
    // Margins and rows, then the children's heights (with or without the
    // edit boxes' margins); an unavailable group counts none.
    int sumHeight(bool withEditMargins) const;

    int m_applying = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_refreshPending = false;
    bool m_stateOk = true;
};

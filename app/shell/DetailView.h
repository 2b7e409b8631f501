#pragma once
// The right-hand pane of a document window: the views of the node selected
// in the parameter tree, the node's own first, then one per shown child.
// A view reports a user change (code 0); the pane then writes the value
// text of every modified view into its model.
//
// Writing a value can make a model ask for a rebuild of the pane (or lose
// children that have views). While the values are applied such a rebuild
// is only marked; it runs once after the walk, so the walk never meets a
// view that the rebuild destroyed, and it runs from the pane's own timer,
// never inside the event of a control that it destroys.
//
// A node may have tens of thousands of children (the rows of a profile's
// buffer): each has its place in the stack from the start, but its view is
// made when it comes into sight (or is asked for), and a view far out of
// sight that holds nothing typed goes again. A place whose view was never
// made is as high as the last view made for a model of the same kind.
//
// The pane hears each child it shows. A child that goes (a read made the
// rows anew) leaves its place empty, keeping its room, until the pane
// follows its node's children again (when the node or the tree tells it,
// at the latest once the event that took the child is over): the pane
// stays on its node, where it was scrolled.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/AdvObserver.h"
#include "ui/Controls.h"
#include "ui/Frame.h"
#include "views/framework/FormDocument.h"

class DelayNotify;
class GroupView;
class NodeModel;
class TreeDocument;
class TreeFrameHooks;

class CDetailView : public ui::Panel, public AdvObserver, public FormDocumentHost {
public:
    static constexpr int kTemplateId = 15617;
    static constexpr int kShowModelCode = 1228;
    static constexpr int kHintLayoutChanged = 11;
    static constexpr int kRebuildTimer = 1;
    // Follows the node's children once a child went, unless the tree asked
    // for it first.
    static constexpr int kSyncTimer = 2;
    enum : int { kEditCopy = 57634, kEditCut = 57635, kEditPaste = 57637 };
    enum : int { kFilePrint = 57607, kFilePrintDirect = 57608, kFilePrintPreview = 57609 };

    explicit CDetailView(TreeDocument* document);
    ~CDetailView() override;

    bool create(ui::Window* parent, int id, const ui::Rect& rect);
    // The pane's own first update: the delay notifier.
    void initialUpdate();

    virtual void setCurrentModel(NodeModel* model);
    virtual NodeModel* currentModel() const { return m_currentModel; }

    void applyViewValues();
    void rebuildViews();
    void syncViews();
    void relayoutViews();
    void scrollToModel(NodeModel* model);
    // Scrolls the focused window of the pane into sight.
    void ensureFocusVisible();
    // F1: the help topic of the current node (its key above the topic
    // base), 0 without one.
    static constexpr unsigned kHelpTopicBase = 252144;
    void contextHelp();
    // The view at the place, made when it is not made yet.
    GroupView* getView(int index) const;
    int getViewCount() const { return static_cast<int>(m_views.size()); }
    // The views made now, the node's own among them.
    int getMadeViewCount() const;
    bool areInputsValid() const;
    DelayNotify* getDelayNotify() const { return m_delayNotify.get(); }
    // The forms' document: the pane's, when it runs meter jobs.
    FormDocument* getFormDocument() const override;

    void subjectGone(AdvSubject* subject) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The Edit commands on the focused control of the pane, and whether
    // they are enabled now; the frame routes both here.
    bool onCommand(int id, ui::CommandSource source) override;
    void onUpdateCommand(int id, ui::CommandState& state) const;
    // The focused window inside the pane, null when the focus is elsewhere.
    ui::Window* focusedWindow() const;
    // Enter in a value field of the pane (an edit, a combo box, a date):
    // the field is applied as leaving it does, and the focus stays; false
    // when the focus is in none.
    bool applyFieldOnEnter();

    bool onNotify(const ui::Notification& n) override;
    bool onKey(const ui::KeyEvent& e) override;
    bool onContextMenu(ui::Point screenPos) override;
    void onSize(int type, int cx, int cy) override;
    void onFocus(bool gained) override;
    void onTimer(int id) override;
    void onScroll(ui::Point pos) override;

private:
    // One place of the stack: its model, its view once made, the factory's
    // position for it, and its height (estimated until the view is made).
    struct Place {
        NodeModel* model = nullptr;
        std::unique_ptr<GroupView> view;
        std::uint16_t position = 0;
        int y = 0;
        int height = 0;
    };
    // The room a place takes before any view of its kind was made.
    static constexpr int kUnknownHeight = 30;

    void buildViews();
    void destroyViews();
    void widthChanged(int cx);
    // The scroll area as wide as the views are laid out and as high as the
    // places reach.
    void fitScrollSize();
    void placeNew(GroupView& view, int x, int y);
    Place newPlace(NodeModel* model, std::uint16_t position) const;
    int estimatedHeight(const NodeModel& model) const;
    // Makes the view of the place, at its place and width; false when the
    // factory gives none.
    bool makeView(size_t index);
    // The places from the top, each below the one before; the scroll area
    // follows. Made views move to their place.
    void stackPlaces();
    // The views of the places in sight (and a page around it) are made, the
    // unmodified ones far away go.
    void showPlacesInSight();
    // The index of each child's place, by the child as the subject it is.
    void indexPlaces();
    // The pane hears every child of the current node.
    void attachToChildren();
    bool isShown(const NodeModel* model) const;
    bool wantsRebuild(AdvSubject* source) const;
    TreeFrameHooks* frameHooks() const;
    int minimumWidth() const;
    // Every vertical button of the views shows its caption as tool tip.
    void setToolTips();

    TreeDocument* m_document = nullptr;
    bool m_busy = false;
    std::unique_ptr<DelayNotify> m_delayNotify;
    bool m_focusLost = false;
    bool m_writesBlocked = false;
    std::vector<Place> m_views;
    std::unordered_map<const AdvSubject*, size_t> m_placeOf;
    // Places whose child went since the places were made.
    size_t m_emptiedPlaces = 0;
    // The height of the last view made, by the view type code of its model.
    std::unordered_map<std::uint16_t, int> m_heights;
    bool m_destroying = false;
    NodeModel* m_currentModel = nullptr;
    int m_marginX = 20;
    int m_layoutWidth = 0;
    int m_gap = 5;
    int m_extraWidth = 25;
    int m_scrollHeight = 0;
    // Applying values: rebuilds wait for the end of the walk.
    bool m_applying = false;
    bool m_rebuildRequested = false;
};

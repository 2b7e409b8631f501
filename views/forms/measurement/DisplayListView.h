#pragma once
// The editor of one display list: a tree of the objects the display may
// show, the ordered list with the entries its kind keeps fixed at its head
// or tail and a maximum that follows kind and meter family, the stored
// values shown per register and whether rate registers show only while
// active; below the tree the identification text of the selected entry,
// or on family M its display duration.
#include <memory>
#include <utility>
#include <vector>

#include "views/controls/StatusEdit.h"
#include "views/dialogs/ObjectSelection.h"
#include "views/editors/GeneralEditID.h"
#include "views/editors/GeneralEditIDDuration.h"
#include "views/forms/ObjectListButtons.h"
#include "views/framework/Res2ndGenView.h"

class DD_Helper;
class DisplayListModel;

class DisplayListView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25426;
    static constexpr int kTreeId = 25430;
    static constexpr int kAddId = 25428;
    static constexpr int kRemoveId = 25429;
    static constexpr int kListId = 25427;
    static constexpr int kUpId = 25434;
    static constexpr int kDownId = 25433;
    static constexpr int kRateGroupId = 25598;
    static constexpr int kOnlyActiveId = 25597;
    static constexpr int kStoredId = 25438;
    static constexpr int kStoredLabelId = 25437;
    static constexpr int kRemainingLabelId = 25435;
    static constexpr int kRemainingId = 25436;
    static constexpr int kBillingNoteId = 25431;
    static constexpr int kIdTextId = 25432;
    // The energy-snapshot wording of the stored-values texts.
    static constexpr unsigned kSnapshotLabelTextId = 25208;
    static constexpr unsigned kSnapshotNoteTextId = 25209;
    // The most entries a list of a kind the form does not know may hold.
    static constexpr int kNoLimit = 1 << 30;

    DisplayListView(DisplayListModel* model, ui::Window* parent);
    ~DisplayListView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    // The kind's maximum and fixed entries on the meter at hand.
    struct Limits {
        int maximum = kNoLimit;
        CString head;
        CString tail;
    };
    static Limits limitsFor(const CString& kind, const DD_Helper& helper);

    ObjectSelectionTree& getTree() { return m_tree; }
    ObjectListDragDrop& getList() { return m_list; }
    GeneralEditID& getIdEditor() { return m_idEditor; }
    GeneralEditIDDuration& getDurationEditor() { return m_durationEditor; }
    ui::Window* item(int id) const { return contentControl(id); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    DisplayListModel* listModel() const;
    const DD_Helper* helper() const { return getDeviceDescriptionHelper(); }
    CString candidates() const;
    void onSelectionChanged();
    void layoutRows();

    ObjectSelectionTree m_tree;
    ObjectListDragDrop m_list;
    ObjectListButtons m_buttons{*this, m_list, kRemoveId, kUpId, kDownId};
    mutable StatusEdit m_stored{false};
    std::unique_ptr<ObjectQueries> m_queries;
    GeneralEditID m_idEditor;
    GeneralEditIDDuration m_durationEditor;
    // Family M edits the entries' display durations, except on a readout list.
    bool m_durations = false;
    CString m_kind;
    CString m_extType;
    CString m_labelFormat;
    bool m_enabled = true;
    // The rows below the list, each with its controls, and their tops as
    // the template lays them out.
    std::vector<std::pair<std::vector<int>, int>> m_rows;
};

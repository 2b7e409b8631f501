#pragma once
// The form of what a profile or log captures: a tree of the candidates the
// meter can capture and the ordered capture-object list, whose head (and
// tail) the kind of profile fixes and whose length the kind and firmware
// limit; beside it how many entries the profile memory holds and how many
// days that covers, and the copy of the energy registers another profile
// captures.
#include <memory>
#include <optional>

#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/dialogs/ObjectSelection.h"
#include "views/forms/ObjectListButtons.h"
#include "views/framework/Res2ndGenView.h"

class CaptureObjectListModel;
class DD_Helper;

class CaptureObjectListView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25439;
    static constexpr int kTreeId = 25449;
    static constexpr int kListId = 25444;
    static constexpr int kAddId = 25445;
    static constexpr int kRemoveId = 25446;
    static constexpr int kUpId = 26348;
    static constexpr int kDownId = 26349;
    static constexpr int kPeriodGroupId = 25501;
    static constexpr int kIntegrationPeriodId = 25461;
    static constexpr int kSubintervalId = 25462;
    static constexpr int kEntriesId = 25443;
    static constexpr int kEntriesLabelId = 25442;
    static constexpr int kMaxEntriesId = 25448;
    static constexpr int kMaxEntriesLabelId = 25447;
    static constexpr int kDaysId = 25441;
    static constexpr int kDaysLabelId = 25440;
    static constexpr int kCopyGroupId = 25834;
    static constexpr int kCopyLabelId = 25828;
    static constexpr int kCopySourceId = 25827;
    static constexpr int kCopyId = 25829;

    // The kinds of profile the TYPE keyword names (several can hold).
    struct Kinds {
        bool loadProfile = false;
        bool loadProfileQJ = false;
        bool loadProfile2 = false;
        bool loadProfileVZ = false;
        bool billingProfileVZ = false;
        bool multiUtilityProfileVZ = false;
        bool monthlyBillingProfileVZ = false;
        bool storedValue = false;
        bool eventLog = false;
        bool eventLogQJ = false;
        bool eventLogOKY = false;
        bool registerSelection = false;
        bool anyVZ() const
        {
            return loadProfileVZ || billingProfileVZ || multiUtilityProfileVZ || monthlyBillingProfileVZ;
        }
    };
    // What the kind fixes: the list's head and tail, and which controls go.
    struct Fixed {
        CString head;
        CString tail;
        bool cadAsLad = false;
        bool hideDays = false;
        bool hideEntries = false;
        bool periodByModel = false;
        bool registerSelection = false;
    };

    CaptureObjectListView(CaptureObjectListModel* model, ui::Window* parent);
    ~CaptureObjectListView() override;
    static void registerTemplate();

    static Kinds kindsOf(const CaptureObjectListModel& model);
    static Fixed fixedFor(const Kinds& kinds, const DD_Helper& helper, const CString& elements, const CString& extType,
                          const CString& resourceName);
    // Empty: the list keeps its own maximum.
    static std::optional<int> entryLimit(const Kinds& kinds, const DD_Helper& helper);
    // The days the entries cover at one capture per period (minutes).
    static int daysCaptured(int maxEntries, int period, bool familyT);

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    ObjectSelectionTree& getTree() { return m_tree; }
    ObjectListDragDrop& getList() { return m_list; }
    RefComboBox& getCopySource() { return m_copySource; }
    ui::Window* item(int id) const { return contentControl(id); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    CaptureObjectListModel* listModel() const;
    const DD_Helper* helper() const { return getDeviceDescriptionHelper(); }
    void applyEntryLimit();
    void updateDays();
    void buildCandidates();
    void onSelectionChanged();
    void copyEnergyRegisters();
    int periodChoice() const;

    ObjectSelectionTree m_tree;
    ObjectListDragDrop m_list;
    ObjectListButtons m_buttons{*this, m_list, kRemoveId, kUpId, kDownId};
    mutable StatusEdit m_entries{false};
    mutable RefComboBox m_copySource;
    std::unique_ptr<ObjectQueries> m_queries;
    std::unique_ptr<RangeSpec> m_entriesRange;
    Kinds m_kinds;
    CString m_daysFormat;
    CString m_lastCandidates;
    bool m_enabled = true;
    bool m_withPeriod = false;
};

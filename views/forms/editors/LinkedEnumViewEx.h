#pragma once
// One entry of an enumeration whose choices follow the meter: up to four
// entries as radio buttons, more (or a selector of interfaces, external
// devices or modem settings) as a list. A COP5 or article-definition model
// offers the entries of its current group, the radios standing for the
// group's positions. The group goes back as it was read.
#include <vector>

#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class GroupSpec;
class LinkedEnumModelEx;

class LinkedEnumViewEx : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27859;
    static constexpr int kRadioIds[5] = {26272, 26273, 25092, 25089, 26271};
    static constexpr int kListId = 25457;
    static constexpr int kNoteId = 26823;
    static constexpr unsigned kAlarmNoteTextId = 15285;

    LinkedEnumViewEx(LinkedEnumModelEx* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    bool usesList() const { return m_listMode; }
    bool isGroupIndexed() const { return m_groupIndexed; }
    int getEntryCount() const { return m_entries; }
    // -1 when no radio is chosen.
    int getRadioIndex() const;
    GroupComboBox& getList() { return m_list; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    LinkedEnumModelEx* enumModel() const;
    const GroupSpec* groupSpec() const;
    void fillChoices();
    void packLayout();
    void setRadioIndex(int index);

    mutable GroupComboBox m_list {false, true};
    bool m_listMode = false;
    bool m_groupIndexed = false;
    int m_entries = 0;
    CString m_groupText;
    bool m_refreshing = false;
};

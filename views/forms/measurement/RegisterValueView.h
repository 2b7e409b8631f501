#pragma once
// The values of one register read from the meter: the editor of the
// register's interface class (its TYPE: 4 extended, 5 demand, any other
// plain) is shown; the three are placed over one placeholder.
#include "views/editors/RegisterValueData.h"
#include "views/editors/RegisterValueDemand.h"
#include "views/editors/RegisterValueExtended.h"
#include "views/framework/Res2ndGenView.h"

class RegisterValueModel;

class RegisterValueView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25603;
    static constexpr int kPlaceholderId = 25814;

    RegisterValueView(RegisterValueModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;

    RegisterValueEditor& getSelectedEditor() const { return *m_selected; }
    RegisterValueData& getDataEditor() { return m_data; }
    RegisterValueExtended& getExtendedEditor() { return m_extended; }
    RegisterValueDemand& getDemandEditor() { return m_demand; }

private:
    RegisterValueData m_data;
    RegisterValueExtended m_extended;
    RegisterValueDemand m_demand;
    RegisterValueEditor* m_selected = &m_data;
};

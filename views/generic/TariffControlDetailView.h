#pragma once
// The element view of the tariff control: named items assigned the state 1
// or 0 in the selection window (items "name#state" joined by "|").
#include "views/framework/GroupView.h"

class CSelectionWnd;

class TariffControlDetailView : public GroupView {
public:
    // oneState: no "0 ->" button (view type code 108).
    TariffControlDetailView(NodeModel* model, ui::Window* parent, bool oneState);
    ~TariffControlDetailView() override;

    CString getValueString() const override;
    // Items the text names are assigned; the others stay as they are.
    void setValueString(const CString& text) override;
    int getMarginX() const override { return 25; }

    CSelectionWnd* selection() const { return m_selection; }

private:
    CSelectionWnd* m_selection = nullptr;
};

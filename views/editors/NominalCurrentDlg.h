#pragma once
// Guides the change of a transformer meter's secondary nominal current (a
// bridge on the measurement board) and sets the primary-values view's
// I1, Imax and ratio controls to match.
#include <memory>

#include "ui/Dialog.h"

class GroupComboBox;
class Res2ndGenView;

class NominalCurrentDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 25570;
    static constexpr int kImaxId = 25654;
    static constexpr int kFirstRadioId = 25655; // 1 A, 2 A, 5 A
    // The controls of the primary-values view this dialog sets.
    static constexpr int kViewI1Id = 25631;
    static constexpr int kViewI2Id = 25633;
    static constexpr int kViewImaxId = 25635;
    static constexpr int kViewRatioId = 25634;

    NominalCurrentDlg(Res2ndGenView* view, bool equalCurrents);
    ~NominalCurrentDlg() override;

    int getChosenCurrent() const { return m_chosen; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    ui::Window* viewControl(int id) const;
    void choose(int index);

    Res2ndGenView* m_view;
    bool m_equalCurrents;
    int m_chosen = -1;
    std::unique_ptr<GroupComboBox> m_imax;
};

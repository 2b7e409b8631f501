#pragma once
// The losses compensation as iron and copper values, each both as a
// resistance and as a loss power, for active and reactive losses, with the
// registers of the compensated energy and their gross or net calculation.
// Leaving a value tells the model which one was typed, so that it computes
// the other form of the same loss.
#include <array>

#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class LossesResModel;

class LossesResView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25610;
    // In the field order of the value text.
    static constexpr std::array<int, 8> kEditIds = {25830, 25831, 25832, 25833, 25834, 25835, 25836, 25837};
    static constexpr int kGrossNetLabelId = 25885;
    static constexpr int kGrossNetId = 25457;
    static constexpr int kTotalActiveId = 25880;
    static constexpr int kTotalReactiveId = 25588;
    static constexpr std::array<int, 4> kNetIds = {25881, 25882, 25883, 25884};
    static constexpr std::array<int, 4> kNetListIds = {25460, 25461, 25462, 25463};

    LossesResView(LossesResModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    StatusEdit& edit(int id);
    GroupComboBox& list(int id);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    LossesResModel* lossesModel() const;
    std::array<int, 6> checkIds() const;
    void onLeft(size_t field);

    mutable std::array<StatusEdit, 8> m_edits {StatusEdit {false}, StatusEdit {false}, StatusEdit {false},
                                               StatusEdit {false}, StatusEdit {false}, StatusEdit {false},
                                               StatusEdit {false}, StatusEdit {false}};
    // The gross/net list first, then the four of the net registers.
    mutable std::array<GroupComboBox, 5> m_lists {GroupComboBox {true, false}, GroupComboBox {true, false},
                                                  GroupComboBox {true, false}, GroupComboBox {true, false},
                                                  GroupComboBox {true, false}};
    // The model's number of the loss in the focused field, 0 for none.
    int m_focused = 0;
};

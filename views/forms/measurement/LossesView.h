#pragma once
// The losses compensation: the copper resistance with the loss power it
// causes at the nominal current, and the iron resistance with the loss
// power at the nominal voltage. The user types either member of a pair;
// leaving the field (or Enter) computes the other from the resistance the
// meter can store, and tells the model which member was typed.
#include <array>

#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class LossesModel;

class LossesView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27907;
    static constexpr int kCopperRangeId = 26824;
    static constexpr int kCopperOhmId = 26555;
    static constexpr int kCopperKwId = 26558;
    static constexpr int kIronKohmId = 26556;
    static constexpr int kIronKwId = 26557;
    static constexpr unsigned kRangeTextId = 27871;
    static constexpr unsigned kFineRangeTextId = 27872;

    LossesView(LossesModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    bool onCommand(int id, ui::CommandSource source) override;

    StatusEdit& edit(int id);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // The field order of the value text.
    enum Field : int { IronKohm, IronKw, CopperOhm, CopperKw, kFields };
    static constexpr std::array<int, kFields> kIds = {kIronKohmId, kIronKwId, kCopperOhmId, kCopperKwId};

    LossesModel* lossesModel() const;
    CString shown(Field f) const;
    void show(Field f, const CString& text);
    // Sends the value with the code of the field the user typed.
    void report(int editedField);
    void onLeft(Field f);
    void copperResistanceChanged();
    void copperLossesChanged();
    void ironResistanceChanged();
    void ironLossesChanged();
    // The stored copper resistance for the text, written to the meter.
    CString storeCopper(const CString& ohm);
    // The kOhm text of the iron resistance the meter can store.
    CString storableIron(double kiloOhm) const;

    mutable std::array<StatusEdit, kFields> m_edits {StatusEdit {false}, StatusEdit {false}, StatusEdit {false},
                                                    StatusEdit {false}};
    // The texts as last shown or exchanged: a field left unchanged does
    // nothing.
    std::array<CString, kFields> m_last {"10", "0", "10", "10"};
};

#pragma once
// The transformer data of the QJ family: the ratios themselves (16.16) and
// a measurement-system code of the secondary and maximum current. The two
// transformer boxes write the ratio parts at once; in the service tree the
// secondary current is changed only through the nominal-current dialog.
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/NumberField.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class PrimaryValuesQJModel;

class PrimaryValuesQJView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25601;
    static constexpr int kVoltageRatioId = 25642;
    static constexpr int kU1Id = 25624;
    static constexpr int kU2Id = 25627;
    static constexpr int kCurrentRatioId = 25643;
    static constexpr int kI1Id = 25631;
    static constexpr int kI2Id = 25633;
    static constexpr int kImaxId = 25635;
    static constexpr int kNominalCurrentId = 25644;
    static constexpr int kU1U2Id = 25630;
    static constexpr int kI1I2Id = 25634;
    static constexpr int kR2Id = 25638;
    static constexpr int kR1Id = 25641;
    static constexpr int kPmaxId = 25639;
    static constexpr int kPnId = 25640;
    static constexpr int kU1RangeId = 25889;
    static constexpr int kU2RangeId = 26263;
    static constexpr int kI1RangeId = 25890;
    static constexpr int kOneRatio = 65536;
    // The notes beside a primary voltage or current refused.
    static constexpr int kU1NoteId = 30592;
    static constexpr int kI1NoteId = 30593;

    PrimaryValuesQJView(PrimaryValuesQJModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    // The measurement-system code of I2 (amperes) and the Imax item value
    // (1 = 120 %, 2 = 150 %, 3 = 200 %); 0 for a combination not allowed.
    static int systemCode(const CString& i2, const CString& imax);

    GroupComboBox& getU2() { return m_u2; }
    GroupComboBox& getI2() { return m_i2; }
    GroupComboBox& getImax() { return m_imax; }
    // Runs the nominal-current dialog as the button does.
    void runNominalCurrentDialog();

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    PrimaryValuesQJModel* qjModel() const;
    bool isWritable() const;
    bool voltageTransformer() const;
    bool currentTransformer() const;
    // The U2 range of the meter: 90..230 with primary values, else 380..420.
    void u2Range(double& low, double& high) const;
    static int imaxGroupOf(const CString& i2);
    void switchVoltageRatio();
    void switchCurrentRatio();
    // What the program puts into U1 and I1, the numbers held.
    void showU1(const CString& text);
    void showI1(const CString& text);
    // The number typed into the field when its range takes it, else the
    // one it holds, as it is.
    std::int64_t typedOrHeld(int id, const NumberField& field) const;
    // U1 with a voltage transformer from 400 V to 1200000 V, I1 with a
    // current transformer from 1 A to 40000 A, U2 in hundredths of a volt
    // within its range: any other number typed is refused beside its field.
    NumberField m_u1Field{kU1NoteId, numberEntry::Range::ofKind(4, true).narrowedTo(400, 1200000)};
    NumberField m_i1Field{kI1NoteId, numberEntry::Range::ofKind(4, true).narrowedTo(1, 40000)};
    RangeSpec m_u2Range;

    mutable GroupComboBox m_u2 {false, false};
    mutable GroupComboBox m_i2 {true, false};
    mutable GroupComboBox m_imax {true, false};
    bool m_serviceTree = false;
};

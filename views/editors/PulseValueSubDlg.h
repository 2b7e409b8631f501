#pragma once
// What the energy-direction and the transmitting-contact pulse editors
// share: the measured quantity, the pulse value typed directly or as its
// inverse, and the constant, units and limits shown from the terminal model.
#include <memory>

#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/SubDlgView.h"

class FieldNote;
class TerminalModel;

class PulseValueSubDlg : public SubDlgView {
public:
    struct Ids {
        int quantity, constant, constantUnit, valueRadio, value, valueUnit, minimum, inverseRadio, inverse,
            inverseUnit;
    };

    void setModel(TerminalModel* model) { m_model = model; }
    TerminalModel* getModel() const { return m_model; }
    void setup(const CString& reference, DD_Helper* helper);

    void refreshHook() override;
    CString tooltipText(int controlId) const override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

    // The note beside a pulse value refused that its range takes but the
    // meter's nine characters do not hold.
    static constexpr int kValueNoteId = 30597;

    ~PulseValueSubDlg() override;
    // The three derived fields of the value text: "%i|%s|%s"; of the value
    // held while the one typed is none the meter holds.
    CString pulseFields() const;
    FieldNote* valueNote() const { return m_valueNote.get(); }
    bool isValueTyped() const;

protected:
    PulseValueSubDlg(int templateId, const Ids& ids);

    // The reference list as this editor fills it.
    virtual CString quantityReference(const CString& reference) const { return reference; }
    // Units and values from the model apply.
    virtual bool showsModelValues() const = 0;
    // A quantity of special processing hides this control.
    virtual int hiddenForSpecialProcessing() const = 0;
    virtual void afterValueLeft() { refreshHook(); }
    virtual void afterInverseLeft() {}
    // A non-zero inverse becomes the pulse value.
    void onInverseLeft();
    void enablePulseControls(bool on, bool showAll);
    void updateSpecialProcessing();
    CString quantityCode();
    bool isServiceTree() const;

    TerminalModel* m_model = nullptr;
    DD_Helper* m_helper = nullptr;
    RefComboBox m_quantity;
    StatusEdit m_constant{false};
    StatusEdit m_value{false};
    StatusEdit m_inverse{false};
    bool m_changed = false;
    bool m_enabled = true;

    // The pulse value typed as the user leaves it or presses Enter: false
    // when refused, the field showing the value held again.
    bool takeValue();

private:
    void showValue(const CString& text);

    Ids m_ids;
    CString m_heldValue;
    std::unique_ptr<FieldNote> m_valueNote;
};

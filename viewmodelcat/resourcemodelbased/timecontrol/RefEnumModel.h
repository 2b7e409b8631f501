#pragma once
// One reference text: a parameter that names another object of the meter,
// chosen from the list the spec key ENUM builds. Three special cases: a
// reference stored as the terminal (SIT) but shown as the signal source
// (SIS) behind it (TYPE=SIS2SIT), a control-input reference that may stay at
// its default (TYPE=CTRL_INP), and the flash and static signals of the
// control outputs (ARW) from software B23 on: a static signal "SET01" locks
// the flash signal at "BCC02", and leaving "SET01" resets it to "NTU01".
//
// Value text: the referenced object's name. The default and the terminal
// of a shown signal are stored when the model is prepared; queries write
// nothing. Without its part the model is inert. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaVisibleString;

class RefEnumModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 324;

    RefEnumModel(const ModelInfo& references, const CString& specification);
    ~RefEnumModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    // Takes the view's text itself, without the base's apply step.
    void setValueString(const CString& text) override;
    // Switching the group on or off writes nothing.
    void writeDefaults() override {}
    void writeDefaultsSoft() override {}
    bool isAvailable() const override { return evaluateAvailable(); }
    // The detail text: title, a tab and the referenced object's frame text.
    CString printText() const override;
    CString getOneLineText() const override;
    bool isReadWrite(bool nodeOnly, int first, int last, bool force) const override;
    // Whether the referenced object exists on the meter type.
    bool isValid() const override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    virtual bool isReferenceEditable() const;
    virtual void resetFlashSignal();

    bool isCtrlInput() const;
    bool isDefaultValue() const;
    bool isSignalShownForTerminal() const { return m_sis2sit; }
    // The InputSignal text of the object; empty for a name that is no
    // object name or an object without one.
    CString getInputSignalOf(const CString& name) const;
    const CString& getOwnerName() const { return m_owner; }
    // Stores what the validity check repairs.
    void applyCorrections();

private:
    CString value() const;

    DD_Helper* m_helper = nullptr;
    MorivaVisibleString* m_part = nullptr;
    CString m_owner;
    CString m_attribute;
    bool m_sis2sit = false;
};

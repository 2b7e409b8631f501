#pragma once
// The PIN of the modem's SIM card, beside the SIM's state. The PIN goes
// only to its edit field: prints mask it, one-line texts and exports leave
// it out.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/ResourceViewModel.h"

class MorivaVisibleString;
class ResEnumModel;

class PINModel : public ResourceViewModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 305;
    static constexpr unsigned kStateTextId = 14527;

    PINModel(const ModelInfo& references, const CString& specification);
    ~PINModel() override;

    // "PIN|state"; "|" without the state.
    CString getValueString() const override;
    void setValueString(const CString& text) override;
    CString printText() const override;
    CString getOneLineText() const override;
    CString getExportText() const override { return printText(); }

    CString getStateText() const;

private:
    MorivaVisibleString* m_pin = nullptr;
    std::unique_ptr<ResEnumModel> m_state;
};

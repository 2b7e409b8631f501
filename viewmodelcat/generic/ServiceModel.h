#pragma once
// One service action of a meter: executing it writes a fixed command
// number into a one-byte part, or the last text given into a text part,
// and marks the part to go to the meter.
#include <cstdint>

#include "viewmodelcat/framework/NodeModel.h"

class MorivaInt8;
class MorivaVisibleString;

class ServiceModel : public NodeModel {
public:
    static constexpr const char* kNoFieldParam = "NOFIELDPARAM";

    // Number form: field 2 of the specification is the command number.
    ServiceModel(MorivaInt8* part, const CString& specification);
    // Text form.
    ServiceModel(MorivaVisibleString* part, const CString& specification);
    ~ServiceModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 17; }
    void collectParts(ModelInfo& info) const override;
    CString printText() const override { return CString(); }
    CString getExportText() const override { return CString(); }
    // Stores and notifies even when the part holds the value already.
    void execute() override;
    void markForParametrisation(int kind) override;
    int getImageIndex() const override;

    std::uint8_t getCommandNumber() const { return m_commandNumber; }

private:
    void readSpecification(const CString& specification);
    MorivaPart* boundPart() const;

    MorivaInt8* m_number = nullptr;
    MorivaVisibleString* m_text = nullptr;
    std::uint8_t m_commandNumber = 0;
    CString m_storedText;
    bool m_noFieldParam = false;
};

#pragma once
// Small element models: a count of seconds or minutes for the time view,
// an arrow that follows the meter type, and a separator line.
#include <cstdint>

#include "viewmodelcat/framework/NodeModel.h"

class DeviceDescription;
class MorivaNumValue;

class TimeModel : public NodeModel {
public:
    // Seconds when field 3 is "Sec"; the factory appends "|Sec" or "|Min".
    TimeModel(MorivaNumValue* part, const CString& specification);
    ~TimeModel() override;

    // The raw count.
    CString getValueString() const override;
    // An empty text only tells the observers again; a count the part
    // cannot hold changes nothing.
    void setValueString(const CString& text) override;
    CString refusalOfTyped(const CString& text) const override;
    std::uint16_t viewTypeCode() const override { return 15; }
    void collectParts(ModelInfo& info) const override;
    // "hh:mm:ss" or "hh:mm", every number cut to 8 bits.
    CString printText() const override;
    CString getPlainText() const;
    CString getExportText() const override { return getPlainText(); }

    bool isSecondsMode() const { return m_seconds; }

private:
    MorivaNumValue* m_part;
    bool m_seconds = false;
};

class ArrowModel : public NodeModel {
public:
    ArrowModel(DeviceDescription* description, const CString& keyText, const CString& specification);
    ~ArrowModel() override;

    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    std::uint16_t viewTypeCode() const override { return 13; }
    bool isVisibleInTree(bool nodeOnly) const override;
    // Follows the meter type; always valid.
    bool isValid() const override;
    void prepare(bool) override {}

    const CString& getArrowText() const { return m_arrowText; }
    const CString& getTypeExpression() const { return m_typeExpression; }

private:
    // The width piece and the layout of a P, Q or R family meter.
    void followMeterType(const char* otherWidth);

    DeviceDescription* m_description;
    CString m_arrowText;
    CString m_typeExpression;
};

class SeparatorModel : public NodeModel {
public:
    SeparatorModel() = default;
    ~SeparatorModel() override;

    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    std::uint16_t viewTypeCode() const override { return 11; }
};

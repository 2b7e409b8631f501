#pragma once
// The element models over one fixed-width integer part: the value as a
// decimal text, with the maximum text length as a hint for the text view.
// A text is taken only as a number of the part's kind (numberEntry): one
// outside it is refused, never cut to the part's width.
#include <cstdint>

#include "viewmodelcat/generic/FirstGenModels.h"

class MorivaInt8;
class MorivaInt16;
class MorivaInt32;
class MorivaInt64;
class MorivaUInt8;
class MorivaUInt16;
class MorivaUInt32;
class MorivaUInt64;

template <class Part>
class TypedNumericModel : public FormatPrintModel {
public:
    // Field 0 the title, field 1 the maximum text length.
    TypedNumericModel(Part* part, const CString& specification);
    ~TypedNumericModel() override;

    // The value, then "|" and the maximum text length when there is one.
    CString getValueString() const override;
    // Empty: the view is only told again. Otherwise field 0 is stored when
    // it is a number of the part's kind; the echoed hint is ignored.
    void setValueString(const CString& text) override;
    CString refusalOfTyped(const CString& text) const override;
    std::uint16_t viewTypeCode() const override { return 4; }
    void collectParts(ModelInfo& info) const override;

    Part* getPart() const { return m_part; }
    std::uint16_t getMaxTextLength() const { return m_maxTextLength; }

private:
    CString valueText() const;

    Part* m_part;
    std::uint16_t m_maxTextLength = 0;
};

class Int8Model : public TypedNumericModel<MorivaInt8> {
public:
    using TypedNumericModel::TypedNumericModel;
};
class Int16Model : public TypedNumericModel<MorivaInt16> {
public:
    using TypedNumericModel::TypedNumericModel;
};
class Int32Model : public TypedNumericModel<MorivaInt32> {
public:
    using TypedNumericModel::TypedNumericModel;
};
class Int64Model : public TypedNumericModel<MorivaInt64> {
public:
    using TypedNumericModel::TypedNumericModel;
};
class UInt8Model : public TypedNumericModel<MorivaUInt8> {
public:
    using TypedNumericModel::TypedNumericModel;
};
class UInt16Model : public TypedNumericModel<MorivaUInt16> {
public:
    using TypedNumericModel::TypedNumericModel;
};
class UInt32Model : public TypedNumericModel<MorivaUInt32> {
public:
    using TypedNumericModel::TypedNumericModel;
};
class UInt64Model : public TypedNumericModel<MorivaUInt64> {
public:
    using TypedNumericModel::TypedNumericModel;
};

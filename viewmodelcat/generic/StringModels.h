#pragma once
// The element models over one octet-string or visible-string part, shown
// in the text view as hexadecimal digits or as characters. A hex text that
// holds no octets, or more than the model's byte count, is refused and
// changes nothing; a text longer than the limit the value text gives is the
// view's to refuse.
#include <cstdint>

#include "viewmodelcat/framework/NodeModel.h"

class MorivaOctetString;
class MorivaVisibleString;

// The bytes as hexadecimal digits.
class OctetStringModel : public NodeModel {
public:
    // The whole specification is the title.
    OctetStringModel(MorivaOctetString* part, const CString& specification);
    ~OctetStringModel() override;

    CString getValueString() const override;
    // Field 0 as hex digits, two an octet; empty stores no octets, a text of
    // other characters changes nothing.
    void setValueString(const CString& text) override;
    CString refusalOfTyped(const CString& text) const override;
    std::uint16_t viewTypeCode() const override { return 4; }
    void collectParts(ModelInfo& info) const override;

private:
    MorivaOctetString* m_part;
};

// The bytes as characters, up to the first zero byte.
class TextOctetStringModel : public NodeModel {
public:
    TextOctetStringModel(MorivaOctetString* part, const CString& specification);
    ~TextOctetStringModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 4; }
    void collectParts(ModelInfo& info) const override;
    CString quotedTitle() const override;
    CString printText() const override;
    CString getExportText() const override;

private:
    CString text() const;

    MorivaOctetString* m_part;
    std::uint16_t m_maxTextLength = 0;
};

// The text itself, with a length or a numeric range for the view. In
// hex-text mode the part holds hex digits and the view shows characters.
class VisibleStringModel : public NodeModel {
public:
    VisibleStringModel(MorivaVisibleString* part, const CString& specification, bool hexText);
    ~VisibleStringModel() override;

    CString getValueString() const override;
    // With a range only a number of it.
    void setValueString(const CString& text) override;
    CString refusalOfTyped(const CString& text) const override;
    std::uint16_t viewTypeCode() const override { return 4; }
    void collectParts(ModelInfo& info) const override;
    CString quotedTitle() const override;
    CString printText() const override;
    CString getExportText() const override;

    bool hasRange() const { return m_hasRange; }
    double getRangeMin() const { return m_rangeMin; }
    double getRangeMax() const { return m_rangeMax; }

private:
    // Decoded in hex-text mode.
    CString shownText() const;

    MorivaVisibleString* m_part;
    std::uint16_t m_maxTextLength = 0;
    double m_rangeMin = 0;
    double m_rangeMax = 0;
    bool m_hasRange = false;
    bool m_hexText;
};

// The characters of the text as hexadecimal digits.
class VisibleStringHexModel : public NodeModel {
public:
    // The refusal of an octet 00, which would end the text.
    static constexpr unsigned kZeroOctetTextId = 30331;

    // Field 1 is the byte count.
    VisibleStringHexModel(MorivaVisibleString* part, const CString& specification);
    ~VisibleStringHexModel() override;

    // The hex digits, then "|" and the digit count when there is a byte count.
    CString getValueString() const override;
    // Two hex digits a character; a text it refuses changes nothing.
    void setValueString(const CString& text) override;
    CString refusalOfTyped(const CString& text) const override;
    std::uint16_t viewTypeCode() const override { return 4; }
    void collectParts(ModelInfo& info) const override;
    CString quotedTitle() const override;
    CString printText() const override;
    CString getExportText() const override;

private:
    CString hexText() const;

    MorivaVisibleString* m_part;
    std::uint16_t m_byteCount = 0;
};

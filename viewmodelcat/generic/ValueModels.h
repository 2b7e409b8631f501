#pragma once
// Small element models: a number of any numeric kind with a length or a
// range, the bits of an octet string as flags, a long multi-line text, the
// description of a logical name, and a writable resource string.
#include <cstdint>

#include "base/NumberEntry.h"
#include "viewmodelcat/generic/FirstGenModels.h"

class MorivaNumValue;
class MorivaOctetString;
class MorivaVisibleString;

class NumValueModel : public FormatPrintModel {
public:
    // Field 1: "min:max" gives a range, anything else the text limit.
    NumValueModel(MorivaNumValue* part, const CString& specification);
    ~NumValueModel() override;

    CString getValueString() const override;
    // Empty: the view is only told again. A number the part's kind or the
    // range does not hold changes nothing.
    void setValueString(const CString& text) override;
    CString refusalOfTyped(const CString& text) const override;
    std::uint16_t viewTypeCode() const override { return 4; }
    void collectParts(ModelInfo& info) const override;

    bool hasRange() const { return m_hasRange; }
    std::int64_t getRangeMin() const { return m_rangeMin; }
    std::int64_t getRangeMax() const { return m_rangeMax; }

private:
    // The part's kind, within the range when there is one.
    numberEntry::Range typedRange() const;

    MorivaNumValue* m_part;
    std::uint16_t m_textLimit = 0;
    bool m_hasRange = false;
    std::int64_t m_rangeMin = 0;
    std::int64_t m_rangeMax = 0;
};

// One "0"/"1" per bit, the last byte first, each from its lowest bit.
class OSBitViewModel : public NodeModel {
public:
    static constexpr const char* kInitialLengthKey = "INITIAL_OS_LENGTH";

    // INITIAL_OS_LENGTH=n in field 1 fills a part that holds fewer bytes
    // with zero bytes up to n; bytes the part holds are kept.
    OSBitViewModel(MorivaOctetString* part, const CString& specification);
    ~OSBitViewModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 23; }
    void collectParts(ModelInfo& info) const override;
    // The node prints through its print layout.
    CString printText() const override { return CString(); }
    CString getExportText() const override { return CString(); }

    std::uint8_t getBitCount() const { return m_bitCount; }

private:
    MorivaOctetString* m_part;
    std::uint8_t m_bitCount = 0;
};

class HugeTextModel : public NodeModel {
public:
    HugeTextModel(MorivaVisibleString* part, const CString& specification);
    ~HugeTextModel() override;

    // The text unchanged, line breaks included.
    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 27; }
    void collectParts(ModelInfo& info) const override;
    // The record keeps an empty specification token.
    CString quotedTitle() const override { return "\"\""; }
    // Each line preceded by "|=".
    CString printText() const override;
    CString getExportText() const override;

private:
    MorivaVisibleString* m_part;
};

// Read-only: the description of the OBIS code the part holds as 12 digits.
class LogicalNameStringModel : public NodeModel {
public:
    LogicalNameStringModel(MorivaVisibleString* part, const CString& specification);
    ~LogicalNameStringModel() override;

    CString getValueString() const override;
    void setValueString(const CString& /*text*/) override {}
    std::uint16_t viewTypeCode() const override { return 4; }
    bool isReadWrite(bool, int, int, bool) const override { return false; }
    void collectParts(ModelInfo& info) const override;
    CString printText() const override;
    CString getExportText() const override;

private:
    CString partText() const;

    MorivaVisibleString* m_part;
};

class RWStringModel : public StringModel {
public:
    using StringModel::StringModel;
    std::uint16_t viewTypeCode() const override { return 303; }
};

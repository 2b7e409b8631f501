#pragma once
// The bits of one part as check boxes or three-state buttons: one value
// character per bit, bit 0 first. Characters other than "1" (and "2" for
// the three-state bits) count as not set.
#include <cstdint>
#include <vector>

#include "viewmodelcat/framework/NodeModel.h"

class DD_Helper;
class DeviceDescription;
class MorivaBitString;
class MorivaInt8;
class MorivaNumValue;
class MorivaUInt8;
class MorivaUInt16;
class MorivaUInt32;
class MorivaUInt64;

class BitStringModel : public NodeModel {
public:
    BitStringModel(MorivaBitString* part, const CString& specification);
    ~BitStringModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 7; }
    void collectParts(ModelInfo& info) const override;
    virtual CString bitLabel(int index) const;
    virtual int bitCount() const;

protected:
    BitStringModel() = default;

private:
    MorivaBitString* m_part = nullptr;
};

// The mask's bits of a byte, with labels of their own.
class BitViewerModel : public BitStringModel {
public:
    BitViewerModel(MorivaInt8* part, const CString& specification, std::uint8_t mask, const CString& labels,
                   std::uint16_t resourceId);
    ~BitViewerModel() override;

    CString getValueString() const override;
    // Bits outside the mask keep their value.
    void setValueString(const CString& text) override;
    void collectParts(ModelInfo& info) const override;
    CString bitLabel(int index) const override;
    int bitCount() const override { return static_cast<int>(m_labels.size()); }

private:
    MorivaInt8* m_part;
    std::uint8_t m_mask;
    std::vector<CString> m_labels;
};

// The low bits of an unsigned part, labelled by the enumeration texts.
class UIntBitViewModel : public NodeModel {
public:
    ~UIntBitViewModel() override;

    CString getValueString() const override;
    // Built from scratch: bits without a "1" are cleared.
    void setValueString(const CString& text) override;
    void collectParts(ModelInfo& info) const override;
    // A tab and one mark per bit: its hex digit when set, "-" when clear.
    CString printText() const override;
    CString getPlainText() const;
    CString getExportText() const override { return getPlainText(); }
    int bitCount() const { return m_bitCount; }

protected:
    UIntBitViewModel(MorivaNumValue* part, int width);
    // Title, an optional layout word (and print-title word) and the labels.
    void readLabels(const CString& specification, bool printTitleWord, bool verticalWord);
    void setBitPrintLayout();
    MorivaNumValue* part() const { return m_part; }

private:
    MorivaNumValue* m_part;
    int m_width;
    int m_bitCount = 0;
};

class UInt8BitViewModel : public UIntBitViewModel {
public:
    UInt8BitViewModel(MorivaUInt8* part, const CString& specification);
    ~UInt8BitViewModel() override;
    std::uint16_t viewTypeCode() const override { return 7; }
};

// Forces bits when the meter turns to offer a feature.
class UInt16BitViewModel : public UIntBitViewModel {
public:
    UInt16BitViewModel(MorivaUInt16* part, const CString& specification, DeviceDescription* description);
    ~UInt16BitViewModel() override;
    std::uint16_t viewTypeCode() const override { return 7; }
    CString getOneLineText() const override;
    bool isVisibleInTree(bool nodeOnly) const override;

    const CString& getAvailability() const { return m_availability; }
    const CString& getForcedBits() const { return m_forcedBits; }

private:
    bool forcingSuppressed() const;
    void applyForcedBits() const;

    CString m_availability;
    CString m_forcedBits;
    DD_Helper* m_helper = nullptr;
    mutable bool m_lastAvailability = false;
};

class UInt32BitViewModel : public UIntBitViewModel {
public:
    UInt32BitViewModel(MorivaUInt32* part, const CString& specification);
    ~UInt32BitViewModel() override;
    std::uint16_t viewTypeCode() const override { return 9; }
};

// Three states per bit i: clear (0), set with bit i + 32 (1), set alone (2);
// a second part may add a flag.
class UInt64BitViewModel : public NodeModel {
public:
    UInt64BitViewModel(MorivaUInt64* part, MorivaNumValue* second, const CString& specification);
    ~UInt64BitViewModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 10; }
    void collectParts(ModelInfo& info) const override;
    CString printText() const override;
    CString getPlainText() const;
    CString getExportText() const override { return getPlainText(); }

private:
    MorivaUInt64* m_part;
    MorivaNumValue* m_second;
    std::uint16_t m_bitCount = 0;
};

namespace bitModels {
// "0.5" and one width per bit, every fourth doubled.
CString printColumnWidths(int bitCount);
} // namespace bitModels

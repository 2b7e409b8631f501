#pragma once
// One bit field of a meter, each bit labelled by a descriptor of the
// specification ("27=$IMC13!(108) all-phase failure[RO]"). The bits live in
// a hex text part or in an array of 0/1 numbers; the value text has one
// '1' or '0' per bit position. Rules of the descriptors force bits on or
// off, clear bits whose object is missing, mirror bits into a second value
// and test them against a linked value; the all-phase failure event (108)
// switches the missing-voltage parameters of the three phases.
#include <cstdint>
#include <map>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaArray;
class MorivaNumValue;
class MorivaObject;
class MorivaPart;
class MorivaVisibleString;

class BitModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 326;
    static constexpr int kNoDelay = 4321;
    // "s Delay"
    static constexpr unsigned kDelayTextId = 15320;
    // LENGTH beyond this is taken as this many bits.
    static constexpr int kMaxLength = 65536;

    BitModel(const ModelInfo& references, const CString& specification);
    ~BitModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    bool isReadWrite(bool nodeOnly, int first, int last, bool force) const override;
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaults() override {}
    void writeDefaultsSoft() override {}
    bool checkRules() const override;
    CString getCaptionText() const override { return helpText() + getTitleText(); }
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    virtual CString hexToBits(const CString& hex, bool truncate) const;
    virtual CString bitsToHex(const CString& bits, bool truncate) const;

    // The bit view's operations.
    int getBitCount() const { return static_cast<int>(m_descriptors.size()); }
    CString getBitDescriptor(int index) const;
    CString getBitFlag(int bit) const;
    bool isAlertMode() const;
    int findEventBit(int eventNumber) const;
    bool isAllPhaseFailureBitSet() const;
    int getPhaseDelay(int phase) const;
    bool isBitSet(int bit) const;

    // The descriptors after translation and flag removal.
    const std::vector<CString>& getDescriptorTexts() const { return m_descriptorTexts; }
    const CString& getBitMask() const { return m_bitMask; }
    const std::vector<int>& getReferenceBits() const { return m_referenceBits; }
    const std::vector<int>& getLinkedBits() const { return m_linkedBits; }
    bool isReverseOrder() const { return m_reverseOrder; }

private:
    void buildDescriptors(const CString& specification);
    void linkDescriptor(int index, const CString& descriptor);
    void runBitRules();
    void mirrorReferenceBits();
    void writeEventParameters(int first, int second, int third, bool events);
    bool isLinkedBitKept(int index, const CString& objectName) const;
    bool keepsOrder() const { return m_reverseOrder || m_inverse; }
    // The value text made from bits read from the meter side; '0' for an
    // array element past the end, which is not created by reading.
    CString arrayBits() const;
    CString labelOf(const CString& displayDescriptor) const;

    bool m_busy = false;
    std::vector<MorivaObject*> m_linkedObjects;
    MorivaVisibleString* m_valuePart = nullptr;
    MorivaArray* m_valueArray = nullptr;
    MorivaVisibleString* m_referencePart = nullptr;
    // By descriptor index.
    std::map<int, MorivaPart*> m_linkedParts;
    MorivaVisibleString* m_linkPart = nullptr;
    bool m_reverseOrder = false;
    std::vector<CString> m_descriptorTexts;
    int m_arrayOffset = 0;
    bool m_alert = false;
    bool m_stdEventTrigger = false;
    std::vector<CString> m_bitFlags;
    bool m_inverse = false;
    std::vector<CString> m_descriptors;
    std::vector<int> m_bitNumbers;
    bool m_resetInvisibleBits = false;
    CString m_bitMask;
    std::vector<int> m_referenceBits;
    std::vector<int> m_linkedBits;
    CString m_eventObjectName;
    // Delays L1-L3, then event numbers L1-L3.
    MorivaNumValue* m_eventParameters[6] = {};
};

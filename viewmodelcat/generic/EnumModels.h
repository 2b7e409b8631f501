#pragma once
// The element models that show a small numeric part as a choice among
// named entries: the plain enumeration, entries from the specification or
// a string resource, a boolean, the low bits as check boxes, and entries
// kept in the process-wide visualisation registry under a help number.
// Setters pass the low 8 bits of an entry's value.
#include <cstdint>
#include <memory>

#include "base/StringList.h"
#include "viewmodelcat/generic/FirstGenModels.h"

class MorivaBool;
class MorivaNumValue;
class VisualisationInfo;

// The default model of an enumeration part: no entries of its own. The
// enumeration models read and write any numeric part as a 64-bit number.
class MorivaEnumModel : public ENUM_NodeModel {
public:
    static constexpr const char* kNoEntryPrefix = "!!VALUE :";

    MorivaEnumModel(MorivaNumValue* part, const CString& specification);
    ~MorivaEnumModel() override;

    // "!!VALUE :" and the value; nothing for 0, the value of none.
    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 3; }
    void collectParts(ModelInfo& info) const override;
    int getValueCount() const override { return 0; }
    CString getValueText(int index) const override;
    std::uint16_t getValueAt(int index) const override;

    MorivaNumValue* getPart() const { return m_part; }

protected:
    CString noEntryText() const;
    // Low 8 bits.
    void storeValue(std::int64_t value);
    std::int64_t partValue() const;

private:
    MorivaNumValue* m_part;
};

// A unit of a scaler-unit: its unit text, and the units to choose from.
class UnitEnumModel : public MorivaEnumModel {
public:
    using MorivaEnumModel::MorivaEnumModel;

    // The unit's text; "!!VALUE :" and the code for a code without one
    // (nothing for 0).
    CString getValueString() const override;
    // The unit of this exact text; no match changes nothing.
    void setValueString(const CString& text) override;
    int getValueCount() const override;
    CString getValueText(int index) const override;
    std::uint16_t getValueAt(int index) const override;

    // The unit text of a unit code, empty for a code without one.
    static CString unitText(int code);
};

// An enumeration attribute of a standard class (or a member of one of its
// structures) whose values have texts: they are shown and chosen from. A
// value without a text shows as the plain enumeration does.
class StandardEnumModel : public MorivaEnumModel {
public:
    // The string table's entries of the texts, one an enumeration.
    static constexpr unsigned kFirstTextId = 16500;
    static constexpr unsigned kLastTextId = 16599;

    StandardEnumModel(MorivaNumValue* part, const CString& specification, const VisualisationInfo& texts);

    CString getValueString() const override;
    // The value of this exact text; no match changes nothing.
    void setValueString(const CString& text) override;
    int getValueCount() const override;
    CString getValueText(int index) const override;
    std::uint16_t getValueAt(int index) const override;

    // The texts of the owner's (a class's or a structure's name as the class
    // descriptions give it) enumeration of that name; null when it has none.
    // Read from the string table at the first ask.
    static const VisualisationInfo* textsOf(const CString& owner, const CString& member);
    // One entry, "owner.member|value=text|value=text..."; false, and nothing
    // kept, for an entry of another form. A bit map's bits come as
    // "+bit=text": every value of a named value's bits and any of them is
    // named, the bits' texts after the value's, each after a comma.
    static bool readEntry(const CString& entry, CString& name, VisualisationInfo& texts);

private:
    const VisualisationInfo& m_texts;
};

class ResEnumModel : public MorivaEnumModel {
public:
    static constexpr unsigned kOutOfRangeId = 14513;

    // The entries come from the string resource when the number is not 0.
    ResEnumModel(MorivaNumValue* part, const CString& specification, std::uint16_t resourceId);
    ~ResEnumModel() override;

    void setEntries(const CString& specification, std::uint16_t resourceId);

    // The text of the value's entry, "Out of Range" without one.
    CString getValueString() const override;
    // The last entry with this exact text; no match changes nothing.
    void setValueString(const CString& text) override;
    // Radio buttons up to five entries, a drop-down list above.
    std::uint16_t viewTypeCode() const override;
    bool isEnabled() const override;
    CString quotedTitle() const override;
    int getValueCount() const override;
    CString getValueText(int index) const override;
    std::uint16_t getValueAt(int index) const override { return static_cast<std::uint16_t>(index); }

    // "|a|b|c"; empty without entries.
    CString getAllEntryTexts() const;

    static CString outOfRangeText();

private:
    std::unique_ptr<StringList> m_entries;
};

class BoolEnumModel : public ENUM_NodeModel {
public:
    BoolEnumModel(MorivaBool* part, const CString& specification);
    ~BoolEnumModel() override;

    CString getValueString() const override;
    // True for the true text, false for any other.
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 6; }
    void collectParts(ModelInfo& info) const override;
    int getValueCount() const override { return 2; }
    CString getValueText(int index) const override;
    std::uint16_t getValueAt(int index) const override { return static_cast<std::uint16_t>(index); }

private:
    MorivaBool* m_part;
    CString m_trueText = "True";
    CString m_falseText = "False";
};

// One check box per low bit; the node's enumeration texts label the values.
class EnumCheckBox : public ResEnumModel {
public:
    EnumCheckBox(MorivaNumValue* part, const CString& specification);
    ~EnumCheckBox() override;

    // One "1" or "0" per check box, bit 0 first.
    CString getValueString() const override;
    // Built from scratch: bits without a "1" are cleared.
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 7; }
    CString printText() const override;
    CString getExportText() const override;

    int getCheckBoxCount() const { return m_checkBoxCount; }

private:
    std::uint8_t m_checkBoxCount;
};

// Entries registered under a help number; a node finds them by its key,
// so the first model registered under a number gives the texts of all.
class HelpIdEnumModel : public MorivaEnumModel {
public:
    HelpIdEnumModel(MorivaNumValue* part, const CString& specification, const CString& helpTexts);
    ~HelpIdEnumModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    int getValueCount() const override;
    CString getValueText(int index) const override;
    std::uint16_t getValueAt(int index) const override;

private:
    VisualisationInfo* entries() const;
};

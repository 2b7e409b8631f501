#pragma once
// What the first-generation element models share: the print text of the
// numeric models, the enumeration protocol, nodes made of member models,
// the calendar tables over one octet string and the resource models over
// one visible string. Concrete models derive from these.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Hint.h"
#include "viewmodelcat/framework/ResourceViewModel.h"

class MorivaOctetString;
class MorivaVisibleString;

class FormatPrintModel : public NodeModel {
public:
    FormatPrintModel() = default;
    ~FormatPrintModel() override = default;

    // A tab and the first non-empty field of the value string.
    CString printText() const override;
    CString getExportText() const override;
};

class ENUM_NodeModel : public NodeModel {
public:
    // What a linked enumeration offers when it does not say.
    static constexpr int kNoLinkedEntryCount = 0xFFFF;

    ENUM_NodeModel() = default;
    ~ENUM_NodeModel() override = default;

    // A placeholder; every concrete enumeration answers its own.
    CString getValueString() const override { return "das ist nix"; }
    void collectParts(ModelInfo& /*info*/) const override {}

    virtual int getValueCount() const = 0;
    virtual CString getValueText(int index) const = 0;
    virtual std::uint16_t getValueAt(int index) const = 0;
    virtual int getLinkedEntryCount() const { return kNoLinkedEntryCount; }
};

// The member values travel as one text, joined by the section sign.
class GroupViewModelBase : public NodeModel {
public:
    static constexpr char kMemberSeparator = '\xA7';

    GroupViewModelBase() = default;
    ~GroupViewModelBase() override;

    CString getValueString() const override;
    // A missing field clears its member.
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 24; }
    void collectParts(ModelInfo& info) const override;
    void collectPartsOfSubtree(ModelInfo& info) const override;
    void resolveLinks(NodeModel* root) override;
    CString printText() const override;
    CString getOneLineText() const override;
    void markForParametrisation(int kind) override;
    CString getExportText() const override { return getOneLineText(); }

    virtual NodeModel* getMember(int index) const;

    // Takes ownership.
    void addMember(NodeModel* member);
    // Deletes every member.
    void removeAllMembers() { m_members.clear(); }
    int getMemberCount() const { return static_cast<int>(m_members.size()); }

private:
    std::vector<std::unique_ptr<NodeModel>> m_members;
};

// A time-of-use table held by one octet string, one character an octet.
class TableModel : public NodeModel {
public:
    // Field 0 of the specification is the title; the rest its tail.
    TableModel(MorivaOctetString* part, const CString& specification);
    ~TableModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    void collectParts(ModelInfo& info) const override;

    MorivaOctetString* getPart() const { return m_part; }

private:
    MorivaOctetString* m_part;
};

// A resource model over one visible string, the first of its references.
class StringModel : public ResourceViewModel {
public:
    StringModel(const ModelInfo& references, const CString& specification);
    ~StringModel() override;

    // Empty, and deaf to new values, without a visible string.
    CString getValueString() const override;
    void setValueString(const CString& text) override;
    CString printText() const override { return getValueString(); }

    MorivaVisibleString* getPart() const { return m_part; }

private:
    MorivaVisibleString* m_part = nullptr;
};

// Sent when an entry of a display readout list moves: the receiver moves
// the entry whose identifier is entryId to the position. A clone keeps the
// hint id only.
class PositionHint : public Hint {
public:
    PositionHint() = default;
    ~PositionHint() override = default;

    void setPosition(std::uint16_t value) { m_position = value; }
    std::uint16_t getPosition() const { return m_position; }
    // 0: no entry named.
    void setEntryId(std::uint16_t value) { m_entryId = value; }
    std::uint16_t getEntryId() const { return m_entryId; }
    void setText(const CString& value) { m_text = value; }
    const CString& getText() const { return m_text; }
    void setValue(std::uint16_t value) { m_value = value; }
    std::uint16_t getValue() const { return m_value; }

private:
    std::uint16_t m_position = 0;
    std::uint16_t m_entryId = 0;
    CString m_text;
    std::uint16_t m_value = 0;
};

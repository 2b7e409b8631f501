#pragma once
// Choices whose meter part is no enumeration: the model shows a private
// enumeration part and translates between it and numbers or bit fields of
// the meter parts. Only value changes translate; while a model translates
// it does not hear its own writes, so one change gives one write.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/generic/EnumModels.h"
#include "viewmodelcat/framework/FolderModel.h"

class MorivaUInt8;
class MorivaUInt16;

namespace choiceModels {
// No hint or a value change: the notifications that translate.
bool translates(const Hint* hint);
// The lowest set bit; 0 for 0.
std::uint32_t lowestBit(std::uint32_t mask);
// Runs the rule for a value change unless the model is translating already
// or a worker run holds its notifications; false when the notification is
// not to be passed on.
bool translateOnce(NodeModel* model, bool& busy, AdvSubject* source, const Hint* hint,
                   const std::function<void()>& rule);
} // namespace choiceModels

// Holds the private part, so that it exists before the choice that shows
// it and goes after it.
struct PrivateEnumHolder {
    std::unique_ptr<MorivaEnum> privateEnum = std::make_unique<MorivaEnum>();
};

// A choice over a private part; subclasses give the rule of each direction.
class TranslatedChoiceModel : private PrivateEnumHolder, public ResEnumModel {
public:
    ~TranslatedChoiceModel() override;

    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    MorivaEnum* getPrivateEnum() const { return privateEnum.get(); }

protected:
    // The entries from the list's fields behind its title; the title is
    // the specification.
    TranslatedChoiceModel(const CString& specification, const CString& list);
    // Observes the meter part and lets it tell its value.
    void bindMeterPart(MorivaNumValue* part);
    void setChoice(std::uint8_t index) { privateEnum->setValue(index); }
    std::uint8_t choice() const { return privateEnum->getValue(); }

    // The subject is a meter part: meter to choice; else choice to meter.
    virtual bool isMeterPart(const AdvSubject* subject) const = 0;
    virtual void meterToChoice() = 0;
    virtual void choiceToMeter() = 0;

private:
    bool m_busy = false;
};

// A choice over one meter part of the class Part.
template <class Part>
class SinglePartChoiceModel : public TranslatedChoiceModel {
public:
    ~SinglePartChoiceModel() override = default;
    void collectParts(ModelInfo& info) const override { elementModels::addPart(info, m_part); }

protected:
    SinglePartChoiceModel(Part* part, const CString& specification, const CString& list)
        : TranslatedChoiceModel(specification, list), m_part(part)
    {
    }
    bool isMeterPart(const AdvSubject* subject) const override { return subject == m_part; }

    Part* m_part;
};

class EnumUInt16Model : public SinglePartChoiceModel<MorivaUInt16> {
public:
    EnumUInt16Model(MorivaUInt16* part, const CString& specification, const CString& list);
    ~EnumUInt16Model() override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }

protected:
    void meterToChoice() override;
    void choiceToMeter() override;
};

class ChannelSelectModel : public SinglePartChoiceModel<MorivaUInt8> {
public:
    ChannelSelectModel(MorivaUInt8* part, const CString& specification, const CString& list);
    ~ChannelSelectModel() override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }

protected:
    void meterToChoice() override;
    void choiceToMeter() override;
};

class PhaseConfigModel : public SinglePartChoiceModel<MorivaUInt16> {
public:
    PhaseConfigModel(MorivaUInt16* part, const CString& specification, const CString& list, const CString& link);
    ~PhaseConfigModel() override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }

protected:
    void meterToChoice() override;
    void choiceToMeter() override;
};

class QuadrantConfigModel : public SinglePartChoiceModel<MorivaUInt16> {
public:
    QuadrantConfigModel(MorivaUInt16* part, const CString& specification, const CString& list,
                        const CString& link);
    ~QuadrantConfigModel() override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }

protected:
    void meterToChoice() override;
    void choiceToMeter() override;
};

// A bit field of the meter parts: the chosen entry's code times the
// field's lowest bit. A second, hidden choice holds the codes.
class BitFieldChoiceModel : public TranslatedChoiceModel {
public:
    ~BitFieldChoiceModel() override;
    void collectParts(ModelInfo& info) const override;

    std::uint32_t getMask() const { return m_mask; }

protected:
    // The mask must have a bit set.
    BitFieldChoiceModel(std::vector<MorivaNumValue*> parts, const CString& specification, const CString& list,
                        const CString& codes, std::uint32_t mask);
    bool isMeterPart(const AdvSubject* subject) const override;
    void meterToChoice() override;
    void choiceToMeter() override;
    CString entryTexts() const;
    CString codeTexts() const;
    const std::vector<MorivaNumValue*>& meterParts() const { return m_parts; }

private:
    std::vector<MorivaNumValue*> m_parts;
    std::unique_ptr<MorivaEnum> m_codeEnum;
    std::unique_ptr<ResEnumModel> m_codes;
    std::uint32_t m_mask;
    std::uint32_t m_unit;
};

class BitModifyModel : public BitFieldChoiceModel {
public:
    BitModifyModel(MorivaUInt8* part, const CString& specification, const CString& list, const CString& codes,
                   std::uint8_t mask);
    ~BitModifyModel() override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }
};

class BitModify16Model : public BitFieldChoiceModel {
public:
    BitModify16Model(MorivaUInt16* part, const CString& specification, const CString& list, const CString& codes,
                     std::uint16_t mask);
    ~BitModify16Model() override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }
};

// The same bit field in every part.
class MultiBitModify16Model : public BitFieldChoiceModel {
public:
    MultiBitModify16Model(const std::vector<MorivaUInt16*>& parts, const CString& specification, const CString& list,
                          const CString& codes, std::uint16_t mask);
    ~MultiBitModify16Model() override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }
};

// Two choice rows over one byte: row 0 the sum of both nibbles, row 1 the
// high nibble.
class ResolutionModel : public FolderModel {
public:
    ResolutionModel(MorivaUInt8* part, const CString& specification, const CString& rowList0,
                    const CString& rowList1);
    ~ResolutionModel() override;

    void collectParts(ModelInfo& info) const override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }
    void setNodeKey(std::uint32_t key) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    ResEnumModel* getRow(int i) const { return m_rows[i]; }

private:
    MorivaUInt8* m_part;
    std::unique_ptr<MorivaEnum> m_enums[2];
    ResEnumModel* m_rows[2];
    bool m_busy = false;
};

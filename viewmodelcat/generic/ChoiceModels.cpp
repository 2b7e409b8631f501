#include "viewmodelcat/generic/ChoiceModels.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/framework/ModelRunHold.h"

namespace {

CString quoted(const CString& text)
{
    return "\"" + text + "\"";
}

// The list parsed with its own title, then the model's title.
void setEntriesTitled(ResEnumModel& model, const CString& list, const CString& title)
{
    model.setEntries(list, 0);
    model.setTitle(title);
}

} // namespace

bool choiceModels::translates(const Hint* hint)
{
    return !hint || hint->getId() == HINT_VALUE_CHANGED;
}

std::uint32_t choiceModels::lowestBit(std::uint32_t mask)
{
    return mask & (~mask + 1);
}

bool choiceModels::translateOnce(NodeModel* model, bool& busy, AdvSubject* source, const Hint* hint,
                                 const std::function<void()>& rule)
{
    if (busy || modelRunHold::defer(model, source, hint))
        return false;
    if (translates(hint)) {
        busy = true;
        rule();
        busy = false;
    }
    return true;
}

// --- TranslatedChoiceModel

TranslatedChoiceModel::TranslatedChoiceModel(const CString& specification, const CString& list)
    : ResEnumModel(privateEnum.get(), CString(), 0)
{
    setEntriesTitled(*this, list, specification);
}

TranslatedChoiceModel::~TranslatedChoiceModel() = default;

void TranslatedChoiceModel::bindMeterPart(MorivaNumValue* part)
{
    elementModels::observe(part, this);
    if (part)
        part->notify();
}

void TranslatedChoiceModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    const bool passOn = choiceModels::translateOnce(this, m_busy, source, hint, [this, source] {
        if (isMeterPart(source))
            meterToChoice();
        else
            choiceToMeter();
    });
    if (passOn)
        ResEnumModel::updateWithHint(source, hint);
}

// --- EnumUInt16Model

EnumUInt16Model::EnumUInt16Model(MorivaUInt16* part, const CString& specification, const CString& list)
    : SinglePartChoiceModel(part, specification, list)
{
    bindMeterPart(m_part);
}

EnumUInt16Model::~EnumUInt16Model() = default;

CString EnumUInt16Model::getSpecText() const
{
    return quoted(title()) + " " + quoted(getAllEntryTexts()) + " ";
}

void EnumUInt16Model::meterToChoice()
{
    const CString text = uint32ToString(m_part->getValue());
    setValueString(text);
    if (getValueString() != text)
        setChoice(255);
}

void EnumUInt16Model::choiceToMeter()
{
    m_part->setValue(stringToUInt16(getValueString()));
}

// --- ChannelSelectModel

ChannelSelectModel::ChannelSelectModel(MorivaUInt8* part, const CString& specification, const CString& list)
    : SinglePartChoiceModel(part, specification, list)
{
    bindMeterPart(m_part);
}

ChannelSelectModel::~ChannelSelectModel() = default;

CString ChannelSelectModel::getSpecText() const
{
    return quoted(title()) + " " + quoted(getAllEntryTexts()) + " ";
}

void ChannelSelectModel::meterToChoice()
{
    setChoice(static_cast<std::uint8_t>(m_part->getValue() - 1));
}

void ChannelSelectModel::choiceToMeter()
{
    m_part->setValue(static_cast<std::uint8_t>(choice() + 1));
}

// --- PhaseConfigModel

namespace {

constexpr std::uint16_t kPhaseBits = 0x0E00;
constexpr std::uint8_t kNoPhaseEntry = 10;

} // namespace

PhaseConfigModel::PhaseConfigModel(MorivaUInt16* part, const CString& specification, const CString& list,
                                   const CString& link)
    : SinglePartChoiceModel(part, specification, list)
{
    setLinkSpec(link);
    bindMeterPart(m_part);
}

PhaseConfigModel::~PhaseConfigModel() = default;

CString PhaseConfigModel::getSpecText() const
{
    return quoted(title()) + " " + quoted(getAllEntryTexts()) + " " + quoted(getLinkSpec());
}

void PhaseConfigModel::meterToChoice()
{
    const unsigned field = (m_part->getValue() & kPhaseBits) >> 9;
    setChoice(field >= 1 && field <= 4 ? static_cast<std::uint8_t>(field - 1) : kNoPhaseEntry);
}

void PhaseConfigModel::choiceToMeter()
{
    // Any other choice leaves the part as it is.
    if (choice() <= 3)
        m_part->setValue(static_cast<std::uint16_t>((m_part->getValue() & ~kPhaseBits) | ((choice() + 1) << 9)));
}

// --- QuadrantConfigModel

namespace {

constexpr std::uint16_t kQuadrantCodes[] = {0x0091, 0x0061, 0x00F1, 0x10F1};
constexpr std::uint16_t kQuadrantLooked = 0x30FF;
constexpr std::uint16_t kQuadrantKept = 0xCF00;

} // namespace

QuadrantConfigModel::QuadrantConfigModel(MorivaUInt16* part, const CString& specification, const CString& list,
                                         const CString& link)
    : SinglePartChoiceModel(part, specification, list)
{
    setLinkSpec(link);
    bindMeterPart(m_part);
}

QuadrantConfigModel::~QuadrantConfigModel() = default;

CString QuadrantConfigModel::getSpecText() const
{
    return quoted(title()) + " " + quoted(getAllEntryTexts()) + " " + quoted(getLinkSpec());
}

void QuadrantConfigModel::meterToChoice()
{
    const std::uint16_t looked = m_part->getValue() & kQuadrantLooked;
    std::uint8_t entry = kNoPhaseEntry;
    for (std::uint8_t i = 0; i < 4; ++i)
        if (kQuadrantCodes[i] == looked)
            entry = i;
    setChoice(entry);
}

void QuadrantConfigModel::choiceToMeter()
{
    const std::uint8_t entry = choice();
    m_part->setValue(entry <= 3 ? static_cast<std::uint16_t>((m_part->getValue() & kQuadrantKept) |
                                                             kQuadrantCodes[entry])
                                : 0);
}

// --- BitFieldChoiceModel

BitFieldChoiceModel::BitFieldChoiceModel(std::vector<MorivaNumValue*> parts, const CString& specification,
                                         const CString& list, const CString& codes, std::uint32_t mask)
    : TranslatedChoiceModel(specification, list),
      m_parts(std::move(parts)),
      m_codeEnum(std::make_unique<MorivaEnum>()),
      m_mask(mask),
      m_unit(choiceModels::lowestBit(mask))
{
    m_codes = std::make_unique<ResEnumModel>(m_codeEnum.get(), codes, 0);
    for (MorivaNumValue* part : m_parts)
        elementModels::observe(part, this);
    if (!m_parts.empty() && m_parts.front())
        m_parts.front()->notify();
}

BitFieldChoiceModel::~BitFieldChoiceModel() = default;

void BitFieldChoiceModel::collectParts(ModelInfo& info) const
{
    for (MorivaNumValue* part : m_parts)
        elementModels::addPart(info, part);
}

bool BitFieldChoiceModel::isMeterPart(const AdvSubject* subject) const
{
    for (const MorivaNumValue* part : m_parts)
        if (part == subject)
            return true;
    return false;
}

void BitFieldChoiceModel::meterToChoice()
{
    // The factory refuses a mask without bits, so the unit is never 0.
    const auto* part = m_parts.front();
    const std::uint32_t value = (static_cast<std::uint32_t>(part->getValue64()) & m_mask) / m_unit;
    const CString text = uint32ToString(value);
    m_codes->setValueString(text);
    setChoice(m_codes->getValueString() == text ? m_codeEnum->getValue() : 255);
}

void BitFieldChoiceModel::choiceToMeter()
{
    m_codeEnum->setValue(choice());
    const std::uint32_t code = static_cast<std::uint32_t>(stringToUInt16(m_codes->getValueString()));
    for (MorivaNumValue* part : m_parts) {
        const std::uint32_t old = static_cast<std::uint32_t>(part->getValue64());
        part->setValue64((old & ~m_mask) + (m_mask & (code * m_unit)));
    }
}

CString BitFieldChoiceModel::entryTexts() const
{
    return getAllEntryTexts();
}

CString BitFieldChoiceModel::codeTexts() const
{
    return m_codes->getAllEntryTexts();
}

namespace {

CString bitFieldSpecText(const CString& title, const CString& entries, const CString& codes, std::uint32_t mask)
{
    return quoted(title) + " " + quoted(entries + codes) + " " + uint32ToString(mask) + " ";
}

std::vector<MorivaNumValue*> asNumbers(const std::vector<MorivaUInt16*>& parts)
{
    return {parts.begin(), parts.end()};
}

} // namespace

BitModifyModel::BitModifyModel(MorivaUInt8* part, const CString& specification, const CString& list,
                               const CString& codes, std::uint8_t mask)
    : BitFieldChoiceModel({part}, specification, list, codes, mask)
{
}

BitModifyModel::~BitModifyModel() = default;

CString BitModifyModel::getSpecText() const
{
    return quoted(title()) + " " + quoted(entryTexts()) + " " + quoted(codeTexts()) + " " +
           uint32ToString(getMask()) + " ";
}

BitModify16Model::BitModify16Model(MorivaUInt16* part, const CString& specification, const CString& list,
                                   const CString& codes, std::uint16_t mask)
    : BitFieldChoiceModel({part}, specification, list, codes, mask)
{
}

BitModify16Model::~BitModify16Model() = default;

CString BitModify16Model::getSpecText() const
{
    return bitFieldSpecText(title(), entryTexts(), codeTexts(), getMask());
}

MultiBitModify16Model::MultiBitModify16Model(const std::vector<MorivaUInt16*>& parts, const CString& specification,
                                             const CString& list, const CString& codes, std::uint16_t mask)
    : BitFieldChoiceModel(asNumbers(parts), specification, list, codes, mask)
{
}

MultiBitModify16Model::~MultiBitModify16Model() = default;

CString MultiBitModify16Model::getSpecText() const
{
    return bitFieldSpecText(title(), entryTexts(), codeTexts(), getMask());
}

// --- ResolutionModel

ResolutionModel::ResolutionModel(MorivaUInt8* part, const CString& specification, const CString& rowList0,
                                 const CString& rowList1)
    : m_part(part)
{
    setTitle(specification);
    elementModels::observe(m_part, this);
    const CString* lists[2] = {&rowList0, &rowList1};
    for (int i = 0; i < 2; ++i) {
        m_enums[i] = std::make_unique<MorivaEnum>();
        m_rows[i] = new ResEnumModel(m_enums[i].get(), *lists[i], 0);
        addChild(m_rows[i], false);
        m_rows[i]->attach(this);
    }
    m_part->notify();
}

ResolutionModel::~ResolutionModel()
{
    // The rows observe the private parts, so they go first.
    deleteChildren();
}

void ResolutionModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString ResolutionModel::getSpecText() const
{
    CString text = quoted(title()) + " ";
    for (const ResEnumModel* row : m_rows)
        text += quoted(row->title() + row->getAllEntryTexts()) + " ";
    return text;
}

void ResolutionModel::setNodeKey(std::uint32_t key)
{
    m_rows[0]->setNodeKey(key + 2);
    m_rows[1]->setNodeKey(key + 4);
    FolderModel::setNodeKey(key);
}

void ResolutionModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    const bool passOn = choiceModels::translateOnce(this, m_busy, source, hint, [this, source] {
        if (source == m_part) {
            const unsigned low = m_part->getValue() & 0x0F;
            const unsigned high = m_part->getValue() >> 4;
            for (auto& e : m_enums)
                e->holdNotifications();
            m_rows[0]->setValueString(int32ToString(static_cast<std::int32_t>(low + high)));
            m_rows[1]->setValueString(uint32ToString(high));
            for (auto& e : m_enums)
                e->releaseNotifications();
            return;
        }
        const unsigned sum = stringToUInt8(m_rows[0]->getValueString());
        const unsigned high = stringToUInt8(m_rows[1]->getValueString());
        // A low nibble that would overflow into the high one keeps the byte
        // as it was.
        if (sum >= high && sum - high <= 0x0F)
            m_part->setValue(static_cast<std::uint8_t>(sum + 15 * high));
    });
    if (passOn)
        FolderModel::updateWithHint(source, hint);
}

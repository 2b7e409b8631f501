#include "viewmodelcat/generic/EnumModels.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/generic/CurrentValueModel.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/VisualisationInfo.h"

// --- MorivaEnumModel

MorivaEnumModel::MorivaEnumModel(MorivaNumValue* part, const CString& specification) : m_part(part)
{
    setTitle(specification);
    elementModels::observe(m_part, this);
}

MorivaEnumModel::~MorivaEnumModel() = default;

CString MorivaEnumModel::noEntryText() const
{
    // 0 is what Remove Values leaves: shown as no value, not as a value
    // without a text.
    const std::int64_t value = partValue();
    if (value == 0)
        return CString();
    return kNoEntryPrefix + uint32ToString(static_cast<std::uint32_t>(value));
}

std::int64_t MorivaEnumModel::partValue() const
{
    return m_part ? m_part->getValue64() : 0;
}

void MorivaEnumModel::storeValue(std::int64_t value)
{
    if (m_part)
        m_part->setValue64(value & 0xFF);
}

CString MorivaEnumModel::getValueString() const
{
    return noEntryText();
}

void MorivaEnumModel::setValueString(const CString&) {}

void MorivaEnumModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString MorivaEnumModel::getValueText(int) const
{
    return CString();
}

std::uint16_t MorivaEnumModel::getValueAt(int) const
{
    return 0;
}

// --- StandardEnumModel

StandardEnumModel::StandardEnumModel(MorivaNumValue* part, const CString& specification, const VisualisationInfo& texts)
    : MorivaEnumModel(part, specification), m_texts(texts)
{
}

CString StandardEnumModel::getValueString() const
{
    const std::int64_t value = partValue();
    for (int i = 0; i < m_texts.getValueCount(); ++i)
        if (m_texts.valueAt(i) == value)
            return m_texts.getTextMap().getText(m_texts.valueAt(i));
    return noEntryText();
}

void StandardEnumModel::setValueString(const CString& text)
{
    for (int i = 0; i < m_texts.getValueCount(); ++i)
        if (m_texts.getTextMap().getText(m_texts.valueAt(i)) == text) {
            storeValue(m_texts.valueAt(i));
            return;
        }
}

int StandardEnumModel::getValueCount() const
{
    return m_texts.getValueCount();
}

CString StandardEnumModel::getValueText(int index) const
{
    return index >= 0 && index < getValueCount() ? m_texts.getTextMap().getText(m_texts.valueAt(index)) : CString();
}

std::uint16_t StandardEnumModel::getValueAt(int index) const
{
    return index >= 0 && index < getValueCount() ? m_texts.valueAt(index) : 0;
}

bool StandardEnumModel::readEntry(const CString& entry, CString& name, VisualisationInfo& texts)
{
    const StringList pieces(entry, "|", true);
    if (pieces.getCount() < 2 || pieces.getAt(0).Find('.') <= 0)
        return false;
    struct Named {
        std::uint16_t value;
        CString text;
    };
    std::vector<Named> values;
    // A bit map's bits: a named value with any of them set is named too,
    // the bits' texts after its own.
    std::vector<Named> bits;
    std::uint16_t bitMask = 0;
    for (int i = 1; i < pieces.getCount(); ++i) {
        CString piece = pieces.getAt(i);
        const bool bit = piece.Left(1) == "+";
        if (bit)
            piece = piece.Mid(1);
        const int equals = piece.Find('=');
        const CString number = equals > 0 ? piece.Mid(0, equals) : CString();
        const CString text = equals > 0 ? piece.Mid(equals + 1) : CString();
        // Values of one octet, as the part keeps them.
        if (number.IsEmpty() || number.GetLength() > 3 || text.IsEmpty()
            || number.SpanIncluding("0123456789") != number || stringToUInt16(number) > 255)
            return false;
        const auto value = static_cast<std::uint16_t>(stringToUInt16(number));
        if (bit && (value == 0 || (value & (value - 1)) != 0 || (value & bitMask) != 0))
            return false;
        if (bit)
            bitMask = static_cast<std::uint16_t>(bitMask | value);
        (bit ? bits : values).push_back({value, text});
    }
    if (values.empty())
        return false;
    VisualisationInfo read;
    for (const Named& named : values) {
        if ((named.value & bitMask) != 0)
            return false;
        if (bits.empty())
            read.addValue(named.text, named.value);
    }
    for (std::uint16_t value = 0; !bits.empty() && value <= 255; ++value) {
        const auto base = std::find_if(values.begin(), values.end(),
                                       [&](const Named& named) { return named.value == (value & ~bitMask); });
        if (base == values.end())
            continue;
        CString text = base->text;
        for (const Named& set : bits)
            if ((value & set.value) != 0)
                text += ", " + set.text;
        read.addValue(text, value);
    }
    name = pieces.getAt(0);
    texts = read;
    return true;
}

const VisualisationInfo* StandardEnumModel::textsOf(const CString& owner, const CString& member)
{
    if (owner.IsEmpty() || member.IsEmpty())
        return nullptr;
    VisualisationInfoManger* registry = VisualisationInfoManger::getInstance();
    // Read once a registry; a table without its texts tries again later.
    static constexpr const char* kRead = "standard.enumerations";
    if (!registry->findByName(kRead)) {
        bool any = false;
        for (unsigned id = kFirstTextId; id <= kLastTextId; ++id) {
            CString entry;
            if (!ResourceMgmt::loadString(entry, id) || entry.IsEmpty())
                continue;
            CString name;
            auto texts = std::make_unique<VisualisationInfo>();
            if (readEntry(entry, name, *texts)) {
                registry->registerForName(name, texts.release());
                any = true;
            }
        }
        if (any)
            registry->registerForName(kRead, new VisualisationInfo);
    }
    return registry->findByName(owner + "." + member);
}

// --- UnitEnumModel

namespace {

// The unit codes that have a text, in code order.
const std::vector<int>& unitCodes()
{
    static const std::vector<int> codes = [] {
        std::vector<int> found;
        for (int code = 0; code < 256; ++code)
            if (!UnitEnumModel::unitText(code).IsEmpty())
                found.push_back(code);
        return found;
    }();
    return codes;
}

} // namespace

CString UnitEnumModel::unitText(int code)
{
    // 255: a count, of no unit.
    return code == 255 ? CString("count") : CurrentValueModel::unitText(code);
}

CString UnitEnumModel::getValueString() const
{
    const CString text = unitText(static_cast<int>(partValue()));
    return text.IsEmpty() ? noEntryText() : text;
}

void UnitEnumModel::setValueString(const CString& text)
{
    for (int code : unitCodes())
        if (unitText(code) == text) {
            storeValue(code);
            return;
        }
}

int UnitEnumModel::getValueCount() const
{
    return static_cast<int>(unitCodes().size());
}

CString UnitEnumModel::getValueText(int index) const
{
    return index >= 0 && index < getValueCount() ? unitText(unitCodes()[static_cast<std::size_t>(index)]) : CString();
}

std::uint16_t UnitEnumModel::getValueAt(int index) const
{
    return index >= 0 && index < getValueCount() ? static_cast<std::uint16_t>(unitCodes()[static_cast<std::size_t>(index)])
                                                 : 0;
}

// --- ResEnumModel

ResEnumModel::ResEnumModel(MorivaNumValue* part, const CString& specification, std::uint16_t resourceId)
    : MorivaEnumModel(part, CString())
{
    setEntries(specification, resourceId);
}

ResEnumModel::~ResEnumModel() = default;

CString ResEnumModel::outOfRangeText()
{
    CString text;
    ResourceMgmt::loadString(text, kOutOfRangeId);
    return text;
}

void ResEnumModel::setEntries(const CString& specification, std::uint16_t resourceId)
{
    CString text = specification;
    if (resourceId != 0) {
        text.Empty();
        ResourceMgmt::loadString(text, resourceId);
    }
    m_entries.reset();
    if (text.IsEmpty())
        return;
    const int bar = text.Find('|');
    if (bar < 0) {
        setTitle(CString());
        return;
    }
    setTitle(text.Left(bar));
    m_entries = std::make_unique<StringList>(text.Mid(bar + 1), "|", true);
}

int ResEnumModel::getValueCount() const
{
    return m_entries ? m_entries->getCount() : 0;
}

CString ResEnumModel::getValueText(int index) const
{
    if (index < 0 || index >= getValueCount())
        return outOfRangeText();
    return m_entries->getAt(index);
}

CString ResEnumModel::getValueString() const
{
    const std::int64_t value = partValue();
    if (value < 0 || value >= getValueCount())
        return outOfRangeText();
    return getValueText(static_cast<int>(value));
}

void ResEnumModel::setValueString(const CString& text)
{
    int found = -1;
    for (int i = 0; i < getValueCount(); ++i)
        if (m_entries->getAt(i) == text)
            found = i;
    if (found >= 0)
        storeValue(found);
}

std::uint16_t ResEnumModel::viewTypeCode() const
{
    return getValueCount() <= 5 ? 6 : 3;
}

bool ResEnumModel::isEnabled() const
{
    return MorivaEnumModel::isEnabled() && getValueString() != outOfRangeText();
}

CString ResEnumModel::quotedTitle() const
{
    return "\"" + title() + getAllEntryTexts() + "\" 0 ";
}

CString ResEnumModel::getAllEntryTexts() const
{
    CString text;
    for (int i = 0; i < getValueCount(); ++i)
        text += "|" + m_entries->getAt(i);
    return text;
}

// --- BoolEnumModel

BoolEnumModel::BoolEnumModel(MorivaBool* part, const CString& specification) : m_part(part)
{
    const std::vector<CString> pieces = splitSkippingEmpty(specification, '|');
    if (pieces.size() < 2) {
        setTitle(specification);
    } else {
        setTitle(pieces[0]);
        m_trueText = pieces[1];
        m_falseText = pieces.size() > 2 ? pieces[2] : CString();
    }
    elementModels::observe(m_part, this);
}

BoolEnumModel::~BoolEnumModel() = default;

CString BoolEnumModel::getValueString() const
{
    return m_part && m_part->getValue() != 0 ? m_trueText : m_falseText;
}

void BoolEnumModel::setValueString(const CString& text)
{
    if (m_part)
        m_part->setValue(text == m_trueText ? 1 : 0);
}

void BoolEnumModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString BoolEnumModel::getValueText(int index) const
{
    if (index == 0)
        return m_trueText;
    if (index == 1)
        return m_falseText;
    return "Error!";
}

// --- EnumCheckBox

namespace {

// Two, four and eight texts need one, two and three bits.
std::uint8_t checkBoxCountFor(size_t fieldCount)
{
    switch (fieldCount) {
    case 3:
        return 1;
    case 5:
        return 2;
    case 9:
        return 3;
    default:
        return static_cast<std::uint8_t>(fieldCount - 1);
    }
}

} // namespace

EnumCheckBox::EnumCheckBox(MorivaNumValue* part, const CString& specification)
    : ResEnumModel(part, CString(), 0),
      m_checkBoxCount(checkBoxCountFor(splitKeepingEmpty(specification, '|').size()))
{
    setTitle(splitKeepingEmpty(specification, '|')[0]);
    setEnumValues(specification, 1);
    setShape(new Shape(CString(), 10, 8, 30, 550, 300));
    getPrintShape().set(6, "0.5|0.05|0.05|0.05|0.05|0.05|0.05|0.05|0.05|0.05|0.05|0.05|0.05|0.05|0.05|", true,
                        CString());
}

EnumCheckBox::~EnumCheckBox() = default;

CString EnumCheckBox::getValueString() const
{
    const std::int64_t value = partValue();
    CString text;
    for (int i = 0; i < m_checkBoxCount; ++i)
        text += (i < 64 && ((value >> i) & 1)) ? '1' : '0';
    return text;
}

void EnumCheckBox::setValueString(const CString& text)
{
    std::int64_t value = 0;
    for (int i = 0; i < m_checkBoxCount && i < text.GetLength() && i < 8; ++i)
        if (text[i] == '1')
            value |= std::int64_t{1} << i;
    storeValue(value);
}

CString EnumCheckBox::printText() const
{
    return getEnumValueText(static_cast<int>(partValue()));
}

CString EnumCheckBox::getExportText() const
{
    return elementModels::withoutTabs(printText());
}

// --- HelpIdEnumModel

HelpIdEnumModel::HelpIdEnumModel(MorivaNumValue* part, const CString& specification, const CString& helpTexts)
    : MorivaEnumModel(part, CString())
{
    const std::vector<CString> texts = splitKeepingEmpty(helpTexts, '|');
    auto table = std::make_unique<VisualisationInfo>();
    for (const CString& field : splitKeepingEmpty(specification, '|')) {
        const auto value = static_cast<std::uint16_t>(stringToUInt16(field));
        table->addValue(value < texts.size() ? texts[value] : CString(), value);
    }
    VisualisationInfoManger::getInstance()->registerForNumber(
        static_cast<std::uint16_t>(stringToUInt16(texts[0])), table.release());
}

HelpIdEnumModel::~HelpIdEnumModel() = default;

VisualisationInfo* HelpIdEnumModel::entries() const
{
    return VisualisationInfoManger::getInstance()->findByNumber(getNodeKey());
}

int HelpIdEnumModel::getValueCount() const
{
    const VisualisationInfo* table = entries();
    return table ? table->getValueCount() : 0;
}

std::uint16_t HelpIdEnumModel::getValueAt(int index) const
{
    const VisualisationInfo* table = entries();
    if (!table || index < 0 || index >= table->getValueCount())
        return 0;
    return table->valueAt(index);
}

CString HelpIdEnumModel::getValueText(int index) const
{
    const VisualisationInfo* table = entries();
    if (!table || index < 0 || index >= table->getValueCount())
        return CString();
    return table->getTextMap().getText(table->valueAt(index));
}

CString HelpIdEnumModel::getValueString() const
{
    const VisualisationInfo* table = entries();
    if (!table)
        return noEntryText();
    return table->getTextMap().getText(static_cast<std::uint16_t>(partValue()));
}

void HelpIdEnumModel::setValueString(const CString& text)
{
    const VisualisationInfo* table = entries();
    if (!table)
        return;
    const std::uint16_t value = table->getTextMap().findValue(text);
    if (value < 59999)
        storeValue(value);
}

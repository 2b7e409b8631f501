#include "viewmodelcat/generic/TariffModels.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "viewmodelcat/generic/ChoiceModels.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

CString quotedText(const CString& text)
{
    return "\"" + text + "\"";
}

} // namespace

// --- ChoiceRowsFolder

ChoiceRowsFolder::ChoiceRowsFolder(const CString& title, int rowCount, const CString& list, const CString& links)
{
    setTitle(title);
    const std::vector<CString> linkList = splitKeepingEmpty(links, '|');
    for (int i = 0; i < rowCount; ++i) {
        m_enums.push_back(std::make_unique<MorivaEnum>());
        auto* row = new ResEnumModel(m_enums.back().get(), list, 0);
        m_rows.push_back(row);
        addChild(row, false);
        elementModels::observe(m_enums.back().get(), this);
        // Texts beyond the rows are ignored.
        if (static_cast<size_t>(i) < linkList.size())
            row->setLinkSpec(linkList[static_cast<size_t>(i)]);
    }
}

ChoiceRowsFolder::~ChoiceRowsFolder()
{
    // The rows observe the private parts.
    deleteChildren();
}

void ChoiceRowsFolder::bindMeterParts(const std::vector<MorivaNumValue*>& parts)
{
    m_parts = parts;
    for (MorivaNumValue* part : m_parts)
        elementModels::observe(part, this);
    if (!m_parts.empty() && m_parts.front())
        m_parts.front()->notify();
}

bool ChoiceRowsFolder::isMeterPart(const AdvSubject* subject) const
{
    for (const MorivaNumValue* part : m_parts)
        if (part == subject)
            return true;
    return false;
}

CString ChoiceRowsFolder::linkTexts() const
{
    CString text;
    for (size_t i = 0; i < m_rows.size(); ++i)
        text += (i ? "|" : "") + m_rows[i]->getLinkSpec();
    return text;
}

void ChoiceRowsFolder::setNodeKey(std::uint32_t key)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setNodeKey(key + 2 * static_cast<std::uint32_t>(i + 1));
    FolderModel::setNodeKey(key);
}

void ChoiceRowsFolder::updateWithHint(AdvSubject* source, const Hint* hint)
{
    const bool passOn = choiceModels::translateOnce(this, m_busy, source, hint, [this, source] {
        if (isMeterPart(source))
            meterToRows();
        else
            rowsToMeter();
    });
    if (passOn)
        FolderModel::updateWithHint(source, hint);
}

// --- TarifAssignModelBase

TarifAssignModelBase::TarifAssignModelBase(const std::vector<MorivaNumValue*>& parts, const CString& title,
                                           const CString& list, const CString& links, std::uint32_t mask)
    : ChoiceRowsFolder(title, 4, list, links), m_mask(mask)
{
    bindMeterParts(parts);
}

TarifAssignModelBase::~TarifAssignModelBase() = default;
ExTarifAssignModel::~ExTarifAssignModel() = default;
RegisterTarifAssignModel::~RegisterTarifAssignModel() = default;

void TarifAssignModelBase::collectParts(ModelInfo& info) const
{
    for (MorivaNumValue* part : meterParts())
        elementModels::addPart(info, part);
}

CString TarifAssignModelBase::getSpecText() const
{
    return quotedText(title()) + " " + quotedText(getRow(0)->getAllEntryTexts()) + " " + quotedText(linkTexts()) +
           " " + uint32ToString(m_mask) + " ";
}

void TarifAssignModelBase::meterToRows()
{
    for (int i = 0; i < 4; ++i)
        setChoice(i, (static_cast<std::uint32_t>(meterParts()[static_cast<size_t>(i)]->getValue64()) & m_mask) == 0
                         ? 1
                         : 0);
}

void TarifAssignModelBase::rowsToMeter()
{
    for (int i = 0; i < 4; ++i) {
        MorivaNumValue* part = meterParts()[static_cast<size_t>(i)];
        const std::uint32_t old = static_cast<std::uint32_t>(part->getValue64());
        part->setValue64(choice(i) != 0 ? (old & ~m_mask) : (old | m_mask));
    }
}

// --- TarifsignalModel

namespace {

std::uint8_t signalBit(int row)
{
    return row < 8 ? static_cast<std::uint8_t>(1u << row) : 0;
}

} // namespace

TarifsignalModel::TarifsignalModel(MorivaUInt8* a, MorivaUInt8* b, std::uint8_t rowCount, const CString& title,
                                   const CString& list, const CString& links)
    : ChoiceRowsFolder(title, rowCount, list, links), m_a(a), m_b(b)
{
    bindMeterParts({a, b});
}

TarifsignalModel::~TarifsignalModel() = default;

void TarifsignalModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_b);
    elementModels::addPart(info, m_a);
}

CString TarifsignalModel::getSpecText() const
{
    // Without rows the entry text stays empty.
    const CString entries = getRowCount() > 0 ? getRow(0)->title() + getRow(0)->getAllEntryTexts() : CString();
    return quotedText(title()) + " " + uint32ToString(static_cast<std::uint32_t>(getRowCount())) + " " +
           quotedText(entries) + " " + quotedText(linkTexts());
}

void TarifsignalModel::meterToRows()
{
    const std::uint8_t a = m_a->getValue();
    const std::uint8_t b = m_b->getValue();
    for (int i = 0; i < getRowCount(); ++i) {
        const std::uint8_t bit = signalBit(i);
        setChoice(i, (a & bit) == 0 ? 0 : (b & bit) != 0 ? 1 : 2);
    }
}

void TarifsignalModel::rowsToMeter()
{
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    for (int i = 0; i < getRowCount(); ++i) {
        if (choice(i) != 0)
            a |= signalBit(i);
        if (choice(i) == 1)
            b |= signalBit(i);
    }
    m_b->setValue(b);
    m_a->setValue(a);
}

// --- TariffControlModel

TariffControlModel::TariffControlModel(MorivaOctetString* part, const CString& specification) : m_part(part)
{
    setTitle(splitKeepingEmpty(specification, '|')[0]);
    setSpecTail(specification, 0);
    elementModels::observe(m_part, this);
}

TariffControlModel::~TariffControlModel() = default;

CString TariffControlModel::getValueString() const
{
    return m_part ? byteArrayToText(m_part->getValue()) : CString();
}

void TariffControlModel::setValueString(const CString& text)
{
    if (!m_part)
        return;
    ByteArray bytes;
    appendTextToByteArray(text, bytes);
    m_part->setValue(bytes);
}

void TariffControlModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString TariffControlModel::printText() const
{
    CString text;
    const std::vector<CString> entries = splitKeepingEmpty(getValueString(), '|');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<CString> fields = splitKeepingEmpty(entries[i], '#');
        text += (i ? "|" : "") + CString(fields.size() > 1 && fields[1] == "0" ? "!" : "") + fields[0];
    }
    return text;
}

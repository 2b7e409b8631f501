#include "viewmodelcat/generic/BitModels.h"

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/generic/ElementModelSupport.h"

namespace {

constexpr const char* kHorizontal = "_HORIZONTAL_";
constexpr const char* kVertical = "_VERTICAL_";
constexpr const char* kPrintTitle = "_PRT_TITLE_";

// Bits from 16 on have no hex digit; they show as "+".
char bitMark(int bit)
{
    return bit < 16 ? "0123456789ABCDEF"[bit] : '+';
}

bool isSet(const CString& text, int i)
{
    return i < text.GetLength() && text[i] == '1';
}

} // namespace

CString bitModels::printColumnWidths(int bitCount)
{
    const float x = 0.5f / static_cast<float>(bitCount + bitCount / 4);
    CString text = "0.5";
    for (int p = 1; p <= bitCount; ++p)
        text.AppendFormat("|%f", static_cast<double>(p % 4 == 0 ? 2 * x : x));
    return text;
}

// --- BitStringModel

BitStringModel::BitStringModel(MorivaBitString* part, const CString& specification) : m_part(part)
{
    setTitle(specification);
    elementModels::observe(m_part, this);
}

BitStringModel::~BitStringModel() = default;

int BitStringModel::bitCount() const
{
    return m_part ? m_part->getBitCount() : 0;
}

CString BitStringModel::bitLabel(int index) const
{
    return "Bit" + int32ToString(index);
}

CString BitStringModel::getValueString() const
{
    CString text;
    for (int i = 0; i < bitCount(); ++i)
        text += m_part->getBit(i) ? '1' : '0';
    return text;
}

void BitStringModel::setValueString(const CString& text)
{
    for (int i = 0; i < bitCount(); ++i) {
        if (isSet(text, i))
            m_part->setBit(i);
        else
            m_part->clearBit(i);
    }
}

void BitStringModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

// --- BitViewerModel

BitViewerModel::BitViewerModel(MorivaInt8* part, const CString& specification, std::uint8_t mask,
                               const CString& labels, std::uint16_t resourceId)
    : m_part(part), m_mask(mask)
{
    CString source = labels;
    if (resourceId != 0) {
        source.Empty();
        ResourceMgmt::loadString(source, resourceId);
    }
    if (!source.IsEmpty()) {
        const int bar = source.Find('|');
        setTitle(bar < 0 ? CString() : source.Left(bar));
        if (bar >= 0) {
            m_labels = splitKeepingEmpty(source.Mid(bar + 1), '|');
            // Nothing for a trailing "|".
            if (!m_labels.empty() && m_labels.back().IsEmpty())
                m_labels.pop_back();
        }
    }
    if (!specification.IsEmpty())
        setTitle(specification);
    elementModels::observe(m_part, this);
}

BitViewerModel::~BitViewerModel() = default;

CString BitViewerModel::bitLabel(int index) const
{
    return index >= 0 && index < bitCount() ? m_labels[static_cast<size_t>(index)] : CString();
}

CString BitViewerModel::getValueString() const
{
    const auto value = static_cast<std::uint8_t>(m_part->getValue());
    CString text;
    for (int bit = 0; bit < 8; ++bit)
        if (m_mask & (1u << bit))
            text += (value & (1u << bit)) ? '1' : '0';
    return text;
}

void BitViewerModel::setValueString(const CString& text)
{
    auto value = static_cast<std::uint8_t>(m_part->getValue());
    int next = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(m_mask & (1u << bit)))
            continue;
        if (isSet(text, next++))
            value = static_cast<std::uint8_t>(value | (1u << bit));
        else
            value = static_cast<std::uint8_t>(value & ~(1u << bit));
    }
    m_part->setValue(static_cast<std::int8_t>(value));
}

void BitViewerModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

// --- UIntBitViewModel

UIntBitViewModel::UIntBitViewModel(MorivaNumValue* part, int width) : m_part(part), m_width(width) {}

UIntBitViewModel::~UIntBitViewModel() = default;

void UIntBitViewModel::readLabels(const CString& specification, bool printTitleWord, bool verticalWord)
{
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    setTitle(fields[0]);
    int skipped = 1;
    if (fields.size() > 1 && (fields[1] == kHorizontal || (verticalWord && fields[1] == kVertical))) {
        setOrientation(fields[1]);
        ++skipped;
    }
    if (printTitleWord && fields.size() > 2 && fields[2] == kPrintTitle) {
        setPrintWithTitle(true);
        ++skipped;
    }
    setEnumValues(specification, skipped);
    m_bitCount = static_cast<int>(fields.size()) - skipped;
    if (m_bitCount > m_width)
        m_bitCount = m_width;
    if (m_bitCount < 0)
        m_bitCount = 0;
}

void UIntBitViewModel::setBitPrintLayout()
{
    getPrintShape().set(6, bitModels::printColumnWidths(m_bitCount), true, CString());
}

CString UIntBitViewModel::getValueString() const
{
    const auto value = static_cast<std::uint64_t>(m_part->getValue64());
    CString text;
    for (int i = 0; i < m_bitCount; ++i)
        text += (value >> i) & 1 ? '1' : '0';
    return text;
}

void UIntBitViewModel::setValueString(const CString& text)
{
    std::uint64_t value = 0;
    for (int i = 0; i < m_bitCount; ++i)
        if (isSet(text, i))
            value |= std::uint64_t{1} << i;
    m_part->setValue64(static_cast<std::int64_t>(value));
}

void UIntBitViewModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString UIntBitViewModel::getPlainText() const
{
    const auto value = static_cast<std::uint64_t>(m_part->getValue64());
    CString text;
    for (int i = 0; i < m_bitCount; ++i)
        text += (value >> i) & 1 ? bitMark(i) : '-';
    return text;
}

CString UIntBitViewModel::printText() const
{
    return "\t" + getPlainText();
}

UInt8BitViewModel::UInt8BitViewModel(MorivaUInt8* part, const CString& specification) : UIntBitViewModel(part, 8)
{
    readLabels(specification, true, false);
    setShape(new Shape(CString(), 0, 4, 30, 550, 180));
    setBitPrintLayout();
    elementModels::observe(part, this);
}

UInt8BitViewModel::~UInt8BitViewModel() = default;

UInt32BitViewModel::UInt32BitViewModel(MorivaUInt32* part, const CString& specification)
    : UIntBitViewModel(part, 32)
{
    elementModels::observe(part, this);
    readLabels(specification, false, true);
    setShape(new Shape(CString(), 0, 8, 30, 550, 180));
}

UInt32BitViewModel::~UInt32BitViewModel() = default;

// --- UInt16BitViewModel

namespace {

// Takes the item "key...|" out of the text; the last such item counts.
bool takeItem(CString& text, const char* key, CString& value)
{
    bool found = false;
    for (int at = text.Find(key); at >= 0; at = text.Find(key)) {
        const int start = at + static_cast<int>(CString(key).GetLength());
        const int end = text.Find('|', start);
        value = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
        text = text.Left(at) + (end < 0 ? CString() : text.Mid(end + 1));
        found = true;
    }
    return found;
}

constexpr const char* kSecondProfileExpression = "2ND_LOADPROFILE";

} // namespace

UInt16BitViewModel::UInt16BitViewModel(MorivaUInt16* part, const CString& specification,
                                       DeviceDescription* description)
    : UIntBitViewModel(part, 16)
{
    CString rest = specification;
    if (takeItem(rest, "AVAILABLE=", m_availability) && description)
        m_helper = description->getHelper();
    if (takeItem(rest, "SETBIT_LSB_MSB=", m_forcedBits) && !forcingSuppressed())
        applyForcedBits();
    elementModels::observe(part, this);
    readLabels(rest, false, true);
    setShape(new Shape(CString(), 0, 4, 30, 550, 180));
    setBitPrintLayout();
}

UInt16BitViewModel::~UInt16BitViewModel() = default;

bool UInt16BitViewModel::forcingSuppressed() const
{
    return m_helper && m_helper->isFamilyPQR() && m_availability == kSecondProfileExpression &&
           !m_helper->versions().isVersionP05Plus() && !m_helper->versions().isVersionP50Plus();
}

void UInt16BitViewModel::applyForcedBits() const
{
    auto value = static_cast<std::uint16_t>(part()->getValue64());
    for (int i = 0; i < m_forcedBits.GetLength() && i < 16; ++i) {
        if (m_forcedBits[i] == '0')
            value = static_cast<std::uint16_t>(value & ~(1u << i));
        else if (m_forcedBits[i] == '1')
            value = static_cast<std::uint16_t>(value | (1u << i));
    }
    part()->setValue64(value);
}

CString UInt16BitViewModel::getOneLineText() const
{
    return getPlainText();
}

bool UInt16BitViewModel::isVisibleInTree(bool nodeOnly) const
{
    const bool visible = UIntBitViewModel::isVisibleInTree(nodeOnly);
    if (!visible || !m_helper || m_availability.IsEmpty())
        return visible;
    const bool available = m_helper->parameters().evaluateFeatureExpression(m_availability);
    if (!forcingSuppressed() && available && available != m_lastAvailability)
        applyForcedBits();
    m_lastAvailability = available;
    return available;
}

// --- UInt64BitViewModel

UInt64BitViewModel::UInt64BitViewModel(MorivaUInt64* part, MorivaNumValue* second, const CString& specification)
    : m_part(part), m_second(second)
{
    elementModels::observe(m_part, this);
    elementModels::observe(m_second, this);
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    const int count = static_cast<int>(fields.size()) - 3;
    m_bitCount = static_cast<std::uint16_t>(count < 0 ? 0 : count > 32 ? 32 : count);
    setSpecRange(specification, 1, 2);
    setTitle(fields[0]);
    setEnumValues(specification, 3);
    setShape(new Shape(CString(), 3, 4, 20, 700, 180));
    getPrintShape().set(4, CString(), true, CString());
}

UInt64BitViewModel::~UInt64BitViewModel() = default;

CString UInt64BitViewModel::getValueString() const
{
    const std::uint64_t value = m_part->getValue();
    CString text;
    for (int i = 0; i < m_bitCount; ++i) {
        if (!((value >> i) & 1))
            text += '0';
        else
            text += (value >> (i + 32)) & 1 ? '1' : '2';
    }
    return text + (m_second && m_second->getValue64() != 0 ? "|1" : "|0");
}

void UInt64BitViewModel::setValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    std::uint64_t value = 0;
    for (int i = 0; i < m_bitCount; ++i) {
        const char c = i < fields[0].GetLength() ? fields[0][i] : '0';
        if (c == '2')
            value |= std::uint64_t{1} << i;
        else if (c == '1')
            value |= (std::uint64_t{1} << i) | (std::uint64_t{1} << (i + 32));
    }
    m_part->setValue(value);
    if (m_second && fields.size() > 1)
        m_second->setValue64(stringToUInt8(fields[1]));
}

void UInt64BitViewModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString UInt64BitViewModel::getPlainText() const
{
    const std::uint64_t value = m_part->getValue();
    CString text;
    for (int i = 0; i < m_bitCount; ++i)
        text += (value >> i) & 1 ? bitMark(i) : '-';
    return text;
}

CString UInt64BitViewModel::printText() const
{
    return "\t" + getPlainText();
}

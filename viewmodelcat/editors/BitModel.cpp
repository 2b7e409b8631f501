#include "viewmodelcat/editors/BitModel.h"

#include <algorithm>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

constexpr const char* kKeyWords[] = {"TITLE=", "LENGTH=", "TYPE=", "EXTTYPE=", "AVAILABLE=", "ARRAYOFFSET=", "LINK="};

constexpr const char* kEventParameterNames[] = {
    ".MissingVoltageDelayL1.0", ".MissingVoltageDelayL2.0", ".MissingVoltageDelayL3.0",
    ".MissingVoltageEventL1.0", ".MissingVoltageEventL2.0", ".MissingVoltageEventL3.0",
};

bool startsWithKey(const CString& field)
{
    for (const char* key : kKeyWords)
        if (field.Left(static_cast<int>(std::char_traits<char>::length(key))) == key)
            return true;
    return false;
}

CString reversed(const CString& text)
{
    std::string s = text.str();
    std::reverse(s.begin(), s.end());
    return CString(s.c_str());
}

// Deletes the first occurrence of the flag when it stands after the start.
bool removeFlag(CString& text, const char* flag)
{
    const int at = text.Find(flag);
    if (at <= 0)
        return false;
    text.Delete(at, static_cast<int>(std::char_traits<char>::length(flag)));
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The library's text for a trailing "@number"; without the library the
// text before "@".
CString translated(const CString& text)
{
    CString out = text;
    if (const LinkedResourceMgmt* library = LinkedResourceMgmt::peekInstance()) {
        library->translate(out);
        return out;
    }
    const int at = out.ReverseFind('@');
    return at < 0 ? out : out.Left(at);
}

bool hasWord(const CString& list, const char* word)
{
    for (const CString& item : splitSkippingEmpty(list, ','))
        if (item == word)
            return true;
    return false;
}

MorivaPart* resolvePart(DeviceDescriptionBase* description, const CString& path)
{
    ModelInfo info(description);
    if (!info.setReferences(path, false, false) || info.getPartCount() == 0)
        return nullptr;
    return info.getPart(0);
}

} // namespace

BitModel::BitModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    DeviceDescriptionBase* description = getModelInfo() ? getModelInfo()->getDeviceDescription() : nullptr;
    if (getResourceName().Find("EVT") >= 0) {
        m_eventObjectName = getResourceName();
        // Each parameter on its own, so that a missing one leaves only its
        // own place empty.
        for (int i = 0; i < 6; ++i)
            m_eventParameters[i] =
                dynamic_cast<MorivaNumValue*>(resolvePart(description, m_eventObjectName + kEventParameterNames[i]));
        setResourceName(CString());
    }
    const CString type = getTypeKeyword();
    m_alert = hasWord(type, "ALERT");
    m_stdEventTrigger = hasWord(type, "STD_EVT_TRIGGER_APP");
    m_resetInvisibleBits = hasWord(type, "RESET_INVISIBLE_BITS");
    for (const CString& field : splitKeepingEmpty(specification, '|')) {
        const std::vector<CString> pair = splitKeepingEmpty(field, '=');
        if (pair.size() >= 2 && pair[0] == "ARRAYOFFSET")
            m_arrayOffset = stringToInt(pair[1]);
    }
    buildDescriptors(specification);
    for (size_t i = 0; i < m_descriptors.size(); ++i)
        linkDescriptor(static_cast<int>(i), m_descriptors[i]);

    if (getModelInfo() && getModelInfo()->getPartCount() > 0) {
        m_valuePart = dynamic_cast<MorivaVisibleString*>(getModelInfo()->getPart(0));
        m_valueArray = dynamic_cast<MorivaArray*>(getModelInfo()->getPart(0));
        if (getModelInfo()->getPartCount() > 1)
            m_referencePart = dynamic_cast<MorivaVisibleString*>(getModelInfo()->getPart(1));
    } else if (getModelInfo() && getModelInfo()->getAttributeCount() > 0) {
        if (MorivaAttribute* attribute = getModelInfo()->getAttribute(0))
            m_valueArray = dynamic_cast<MorivaArray*>(attribute->getValuePart());
    }
    if (!getLink().IsEmpty() && description)
        m_linkPart = dynamic_cast<MorivaVisibleString*>(resolvePart(description, getLink()));
    m_reverseOrder = hasWord(type, "REVERSEORDER");
    m_inverse = getExtType() == "INVERSE";
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->hasUserConfiguration())
        watchUserConfiguration();
    else
        watchMeterConfiguration(1);
}

BitModel::~BitModel() = default;

// Key fields are those that begin with a key and "="; a descriptor whose
// bit lies outside LENGTH is left out, as the mask has no place for it.
void BitModel::buildDescriptors(const CString& specification)
{
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    size_t keyCount = 0;
    for (const CString& field : fields)
        if (startsWithKey(field))
            ++keyCount;
    const int length = std::clamp(getLength(), 0, kMaxLength);
    m_bitMask = CString(std::string(static_cast<size_t>(length), '0').c_str());
    m_bitFlags.assign(static_cast<size_t>(length), CString());
    for (size_t i = keyCount; i < fields.size(); ++i) {
        CString field = fields[i];
        const int at = field.Find('=');
        if (at <= 0)
            continue;
        const int bit = stringToInt(field.Left(at));
        if (bit < 0 || bit >= length)
            continue;
        m_bitMask.SetAt(bit, '1');
        CString flag = "empty";
        for (const char* candidate : {"[RO]", "[H1]", "[H0]"}) {
            const int found = field.Find(candidate);
            if (found >= 0) {
                field.Delete(found, 4);
                flag = candidate;
                break;
            }
        }
        m_bitFlags[static_cast<size_t>(bit)] = flag;
        m_descriptors.push_back(field);
        m_bitNumbers.push_back(bit);
    }
}

void BitModel::linkDescriptor(int index, const CString& descriptor)
{
    CString text = descriptor;
    const int bit = m_bitNumbers[static_cast<size_t>(index)];
    MorivaObject* object = nullptr;
    if (text.Find('$') >= 0) {
        if (removeFlag(text, "[LNK]"))
            m_linkedBits.push_back(bit);
        CString pieces = text;
        pieces.Replace('!', '$');
        const std::vector<CString> split = splitSkippingEmpty(pieces, '$');
        const CString path = split.size() > 1 ? split[1] : CString();
        const int point = path.Find('.');
        DeviceDescription* description = getDescription();
        if (description && !path.IsEmpty())
            object = description->findObjectByName(point < 0 ? path : path.Left(point));
        if (object)
            object->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
        if (split.size() > 1 && point >= 0 && description && !m_linkedParts.count(index)) {
            if (MorivaPart* part = resolvePart(description, path)) {
                m_linkedParts[index] = part;
                part->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
            }
        }
    }
    m_linkedObjects.push_back(object);

    const int equalsBefore = text.Find('=');
    const CString untranslated = text;
    text = translated(text);
    removeFlag(text, "[RO]");
    if (removeFlag(text, "[REF]"))
        m_referenceBits.push_back(bit);
    removeFlag(text, "[H0]");
    removeFlag(text, "[H1]");
    if (text.Find('=') != equalsBefore)
        text = untranslated.Left(equalsBefore + 1) + text;
    m_descriptorTexts.push_back(text);
}

// --- value text

CString BitModel::hexToBits(const CString& hex, bool truncate) const
{
    const int digits = std::clamp(getLength(), 0, kMaxLength) / 4;
    CString padded = hex;
    while (padded.GetLength() < digits)
        padded += '0';
    if (truncate && padded.GetLength() > digits)
        padded = padded.Left(digits);
    CString bits;
    for (int i = 0; i < padded.GetLength(); ++i) {
        const int v = hexDigit(padded[i]);
        if (v < 0)
            return CString();
        for (int b = 3; b >= 0; --b)
            bits += ((v >> b) & 1) ? '1' : '0';
    }
    return keepsOrder() ? bits : reversed(bits);
}

CString BitModel::bitsToHex(const CString& bits, bool truncate) const
{
    CString ordered = keepsOrder() ? bits : reversed(bits);
    while (ordered.GetLength() % 4 != 0)
        ordered += '0';
    CString hex;
    for (int i = 0; i + 3 < ordered.GetLength(); i += 4) {
        int v = 0;
        for (int b = 0; b < 4; ++b)
            v = v * 2 + (ordered[i + b] == '1' ? 1 : 0);
        hex += "0123456789ABCDEF"[v];
    }
    const int digits = std::clamp(getLength(), 0, kMaxLength) / 4;
    if (truncate && hex.GetLength() > digits)
        hex = hex.Left(digits);
    return hex;
}

CString BitModel::arrayBits() const
{
    CString bits;
    for (size_t i = 0; i < m_descriptors.size(); ++i) {
        const int element = static_cast<int>(i) + m_arrayOffset;
        const auto* number = element >= 0 && element < m_valueArray->getValueCount()
                                 ? dynamic_cast<const MorivaNumValue*>(m_valueArray->getElement(element))
                                 : nullptr;
        bits += number && number->getValue64() != 0 ? '1' : '0';
    }
    return keepsOrder() ? bits : reversed(bits);
}

CString BitModel::getValueString() const
{
    if (m_valuePart)
        return hexToBits(m_valuePart->getValue(), true);
    if (m_valueArray)
        return arrayBits();
    return CString();
}

bool BitModel::isBitSet(int bit) const
{
    const CString bits = getValueString();
    return bit >= 0 && bit < bits.GetLength() && bits[bit] == '1';
}

void BitModel::setValueString(const CString& text)
{
    const bool alert = isAlertMode();
    const int bit108 = findEventBit(108);
    const auto code = [this]() {
        return 100 * (isBitSet(findEventBit(49)) ? 1 : 0) + 10 * (isBitSet(findEventBit(50)) ? 1 : 0) +
               (isBitSet(findEventBit(51)) ? 1 : 0);
    };
    const bool was108 = isBitSet(bit108);
    const int wasCode = code();

    m_busy = true;
    if (m_valuePart) {
        m_valuePart->setValue(bitsToHex(text, true));
        mirrorReferenceBits();
    } else if (m_valueArray) {
        const CString ordered = keepsOrder() ? text : reversed(text);
        for (int i = 0; i < getBitCount() && i < ordered.GetLength(); ++i) {
            const int element = i + m_arrayOffset;
            if (element < 0 || element >= MorivaArray::kMaxGrowIndex)
                continue;
            if (auto* number = dynamic_cast<MorivaNumValue*>(m_valueArray->getElement(element)))
                number->setValue64(ordered[i] - '0');
        }
    }
    m_busy = false;

    if (!alert)
        return;
    const bool now108 = isBitSet(bit108);
    if (now108 == was108) {
        if (code() != wasCode && !now108)
            writeEventParameters(0, 0, 0, true);
    } else if (now108) {
        writeEventParameters(5, 5, 5, false);
        writeEventParameters(49, 50, 51, true);
    } else {
        writeEventParameters(0, 0, 0, false);
        writeEventParameters(0, 0, 0, true);
    }
}

void BitModel::writeEventParameters(int first, int second, int third, bool events)
{
    MorivaNumValue* const* triple = m_eventParameters + (events ? 3 : 0);
    if (!triple[0] || !triple[1] || !triple[2])
        return;
    triple[0]->setValue64(first);
    triple[1]->setValue64(second);
    triple[2]->setValue64(third);
}

void BitModel::mirrorReferenceBits()
{
    if (!m_valuePart || !m_referencePart || m_referenceBits.empty() || !evaluateAvailable())
        return;
    const CString value = hexToBits(m_valuePart->getValue(), true);
    CString reference = hexToBits(m_referencePart->getValue(), true);
    for (int bit : m_referenceBits)
        if (bit < value.GetLength() && bit < reference.GetLength())
            reference.SetAt(bit, value[bit]);
    m_referencePart->setValue(bitsToHex(reference, true));
}

// --- the view's queries

bool BitModel::isAlertMode() const
{
    const DD_Helper* helper = getDDHelper();
    return m_alert && helper && helper->versions().isVersionB32Plus();
}

CString BitModel::getBitFlag(int bit) const
{
    return bit >= 0 && bit < static_cast<int>(m_bitFlags.size()) ? m_bitFlags[static_cast<size_t>(bit)] : CString();
}

int BitModel::findEventBit(int eventNumber) const
{
    CString needle;
    needle.Format("(%i)", eventNumber);
    for (size_t i = 0; i < m_descriptorTexts.size(); ++i)
        if (m_descriptorTexts[i].Find(needle.GetString()) >= 0)
            return m_bitNumbers[i];
    return -1;
}

bool BitModel::isAllPhaseFailureBitSet() const
{
    return isBitSet(findEventBit(108));
}

int BitModel::getPhaseDelay(int phase) const
{
    if (phase < 1 || phase > 3 || !m_eventParameters[0] || !m_eventParameters[1] || !m_eventParameters[2])
        return kNoDelay;
    return static_cast<int>(m_eventParameters[phase - 1]->getValue64());
}

CString BitModel::getBitDescriptor(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_descriptorTexts.size()))
        return CString();
    const CString& descriptor = m_descriptorTexts[static_cast<size_t>(index)];
    const int equals = descriptor.Find('=');
    const CString number = descriptor.Left(equals);
    const CString label = descriptor.Mid(equals + 1);
    if (label.Find('$') < 0)
        return descriptor;
    const int bang = label.Find('!');
    CString link = bang < 0 ? label : label.Left(bang);
    link.Remove('$');
    const int bracket = link.Find('[');
    if (bracket >= 0)
        link = link.Left(bracket);
    const int point = link.Find('.');
    const bool hasPath = link.GetLength() > 5 && point >= 0;
    const CString objectName = hasPath ? link.Left(point) : link;

    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    bool exists = helper->objects().isObjectAvailable(objectName);
    if (exists && objectName.GetLength() == 2)
        exists = helper->parameters().evaluateFeatureExpression(objectName);
    if (!exists && objectName == "IMC64" && helper->designation().hasLetterF26() && m_stdEventTrigger)
        exists = true;
    if (!exists)
        return CString();
    if (hasPath) {
        const MorivaPart* part = resolvePart(getModelInfo()->getDeviceDescription(), link);
        bool hidden = true;
        if (const auto* numberPart = dynamic_cast<const MorivaNumValue*>(part))
            hidden = numberPart->getValue64() == (m_inverse ? 0 : 1);
        else if (const auto* textPart = dynamic_cast<const MorivaVisibleString*>(part))
            hidden = textPart->getValue().IsEmpty() || textPart->getValue() == "NTU01";
        if (hidden)
            return CString();
    }
    CString shown;
    if (bang >= 0) {
        shown = label.Mid(bang + 1);
    } else {
        shown = label;
        shown.Replace(("$" + objectName).GetString(), helper->texts().getFrameText(objectName).GetString());
    }
    return number + "=" + shown;
}

CString BitModel::labelOf(const CString& displayDescriptor) const
{
    const int equals = displayDescriptor.Find('=');
    return displayDescriptor.Mid(equals + 1);
}

// --- rules

bool BitModel::isLinkedBitKept(int index, const CString& objectName) const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->objects().isObjectAvailable(objectName))
        return false;
    if (!helper->isFamilyPQR() && !helper->isClassicFamily())
        return true;
    if (helper->designation().hasLetterF26() && m_stdEventTrigger && objectName == "IMC64")
        return true;
    if (helper->isFamilyPQR() && m_alert)
        return true;
    const auto found = m_linkedParts.find(index);
    if (found == m_linkedParts.end())
        return true;
    if (const auto* number = dynamic_cast<const MorivaNumValue*>(found->second))
        return number->getValue64() == (m_inverse ? 1 : 0);
    if (const auto* text = dynamic_cast<const MorivaVisibleString*>(found->second))
        return !text->getValue().IsEmpty() && text->getValue() != "NTU01";
    return true;
}

// The rules index the bits from the least significant one; a
// REVERSEORDER text is turned round for them and always turned back
// before it is written, whatever the family.
void BitModel::runBitRules()
{
    const CString original = getValueString();
    CString bits = m_reverseOrder ? reversed(original) : original;
    const auto setBit = [&bits](int bit, char c) {
        if (bit >= 0 && bit < bits.GetLength())
            bits.SetAt(bit, c);
    };
    const auto bitAt = [&bits](int bit) { return bit >= 0 && bit < bits.GetLength() ? bits[bit] : '\0'; };

    for (size_t i = 0; i < m_descriptors.size(); ++i) {
        if (getBitDescriptor(static_cast<int>(i)).IsEmpty())
            continue;
        const int bit = m_bitNumbers[i];
        const CString flag = getBitFlag(bit);
        if ((flag == "[RO]" || flag == "[H1]") && bitAt(bit) == '0')
            setBit(bit, '1');
        else if (flag == "[H0]" && bitAt(bit) == '1')
            setBit(bit, '0');
    }
    if (m_resetInvisibleBits)
        for (int bit = 0; bit < bits.GetLength() && bit < m_bitMask.GetLength(); ++bit)
            if (m_bitMask[bit] == '0' && bits[bit] == '1')
                bits.SetAt(bit, '0');
    const DD_Helper* helper = getDDHelper();
    for (size_t i = 0; i < m_linkedObjects.size(); ++i) {
        const MorivaObject* object = m_linkedObjects[i];
        if (!object)
            continue;
        const CString name = object->getName();
        if (!isLinkedBitKept(static_cast<int>(i), name)) {
            setBit(m_bitNumbers[i], '0');
            continue;
        }
        if (helper && helper->isFamilyPQR() && helper->designation().hasLetterF26() && m_stdEventTrigger &&
            name == "IMC64")
            for (size_t k = 0; k < m_descriptors.size(); ++k)
                if (m_descriptors[k].Find("$IMC64") >= 0)
                    setBit(m_bitNumbers[k], '1');
    }
    const CString result = m_reverseOrder ? reversed(bits) : bits;
    if (result != original)
        setValueString(result);
}

void BitModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    const bool valueChanged = hint && hint->getId() == kHintValueChanged;
    if (isPrepared() && !m_busy && (valueChanged || dynamic_cast<MorivaObject*>(source)) && evaluateAvailable())
        runBitRules();
    Res2ndGenModel::updateWithHint(source, hint);
}

bool BitModel::checkRules() const
{
    if (!evaluateAvailable() || m_linkedBits.empty() || !(m_alert || m_stdEventTrigger) || !m_valuePart ||
        !m_linkPart)
        return true;
    const CString mine = hexToBits(m_valuePart->getValue(), true);
    const CString linked = hexToBits(m_linkPart->getValue(), true);
    const auto set = [](const CString& bits, int bit) { return bit < bits.GetLength() && bits[bit] == '1'; };
    for (int bit : m_linkedBits) {
        if (m_alert ? set(mine, bit) && !set(linked, bit) : set(linked, bit) && !set(mine, bit))
            return false;
    }
    return true;
}

bool BitModel::isReadWrite(bool nodeOnly, int first, int last, bool force) const
{
    const bool base = Res2ndGenModel::isReadWrite(nodeOnly, first, last, force);
    if (!base || getTypeKeyword() != "LP2")
        return base;
    const DD_Helper* helper = getDDHelper();
    return helper && !helper->designation().hasLoadProfile() && helper->designation().hasSecondLoadProfile();
}

void BitModel::onPrepare(bool flag)
{
    if (!flag || !evaluateAvailable())
        return;
    const int digits = std::clamp(getLength(), 0, kMaxLength) / 4;
    if (getLength() > 0 && m_valuePart && m_valuePart->getValue().GetLength() < digits) {
        CString padded = m_valuePart->getValue();
        while (padded.GetLength() < digits)
            padded += '0';
        m_valuePart->setValue(padded);
    }
    mirrorReferenceBits();
    if (isAlertMode() && isAllPhaseFailureBitSet())
        writeEventParameters(49, 50, 51, true);
}

CString BitModel::printText() const
{
    CString out = getTitleText();
    const bool alert = isAlertMode();
    const int phaseBits[3] = {findEventBit(49), findEventBit(50), findEventBit(51)};
    for (size_t i = 0; i < m_descriptors.size(); ++i) {
        const CString display = getBitDescriptor(static_cast<int>(i));
        const int bit = m_bitNumbers[i];
        const CString flag = getBitFlag(bit);
        if (display.IsEmpty() || flag == "[H1]" || flag == "[H0]" || !isBitSet(bit))
            continue;
        out += "\n\t" + labelOf(display);
        for (int phase = 0; alert && phase < 3; ++phase) {
            if (phaseBits[phase] != bit)
                continue;
            CString delay;
            delay.Format("   %i ", getPhaseDelay(phase + 1));
            out += delay + getResourceText(kDelayTextId);
        }
    }
    return out;
}

#include "rules/ConditionalRules.h"

#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "base/StringList.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "rules/EnumAlgorithms.h"

namespace {
// Entry index of a ";" list as an 8-bit number; 0 past its end.
BYTE mapEntry(const CString& map, int index)
{
    StringList entries(map, ";", true);
    return index < entries.getCount() ? static_cast<BYTE>(stringToUInt8(entries.getAt(index))) : 0;
}
} // namespace

// --- ConditionalUpdateRule

ConditionalUpdateRule::ConditionalUpdateRule() = default;

ConditionalUpdateRule::~ConditionalUpdateRule()
{
    detachParts(nullptr, this);
}

MorivaPart* ConditionalUpdateRule::getConditionPart(int index) const
{
    return index >= 0 && index < getConditionPartCount() ? m_conditionParts[static_cast<size_t>(index)] : nullptr;
}

MorivaPart* ConditionalUpdateRule::getUpdatePart(int index) const
{
    return index >= 0 && index < getUpdatePartCount() ? m_updateParts[static_cast<size_t>(index)] : nullptr;
}

void ConditionalUpdateRule::update()
{
    if (isBusy())
        return;
    setBusy(true);
    if (m_condition != nullptr && !m_condition->evaluateForRule(*this))
        setValid(true);
    else if (isUpdateRule())
        applyUpdate();
    else
        check();
    if (!isUpdateRule())
        pushState();
    setBusy(false);
}

bool ConditionalUpdateRule::check()
{
    return m_check != nullptr ? m_check->evaluateForRule(*this) : true;
}

void ConditionalUpdateRule::updateWithHint(AdvSubject* subject, const Hint* hint)
{
    if (!isObservedSource(subject))
        return;
    if (hint != nullptr && hint->getId() == HINT_STATE_FLAGS)
        onStateFieldChanged();
    else
        update();
}

bool ConditionalUpdateRule::acceptsNow()
{
    if (isObserver())
        return isValid();
    if (m_condition == nullptr || m_condition->evaluateForRule(*this)) {
        if (!isUpdateRule())
            return check();
        applyUpdate();
        return true;
    }
    setValid(true);
    return true;
}

void ConditionalUpdateRule::subjectGone(AdvSubject* subject)
{
    for (auto* list : {&m_conditionParts, &m_updateParts})
        for (MorivaPart*& part : *list)
            if (part != nullptr && static_cast<AdvSubject*>(part) == subject)
                part = nullptr;
    for (CheckAlgorithm* algorithm : {m_condition.get(), m_check.get()})
        if (algorithm != nullptr)
            algorithm->forgetPart(subject);
    Rule::subjectGone(subject);
}

void ConditionalUpdateRule::bind(DeviceDescriptionBase* description)
{
    for (const CString& reference : getPartRefs())
        addPart(resolvePart(description, reference));
    m_updateParts.clear();
    for (const CString& reference : m_updatePartRefs)
        m_updateParts.push_back(resolvePart(description, reference));
    m_conditionParts.clear();
    for (const CString& reference : m_conditionPartRefs)
        m_conditionParts.push_back(resolvePart(description, reference));
    attachParts(description, this);
    for (MorivaPart* part : m_conditionParts) {
        if (isObserver())
            observePart(part);
        else
            trackPart(part);
    }
    // Never observed; kept track of so that nothing points at a part gone.
    for (MorivaPart* part : m_updateParts)
        trackPart(part);
    bindAlgorithms();
    finishBind();
}

void ConditionalUpdateRule::bindAlgorithms()
{
    if (m_condition != nullptr)
        m_condition->bind(*this, kRoleCondition);
    if (m_check != nullptr)
        m_check->bind(*this, kRoleCheck);
}

void ConditionalUpdateRule::finishBind()
{
    takePointers();
    update();
}

void ConditionalUpdateRule::copyConditionalTo(ConditionalUpdateRule& clone) const
{
    copyCommonTo(clone);
    clone.m_conditionRule = m_conditionRule;
    clone.m_conditionPartRefs = m_conditionPartRefs;
    clone.m_updatePartRefs = m_updatePartRefs;
    clone.m_condition = m_condition != nullptr ? m_condition->clone() : nullptr;
    clone.m_check = m_check != nullptr ? m_check->clone() : nullptr;
}

void ConditionalUpdateRule::readRefList(StreamReader& reader, std::vector<CString>& list)
{
    const CString value = readKeyValue(reader);
    StringList fields(value, ";", true);
    for (int i = 0; i < fields.getCount(); ++i)
        list.push_back(fields.getAt(i));
}

void ConditionalUpdateRule::writeRefList(std::ostream& out, const std::vector<CString>& list, const char* key,
                                         int indent)
{
    CString joined;
    for (size_t i = 0; i < list.size(); ++i)
        joined += (i > 0 ? ";" : "") + list[i];
    writeQuotedKeyLine(out, indent, key, joined);
}

void ConditionalUpdateRule::readCommon(StreamReader& reader)
{
    Rule::readCommon(reader);
    readRefList(reader, m_updatePartRefs);
    m_conditionRule = stringToInt(readKeyValue(reader)) != 0;
    readRefList(reader, m_conditionPartRefs);
}

void ConditionalUpdateRule::read(StreamReader& reader)
{
    readCommon(reader);
    if (!m_conditionPartRefs.empty()) {
        m_condition = createAlgorithm(0);
        if (m_condition != nullptr)
            m_condition->readParameters(reader, kRoleCondition);
    }
    if (!isUpdateRule()) {
        m_check = createAlgorithm(1);
        if (m_check != nullptr)
            m_check->readParameters(reader, kRoleCheck);
    }
}

void ConditionalUpdateRule::writeCommon(std::ostream& out, const Rule* rule, int indent) const
{
    Rule::writeCommon(out, rule, indent);
    writeRefList(out, m_updatePartRefs, "Update_PartRefs", indent);
    writeKeyLine(out, indent, "ConditionRule", m_conditionRule ? "1" : "0");
    writeRefList(out, m_conditionPartRefs, "Condition_PartRefs", indent);
}

void ConditionalUpdateRule::writeText(std::ostream& out, int indent)
{
    out << '\n';
    writeCommon(out, this, indent);
    for (CheckAlgorithm* algorithm : {m_condition.get(), m_check.get()})
        if (algorithm != nullptr)
            algorithm->writeParameters(out, indent);
    writeKeys(out, indent);
}

// --- CondUpdateRule_LogicalName

CondUpdateRule_LogicalName::CondUpdateRule_LogicalName()
{
    registerSubjectPointer(&m_lnTarget);
    registerSubjectPointer(&m_byteTarget);
}

std::unique_ptr<CheckAlgorithm> CondUpdateRule_LogicalName::createAlgorithm(int which)
{
    return which == 0 ? std::make_unique<Check_Enum>() : nullptr;
}

void CondUpdateRule_LogicalName::read(StreamReader& reader)
{
    ConditionalUpdateRule::read(reader);
    m_fieldNumber = static_cast<BYTE>(stringToUInt8(readKeyValue(reader)));
}

void CondUpdateRule_LogicalName::writeKeys(std::ostream& out, int indent)
{
    writeKeyLine(out, indent, "Update_LogicalNameFieldNumber", uint8ToString(m_fieldNumber));
}

void CondUpdateRule_LogicalName::copyLogicalNameTo(CondUpdateRule_LogicalName& clone) const
{
    clone.m_fieldNumber = m_fieldNumber;
}

void CondUpdateRule_LogicalName::takePointers()
{
    m_lnTarget = dynamic_cast<MorivaOctetString*>(getUpdatePart(0));
    m_byteTarget = dynamic_cast<MorivaUInt8*>(getUpdatePart(1));
}

void CondUpdateRule_LogicalName::applyUpdate()
{
    BYTE value = 0;
    if (!computeValue(value))
        return;
    if (m_lnTarget != nullptr && m_fieldNumber >= 1 && m_fieldNumber <= kMaxFieldNumber) {
        ByteArray bytes = m_lnTarget->getValue();
        if (bytes.size() >= m_fieldNumber && bytes[m_fieldNumber - 1U] != value) {
            bytes[m_fieldNumber - 1U] = value;
            m_lnTarget->setValue(bytes);
        }
    }
    if (writesBytePart() && m_byteTarget != nullptr && m_byteTarget->getValue64() != value)
        m_byteTarget->setValue64(value);
}

// --- the logical-name classes

void CondUpdateLNRule_CopyEnum::read(StreamReader& reader)
{
    CondUpdateRule_LogicalName::read(reader);
    m_enumMap = readKeyValue(reader);
}

void CondUpdateLNRule_CopyEnum::writeKeys(std::ostream& out, int indent)
{
    CondUpdateRule_LogicalName::writeKeys(out, indent);
    writeQuotedKeyLine(out, indent, "Check_EnumMap", m_enumMap);
}

void CondUpdateLNRule_CopyEnum::copyParameters(CondUpdateLNRule_CopyEnum& clone) const
{
    copyLogicalNameTo(clone);
    clone.m_enumMap = m_enumMap;
}

bool CondUpdateLNRule_CopyEnum::computeValue(BYTE& value)
{
    const auto* source = dynamic_cast<MorivaEnum*>(getPart(0));
    if (source == nullptr)
        return false;
    value = mapEntry(m_enumMap, source->getValue());
    return true;
}

void CondUpdateLNRule_SetMeasInfo::read(StreamReader& reader)
{
    CondUpdateRule_LogicalName::read(reader);
    m_enum1Map = readKeyValue(reader);
    m_enum23Map = readKeyValue(reader);
    if (getPartRefs().size() > 2)
        m_enum3Size = static_cast<BYTE>(stringToUInt8(readKeyValue(reader)));
}

void CondUpdateLNRule_SetMeasInfo::writeKeys(std::ostream& out, int indent)
{
    CondUpdateRule_LogicalName::writeKeys(out, indent);
    writeQuotedKeyLine(out, indent, "Check_Enum1Map", m_enum1Map);
    writeQuotedKeyLine(out, indent, "Check_Enum23Map", m_enum23Map);
    if (getPartRefs().size() > 2)
        writeKeyLine(out, indent, "Check_Enum3Size", uint8ToString(m_enum3Size));
}

void CondUpdateLNRule_SetMeasInfo::copyParameters(CondUpdateLNRule_SetMeasInfo& clone) const
{
    copyLogicalNameTo(clone);
    clone.m_enum1Map = m_enum1Map;
    clone.m_enum23Map = m_enum23Map;
    clone.m_enum3Size = m_enum3Size;
}

bool CondUpdateLNRule_SetMeasInfo::computeValue(BYTE& value)
{
    const auto* e1 = dynamic_cast<MorivaEnum*>(getPart(0));
    const auto* e2 = dynamic_cast<MorivaEnum*>(getPart(1));
    const auto* e3 = dynamic_cast<MorivaEnum*>(getPart(2));
    if (e1 == nullptr || e2 == nullptr)
        return false;
    const int k = e3 != nullptr ? m_enum3Size * e2->getValue() + e3->getValue() : e2->getValue();
    value = static_cast<BYTE>(mapEntry(m_enum1Map, e1->getValue()) + mapEntry(m_enum23Map, k));
    return true;
}

bool CondUpdateLNRule_CopyUInt8::computeValue(BYTE& value)
{
    const auto* source = dynamic_cast<MorivaUInt8*>(getPart(0));
    if (source == nullptr)
        return false;
    value = source->getValue();
    return true;
}

void CondUpdateLNRule_SetUInt8::read(StreamReader& reader)
{
    CondUpdateRule_LogicalName::read(reader);
    m_value = static_cast<BYTE>(stringToUInt8(readKeyValue(reader)));
}

void CondUpdateLNRule_SetUInt8::writeKeys(std::ostream& out, int indent)
{
    CondUpdateRule_LogicalName::writeKeys(out, indent);
    writeKeyLine(out, indent, "Update_UInt8Value", uint8ToString(m_value));
}

void CondUpdateLNRule_SetUInt8::copyParameters(CondUpdateLNRule_SetUInt8& clone) const
{
    copyLogicalNameTo(clone);
    clone.m_value = m_value;
}

bool CondUpdateLNRule_SetUInt8::computeValue(BYTE& value)
{
    value = m_value;
    return true;
}

// --- CondUpdateRule_EnumCondSetInt

CondUpdateRule_EnumCondSetInt::CondUpdateRule_EnumCondSetInt()
{
    registerSubjectPointer(&m_target);
}

std::unique_ptr<CheckAlgorithm> CondUpdateRule_EnumCondSetInt::createAlgorithm(int which)
{
    return which == 0 ? std::make_unique<Check_Enum>() : nullptr;
}

void CondUpdateRule_EnumCondSetInt::read(StreamReader& reader)
{
    ConditionalUpdateRule::read(reader);
    m_intValue = stringToUInt64(readKeyValue(reader));
}

void CondUpdateRule_EnumCondSetInt::writeKeys(std::ostream& out, int indent)
{
    writeKeyLine(out, indent, "Update_IntValue", uint64ToString(m_intValue));
}

void CondUpdateRule_EnumCondSetInt::takePointers()
{
    m_target = dynamic_cast<MorivaNumValue*>(getUpdatePart(0));
}

void CondUpdateRule_EnumCondSetInt::applyUpdate()
{
    const auto value = static_cast<std::int64_t>(m_intValue);
    if (m_target != nullptr && m_target->getValue64() != value)
        m_target->setValue64(value);
}

// --- CondUpdateRule_EnumCondHandleTwoEnums

CondUpdateRule_EnumCondHandleTwoEnums::CondUpdateRule_EnumCondHandleTwoEnums() = default;
CondUpdateRule_EnumCondHandleTwoEnums::~CondUpdateRule_EnumCondHandleTwoEnums() = default;

std::unique_ptr<CheckAlgorithm> CondUpdateRule_EnumCondHandleTwoEnums::createAlgorithm(int which)
{
    if (which == 0)
        return std::make_unique<Check_Enum>();
    return std::make_unique<Check_TwoEnums>();
}

void CondUpdateRule_EnumCondHandleTwoEnums::read(StreamReader& reader)
{
    ConditionalUpdateRule::read(reader);
    if (!isUpdateRule())
        return;
    m_updateAlgorithm = std::make_unique<Check_TwoEnums>();
    m_updateAlgorithm->readParameters(reader, kRoleUpdate);
}

void CondUpdateRule_EnumCondHandleTwoEnums::writeKeys(std::ostream& out, int indent)
{
    if (m_updateAlgorithm != nullptr)
        m_updateAlgorithm->writeParameters(out, indent);
}

void CondUpdateRule_EnumCondHandleTwoEnums::copyParameters(CondUpdateRule_EnumCondHandleTwoEnums& clone) const
{
    if (m_updateAlgorithm != nullptr)
        clone.m_updateAlgorithm = std::make_unique<Check_TwoEnums>(*m_updateAlgorithm);
}

void CondUpdateRule_EnumCondHandleTwoEnums::bindAlgorithms()
{
    ConditionalUpdateRule::bindAlgorithms();
    if (m_updateAlgorithm != nullptr)
        m_updateAlgorithm->bind(*this, kRoleUpdate);
}

void CondUpdateRule_EnumCondHandleTwoEnums::subjectGone(AdvSubject* subject)
{
    if (m_updateAlgorithm != nullptr)
        m_updateAlgorithm->forgetPart(subject);
    ConditionalUpdateRule::subjectGone(subject);
}

void CondUpdateRule_EnumCondHandleTwoEnums::applyUpdate()
{
    if (m_updateAlgorithm == nullptr || m_updateAlgorithm->getLinks().empty())
        return;
    MorivaEnum* first = m_updateAlgorithm->getFirst().getPart();
    MorivaEnum* second = m_updateAlgorithm->getSecond().getPart();
    if (first == nullptr || second == nullptr)
        return;
    for (const RangesLink& link : m_updateAlgorithm->getLinks()) {
        if (link.getFirst() != first->getValue())
            continue;
        if (link.getSecond() != second->getValue())
            second->setValue(link.getSecond());
        return;
    }
}

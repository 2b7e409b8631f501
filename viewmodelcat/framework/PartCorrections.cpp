/*
 * Lets a rule check read and write meter parts through one object, so that the same check can
 * either correct the parts or only answer. Writes of an answering pass land in two maps keyed by
 * the part's address, and reads look there before asking the part, so a later rule builds on an
 * earlier correction.
 */
#include "viewmodelcat/framework/PartCorrections.h"

#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

std::int64_t PartCorrections::number(const MorivaNumValue* part) const
{
    if (!part)
        return 0;
    // In a storing pass the maps stay empty, so the read falls through to the part itself.
    const auto kept = m_numbers.find(part);
    return kept != m_numbers.end() ? kept->second : part->getValue64();
}

CString PartCorrections::text(const MorivaVisibleString* part) const
{
    if (!part)
        return CString();
    const auto kept = m_texts.find(part);
    return kept != m_texts.end() ? kept->second : part->getValue();
}

void PartCorrections::setNumber(MorivaNumValue* part, std::int64_t value)
{
    if (!part)
        return;
    if (!m_store) {
        m_numbers[part] = value;
        return;
    }
    if (part->getValue64() != value)
        part->setValue64(value);
}

void PartCorrections::setText(MorivaVisibleString* part, const CString& value)
{
    if (!part)
        return;
    if (!m_store) {
        m_texts[part] = value;
        return;
    }
    if (part->getValue() != value)
        part->setValue(value);
}

std::int64_t PartCorrections::number(const PartCorrections* pass, const MorivaNumValue* part)
{
    if (pass)
        return pass->number(part);
    return part ? part->getValue64() : 0;
}

CString PartCorrections::text(const PartCorrections* pass, const MorivaVisibleString* part)
{
    if (pass)
        return pass->text(part);
    return part ? part->getValue() : CString();
}

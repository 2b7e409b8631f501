#include "viewmodelcat/framework/ComSpec.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

ComSpec::ComSpec(BYTE load, BYTE continuous, int viewCode, BYTE partsOnly)
    : m_load(load), m_continuous(continuous), m_viewCode(viewCode), m_partsOnly(partsOnly)
{
}

ComSpec::~ComSpec() = default;

void ComSpec::setError(const CString& category, DWORD code)
{
    m_error.reset();
    if (code == 0)
        return;
    auto* error = new ErrorHandlerInterface(category);
    error->addError(code, SEVERITY_ERROR, nullptr);
    m_error.set(error);
}

ServiceTreeComSpec::ServiceTreeComSpec(BYTE load, BYTE continuous, int viewCode, BYTE partsOnly)
    : ComSpec(load, continuous, viewCode, partsOnly)
{
}

ServiceTreeComSpec::~ServiceTreeComSpec()
{
    m_expectedResult.Empty();
    m_parts.removeAll();
    m_subJobs.removeAll();
}

void ServiceTreeComSpec::addSubJob(ServiceTreeComSpec* job)
{
    if (job != nullptr && job != this && !m_subJobs.contains(job))
        m_subJobs.add(job);
}

ServiceTreeComSpec* ServiceTreeComSpec::getSubJob(int index) const
{
    return index >= 0 && index < m_subJobs.getCount() ? m_subJobs.getAt(index) : nullptr;
}

void ServiceTreeComSpec::addPart(MorivaPart* part)
{
    m_parts.add(part);
}

MorivaPart* ServiceTreeComSpec::getPart(int index) const
{
    return index >= 0 && index < m_parts.getCount() ? m_parts.getAt(index) : nullptr;
}

void ServiceTreeComSpec::setExpectedResult(int index, const CString& expected)
{
    m_checkPartIndex = index;
    m_expectedResult = expected;
}

namespace {

bool matchesText(const CString& value, const StringList& fields)
{
    for (int i = 0; i < fields.getCount(); ++i)
        if (fields.getAt(i) == value)
            return true;
    return false;
}

} // namespace

bool ServiceTreeComSpec::checkResult() const
{
    if (m_checkEnabled != 1 || m_expectedResult.IsEmpty() || m_checkPartIndex < 0 ||
        m_checkPartIndex >= m_parts.getCount())
        return true;

    const StringList fields(m_expectedResult, "|", true);
    const MorivaPart* part = m_parts.getAt(m_checkPartIndex);

    if (const auto* num = dynamic_cast<const MorivaNumValue*>(part)) {
        const auto value = static_cast<std::uint64_t>(num->getValue64());
        for (int i = 0; i < fields.getCount(); ++i) {
            bool ok = true;
            const std::uint64_t expected = convertToUInt64(fields.getAt(i), ok);
            // An unreadable value ends the check: the list is taken as wrong.
            if (!ok)
                return false;
            if (expected == value)
                return true;
        }
        return false;
    }
    if (const auto* text = dynamic_cast<const MorivaVisibleString*>(part))
        return matchesText(text->getValue(), fields);
    if (const auto* octets = dynamic_cast<const MorivaOctetString*>(part))
        return matchesText(byteArrayToHexString(octets->getValue()), fields);
    return true;
}

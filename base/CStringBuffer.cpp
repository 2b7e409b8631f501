/*
 * Collects text in a string whose size is the capacity, while m_used counts the characters really
 * appended. Every append overload ends in the one with a length, which grows the string, copies
 * and terminates; takeText cuts out the used part and empties the buffer.
 */
#include "base/CStringBuffer.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "base/Seams.h"
#include "platform/DebugOutput.h"

namespace {

seams::Slot<CStringBuffer::OutOfMemoryReporter>& reporterSlot()
{
    static seams::Slot<CStringBuffer::OutOfMemoryReporter> reporter;
    return reporter;
}

void reportOutOfMemory()
{
    const CStringBuffer::OutOfMemoryReporter reporter = reporterSlot().get();
    if (reporter)
        reporter(CStringBuffer::kOutOfMemoryText);
    else
        platform::debugOutput((CString(CStringBuffer::kOutOfMemoryText) + "\n").str());
}

} // namespace

void CStringBuffer::setOutOfMemoryReporter(OutOfMemoryReporter reporter)
{
    reporterSlot().install(std::move(reporter));
}

bool CStringBuffer::isOutOfMemoryReporterInstalled()
{
    return reporterSlot().isInstalled();
}

void CStringBuffer::release()
{
    // Swapping with a temporary frees the storage, which clear() need not do.
    std::string().swap(m_buffer.str());
    m_position = 0;
    m_capacity = 0;
    m_used = 0;
}

void CStringBuffer::init(int growthStep)
{
    if (growthStep > 0)
        m_growthStep = growthStep;
    release();
}

void CStringBuffer::append(const char* text)
{
    append(text, text ? static_cast<int>(std::strlen(text)) : 0);
}

void CStringBuffer::append(const CString& text)
{
    append(text.GetString(), text.GetLength());
}

void CStringBuffer::append(const char* text, int length)
{
    if (!text || length < 0)
        length = 0;
    // Counted in 64 bits, so the sum cannot overflow before the INT_MAX test.
    const long long needed = static_cast<long long>(m_used) + length + 1;
    if (m_capacity < needed) {
        const long long missing = needed - m_capacity;
        // Rounds up: with capacity 0 and step 256, 300 characters need 301 bytes, so 2 steps and
        // capacity 512.
        const long long steps = (missing + m_growthStep - 1) / m_growthStep;
        const long long capacity = m_capacity + steps * m_growthStep;
        try {
            if (capacity > INT_MAX)
                throw std::bad_alloc();
            m_buffer.str().resize(static_cast<size_t>(capacity));
        } catch (const std::bad_alloc&) {
            // Emptied first, so its memory is free again when the reporter runs; 0 keeps the step.
            init(0);
            reportOutOfMemory();
            throw;
        }
        m_capacity = static_cast<int>(capacity);
        m_position = m_used;
    }
    char* out = m_buffer.str().data() + m_position;
    if (length > 0)
        std::memcpy(out, text, static_cast<size_t>(length));
    // The zero is not counted in m_used, so the next append overwrites it.
    out[length] = '\0';
    m_position += length;
    m_used += length;
    m_lastLength = length;
}

CString CStringBuffer::takeText()
{
    CString text(m_buffer.GetString(), m_used);
    release();
    return text;
}

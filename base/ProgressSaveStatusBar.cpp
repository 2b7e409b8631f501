#include "base/ProgressSaveStatusBar.h"

#include <cstring>

#include "base/ResourceMgmt.h"
#include "platform/Clock.h"

namespace {

CString loadFormat(UINT id)
{
    CString format;
    ResourceMgmt::loadString(format, id);
    return format;
}

// The format comes from a string table that a language library may replace:
// it is filled only when its one conversion takes a plain int.
bool takesOneInt(const char* format)
{
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        if (!*p || !std::strchr("diuxXo", *p))
            return false;
        ++conversions;
    }
    return conversions <= 1;
}

} // namespace

ProgressSaveStatusBar::ProgressSaveStatusBar(const CString& format, int step, int total)
    : SaveStatusBar(format, 0), m_step(step), m_total(total), m_format(format), m_lastShownMs(platform::monotonicMs())
{
}

ProgressSaveStatusBar::ProgressSaveStatusBar(UINT formatId, int step, int total)
    : ProgressSaveStatusBar(loadFormat(formatId), step, total)
{
}

ProgressSaveStatusBar::~ProgressSaveStatusBar() = default;

void ProgressSaveStatusBar::setFormatById(UINT formatId)
{
    m_format = loadFormat(formatId);
    step();
}

void ProgressSaveStatusBar::setText(const CString& text)
{
    const std::uint64_t now = platform::monotonicMs();
    if (now - m_lastShownMs > MIN_INTERVAL_MS || now < m_lastShownMs) {
        SaveStatusBar::setText(text);
        m_lastShownMs = now;
    }
}

void ProgressSaveStatusBar::show(int value)
{
    if (!takesOneInt(m_format)) {
        setText(m_format);
        return;
    }
    CString text;
    text.Format(m_format.GetString(), value);
    setText(text);
}

void ProgressSaveStatusBar::step()
{
    if (m_total == UNKNOWN_TOTAL) {
        // A step of 0 or below shows every count.
        if (m_step <= 0 || m_counter % m_step == 0)
            show(m_counter);
    } else {
        const long long due = static_cast<long long>(m_total) * m_nextPercentage / 100;
        if (m_counter == due) {
            show(m_nextPercentage);
            m_nextPercentage += m_step;
        }
    }
    ++m_counter;
}

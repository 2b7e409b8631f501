#include <stdexcept>

#include "viewmodelcat/profiles/ProfileCells.h"
#include "viewmodelcat/profiles/ProfileFilterStrategy.h"
#include "viewmodelcat/profiles/ProfileModelStrategy.h"

namespace {

constexpr int kOutputStep = 8192;
constexpr long long kSlotStep = 2048;
constexpr std::uint32_t kCarriedStatusBits = 0x60F2;

bool isInvalidStatus(std::uint32_t v)
{
    return (v & 0x40U) != 0 || ((v & 0x20U) != 0 && (v & 0x8000U) == 0);
}

} // namespace

// ---- ProfileWithoutFilter

void ProfileWithoutFilter::begin(ProfileModelStrategy* strategy)
{
    m_edisUsedBits = strategy->getEdisUsedBits();
    m_bitColumns = strategy->hasBitColumns();
    m_edisBitColumns = strategy->hasEdisBitColumns();
    m_rowSeparator = strategy->rowSeparator();
    m_fieldSeparator = strategy->fieldSeparator();
    m_statusByteCount = strategy->getStatusByteCount();
    m_rowPending = true;
    m_cellWritten = false;
    m_buffer.init(kOutputStep);
}

void ProfileWithoutFilter::addDateTime(int day, int month, int year, int hour, int minute, int second)
{
    addText(dateTimeCell(day, month, year, hour, minute, second));
}

void ProfileWithoutFilter::addText(const CString& text)
{
    if (m_cellWritten) {
        m_buffer.append(m_fieldSeparator);
    } else if (m_rowPending) {
        m_buffer.append(m_rowSeparator);
        m_rowPending = false;
    }
    m_cellWritten = true;
    m_buffer.append(text);
}

void ProfileWithoutFilter::addStatus(std::uint32_t value)
{
    addText(statusCell(value, m_statusByteCount, m_edisUsedBits, m_fieldSeparator, m_bitColumns, m_edisBitColumns));
}

void ProfileWithoutFilter::addAverage(double value, int scaler)
{
    addText(numberText(value, scaler));
}

void ProfileWithoutFilter::endRow()
{
    m_rowPending = true;
    m_cellWritten = false;
}

void ProfileWithoutFilter::finish(CString& out, ProfileModelStrategy* /*strategy*/)
{
    out = m_buffer.takeText();
}

// ---- ProfilePeriodicDataFilter

void ProfilePeriodicDataFilter::reset()
{
    m_groups.clear();
    m_stamps.clear();
    m_statuses.clear();
    m_values.clear();
    m_scalers.clear();
    m_texts.clear();
    m_marks.assign(kSlotStep, 0);
    m_capacity = kSlotStep;
    m_row = 0;
    m_aligned = m_valid = m_previousValid = true;
    m_hasTime = m_hasStatus = m_merging = m_unspecified = false;
    m_current = m_previous = m_last = 0;
    m_cell = 0;
}

void ProfilePeriodicDataFilter::begin(ProfileModelStrategy* strategy)
{
    m_strategy = strategy;
    m_period = strategy->capturePeriodMinutes() > 0 ? strategy->capturePeriodMinutes() : 15;
    m_edisUsedBits = strategy->getEdisUsedBits();
    m_bitColumns = strategy->hasBitColumns();
    m_edisBitColumns = strategy->hasEdisBitColumns();
    m_rowSeparator = strategy->rowSeparator();
    m_fieldSeparator = strategy->fieldSeparator();
    m_skippedGaps = 0;
    m_buffer.init(kOutputStep);
    reset();
}

void ProfilePeriodicDataFilter::ensure(long long slot)
{
    if (slot < 0)
        throw std::out_of_range("profile slot");
    if (slot < m_capacity)
        return;
    while (m_capacity <= slot)
        m_capacity += kSlotStep;
    const auto size = static_cast<size_t>(m_capacity);
    m_marks.resize(size, 0);
    for (auto& c : m_stamps)
        c.resize(size);
    for (auto& c : m_statuses)
        c.resize(size, 0);
    for (auto& c : m_values)
        c.resize(size, 0.0);
    for (auto& c : m_scalers)
        c.resize(size, 0);
    for (auto& c : m_texts)
        c.resize(size);
}

int ProfilePeriodicDataFilter::nextGroup(Kind kind)
{
    const int index = m_cell++;
    if (index < static_cast<int>(m_groups.size())) {
        if (m_groups[static_cast<size_t>(index)].kind != kind)
            throw std::runtime_error("profile row of another layout");
        return m_groups[static_cast<size_t>(index)].column;
    }
    const auto size = static_cast<size_t>(m_capacity);
    int column = 0;
    switch (kind) {
    case kTime:
        column = static_cast<int>(m_stamps.size());
        m_stamps.emplace_back(size);
        break;
    case kStatus:
        column = static_cast<int>(m_statuses.size());
        m_statuses.emplace_back(size, 0);
        break;
    case kAverage:
        column = static_cast<int>(m_values.size());
        m_values.emplace_back(size, 0.0);
        m_scalers.emplace_back(size, 0);
        break;
    case kText:
        column = static_cast<int>(m_texts.size());
        m_texts.emplace_back(size);
        break;
    }
    m_groups.push_back({kind, column});
    return column;
}

bool ProfilePeriodicDataFilter::stampSeconds(const Stamp& s, long long& seconds) const
{
    return localCalendarSeconds(s.year, s.month, s.day, s.hour, s.minute, s.second, seconds);
}

void ProfilePeriodicDataFilter::writeStamp(long long slot, long long seconds)
{
    ensure(slot);
    CalendarFields f;
    if (!localCalendarFields(seconds, f))
        throw std::out_of_range("profile time");
    const Stamp stamp{static_cast<std::uint8_t>(f.day),  static_cast<std::uint8_t>(f.month),
                      static_cast<std::uint16_t>(f.year), static_cast<std::uint8_t>(f.hour),
                      static_cast<std::uint8_t>(f.minute), static_cast<std::uint8_t>(f.second)};
    for (const Group& g : m_groups)
        if (g.kind == kTime)
            m_stamps[static_cast<size_t>(g.column)][static_cast<size_t>(slot)] = stamp;
}

void ProfilePeriodicDataFilter::addDateTime(int day, int month, int year, int hour, int minute, int second)
{
    const int column = nextGroup(kTime);
    const Stamp stamp{static_cast<std::uint8_t>(day),  static_cast<std::uint8_t>(month),
                      static_cast<std::uint16_t>(year), static_cast<std::uint8_t>(hour),
                      static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(second)};
    long long seconds = 0;
    if (!localCalendarSecondsAfter(year, month, day, hour, minute, second, m_last, seconds)) {
        // Not specified: the row is kept as it came, marked, and the time
        // grid goes on from the last good stamp.
        m_unspecified = true;
        const long long slot = cellSlot();
        ensure(slot + 1);
        m_stamps[static_cast<size_t>(column)][static_cast<size_t>(slot)] = stamp;
        m_hasTime = true;
        return;
    }
    ensure(m_row + 1);
    m_stamps[static_cast<size_t>(column)][static_cast<size_t>(m_row)] = stamp;
    if (second != 0 || ((hour * 60LL + minute) % m_period) != 0)
        m_aligned = false;
    m_current = seconds;
    m_hasTime = true;
}

void ProfilePeriodicDataFilter::addStatus(std::uint32_t value)
{
    const int column = nextGroup(kStatus);
    const long long slot = cellSlot();
    ensure(slot + 1);
    m_statuses[static_cast<size_t>(column)][static_cast<size_t>(slot)] = value;
    if (isInvalidStatus(value))
        m_valid = false;
    m_hasStatus = true;
}

void ProfilePeriodicDataFilter::addAverage(double value, int scaler)
{
    const int column = nextGroup(kAverage);
    const long long slot = cellSlot();
    ensure(slot + 1);
    m_values[static_cast<size_t>(column)][static_cast<size_t>(slot)] = value;
    m_scalers[static_cast<size_t>(column)][static_cast<size_t>(slot)] = scaler;
}

void ProfilePeriodicDataFilter::addText(const CString& text)
{
    const int column = nextGroup(kText);
    const long long slot = cellSlot();
    ensure(slot + 1);
    m_texts[static_cast<size_t>(column)][static_cast<size_t>(slot)] = text;
}

void ProfilePeriodicDataFilter::closeUnspecifiedRow()
{
    if (m_merging) {
        // The open row is written as it stands; the unspecified row's cells
        // are in the slot after it.
        m_merging = false;
        m_marks[static_cast<size_t>(m_row)] = 1;
        ++m_row;
        ensure(m_row + 1);
    }
    m_marks[static_cast<size_t>(m_row)] = 1;
    ++m_row;
    ensure(m_row + 1);
    m_marks[static_cast<size_t>(m_row)] = 0;
    m_previousValid = m_valid;
    m_aligned = m_valid = true;
    m_hasTime = m_hasStatus = m_unspecified = false;
}

void ProfilePeriodicDataFilter::endRow()
{
    m_cell = 0;
    if (m_unspecified) {
        closeUnspecifiedRow();
        return;
    }
    const auto r = static_cast<size_t>(m_row);
    if (m_hasTime && m_hasStatus) {
        if (m_row > 0) {
            const long long diff = periodDiff(m_current, m_previous);
            if (static_cast<std::int32_t>(diff) == 0 && m_current == m_last) {
                m_merging = true;
                --m_row;
                m_marks[static_cast<size_t>(m_row)] = 1;
                if (m_previousValid)
                    m_valid = false;
            } else {
                m_gap = diff > 0 ? ((diff - 1) / m_period) / 60 : (diff / m_period) / 60 - 1;
                if (m_gap != 0)
                    fillGap();
            }
        }
        const auto at = static_cast<size_t>(m_row);
        for (const Group& g : m_groups) {
            const auto c = static_cast<size_t>(g.column);
            switch (g.kind) {
            case kStatus:
                if (m_merging)
                    m_statuses[c][at] = (m_statuses[c][at] & kCarriedStatusBits) | m_statuses[c][at + 1];
                break;
            case kAverage:
                if (m_merging && m_valid) {
                    m_values[c][at] += m_values[c][at + 1];
                    m_scalers[c][at] = std::max(m_scalers[c][at], m_scalers[c][at + 1]);
                } else if (!m_merging && !m_valid) {
                    m_values[c][at] = 0;
                    if (at > 0)
                        m_scalers[c][at] = m_scalers[c][at - 1];
                }
                break;
            case kText:
                if (m_merging)
                    m_texts[c][at] = m_texts[c][at + 1];
                break;
            case kTime:
                break;
            }
        }
        m_merging = !m_aligned;
    } else {
        for (const Group& g : m_groups) {
            const auto c = static_cast<size_t>(g.column);
            if (g.kind == kStatus)
                m_statuses[c][r] = 0;
            else if (g.kind == kAverage)
                m_values[c][r] = 0, m_scalers[c][r] = 0;
        }
        m_merging = true;
    }
    closeRow();
}

void ProfilePeriodicDataFilter::closeRow()
{
    if (m_merging) {
        m_marks[static_cast<size_t>(m_row)] = 1;
    } else {
        ++m_row;
        ensure(m_row + 1);
        m_marks[static_cast<size_t>(m_row)] = 0;
        m_previous = m_current;
    }
    m_last = m_current;
    m_previousValid = m_valid;
    m_aligned = m_valid = true;
    m_hasTime = m_hasStatus = false;
}

// Whole days count by the calendar: a daily row stays at its hour when
// summer time begins or ends.
long long ProfilePeriodicDataFilter::advance(long long seconds) const
{
    CalendarFields f;
    long long next = seconds + m_period * 60;
    if (m_period % 1440 == 0 && localCalendarFields(seconds, f) &&
        addCalendarDays(f, static_cast<int>(m_period / 1440), next))
        return next;
    return seconds + m_period * 60;
}

long long ProfilePeriodicDataFilter::periodDiff(long long current, long long previous) const
{
    CalendarFields a, b;
    if (m_period % 1440 != 0 || !localCalendarFields(current, a) || !localCalendarFields(previous, b))
        return current - previous;
    return wallClockSeconds(a) - wallClockSeconds(b);
}

void ProfilePeriodicDataFilter::fillGap()
{
    long long g = m_gap;
    if (g > kMaxGapRows) {
        // A clock jump: no rows for it; the row is marked and the grid
        // starts again at its stamp.
        ++m_skippedGaps;
        m_marks[static_cast<size_t>(m_row)] = 1;
        return;
    }
    if (g >= 1) {
        const bool aligned = m_aligned;
        if (m_merging) {
            m_merging = false;
            m_current = advance(m_previous);
            writeStamp(m_row, m_current);
            --g;
            closeRow();
        } else {
            m_current = m_previous;
        }
        for (long long i = 0; i < g; ++i) {
            ensure(m_row + 2);
            const auto at = static_cast<size_t>(m_row);
            m_marks[at] = 1;
            m_current = advance(m_current);
            writeStamp(m_row, m_current);
            for (const Group& grp : m_groups) {
                const auto c = static_cast<size_t>(grp.column);
                if (grp.kind == kStatus) {
                    m_statuses[c][at + 1] = m_statuses[c][at];
                    m_statuses[c][at] = 0;
                } else if (grp.kind == kAverage) {
                    m_values[c][at] = 0;
                    m_scalers[c][at] = at > 0 ? m_scalers[c][at - 1] : 0;
                } else if (grp.kind == kText) {
                    m_texts[c][at + 1] = m_texts[c][at];
                    m_texts[c][at] = "0";
                }
            }
            closeRow();
        }
        m_current = advance(m_current);
        writeStamp(m_row, m_current);
        const auto at = static_cast<size_t>(m_row);
        for (const Group& grp : m_groups) {
            if (grp.kind != kAverage)
                continue;
            const auto c = static_cast<size_t>(grp.column);
            m_values[c][at] = 0;
            m_scalers[c][at] = at > 0 ? m_scalers[c][at - 1] : 0;
        }
        m_aligned = aligned;
        return;
    }
    const long long source = m_merging ? m_row + 1 : m_row;
    m_merging = false;
    m_row = std::max(0LL, m_row + g);
    const auto at = static_cast<size_t>(m_row);
    const auto src = static_cast<size_t>(source);
    m_marks[at] = 1;
    for (const Group& grp : m_groups) {
        const auto c = static_cast<size_t>(grp.column);
        switch (grp.kind) {
        case kTime:
            if (m_row > 0) {
                long long before = 0;
                if (stampSeconds(m_stamps[c][at - 1], before))
                    m_previous = before;
            }
            writeStamp(m_row, m_current);
            break;
        case kStatus: {
            std::uint32_t combined = 0;
            for (size_t s = at; s <= src; ++s)
                combined |= m_statuses[c][s] & kCarriedStatusBits;
            m_statuses[c][at] = combined;
            if (isInvalidStatus(combined))
                m_valid = false;
            break;
        }
        case kAverage:
            if (!m_aligned) {
                m_values[c][at] = 0;
                m_scalers[c][at] = m_scalers[c][src];
            }
            break;
        case kText:
            if (!m_aligned)
                m_texts[c][at] = m_texts[c][src];
            break;
        }
    }
    if (m_aligned)
        m_valid = true;
}

void ProfilePeriodicDataFilter::finish(CString& out, ProfileModelStrategy* strategy)
{
    for (long long slot = 0; slot < m_row; ++slot) {
        const auto s = static_cast<size_t>(slot);
        m_buffer.append(m_rowSeparator);
        bool first = true;
        for (const Group& g : m_groups) {
            if (!first)
                m_buffer.append(m_fieldSeparator);
            first = false;
            const auto c = static_cast<size_t>(g.column);
            switch (g.kind) {
            case kTime: {
                const Stamp& t = m_stamps[c][s];
                m_buffer.append(dateTimeCell(t.day, t.month, t.year, t.hour, t.minute, t.second));
                if (m_marks[s])
                    m_buffer.append(" *");
                break;
            }
            case kStatus:
                m_buffer.append(
                    statusCell(m_statuses[c][s], 4, m_edisUsedBits, m_fieldSeparator, m_bitColumns, m_edisBitColumns));
                break;
            case kAverage:
                m_buffer.append(numberText(m_values[c][s], m_scalers[c][s]));
                break;
            case kText:
                m_buffer.append(m_texts[c][s]);
                break;
            }
        }
    }
    reset();
    if (strategy)
        m_strategy = strategy;
    out = m_buffer.takeText();
}

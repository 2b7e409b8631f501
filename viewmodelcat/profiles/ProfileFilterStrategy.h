#pragma once
// The row writers through which a profile buffer becomes the rows text of
// its table, cell by cell.
#include <cstdint>
#include <vector>

#include "base/CStringBuffer.h"
#include "platform/CString.h"

class ProfileModelStrategy;

class ProfileFilterStrategy {
public:
    ProfileFilterStrategy() = default;
    ProfileFilterStrategy(const ProfileFilterStrategy&) = delete;
    ProfileFilterStrategy& operator=(const ProfileFilterStrategy&) = delete;
    virtual ~ProfileFilterStrategy() = default;

    virtual void begin(ProfileModelStrategy* strategy) = 0;
    virtual void addDateTime(int day, int month, int year, int hour, int minute, int second) = 0;
    virtual void addText(const CString& text) = 0;
    virtual void addStatus(std::uint32_t value) = 0;
    // The value is already multiplied by ten to the scaler.
    virtual void addAverage(double value, int scaler) = 0;
    virtual void endRow() = 0;
    // The rows text; the writer is empty afterwards.
    virtual void finish(CString& out, ProfileModelStrategy* strategy) = 0;

protected:
    CStringBuffer m_buffer;
};

// Every row as it comes.
class ProfileWithoutFilter : public ProfileFilterStrategy {
public:
    void begin(ProfileModelStrategy* strategy) override;
    void addDateTime(int day, int month, int year, int hour, int minute, int second) override;
    void addText(const CString& text) override;
    void addStatus(std::uint32_t value) override;
    void addAverage(double value, int scaler) override;
    void endRow() override;
    void finish(CString& out, ProfileModelStrategy* strategy) override;

private:
    CString m_edisUsedBits;
    bool m_bitColumns = false;
    bool m_edisBitColumns = false;
    CString m_rowSeparator;
    CString m_fieldSeparator;
    int m_statusByteCount = 4;
    bool m_rowPending = true;
    bool m_cellWritten = false;
};

// One row per capture period, in time order: entries between two period
// boundaries fold into the next row, repeated stamps merge, missing periods
// are generated and a clock set back resumes at the earlier slot. Rows it
// made or changed are marked " *".
class ProfilePeriodicDataFilter : public ProfileFilterStrategy {
public:
    // A longer run of missing periods (a clock jump) is not filled; the row
    // after it is marked.
    static constexpr long long kMaxGapRows = 10000;

    void begin(ProfileModelStrategy* strategy) override;
    void addDateTime(int day, int month, int year, int hour, int minute, int second) override;
    void addText(const CString& text) override;
    void addStatus(std::uint32_t value) override;
    void addAverage(double value, int scaler) override;
    void endRow() override;
    void finish(CString& out, ProfileModelStrategy* strategy) override;

    // Runs of missing periods left unfilled since begin.
    int skippedGaps() const { return m_skippedGaps; }

protected:
    virtual void fillGap();
    virtual void closeRow();

private:
    struct Stamp {
        std::uint8_t day = 0, month = 0;
        std::uint16_t year = 0;
        std::uint8_t hour = 0, minute = 0, second = 0;
    };
    enum Kind : std::uint8_t { kTime = 0, kStatus = 1, kAverage = 5, kText = 16 };
    struct Group {
        Kind kind;
        int column; // index into the typed column list of its kind
    };

    void reset();
    int nextGroup(Kind kind);
    void ensure(long long slot);
    long long cellSlot() const { return m_merging ? m_row + 1 : m_row; }
    void writeStamp(long long slot, long long seconds);
    bool stampSeconds(const Stamp& stamp, long long& seconds) const;
    void closeUnspecifiedRow();
    long long advance(long long seconds) const;
    long long periodDiff(long long current, long long previous) const;

    ProfileModelStrategy* m_strategy = nullptr;
    long long m_period = 15; // minutes
    long long m_row = 0;
    long long m_capacity = 0;
    bool m_aligned = true, m_valid = true, m_previousValid = true;
    bool m_hasTime = false, m_hasStatus = false, m_merging = false;
    bool m_unspecified = false;
    long long m_current = 0, m_previous = 0, m_last = 0;
    long long m_gap = 0;
    int m_cell = 0;
    int m_skippedGaps = 0;

    std::vector<Group> m_groups;
    std::vector<std::uint8_t> m_marks;
    std::vector<std::vector<Stamp>> m_stamps;
    std::vector<std::vector<std::uint32_t>> m_statuses;
    std::vector<std::vector<double>> m_values;
    std::vector<std::vector<std::int32_t>> m_scalers;
    std::vector<std::vector<CString>> m_texts;

    CString m_edisUsedBits;
    bool m_bitColumns = false;
    bool m_edisBitColumns = false;
    CString m_rowSeparator;
    CString m_fieldSeparator;
};

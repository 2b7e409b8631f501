#pragma once
// A text that grows in whole steps, so that building an export of thousands
// of short cells reallocates only a few times.
#include <functional>

#include "platform/CString.h"

class CStringBuffer {
public:
    static constexpr int DEFAULT_GROWTH_STEP = 256;

    CStringBuffer() = default;
    virtual ~CStringBuffer() = default;

    // Empties the buffer (capacity and length 0); a step above 0 becomes the
    // growth step.
    void init(int growthStep);

    // Grows the capacity by whole steps until the text and its terminating
    // zero fit behind the collected text. Out of memory (including a
    // capacity beyond what 32 bits can count) empties the buffer, is
    // reported to the user and throws std::bad_alloc on.
    void append(const char* text);
    void append(const CString& text);
    void append(const char* text, int length);

    // The collected text; the buffer is empty afterwards (the step stays).
    CString takeText();

    int getLength() const { return m_used; }
    int getCapacity() const { return m_capacity; }
    int getGrowthStep() const { return m_growthStep; }
    int getLastAppendedLength() const { return m_lastLength; }

    // Shows an out-of-memory text to the user; the program's start-up sets
    // one that opens a message box. Without one the text goes to the
    // debugger output.
    using OutOfMemoryReporter = std::function<void(const CString& text)>;
    static void setOutOfMemoryReporter(OutOfMemoryReporter reporter);
    static bool isOutOfMemoryReporterInstalled();
    static constexpr const char* kOutOfMemoryText = "Out of memory.";

private:
    void release();

    CString m_buffer;
    int m_position = 0;
    int m_growthStep = DEFAULT_GROWTH_STEP;
    int m_capacity = 0;
    int m_used = 0;
    int m_lastLength = 0;
};

#pragma once
// The lines a tracer sends to its observers, kept for the test to read. A
// worker may trace while the test reads, hence the lock.
#include <mutex>
#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "base/TraceHint.h"
#include "base/Tracer.h"

class TraceRecorder : public AdvObserver {
public:
    // The test attaches it to what traces, and detaches it.
    TraceRecorder() = default;
    // Listens to the tracer while it lives; the tracer writes plain lines
    // and is switched on, at the level given or at its own.
    explicit TraceRecorder(Tracer& tracer) : m_tracer(&tracer)
    {
        tracer.setLineMode(Tracer::LINE_MODE_PLAIN);
        tracer.enable();
        tracer.attach(this, nullptr);
    }
    TraceRecorder(Tracer& tracer, DWORD level) : TraceRecorder(tracer) { tracer.setLevel(level); }
    ~TraceRecorder() override
    {
        if (m_tracer != nullptr)
            m_tracer->detach(this);
    }

    void updateWithHint(AdvSubject* /*source*/, const Hint* hint) override
    {
        if (const auto* line = dynamic_cast<const TraceHint*>(hint)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line->getText().str());
        }
    }

    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // The lines holding the text, in order.
    std::vector<std::string> linesWith(const std::string& part) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> found;
        for (const std::string& line : m_lines)
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }
    // What follows the marker, of each line holding it, in order.
    std::vector<std::string> textsAfter(const std::string& marker) const
    {
        std::vector<std::string> texts;
        for (const std::string& line : linesWith(marker))
            texts.push_back(line.substr(line.find(marker) + marker.size()));
        return texts;
    }
    int count(const std::string& part) const { return static_cast<int>(linesWith(part).size()); }
    bool has(const std::string& part) const { return count(part) > 0; }
    // Every line, each ended by a newline: the message of a failed check.
    std::string all() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string text;
        for (const std::string& line : m_lines)
            text += line + "\n";
        return text;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    Tracer* m_tracer = nullptr;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

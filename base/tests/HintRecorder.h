#pragma once
// Every notification an observer heard, in order: the subject that sent it
// and the id of its hint (kNoHint when it came without one).
#include <utility>
#include <vector>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/Hint.h"

class HintRecorder : public AdvObserver {
public:
    static constexpr int kNoHint = -1;

    void updateWithHint(AdvSubject* source, const Hint* hint) override
    {
        events.emplace_back(source, hint != nullptr ? hint->getId() : kNoHint);
    }

    std::vector<int> ids() const
    {
        std::vector<int> result;
        for (const auto& event : events)
            result.push_back(event.second);
        return result;
    }
    int count(int id) const
    {
        int n = 0;
        for (const auto& event : events)
            n += event.second == id ? 1 : 0;
        return n;
    }
    int countFrom(const AdvSubject* source) const
    {
        int n = 0;
        for (const auto& event : events)
            n += event.first == source ? 1 : 0;
        return n;
    }
    // The ids heard since the last take.
    std::vector<int> take()
    {
        std::vector<int> result = ids();
        events.clear();
        return result;
    }

    std::vector<std::pair<AdvSubject*, int>> events;
};

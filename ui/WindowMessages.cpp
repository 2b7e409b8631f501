/*
 * Hands out message numbers by name from one process-wide map, whose mutex lets threads ask at the
 * same time.
 */
#include <map>
#include <mutex>
#include <string>

#include "ui/Window.h"

namespace ui {

namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

struct Registered {
    std::mutex mutex;
    std::map<std::string, UINT, std::less<>> numbers;
};

Registered& registered()
{
    static Registered* r = new Registered; // asked for during static start-up and until the end
    return *r;
}

} // namespace

UINT registerWindowMessage(std::string_view name)
{
    if (name.empty())
        return 0;
    Registered& r = registered();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (auto it = r.numbers.find(name); it != r.numbers.end())
        return it->second;
    // The range holds 0x4000 names: the first gets 0xC000, the 16384th 0xFFFF. Entries are never
    // removed, so the map's size is the next free offset.
    if (r.numbers.size() > kLastRegistered - kFirstRegistered)
        return 0;
    const UINT number = kFirstRegistered + static_cast<UINT>(r.numbers.size());
    r.numbers.emplace(std::string(name), number);
    return number;
}

} // namespace ui

#pragma once
// Seams: services that a library leaves at a default (nothing shown,
// nothing written, no factory) until the program installs its own, such as
// a message box, a log writer or a factory of a library above.
//
// Each library that offers seams lists every one in one table (a function
// named after the library, e.g. baseSeams), with its name and whether
// something was installed in it, i.e. whether it has left its default. The program's start-up installs them all; its test
// walks the tables, so a seam added to a table is checked without a change
// to the test.
#include <mutex>
#include <utility>
#include <vector>

namespace seams {

struct Entry {
    const char* name; // "library: what the seam is"
    bool (*isInstalled)();
};
using Table = std::vector<Entry>;

// What a seam holds: a pointer or a std::function, empty while at its
// default; readers on any thread get a copy under the lock.
template <class Service>
class Slot {
public:
    // Answers the service it replaces.
    Service install(Service service)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::swap(m_service, service);
        return service;
    }
    Service get() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_service;
    }
    bool isInstalled() const { return static_cast<bool>(get()); }

private:
    mutable std::mutex m_lock;
    Service m_service{};
};

} // namespace seams

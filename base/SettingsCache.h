#pragma once
// Settings that the program reads for each item of a long run (every object
// of a save): read once and kept while the store and the program's key stay
// as they were, so that a change made in the options, by another process or
// by a switch of the program's names is read on the next use. Safe to use
// from several threads.
#include <mutex>
#include <optional>
#include <string>

#include "base/CAppRegistry.h"
#include "platform/Registry.h"

template <class Value>
class SettingsCache {
public:
    // read gets the settings below the key of that scope (with the
    // machine-wide fallback).
    SettingsCache(int scope, Value (*read)(CAppRegistry&)) : m_scope(scope), m_read(read) {}

    Value get()
    {
        CAppRegistry registry(HKEY_CURRENT_USER, m_scope, CString(), true);
        // Stamped before the read: a change during it is read the next time.
        std::string stamp = platform::registryStamp();
        stamp += '|';
        stamp += registry.getKeyPath().str();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_value || stamp != m_stamp) {
            m_value = m_read(registry);
            m_stamp = std::move(stamp);
        }
        return *m_value;
    }

private:
    const int m_scope;
    Value (*const m_read)(CAppRegistry&);
    std::mutex m_mutex;
    std::optional<Value> m_value;
    std::string m_stamp;
};

#pragma once
// The part writes of a model's rule check. A storing pass writes them into
// the parts, skipping a value the part holds already, so that a consistent
// group stays unmodified. An answering pass keeps them aside and the later
// reads of the same pass see them: a const check answers what the corrected
// group would give, and writes nothing.
#include <cstdint>
#include <map>

#include "platform/CString.h"

class MorivaNumValue;
class MorivaVisibleString;

class PartCorrections {
public:
    explicit PartCorrections(bool store) : m_store(store) {}

    bool stores() const { return m_store; }
    // 0, or an empty text, for a missing part.
    std::int64_t number(const MorivaNumValue* part) const;
    CString text(const MorivaVisibleString* part) const;
    // A missing part is skipped.
    void setNumber(MorivaNumValue* part, std::int64_t value);
    void setText(MorivaVisibleString* part, const CString& value);

    // The part as the pass sees it; its own value without a pass.
    static std::int64_t number(const PartCorrections* pass, const MorivaNumValue* part);
    static CString text(const PartCorrections* pass, const MorivaVisibleString* part);

    // An answering pass through the check.
    template <class Check>
    static bool answer(Check&& check)
    {
        PartCorrections pass(false);
        return check(pass);
    }
    // A storing pass through the check, unless one runs already: its writes
    // notify, and the notice would start the next.
    template <class Check>
    static void store(bool& running, Check&& check)
    {
        if (running)
            return;
        running = true;
        PartCorrections pass(true);
        check(pass);
        running = false;
    }

    // Makes the pass the one a model's reads see while the scope lasts.
    class Scope {
    public:
        Scope(const PartCorrections*& slot, const PartCorrections& pass) : m_slot(slot), m_previous(slot)
        {
            slot = &pass;
        }
        ~Scope() { m_slot = m_previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const PartCorrections*& m_slot;
        const PartCorrections* m_previous;
    };

private:
    bool m_store;
    std::map<const MorivaNumValue*, std::int64_t> m_numbers;
    std::map<const MorivaVisibleString*, CString> m_texts;
};

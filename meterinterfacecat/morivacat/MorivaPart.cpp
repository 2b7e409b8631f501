#include "meterinterfacecat/morivacat/MorivaPart.h"

#include <atomic>

#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaLoopVisitor.h"
#include "meterinterfacecat/morivacat/MorivaRule.h"

namespace {

constexpr DWORD kMarks = MorivaPartFlags::L_MARKED | MorivaPartFlags::P_FLAG;
// Parts are marked and cleared on a run's worker too.
std::atomic<std::uint64_t> g_markChanges{0};
std::atomic<std::int64_t> g_markedParts{0};

void noteMarks(DWORD before, DWORD after)
{
    if (((before ^ after) & kMarks) == 0)
        return;
    g_markChanges.fetch_add(1, std::memory_order_relaxed);
    const bool was = (before & kMarks) != 0;
    if (was != ((after & kMarks) != 0))
        g_markedParts.fetch_add(was ? -1 : 1, std::memory_order_relaxed);
}

} // namespace

MorivaPart::~MorivaPart()
{
    noteMarks(m_flags, 0);
    m_rules.removeAll();
}

std::uint64_t MorivaPart::markChanges()
{
    return g_markChanges.load(std::memory_order_relaxed);
}

std::int64_t MorivaPart::markedParts()
{
    return g_markedParts.load(std::memory_order_relaxed);
}

void MorivaPart::notify(AdvSubject* source, const Hint* hint)
{
    if (hint == nullptr) {
        AdvSubject::notify(this, nullptr);
        return;
    }
    switch (hint->getId()) {
    case HINT_VALUE_CHANGED: {
        AdvSubject::notify(this, hint);
        const Hint after(HINT_VALUE_CHANGED_AFTER);
        AdvSubject::notify(this, &after);
        break;
    }
    case HINT_VIEW_STATE:
        m_viewPass = 0;
        if (m_viewState != 0 || m_viewCount == 0)
            AdvSubject::notify(this, hint);
        break;
    case HINT_VALUE_CHANGED_AFTER:
        AdvSubject::notify(source, hint);
        break;
    default:
        AdvSubject::notify(this, hint);
        break;
    }
}

void MorivaPart::clearFlagsDeep(DWORD mask, bool notify)
{
    clearOwnFlags(mask, notify);
    clearChildFlags(mask, notify);
}

bool MorivaPart::resetFlaggedDeep(DWORD mask)
{
    const bool own = resetIfFlagged(mask);
    return resetChildrenFlagged(mask) && own;
}

bool MorivaPart::hasFlagsDeep(DWORD mask) const
{
    return hasOwnFlags(mask) || childrenHaveFlags(mask);
}

void MorivaPart::setFlagsDeep(DWORD mask, bool notify)
{
    setOwnFlags(mask, notify);
    setChildFlags(mask, notify);
}

void MorivaPart::setFromDlmsData(const DLMS_Data*) {}

DLMS_Data* MorivaPart::toDlmsData() const
{
    return nullptr;
}

int MorivaPart::getValueCount() const
{
    return 1;
}

MorivaPart* MorivaPart::findByIndex(int index, int& counter)
{
    if (index == counter)
        return this;
    ++counter;
    return nullptr;
}

int MorivaPart::indexOf(const MorivaPart* part, int& counter) const
{
    if (part == this)
        return counter;
    ++counter;
    return -1;
}

bool MorivaPart::checkRules()
{
    for (int i = 0; i < m_rules.getCount(); ++i) {
        if (!m_rules.getAt(i)->checkPart(this))
            return false;
    }
    return true;
}

void MorivaPart::markInvalid()
{
    setFlagsDeep(L_UNDEFINED, true);
}

void MorivaPart::clearInvalid()
{
    clearFlagsDeep(L_UNDEFINED, true);
}

void MorivaPart::setOnceMark(bool value)
{
    m_onceMark.set(value);
}

void MorivaPart::resetOnceMark()
{
    m_onceMark.reset();
}

void MorivaPart::addRule(MorivaRule* rule)
{
    m_rules.add(rule);
}

bool MorivaPart::isNotEqual(const MorivaPart* other) const
{
    return !isEqual(other);
}

void MorivaPart::setTextValue(StreamReader&) {}

void MorivaPart::notifyChanged()
{
    const Hint hint(0);
    notify(nullptr, &hint);
}

bool MorivaPart::accept(MorivaLoopVisitor* visitor)
{
    return visitor->visitPart(this);
}

void MorivaPart::flagIfTouched()
{
    setFlagged(isTouched());
}

CString MorivaPart::getRangeText() const
{
    return CString();
}

void MorivaPart::setRangeText(const CString&, const CString&) {}

void MorivaPart::countState(BYTE value)
{
    if (value != 0) {
        if (m_viewCount != 255)
            ++m_viewCount;
    } else if (m_viewCount != 0) {
        --m_viewCount;
    }
    if (m_viewPass == 0) {
        m_viewState = value;
        m_viewPass = value;
    } else if (m_viewPass == 1) {
        m_viewState = static_cast<BYTE>(m_viewState | (value & 2));
        m_viewPass = m_viewState;
    } else {
        m_viewPass = m_viewState;
    }
}

BYTE MorivaPart::getViewState() const
{
    return m_viewState;
}

void MorivaPart::setMember(MorivaMember* member)
{
    m_member = member;
}

MorivaPart* MorivaPart::findByPath(const CString& path)
{
    return path.IsEmpty() ? this : nullptr;
}

void MorivaPart::setStateField(DWORD value)
{
    m_flags &= ~static_cast<DWORD>(L_STATE_FIELD);
    setOwnFlags(value & L_STATE_FIELD, true);
}

void MorivaPart::setTextValueDeep(StreamReader& reader)
{
    setTextValue(reader);
}

void MorivaPart::clearOwnFlags(DWORD mask, bool notify)
{
    const DWORD old = m_flags;
    m_flags = old & ~mask;
    noteMarks(old, m_flags);
    // TEMPORARY_VISIBLE alone is no change worth telling.
    if (notify && ((m_flags ^ old) & ALL_FLAGS) != 0 && (mask & L_STATE_FIELD) != 0) {
        const Hint hint(HINT_STATE_FLAGS);
        this->notify(this, &hint);
    }
}

bool MorivaPart::resetIfFlagged(DWORD mask)
{
    if ((m_flags & mask) != 0)
        return resetValue();
    return true;
}

bool MorivaPart::hasOwnFlags(DWORD mask) const
{
    const DWORD tested = (m_flags & TEMPORARY_VISIBLE) != 0 ? m_flags : (m_flags & ~static_cast<DWORD>(L_STATE_FIELD));
    return (tested & mask) == mask;
}

void MorivaPart::setOwnFlags(DWORD mask, bool notify)
{
    if (isSuppressModify())
        mask &= ~static_cast<DWORD>(L_MODIFIED);
    const DWORD old = m_flags;
    m_flags = old | mask;
    // A value changed after it was read from the meter now waits to be written.
    if (mask == L_MODIFIED && (old & L_STATES) == L_STATE_CONFIRMED)
        m_flags = (m_flags & ~static_cast<DWORD>(L_STATE_CONFIRMED)) | L_STATE_UNCONFIRMED;
    noteMarks(old, m_flags);
    if (notify && ((m_flags ^ old) & ALL_FLAGS) != 0 && (mask & L_STATE_FIELD) != 0) {
        const Hint hint(HINT_STATE_FLAGS);
        this->notify(this, &hint);
    }
}

MorivaAttribute* MorivaPart::getAttribute() const
{
    return dynamic_cast<MorivaAttribute*>(m_member);
}

void MorivaPart::removeRule(MorivaRule* rule)
{
    int index = 0;
    if (m_rules.find(rule, index))
        m_rules.removeAt(index);
}

void MorivaPart::copyValueFrom(const MorivaPart* other)
{
    DLMS_Data* data = other != nullptr ? other->toDlmsData() : nullptr;
    setFromDlmsData(data);
    delete data;
}

void MorivaPart::finishChange()
{
    clearInvalid();
    setFlagsDeep(L_MODIFIED, true);
    notifyValueChanged();
}

void MorivaPart::notifyValueChanged()
{
    const Hint hint(HINT_VALUE_CHANGED);
    notify(this, &hint);
}

void MorivaPart::onWrongKind()
{
    if (hasFlagsDeep(L_UNDEFINED))
        return;
    markInvalid();
    notifyValueChanged();
}

void MorivaPart::reportToMember(const CString& text) const
{
    if (m_member != nullptr)
        m_member->setStatusText(text);
}

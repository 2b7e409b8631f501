#include "meterinterfacecat/morivacat/DescriptionComponent.h"

#include <atomic>

#include "platform/Cp1252.h"

namespace {

// Parts are built and changed on a run's worker too.
std::atomic<std::uint64_t> g_shapeChanges{0};

} // namespace

std::uint64_t DescriptionComponent::shapeChanges()
{
    return g_shapeChanges.load(std::memory_order_relaxed);
}

void DescriptionComponent::noteShapeChange() const
{
    if (getObserverCount() > 0)
        g_shapeChanges.fetch_add(1, std::memory_order_relaxed);
}

DescriptionComponent::~DescriptionComponent()
{
    deleteAllChildren();
}

int DescriptionComponent::addChild(DescriptionComponent* node)
{
    noteShapeChange();
    m_children.add(node);
    return m_children.getCount();
}

void DescriptionComponent::deleteChild(int index)
{
    DescriptionComponent* child = m_children.getAt(index);
    noteShapeChange();
    m_children.removeAt(index);
    delete child;
}

int DescriptionComponent::getChildCount() const
{
    return m_children.getCount();
}

int DescriptionComponent::getKind() const
{
    return m_kind;
}

int DescriptionComponent::removeChild(int index)
{
    noteShapeChange();
    m_children.removeAt(index);
    return m_children.getCount();
}

void DescriptionComponent::clearFlagsDeep(DWORD mask, bool notify)
{
    clearChildFlags(mask, notify);
}

bool DescriptionComponent::resetFlaggedDeep(DWORD mask)
{
    return resetChildrenFlagged(mask);
}

bool DescriptionComponent::hasFlagsDeep(DWORD mask) const
{
    return childrenHaveFlags(mask);
}

void DescriptionComponent::setFlagsDeep(DWORD mask, bool notify)
{
    setChildFlags(mask, notify);
}

DescriptionComponent* DescriptionComponent::findChild(const CString& name) const
{
    for (int i = 0; i < m_children.getCount(); ++i) {
        DescriptionComponent* child = m_children.getAt(i);
        if (child->m_name.CompareNoCase(name) == 0)
            return child;
    }
    return nullptr;
}

DescriptionComponent* DescriptionComponent::getChild(int index) const
{
    if (m_children.getCount() == 0)
        return nullptr;
    return m_children.getAt(index);
}

void DescriptionComponent::insertChild(DescriptionComponent* node, int index)
{
    noteShapeChange();
    m_children.insertAt(node, index);
}

void DescriptionComponent::deleteAllChildren()
{
    // From the end: each removal is then no move of the rest.
    while (m_children.getCount() > 0)
        deleteChild(m_children.getCount() - 1);
}

void DescriptionComponent::setFlagged(bool value)
{
    if (value)
        setFlagsDeep(P_FLAG, true);
    else
        clearFlagsDeep(P_FLAG, true);
}

void DescriptionComponent::setTouched(bool value)
{
    if (value)
        setFlagsDeep(P_ASWDEFINED, true);
    else
        clearFlagsDeep(P_ASWDEFINED, true);
}

void DescriptionComponent::setFieldParam(bool value)
{
    if (value == isFieldParam())
        return;
    if (value)
        setFlagsDeep(L_MARKED, true);
    else
        clearFlagsDeep(L_MARKED, true);
    const Hint hint(HINT_FIELD_PARAM);
    notify(this, &hint);
}

CString DescriptionComponent::makeIndent(int count)
{
    CString text;
    for (int i = 0; i < count; ++i)
        text += '\t';
    return text;
}

void DescriptionComponent::clearChildFlags(DWORD mask, bool notify)
{
    for (int i = 0; i < m_children.getCount(); ++i)
        m_children.getAt(i)->clearFlagsDeep(mask, notify);
}

bool DescriptionComponent::resetChildrenFlagged(DWORD mask)
{
    bool result = true;
    for (int i = 0; i < m_children.getCount(); ++i)
        result = m_children.getAt(i)->resetFlaggedDeep(mask) && result;
    return result;
}

bool DescriptionComponent::childrenHaveFlags(DWORD mask) const
{
    for (int i = 0; i < m_children.getCount(); ++i) {
        if (m_children.getAt(i)->hasFlagsDeep(mask))
            return true;
    }
    return false;
}

void DescriptionComponent::setChildFlags(DWORD mask, bool notify)
{
    for (int i = 0; i < m_children.getCount(); ++i)
        m_children.getAt(i)->setFlagsDeep(mask, notify);
}

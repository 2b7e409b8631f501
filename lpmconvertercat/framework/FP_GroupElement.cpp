#include "lpmconvertercat/framework/FP_GroupElement.h"

FP_GroupElement::FP_GroupElement(const CString& key, const CString& text, const CString& links,
                                 const CString& exclusions)
    : m_key(key), m_text(text), m_links(links), m_exclusions(exclusions)
{
}

FP_GroupElement* FP_GroupElement::getChild(int index) const
{
    if (index < 0 || index >= getChildCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

int FP_GroupElement::computeState()
{
    if (m_children.empty())
        return m_state;
    bool anySet = false;
    bool allSelected = true;
    for (const auto& child : m_children) {
        const int state = child->computeState();
        anySet = anySet || state != NOT_SELECTED;
        allSelected = allSelected && state == SELECTED;
    }
    m_state = !anySet ? NOT_SELECTED : allSelected ? SELECTED : PARTLY_SELECTED;
    return m_state;
}

void FP_GroupElement::setState(int state)
{
    if (m_setting)
        return;
    m_setting = true;
    m_state = state;
    for (const auto& child : m_children)
        child->setState(state);
    if (state != NOT_SELECTED) {
        for (FP_GroupElement* element : m_required)
            element->setState(SELECTED);
    } else {
        for (FP_GroupElement* element : m_requiredBy)
            element->setState(NOT_SELECTED);
    }
    m_setting = false;
}

CString FP_GroupElement::collectRequiredKeys(const CString& prefix)
{
    if (computeState() == NOT_SELECTED)
        return CString();
    CString keys;
    for (FP_GroupElement* element : m_required)
        if (element->getKey().Left(prefix.GetLength()) == prefix)
            keys += "|" + element->getKey();
    for (const auto& child : m_children)
        keys += child->collectRequiredKeys(prefix);
    return keys;
}

void FP_GroupElement::appendSelectedKeys(CString& keys) const
{
    if (m_state == SELECTED)
        keys += "|" + m_key;
    for (const auto& child : m_children)
        child->appendSelectedKeys(keys);
}

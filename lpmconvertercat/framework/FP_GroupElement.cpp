#include "lpmconvertercat/framework/FP_GroupElement.h"

#include <unordered_map>
#include <utility>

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

void FP_GroupElement::setStates(const std::vector<FP_GroupElement*>& elements, int state)
{
    // Children and links reach one element along many paths, and a walk
    // along each grows exponentially with the depth: each element is set
    // once per change. Only a required element that this change set to
    // another non-zero state is set again, to 1, since what is required is
    // selected whichever path comes first.
    std::unordered_map<FP_GroupElement*, int> done;
    std::vector<std::pair<FP_GroupElement*, int>> pending;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        pending.emplace_back(*it, state);
    while (!pending.empty()) {
        const auto [element, value] = pending.back();
        pending.pop_back();
        const auto [entry, first] = done.try_emplace(element, value);
        if (!first) {
            if (entry->second == value || entry->second == SELECTED)
                continue;
            entry->second = value;
        }
        element->m_state = value;
        for (const auto& child : element->m_children)
            pending.emplace_back(child.get(), value);
        if (value != NOT_SELECTED) {
            for (FP_GroupElement* required : element->m_required)
                pending.emplace_back(required, SELECTED);
        } else {
            for (FP_GroupElement* dependent : element->m_requiredBy)
                pending.emplace_back(dependent, NOT_SELECTED);
        }
    }
}

CString FP_GroupElement::collectRequiredKeys(const CString& prefix)
{
    // One computation stores the states of the whole subtree.
    computeState();
    CString keys;
    appendRequiredKeys(prefix, keys);
    return keys;
}

void FP_GroupElement::appendRequiredKeys(const CString& prefix, CString& keys) const
{
    if (m_state == NOT_SELECTED)
        return;
    for (const FP_GroupElement* element : m_required)
        if (element->getKey().Left(prefix.GetLength()) == prefix)
            keys += "|" + element->getKey();
    for (const auto& child : m_children)
        child->appendRequiredKeys(prefix, keys);
}

void FP_GroupElement::appendSelectedKeys(CString& keys) const
{
    if (m_state == SELECTED)
        keys += "|" + m_key;
    for (const auto& child : m_children)
        child->appendSelectedKeys(keys);
}

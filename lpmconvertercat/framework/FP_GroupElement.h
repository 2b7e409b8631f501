#pragma once
// One node of the field-parametrisation group tree: its key and display
// text, its children, the elements it requires (selecting it selects
// them) and those that require it (deselecting it deselects them), and
// its selection state.
#include <memory>
#include <vector>

#include "platform/CString.h"

class FP_GroupElement {
public:
    enum State : int { NOT_SELECTED = 0, SELECTED = 1, PARTLY_SELECTED = 2 };

    FP_GroupElement(const CString& key, const CString& text, const CString& links, const CString& exclusions);
    virtual ~FP_GroupElement() = default;
    FP_GroupElement(const FP_GroupElement&) = delete;
    FP_GroupElement& operator=(const FP_GroupElement&) = delete;

    const CString& getKey() const { return m_key; }
    const CString& getText() const { return m_text; }
    const CString& getLinks() const { return m_links; }
    const CString& getExclusions() const { return m_exclusions; }
    int getState() const { return m_state; }
    int getChildCount() const { return static_cast<int>(m_children.size()); }
    FP_GroupElement* getChild(int index) const;
    void addChild(std::unique_ptr<FP_GroupElement> child) { m_children.push_back(std::move(child)); }
    void addRequired(FP_GroupElement* element) { m_required.push_back(element); }
    void addRequiredBy(FP_GroupElement* element) { m_requiredBy.push_back(element); }
    const std::vector<FP_GroupElement*>& getRequired() const { return m_required; }

    // The state of a leaf; a parent computes its children first and stores
    // 0 (none set), 1 (all 1) or 2 (the rest).
    int computeState();
    // Sets the state on the element and its subtree, then selects what it
    // requires (s != 0) or deselects what requires it (s == 0).
    void setState(int state) { setStates({this}, state); }
    // setState on each of the elements, in one walk: an element that several
    // of them reach is set once.
    static void setStates(const std::vector<FP_GroupElement*>& elements, int state);
    // Empty when it computes as 0; else "|" and each required key that
    // begins with the prefix, then the same of each child.
    CString collectRequiredKeys(const CString& prefix);
    // "|" and the key when the stored state is 1, then those of the children.
    void appendSelectedKeys(CString& keys) const;

private:
    // collectRequiredKeys over the states stored by its one computation.
    void appendRequiredKeys(const CString& prefix, CString& keys) const;

    std::vector<std::unique_ptr<FP_GroupElement>> m_children;
    std::vector<FP_GroupElement*> m_required;
    std::vector<FP_GroupElement*> m_requiredBy;
    CString m_key;
    CString m_text;
    int m_state = NOT_SELECTED;
    CString m_links;
    CString m_exclusions;
};

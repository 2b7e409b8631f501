#pragma once
// An observable tree node that owns an ordered list of children and carries
// a kind and a name: the base of value parts, members and objects. A plain
// node has no flag word; its flag operations only reach its children.
#include <cstdint>

#include "base/AdvSubject.h"
#include "base/TByValueList.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "platform/CString.h"

class DescriptionComponent : public AdvSubject {
public:
    using enum MorivaPartFlags::Bits;

    DescriptionComponent() = default;
    DescriptionComponent(const DescriptionComponent&) = delete;
    DescriptionComponent& operator=(const DescriptionComponent&) = delete;
    // Deletes the children, first child first.
    ~DescriptionComponent() override;

    // Takes ownership; returns the new number of children.
    virtual int addChild(DescriptionComponent* node);
    virtual void deleteChild(int index);
    virtual int getChildCount() const;
    virtual int getKind() const;
    // The caller takes the child over; returns the new number of children.
    virtual int removeChild(int index);
    virtual void clearFlagsDeep(DWORD mask, bool notify);
    // The AND over the whole subtree; every node is visited.
    virtual bool resetFlaggedDeep(DWORD mask);
    // Stops at the first node that has the bits.
    virtual bool hasFlagsDeep(DWORD mask) const;
    virtual void setFlagsDeep(DWORD mask, bool notify);
    // Case-insensitive; the first match.
    virtual DescriptionComponent* findChild(const CString& name) const;

    // Null when there are no children; otherwise the index must be valid.
    DescriptionComponent* getChild(int index) const;
    void insertChild(DescriptionComponent* node, int index);
    void setKind(int kind) { m_kind = kind; }
    CString getName() const { return m_name; }
    void setName(const CString& name) { m_name = name; }
    void deleteAllChildren();

    bool isFlagged() const { return hasFlagsDeep(P_FLAG); }
    void setFlagged(bool value);
    void clearFlagged() { clearFlagsDeep(P_FLAG, true); }
    bool isTouched() const { return hasFlagsDeep(P_ASWDEFINED); }
    void setTouched(bool value);
    void clearTouched() { clearFlagsDeep(P_ASWDEFINED, true); }
    bool isFieldParam() const { return hasFlagsDeep(L_MARKED); }
    // Notifies HINT_FIELD_PARAM when the mark changes.
    void setFieldParam(bool value);

    static CString makeIndent(int count);

    // Counts, process-wide, the children added, inserted, removed or deleted
    // below nodes that are observed (those of a shown tree; a value still
    // being built has no observer yet). While it stands still, what was
    // made of a node's children still matches them.
    static std::uint64_t shapeChanges();

protected:
    void noteShapeChange() const;
    void clearChildFlags(DWORD mask, bool notify);
    bool resetChildrenFlagged(DWORD mask);
    bool childrenHaveFlags(DWORD mask) const;
    void setChildFlags(DWORD mask, bool notify);

    TByValueList<DescriptionComponent> m_children;
    int m_kind = 0;
    CString m_name;
};

#pragma once
// The settings of one node in one view mask: whether the node is visible
// and editable, which controls of its group view are hidden (hiddenMask)
// or read-only (accessMask), bit i for control i, and a free note.
#include <cstdint>
#include <ostream>

#include "platform/CString.h"

class ViewMask;

class ViewMaskElement {
public:
    explicit ViewMaskElement(std::uint32_t nodeKey);
    ViewMaskElement(const ViewMaskElement&) = delete;
    ViewMaskElement& operator=(const ViewMaskElement&) = delete;
    virtual ~ViewMaskElement() = default;

    // One body line of the mask file; only the low 32 bits of each mask
    // reach it.
    virtual void writeLine(std::ostream& out) const;

    std::uint32_t getNodeKey() const { return m_id; }
    ViewMask* getOwner() const { return m_owner; }
    void setOwner(ViewMask* mask) { m_owner = mask; }

    // With notify, an element that has an owner marks it modified.
    bool isReadWrite() const { return m_readWrite; }
    void setReadWrite(bool value, bool notify);
    bool isVisible() const { return m_visible; }
    void setVisible(bool value, bool notify);
    std::uint64_t getAccessMask() const { return m_accessMask; }
    void setAccessMask(std::uint32_t low, std::uint32_t high, bool notify);
    std::uint64_t getHiddenMask() const { return m_hiddenMask; }
    void setHiddenMask(std::uint32_t low, std::uint32_t high, bool notify);
    const CString& getText() const { return m_text; }
    // Always marks the owner modified.
    void setText(const CString& text);

    // A disabled mask hides nothing and locks nothing.
    bool isEffectivelyVisible() const;
    bool isEffectivelyReadWrite() const;
    bool isInForce() const;

    void markOwnerModified();

private:
    void changed(bool notify);

    ViewMask* m_owner = nullptr;
    std::uint32_t m_id;
    bool m_readWrite = true;
    bool m_visible = true;
    std::uint64_t m_accessMask = 0;
    std::uint64_t m_hiddenMask = 0;
    CString m_text;
};

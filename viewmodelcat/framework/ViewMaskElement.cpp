#include "viewmodelcat/framework/ViewMaskElement.h"

#include "viewmodelcat/framework/ViewMask.h"

namespace {

std::uint64_t joinHalves(std::uint32_t low, std::uint32_t high)
{
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

// The format has no escape: a double quote would end the text early and a
// line break would split the line, so both are written in a form that
// reads back as one text.
CString fileText(const CString& text)
{
    CString written = text;
    written.Replace('"', '\'');
    written.Replace('\r', ' ');
    written.Replace('\n', ' ');
    return written;
}

} // namespace

ViewMaskElement::ViewMaskElement(std::uint32_t nodeKey) : m_id(nodeKey) {}

void ViewMaskElement::writeLine(std::ostream& out) const
{
    out << m_id << ' ' << (m_readWrite ? '1' : '0') << ' ' << (m_visible ? '1' : '0') << ' '
        << static_cast<std::uint32_t>(m_accessMask) << ' ' << static_cast<std::uint32_t>(m_hiddenMask) << " \""
        << fileText(m_text).str() << "\" \n";
}

void ViewMaskElement::changed(bool notify)
{
    if (notify)
        markOwnerModified();
}

void ViewMaskElement::setReadWrite(bool value, bool notify)
{
    m_readWrite = value;
    changed(notify);
}

void ViewMaskElement::setVisible(bool value, bool notify)
{
    m_visible = value;
    changed(notify);
}

void ViewMaskElement::setAccessMask(std::uint32_t low, std::uint32_t high, bool notify)
{
    m_accessMask = joinHalves(low, high);
    changed(notify);
}

void ViewMaskElement::setHiddenMask(std::uint32_t low, std::uint32_t high, bool notify)
{
    m_hiddenMask = joinHalves(low, high);
    changed(notify);
}

void ViewMaskElement::setText(const CString& text)
{
    m_text = text;
    markOwnerModified();
}

bool ViewMaskElement::isEffectivelyVisible() const
{
    return (m_owner && m_owner->isDisabled()) || m_visible;
}

bool ViewMaskElement::isEffectivelyReadWrite() const
{
    return (m_owner && m_owner->isDisabled()) || m_readWrite;
}

bool ViewMaskElement::isInForce() const
{
    return !(m_owner && m_owner->isDisabled());
}

void ViewMaskElement::markOwnerModified()
{
    if (m_owner)
        m_owner->markModified();
}

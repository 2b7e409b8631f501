#include "base/RealError.h"

#include "base/ErrorTextManager.h"

namespace {

RealError* copyChain(const RealError* source)
{
    return source ? new RealError(*source) : nullptr;
}

} // namespace

RealError::RealError(DWORD code, const RealError* cause, const CString& category, BYTE severity)
    : m_code(code), m_category(category), m_severity(severity)
{
    // Deep copy, link by link, so that a long chain does not recurse.
    RealError* tail = this;
    for (const RealError* src = cause; src; src = src->getInner()) {
        auto* link = new RealError(src->getCode(), nullptr, src->getCategory(), src->getSeverity());
        link->setDetailText(src->getDetailText());
        tail->m_inner.set(link);
        tail = link;
    }
}

RealError::RealError(const RealError& other)
    : RealError(other.m_code, other.getInner(), other.m_category, other.m_severity)
{
    m_detail = other.getDetailText();
}

RealError& RealError::operator=(const RealError& other)
{
    if (this != &other) {
        RealError* inner = copyChain(other.getInner());
        m_code = other.m_code;
        m_category = other.m_category;
        m_severity = other.m_severity;
        m_detail = other.getDetailText();
        m_inner.set(inner);
    }
    return *this;
}

RealError::~RealError()
{
    // Unlink link by link so that deleting a long chain does not recurse.
    RealError* next = m_inner.release();
    while (next) {
        RealError* after = next->m_inner.release();
        delete next;
        next = after;
    }
}

CString RealError::getText(ErrorTextModule module) const
{
    return ErrorTextManager::getInstance()->getText(m_category, m_code, m_severity, module);
}

CString RealError::getDetailText() const
{
    return m_detail;
}

void RealError::setDetailText(const CString& text)
{
    m_detail = text;
}

ErrorStatus::ErrorStatus(const ErrorStatus& other)
    : m_head(copyChain(other.getHead())), m_category(other.m_category)
{
}

ErrorStatus& ErrorStatus::operator=(const ErrorStatus& other)
{
    if (this != &other) {
        m_head.set(copyChain(other.getHead()));
        m_category = other.m_category;
    }
    return *this;
}

void ErrorStatus::setHead(std::unique_ptr<RealError> error)
{
    if (hasError())
        return; // the first error stays; the new one is dropped
    m_head.set(error.release());
}

#include "base/ErrorHandlerInterface.h"

#include "base/ErrorTextManager.h"

ErrorHandlerInterface::ErrorHandlerInterface(const CString& category) : m_status(category)
{
}

ErrorHandlerInterface::ErrorHandlerInterface(const ErrorHandlerInterface& other)
    : m_status(other.m_status)
{
}

ErrorHandlerInterface& ErrorHandlerInterface::operator=(const ErrorHandlerInterface& other)
{
    if (this != &other)
        m_status = other.m_status; // the delegate stays as it is
    return *this;
}

ErrorHandlerInterface::~ErrorHandlerInterface() = default;

const RealError* ErrorHandlerInterface::getError() const
{
    if (m_delegate)
        return m_delegate->getError();
    return m_status.getHead();
}

void ErrorHandlerInterface::record(const CString& category, DWORD code, BYTE severity,
                                   const CString& detail, const RealError* cause)
{
    ErrorStatus* status = getErrorStatus();
    if (status->hasError())
        return;
    auto error = std::make_unique<RealError>(code, cause, category, severity);
    error->setDetailText(detail);
    status->setHead(std::move(error));
}

void ErrorHandlerInterface::setError(DWORD code, BYTE severity, const CString& detail,
                                     const RealError* cause)
{
    if (m_delegate) {
        m_delegate->setError(code, severity, detail, cause);
        return;
    }
    record(m_status.getCategory(), code, severity, detail, cause);
}

void ErrorHandlerInterface::addError(DWORD code, BYTE severity, const RealError* cause)
{
    if (m_delegate) {
        m_delegate->addError(code, severity, cause);
        return;
    }
    record(m_status.getCategory(), code, severity, CString(), cause);
}

void ErrorHandlerInterface::resetError()
{
    if (m_delegate)
        m_delegate->resetError();
    m_status.clear();
}

ErrorStatus* ErrorHandlerInterface::getErrorStatus()
{
    if (m_delegate)
        return m_delegate->getErrorStatus();
    return &m_status;
}

bool ErrorHandlerInterface::hasError() const
{
    if (m_delegate)
        return m_delegate->hasError();
    return m_status.hasError();
}

DWORD ErrorHandlerInterface::getErrorCode() const
{
    if (m_delegate)
        return m_delegate->getErrorCode();
    const RealError* head = m_status.getHead();
    return head ? head->getCode() : ERRCODE_NO_ERROR;
}

CString ErrorHandlerInterface::getErrorText(ErrorTextModule module) const
{
    if (m_delegate)
        return m_delegate->getErrorText(module);
    const RealError* head = m_status.getHead();
    return head ? head->getText(module) : CString(kNoErrorText);
}

void ErrorHandlerInterface::setCategory(const CString& category)
{
    if (m_delegate) {
        m_delegate->setCategory(category);
        return;
    }
    m_status.setCategory(category);
}

BYTE ErrorHandlerInterface::getSeverity() const
{
    if (m_delegate)
        return m_delegate->getSeverity();
    const RealError* head = m_status.getHead();
    return head ? head->getSeverity() : BYTE{SEVERITY_NONE};
}

const RealError* ErrorHandlerInterface::innermost() const
{
    const RealError* e = m_status.getHead();
    while (e && e->hasInner())
        e = e->getInner();
    return e;
}

CString ErrorHandlerInterface::getLastErrorText() const
{
    if (m_delegate)
        return m_delegate->getLastErrorText();
    const RealError* last = innermost();
    return last ? last->getText() : CString(kNoErrorText);
}

CString ErrorHandlerInterface::getLastErrorCategory() const
{
    if (m_delegate)
        return m_delegate->getLastErrorCategory();
    const RealError* last = innermost();
    return last ? last->getCategory() : m_status.getCategory();
}

CString ErrorHandlerInterface::getCategory() const
{
    if (m_delegate)
        return m_delegate->getCategory();
    return m_status.getCategory();
}

WORD ErrorHandlerInterface::getErrorCount() const
{
    if (m_delegate)
        return m_delegate->getErrorCount();
    WORD count = 0;
    for (const RealError* e = m_status.getHead(); e && count < 0xFFFF; e = e->getInner())
        ++count;
    return count;
}

const RealError* ErrorHandlerInterface::getErrorAt(WORD position) const
{
    if (m_delegate)
        return m_delegate->getErrorAt(position);
    const RealError* e = m_status.getHead();
    for (WORD i = 0; e && i < position && e->hasInner(); ++i)
        e = e->getInner();
    return e;
}

CString ErrorHandlerInterface::getErrorTextAt(WORD position) const
{
    if (m_delegate)
        return m_delegate->getErrorTextAt(position);
    const RealError* e = getErrorAt(position);
    return e ? e->getText() : CString(kNoErrorText);
}

CString ErrorHandlerInterface::getErrorCategoryAt(WORD position) const
{
    if (m_delegate)
        return m_delegate->getErrorCategoryAt(position);
    const RealError* e = getErrorAt(position);
    return e ? e->getCategory() : m_status.getCategory();
}

CString ErrorHandlerInterface::getDetailText() const
{
    if (m_delegate)
        return m_delegate->getDetailText();
    const RealError* head = m_status.getHead();
    return head ? head->getDetailText() : CString();
}

CString ErrorHandlerInterface::getLastDetailText() const
{
    if (m_delegate)
        return m_delegate->getLastDetailText();
    const RealError* last = innermost();
    return last ? last->getDetailText() : CString();
}

CString ErrorHandlerInterface::getDetailTextAt(WORD position) const
{
    if (m_delegate)
        return m_delegate->getDetailTextAt(position);
    const RealError* e = getErrorAt(position);
    return e ? e->getDetailText() : CString();
}

bool ErrorHandlerInterface::setDelegate(ErrorHandlerInterface* delegate)
{
    // A circle of delegates would make every operation recurse for ever.
    for (const ErrorHandlerInterface* h = delegate; h; h = h->m_delegate)
        if (h == this)
            return false;
    m_delegate = delegate;
    return true;
}

void ErrorHandlerInterface::setErrorById(DWORD stringId, const CString& detail,
                                         const RealError* cause)
{
    DWORD code = ERRCODE_NO_ERROR;
    BYTE severity = SEVERITY_ERROR;
    CString category;
    if (!ErrorTextManager::getInstance()->findById(stringId, code, severity, category)) {
        // An identifier that names no error still records a failure: a code
        // 0 would count as no error and be overwritten by the next one.
        setError(ERRCODE_LOWER_LAYER, SEVERITY_ERROR, detail, cause);
        return;
    }
    m_status.setCategory(category);
    if (m_delegate) {
        // Recorded with the category found, so its text is the one the
        // identifier names, not a text of the delegate's category.
        record(category, code, severity, detail, cause);
        return;
    }
    setError(code, severity, detail, cause);
}

CString ErrorHandlerInterface::getAllErrorTexts() const
{
    if (m_delegate)
        return m_delegate->getAllErrorTexts();
    CString all;
    for (const RealError* e = m_status.getHead(); e; e = e->getInner()) {
        all += e->getText();
        all += '\n';
    }
    if (!all.IsEmpty())
        all.Delete(all.GetLength() - 1);
    return all;
}

DWORD ErrorHandlerInterface::getResourceId() const
{
    if (m_delegate)
        return m_delegate->getResourceId();
    const RealError* e = m_status.getHead();
    if (!e)
        return 0;
    while (e->getCode() <= ERRCODE_LOWER_LAYER && e->hasInner())
        e = e->getInner();
    return ErrorTextManager::getInstance()->getId(e->getCategory(), e->getCode(), e->getSeverity());
}

CString ErrorHandlerInterface::buildErrorReport(const CString& trailer) const
{
    CString report;
    const WORD count = getErrorCount();
    for (WORD i = 0; i < count; ++i) {
        const RealError* e = getErrorAt(i);
        if (!e || e->getCode() < 2)
            continue;
        CString text = getErrorTextAt(i);
        CString detail = getDetailTextAt(i);
        if (!detail.IsEmpty()) {
            text += '\n';
            text += detail;
        }
        text.Replace("\n", "\n\t");
        report.AppendFormat("%s: \n\t%s \n\n", getErrorCategoryAt(i).GetString(), text.GetString());
    }
    if (!trailer.IsEmpty()) {
        report += trailer;
        report += "\n\n";
    }
    return report;
}

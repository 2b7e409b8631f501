#include "base/ErrorHandlerInterface.h"

#include "base/ErrorTextManager.h"

ErrorHandlerInterface::ErrorHandlerInterface(const CString& category) : m_status(category)
{
}

ErrorHandlerInterface::ErrorHandlerInterface(const ErrorHandlerInterface& other)
{
    auto lock = other.lockErrorState();
    m_status = other.m_status;
    if (other.m_guard)
        guardErrorState();
}

ErrorHandlerInterface& ErrorHandlerInterface::operator=(const ErrorHandlerInterface& other)
{
    if (this == &other)
        return *this;
    ErrorStatus copy;
    {
        auto lock = other.lockErrorState();
        copy = other.m_status;
    }
    auto lock = lockErrorState();
    m_status = copy; // the delegate stays as it is
    return *this;
}

ErrorHandlerInterface::~ErrorHandlerInterface() = default;

void ErrorHandlerInterface::guardErrorState()
{
    if (!m_guard)
        m_guard = std::make_unique<std::recursive_mutex>();
}

std::unique_lock<std::recursive_mutex> ErrorHandlerInterface::lockErrorState() const
{
    return m_guard ? std::unique_lock<std::recursive_mutex>(*m_guard) : std::unique_lock<std::recursive_mutex>();
}

const RealError* ErrorHandlerInterface::getError() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getError();
    auto lock = lockErrorState();
    return m_status.getHead();
}

void ErrorHandlerInterface::record(const CString& category, DWORD code, BYTE severity, const CString& detail,
                                   const RealError* cause)
{
    if (ErrorHandlerInterface* delegate = getDelegate()) {
        delegate->record(category, code, severity, detail, cause);
        return;
    }
    auto lock = lockErrorState();
    if (m_status.hasError())
        return;
    auto error = std::make_unique<RealError>(code, cause, category, severity);
    error->setDetailText(detail);
    m_status.setHead(std::move(error));
}

void ErrorHandlerInterface::setError(DWORD code, BYTE severity, const CString& detail, const RealError* cause)
{
    if (ErrorHandlerInterface* delegate = getDelegate()) {
        delegate->setError(code, severity, detail, cause);
        return;
    }
    record(getCategory(), code, severity, detail, cause);
}

void ErrorHandlerInterface::addError(DWORD code, BYTE severity, const RealError* cause)
{
    if (ErrorHandlerInterface* delegate = getDelegate()) {
        delegate->addError(code, severity, cause);
        return;
    }
    record(getCategory(), code, severity, CString(), cause);
}

void ErrorHandlerInterface::resetError()
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        delegate->resetError();
    auto lock = lockErrorState();
    m_status.clear();
}

ErrorStatus* ErrorHandlerInterface::getErrorStatus()
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getErrorStatus();
    return &m_status;
}

bool ErrorHandlerInterface::hasError() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->hasError();
    auto lock = lockErrorState();
    return m_status.hasError();
}

DWORD ErrorHandlerInterface::getErrorCode() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getErrorCode();
    auto lock = lockErrorState();
    const RealError* head = m_status.getHead();
    return head ? head->getCode() : ERRCODE_NO_ERROR;
}

CString ErrorHandlerInterface::getErrorText(ErrorTextModule module) const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getErrorText(module);
    auto lock = lockErrorState();
    const RealError* head = m_status.getHead();
    return head ? head->getText(module) : CString(kNoErrorText);
}

void ErrorHandlerInterface::setCategory(const CString& category)
{
    if (ErrorHandlerInterface* delegate = getDelegate()) {
        delegate->setCategory(category);
        return;
    }
    auto lock = lockErrorState();
    m_status.setCategory(category);
}

BYTE ErrorHandlerInterface::getSeverity() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getSeverity();
    auto lock = lockErrorState();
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
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getLastErrorText();
    auto lock = lockErrorState();
    const RealError* last = innermost();
    return last ? last->getText() : CString(kNoErrorText);
}

CString ErrorHandlerInterface::getLastErrorCategory() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getLastErrorCategory();
    auto lock = lockErrorState();
    const RealError* last = innermost();
    return last ? last->getCategory() : m_status.getCategory();
}

CString ErrorHandlerInterface::getCategory() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getCategory();
    auto lock = lockErrorState();
    return m_status.getCategory();
}

WORD ErrorHandlerInterface::getErrorCount() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getErrorCount();
    auto lock = lockErrorState();
    WORD count = 0;
    for (const RealError* e = m_status.getHead(); e && count < 0xFFFF; e = e->getInner())
        ++count;
    return count;
}

const RealError* ErrorHandlerInterface::getErrorAt(WORD position) const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getErrorAt(position);
    auto lock = lockErrorState();
    const RealError* e = m_status.getHead();
    for (WORD i = 0; e && i < position && e->hasInner(); ++i)
        e = e->getInner();
    return e;
}

CString ErrorHandlerInterface::getErrorTextAt(WORD position) const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getErrorTextAt(position);
    auto lock = lockErrorState();
    const RealError* e = getErrorAt(position);
    return e ? e->getText() : CString(kNoErrorText);
}

CString ErrorHandlerInterface::getErrorCategoryAt(WORD position) const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getErrorCategoryAt(position);
    auto lock = lockErrorState();
    const RealError* e = getErrorAt(position);
    return e ? e->getCategory() : m_status.getCategory();
}

CString ErrorHandlerInterface::getDetailText() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getDetailText();
    auto lock = lockErrorState();
    const RealError* head = m_status.getHead();
    return head ? head->getDetailText() : CString();
}

CString ErrorHandlerInterface::getLastDetailText() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getLastDetailText();
    auto lock = lockErrorState();
    const RealError* last = innermost();
    return last ? last->getDetailText() : CString();
}

CString ErrorHandlerInterface::getDetailTextAt(WORD position) const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getDetailTextAt(position);
    auto lock = lockErrorState();
    const RealError* e = getErrorAt(position);
    return e ? e->getDetailText() : CString();
}

bool ErrorHandlerInterface::setDelegate(ErrorHandlerInterface* delegate)
{
    // A circle of delegates would make every operation recurse for ever.
    for (const ErrorHandlerInterface* h = delegate; h; h = h->getDelegate())
        if (h == this)
            return false;
    m_delegate.store(delegate);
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
    {
        auto lock = lockErrorState();
        m_status.setCategory(category);
    }
    if (getDelegate()) {
        // Recorded with the category found, so its text is the one the
        // identifier names, not a text of the delegate's category.
        record(category, code, severity, detail, cause);
        return;
    }
    setError(code, severity, detail, cause);
}

CString ErrorHandlerInterface::getAllErrorTexts() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getAllErrorTexts();
    auto lock = lockErrorState();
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
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getResourceId();
    auto lock = lockErrorState();
    const RealError* e = getSpecificError();
    return e ? ErrorTextManager::getInstance()->getId(e->getCategory(), e->getCode(), e->getSeverity()) : 0;
}

const RealError* ErrorHandlerInterface::getSpecificError() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getSpecificError();
    auto lock = lockErrorState();
    const RealError* e = m_status.getHead();
    while (e && e->getCode() <= ERRCODE_LOWER_LAYER && e->hasInner())
        e = e->getInner();
    return e;
}

CString ErrorHandlerInterface::getSpecificErrorText(ErrorTextModule module) const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getSpecificErrorText(module);
    auto lock = lockErrorState();
    const RealError* e = getSpecificError();
    return e ? e->getText(module) : CString(kNoErrorText);
}

CString ErrorHandlerInterface::getSpecificDetailText() const
{
    if (ErrorHandlerInterface* delegate = getDelegate())
        return delegate->getSpecificDetailText();
    auto lock = lockErrorState();
    const RealError* e = getSpecificError();
    return e ? e->getDetailText() : CString();
}

CString ErrorHandlerInterface::buildErrorReport(const CString& trailer) const
{
    // One state for the whole report: the chain cannot be reset meanwhile.
    const ErrorHandlerInterface* holder = this;
    while (const ErrorHandlerInterface* next = holder->getDelegate())
        holder = next;
    auto lock = holder->lockErrorState();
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

#pragma once
// One link of an error chain and the holder of a chain. A chain reads from
// the outermost (user-level) error down to its root cause.
#include <memory>

#include "base/TOptionalByValue.h"
#include "platform/CString.h"
#include "platform/StringTable.h"
#include "platform/Types.h"

// The resource module that error texts are looked up in; null means the
// default lookup.
using ErrorTextModule = HMODULE;

// Severities of an error record.
enum ErrorSeverity : BYTE {
    SEVERITY_ERROR = 0,
    SEVERITY_WARNING = 1,
    SEVERITY_INFO = 2,
    SEVERITY_NONE = 3,
};

// Codes every category shares.
constexpr DWORD ERRCODE_NO_ERROR = 0;
constexpr DWORD ERRCODE_LOWER_LAYER = 1;

class RealError {
public:
    // The cause chain is deep-copied; the caller keeps the cause it passed.
    RealError(DWORD code, const RealError* cause, const CString& category, BYTE severity);
    RealError(const RealError& other);
    RealError& operator=(const RealError& other);
    virtual ~RealError();

    // The string-table text of (category, code, severity).
    virtual CString getText(ErrorTextModule module = nullptr) const;
    virtual CString getDetailText() const;
    virtual void setDetailText(const CString& text);

    DWORD getCode() const { return m_code; }
    const CString& getCategory() const { return m_category; }
    BYTE getSeverity() const { return m_severity; }
    const RealError* getInner() const { return m_inner.get(); }
    RealError* getInner() { return m_inner.get(); }
    bool hasInner() const { return m_inner.hasValue(); }

private:
    DWORD m_code;
    CString m_category;
    BYTE m_severity;
    CString m_detail;
    TOptionalByValue<RealError> m_inner;
};

class ErrorStatus {
public:
    ErrorStatus() = default;
    explicit ErrorStatus(const CString& category) : m_category(category) {}
    ErrorStatus(const ErrorStatus& other);
    ErrorStatus& operator=(const ErrorStatus& other);
    ~ErrorStatus() = default;

    const RealError* getHead() const { return m_head.get(); }
    RealError* getHead() { return m_head.get(); }
    // A head with code 0 counts as no error.
    bool hasError() const { return m_head && m_head->getCode() != ERRCODE_NO_ERROR; }
    // Keeps the first error: while the head has a non-zero code the new
    // error is dropped.
    void setHead(std::unique_ptr<RealError> error);
    void clear() { m_head.reset(); }
    void setCategory(const CString& category) { m_category = category; }
    const CString& getCategory() const { return m_category; }

private:
    TOptionalByValue<RealError> m_head;
    CString m_category;
};

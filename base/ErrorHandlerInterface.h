#pragma once
// The error state that layers, files and documents carry. Failures are
// recorded here instead of thrown; callers test it after each call that can
// fail. The first error stays until resetError, so the chain always describes
// the first failure; a lower layer's error becomes the cause of the upper
// one's.
//
// An object whose error state two threads reach (a layer and its worker, or
// a cancel from another thread) guards it: every operation then runs under
// the object's own lock. While an error is held its chain does not change,
// so a record handed out stays valid until the next resetError.
#include <atomic>
#include <memory>
#include <mutex>

#include "base/RealError.h"
#include "platform/CString.h"
#include "platform/Types.h"

class ErrorHandlerInterface {
public:
    static constexpr const char* kNoErrorText = "There is no Error";

    explicit ErrorHandlerInterface(const CString& category = CString());
    // Copies the own chain and category; the copy has no delegate.
    ErrorHandlerInterface(const ErrorHandlerInterface& other);
    ErrorHandlerInterface& operator=(const ErrorHandlerInterface& other);
    virtual ~ErrorHandlerInterface();

    // While a delegate is set the operations act on it, except resetError
    // (clears both), setDelegate and setErrorById (see there).
    virtual const RealError* getError() const;
    // Records a new error unless one is held.
    virtual void setError(DWORD code, BYTE severity = SEVERITY_ERROR,
                          const CString& detail = CString(), const RealError* cause = nullptr);
    virtual void addError(DWORD code, BYTE severity = SEVERITY_ERROR, const RealError* cause = nullptr);
    virtual void resetError();
    virtual ErrorStatus* getErrorStatus();
    virtual bool hasError() const;
    virtual DWORD getErrorCode() const;
    virtual CString getErrorText(ErrorTextModule module = nullptr) const;
    virtual void setCategory(const CString& category);
    virtual BYTE getSeverity() const;
    virtual CString getLastErrorText() const;
    virtual CString getLastErrorCategory() const;
    virtual CString getCategory() const;
    virtual WORD getErrorCount() const;
    // Positions count from 0, the outermost error.
    virtual CString getErrorTextAt(WORD position) const;
    virtual CString getErrorCategoryAt(WORD position) const;
    virtual CString getDetailText() const;
    virtual CString getLastDetailText() const;
    virtual CString getDetailTextAt(WORD position) const;
    // Refused (false) when it would make the delegates run in a circle.
    virtual bool setDelegate(ErrorHandlerInterface* delegate);
    // A position past the end gives the innermost error.
    virtual const RealError* getErrorAt(WORD position) const;
    // Records the error that a string-table identifier names.
    virtual void setErrorById(DWORD stringId, const CString& detail = CString(),
                              const RealError* cause = nullptr);
    // Every link's text, from the head inwards, one a line.
    virtual CString getAllErrorTexts() const;
    // The identifier of the first error with a code above 1 (the innermost
    // one when there is none); 0 when no error is held.
    virtual DWORD getResourceId() const;
    // That error itself, and its texts: what failed, beyond the lower
    // layers' errors that carry it; null when no error is held.
    const RealError* getSpecificError() const;
    CString getSpecificErrorText(ErrorTextModule module = nullptr) const;
    CString getSpecificDetailText() const;

    // The errors with a code above 1 for showing to the user, then the
    // trailer (usually a question).
    CString buildErrorReport(const CString& trailer = CString()) const;

    ErrorHandlerInterface* getDelegate() const { return m_delegate.load(); }
    const ErrorStatus& getOwnErrorStatus() const { return m_status; }
    bool isErrorStateGuarded() const { return m_guard != nullptr; }

protected:
    // From the constructor, before another thread can reach the object.
    void guardErrorState();
    // Holds the object's own lock (nothing for an unguarded object) for a
    // sequence of operations that must see one state.
    std::unique_lock<std::recursive_mutex> lockErrorState() const;

private:
    const RealError* innermost() const;
    void record(const CString& category, DWORD code, BYTE severity, const CString& detail,
                const RealError* cause);

    ErrorStatus m_status;
    std::atomic<ErrorHandlerInterface*> m_delegate{nullptr};
    std::unique_ptr<std::recursive_mutex> m_guard;
};

#pragma once
// A communication job: what one run of the service document with the
// connected meter is to do, and, when the call returns, the run's error.
#include "base/ErrorHandlerInterface.h"
#include "base/TByReferenceList.h"
#include "base/TByValueList.h"
#include "base/TOptionalByValue.h"
#include "platform/CString.h"
#include "platform/Types.h"

class MorivaPart;

class ComSpec {
public:
    ComSpec(BYTE load, BYTE continuous, int viewCode, BYTE partsOnly);
    virtual ~ComSpec();

    ComSpec(const ComSpec&) = delete;
    ComSpec& operator=(const ComSpec&) = delete;

    BYTE isLoad() const { return m_load; }
    BYTE isContinuous() const { return m_continuous; }
    int getViewCode() const { return m_viewCode; }
    BYTE isPartsOnly() const { return m_partsOnly; }

    bool hasError() const { return m_error.hasValue(); }
    // The held error, null when none.
    const ErrorHandlerInterface* getError() const { return m_error.get(); }
    // Drops the held error; a non-zero code then becomes the one error held,
    // under the category text.
    void setError(const CString& category, DWORD code);

private:
    TOptionalByValue<ErrorHandlerInterface> m_error;
    BYTE m_load;
    BYTE m_continuous;
    int m_viewCode;
    BYTE m_partsOnly;
};

// A job of the service tree: parts to load or send, sub-jobs run after it,
// a check of the loaded result with retries, a one-shot pause and a status
// text. The parts belong to the meta-model and must outlive the job.
class ServiceTreeComSpec : public ComSpec {
public:
    static constexpr int kDefaultRetryWait = 1000;

    ServiceTreeComSpec(BYTE load, BYTE continuous, int viewCode, BYTE partsOnly);
    ~ServiceTreeComSpec() override;

    // Takes ownership; null is ignored.
    void addSubJob(ServiceTreeComSpec* job);
    int getSubJobCount() const { return m_subJobs.getCount(); }
    ServiceTreeComSpec* getSubJob(int index) const;

    void addPart(MorivaPart* part);
    int getPartCount() const { return m_parts.getCount(); }
    MorivaPart* getPart(int index) const;

    int setWaitBefore(int ms) { return m_waitBefore = ms; }
    int getWaitBefore() const { return m_waitBefore; }

    void setStatusTextId(int id) { m_statusTextId = id; }
    int getStatusTextId() const { return m_statusTextId; }

    void setCheckEnabled(BYTE enabled) { m_checkEnabled = enabled; }
    BYTE isCheckEnabled() const { return m_checkEnabled; }

    // expected: the accepted values of the part at index, separated by "|".
    void setExpectedResult(int index, const CString& expected);
    int getCheckPartIndex() const { return m_checkPartIndex; }
    const CString& getExpectedResult() const { return m_expectedResult; }

    // True when the check does not apply or the part under check holds one
    // of the expected values.
    bool checkResult() const;

    int setRetryWait(int ms) { return m_retryWait = ms; }
    int getRetryWait() const { return m_retryWait; }

private:
    TByValueList<ServiceTreeComSpec> m_subJobs;
    TByReferenceList<MorivaPart> m_parts;
    int m_waitBefore = 0;
    int m_statusTextId = 0;
    BYTE m_checkEnabled = 0;
    CString m_expectedResult;
    int m_checkPartIndex = -1;
    int m_retryWait = kDefaultRetryWait;
};

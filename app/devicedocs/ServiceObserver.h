#pragma once
// Watches the service parts of a document's description: a change made by
// the user (value hint, kind 0) writes the service at once through a meter
// run. Changes while a run owns the tree are ignored (they come from the
// run); notifications reach it on the GUI thread.
#include "base/AdvObserver.h"

class Hint;
class ParamSession;
class ServiceDeviceDoc;

class ServiceObserver : public AdvObserver {
public:
    explicit ServiceObserver(ServiceDeviceDoc& document);
    ~ServiceObserver() override;
    ServiceObserver(const ServiceObserver&) = delete;
    ServiceObserver& operator=(const ServiceObserver&) = delete;

    // 1 for the association-view and IEC modes, 0 otherwise.
    int getKind() const { return m_kind; }
    bool isBusy() const { return m_busy; }
    int getWatchedCount() const { return m_watched; }

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    // The write of a watched change; false when nothing ran.
    bool trigger(const Hint* hint);

private:
    ServiceDeviceDoc& m_document;
    int m_kind;
    bool m_busy = false;
    bool m_ownSession = false;
    int m_watched = 0;
};

#pragma once
// The data-base saves of the plain document, the question about a changed
// view mask before them, and the emergency save into a ".ddx" file after a
// failed save. GUI thread; 0 is success.
#include "app/documents/AppVisitor.h"

class SaveVisitor : public AppVisitor {
public:
    int visit(ApplicationObject* application, ApplicationInfo* info) override;
};

class SaveAsVisitor : public AppVisitor {
public:
    // A cancelled name dialog: nothing was stored.
    static constexpr int kCancelled = 1;
    int visit(ApplicationObject* application, ApplicationInfo* info) override;
};

class SaveMasksVisitor : public AppVisitor {
public:
    explicit SaveMasksVisitor(bool alwaysAsk) : m_alwaysAsk(alwaysAsk) {}
    int visit(ApplicationObject* application, ApplicationInfo* info) override;

private:
    bool m_alwaysAsk;
};

class PanicSaveVisitor : public AppVisitor {
public:
    // Left without OK or with an empty path.
    static constexpr int kCancelled = 1;
    // The description or a view mask could not be written.
    static constexpr int kFailed = 2;
    int visit(ApplicationObject* application, ApplicationInfo* info) override;
};

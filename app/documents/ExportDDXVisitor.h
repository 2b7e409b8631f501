#pragma once
// Exporters of one stored data set into a file: a device description as an
// exchange file (".ddx": the description, its view masks, the type
// description, the tree model and the logical model) or as an order
// (".ddo"), a view mask as a mask file (".ttm"). Each is built from the
// data set's load request (not owned) and the output path, and runs with
// visit(). GUI thread.
#include "base/VisitorBase.h"
#include "platform/CString.h"

class ObjectInfo;

// What the exporters share: the source's request and the file written.
class ExportVisitor : public VisitorBase {
public:
    ExportVisitor(ObjectInfo* source, const CString& outputPath) : m_source(source), m_outputPath(outputPath) {}
    // Why the last visit failed, in words: what could not be read, and the
    // store's error, or why the file could not be written. Empty after a
    // success or a question the user declined.
    CString getFailure() const { return m_failure; }

protected:
    // Starts a visit: no failure yet.
    void begin();
    // The failure of the write when one failed since begin, else why
    // (with the holder's errors when it holds any); answers result.
    int fail(int result, const CString& why);

    ObjectInfo* m_source;
    CString m_outputPath;

private:
    CString m_failure;
};

class ExportDDXVisitor : public ExportVisitor {
public:
    using ExportVisitor::ExportVisitor;
    // 0, or -1 when a part could not be read or written.
    int visit() override;
};

class ExportTTMVisitor : public ExportVisitor {
public:
    using ExportVisitor::ExportVisitor;
    // 0, or 1 when the mask could not be read or written.
    int visit() override;
};

class ExportDDOVisitor : public ExportVisitor {
public:
    enum : int { kNotAnOrderDeclined = -2, kInconsistentDeclined = -3, kNotLockedDeclined = -4 };
    using ExportVisitor::ExportVisitor;
    // 0, -1 when the description could not be read or written, or the
    // question the user declined.
    int visit() override;
};

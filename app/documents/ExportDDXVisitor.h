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

class ExportDDXVisitor : public VisitorBase {
public:
    ExportDDXVisitor(ObjectInfo* source, const CString& outputPath) : m_source(source), m_outputPath(outputPath) {}
    // 0, or -1 when a part could not be read or written.
    int visit() override;

private:
    ObjectInfo* m_source;
    CString m_outputPath;
};

class ExportTTMVisitor : public VisitorBase {
public:
    ExportTTMVisitor(ObjectInfo* source, const CString& outputPath) : m_source(source), m_outputPath(outputPath) {}
    // 0, or 1 when the mask could not be read or written.
    int visit() override;

private:
    ObjectInfo* m_source;
    CString m_outputPath;
};

class ExportDDOVisitor : public VisitorBase {
public:
    enum : int { kNotAnOrderDeclined = -2, kInconsistentDeclined = -3, kNotLockedDeclined = -4 };
    ExportDDOVisitor(ObjectInfo* source, const CString& outputPath) : m_source(source), m_outputPath(outputPath) {}
    // 0, -1 when the description could not be read or written, or the
    // question the user declined.
    int visit() override;

private:
    ObjectInfo* m_source;
    CString m_outputPath;
};

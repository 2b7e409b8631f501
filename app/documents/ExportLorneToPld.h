#pragma once
// The parameters of a document that carry a Lorne number, as the
// production line's data file (".qor"): one line "<number>=<value>" per
// Lorne model of the tree's Lorne index, in the index's order; an unbound
// model writes its number and "=" only. CR LF, nothing else in the file.
#include "app/documents/AppVisitor.h"
#include "base/ErrorHandlerInterface.h"
#include "base/FileString.h"

class ExportLorneToPld : public AppVisitor, public ErrorHandlerInterface {
public:
    static constexpr const char* kExtension = "qor";

    // The proposed name may be empty, lack a folder or an extension.
    explicit ExportLorneToPld(const CString& proposedName);

    // 0 written, cancelled or nothing to do; 1 when the file could not be
    // written (the error state tells why).
    int visit(ApplicationObject* application, ApplicationInfo* info) override;

    CString getFilePath() const { return m_targetFile; }
    bool isCancelled() const { return m_cancelled; }
    bool isWritten() const { return m_written; }

    // The command's closing message: "File %s successfully exported!" after
    // a written file, "Export data to %s failed!\n[Error: %s]" after a
    // failure, nothing when cancelled or when nothing was to be done.
    void showResult() const;

private:
    bool chooseTarget(DeviceDescription& description);
    bool writeLines(RootViewModel& root);

    FileString m_targetFile;
    bool m_cancelled = false;
    bool m_written = false;
};

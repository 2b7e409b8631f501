#pragma once
// The visitors that write a document's description to a file, and the
// version header that each of them stamps into the file header: the
// "Create" keys of the first save stay, the "Modify" keys follow every
// later one. GUI thread; 0 is success, 1 a cancelled dialog.
#include <vector>

#include "app/documents/AppVisitor.h"
#include "platform/CString.h"

class DDObjectInfo;
class DeviceDescInfo;
class DocumentAccess;

class SaveFileBaseVisitor : public AppVisitor {
public:
    static constexpr int kCancelled = 1;

    int visit(ApplicationObject* application, ApplicationInfo* info) override = 0;
    virtual void writeVersionHeader(DeviceDescription* description);

    // "%d.%d%d (%d)" of the four version numbers.
    static CString formatToolVersion(const int numbers[4]);
    // The extensions of "dds.ldd" and the like, empty fields skipped.
    static std::vector<CString> splitExtensions(const CString& extensions);
    // The pairs of the save filter whose pattern ends in "*.*" or one of
    // the extensions, joined again and ended with "||".
    static CString buildFilter(const CString& extensions);
    // (i + 1) / 2 for the position i of "*.<extension>" in the filter.
    static int filterIndex(const CString& filter, const CString& extension);

protected:
    SaveFileBaseVisitor(const CString& category, const CString& extensions, DocumentAccess* document,
                        bool convertedOption)
        : m_category(category), m_extensions(extensions), m_document(document), m_convertedOption(convertedOption)
    {
    }

    DeviceDescInfo* m_fileInfo = nullptr;
    // The registry prefix of the last-used folder, the extensions joined by
    // ".", the document (may be null) and whether the file is written
    // through the converters.
    CString m_category;
    CString m_extensions;
    DocumentAccess* m_document;
    bool m_convertedOption;
};

class SaveAsFileVisitor : public SaveFileBaseVisitor {
public:
    SaveAsFileVisitor(const CString& category, const CString& extensions, DocumentAccess* document, bool clearTouched,
                      bool convertedOption, bool keepIdentity);
    int visit(ApplicationObject* application, ApplicationInfo* info) override;

    void setDefaultValueMode(bool mode, bool paramFlag, bool ldd);
    void setFirmwareRename(bool on, const CString& suffix);
    bool isCancelled() const { return m_cancelled; }

    // The proposed file name (before completion).
    CString proposeName(const CString& documentPath, DeviceDescription& description, const CString& firmware) const;

private:
    int writeDocument(ApplicationObject& application, const CString& path);
    int writeDefaultValues(ApplicationObject& application, const CString& path);
    void takeNewIdentity(const CString& path, const CString& completed);
    // A save that was refused, or a copy, leaves the description's file
    // name and name as they were before the dialog.
    void keepOldIdentity(DeviceDescription& description) const;

    bool m_clearTouched;
    bool m_keepIdentity;
    bool m_defaultValueMode = false;
    bool m_lddFlag = false;
    bool m_paramFlag = false;
    bool m_firmwareRename = false;
    CString m_renameSuffix;
    bool m_cancelled = false;
    CString m_savedFileName;
    CString m_savedName;
};

class SaveFileVisitor : public SaveFileBaseVisitor {
public:
    static constexpr int kLddWriteFailed = 18762;

    SaveFileVisitor(const CString& category, const CString& extensions, DocumentAccess* document,
                    bool convertedOption);
    int visit(ApplicationObject* application, ApplicationInfo* info) override;
};

class SaveAsCompareVisitor : public SaveFileBaseVisitor {
public:
    SaveAsCompareVisitor(const CString& category, const CString& extensions, DocumentAccess* document,
                         bool convertedOption);
    int visit(ApplicationObject* application, ApplicationInfo* info) override;
};

// The firmware version of a description: what it holds, else its header's
// "FirmwareVersion", which it then keeps.
CString takeFirmwareVersion(DeviceDescription& description);

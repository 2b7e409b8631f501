#pragma once
// Production files for field parametrisation: the document's logical
// description converted into physical descriptions, one file per converter
// definition ("<LogicalModelID>_<version>_OP.lpc") that matches the
// document (ExportDDP), or one transfer file for the document's version
// after a save dialog (ExportDDPParamTree).
#include <vector>

#include "app/documents/AppVisitor.h"
#include "base/ErrorHandlerInterface.h"
#include "platform/CString.h"

class DDConverter;
class DeviceDescription;

class ExportDDP : public AppVisitor, public ErrorHandlerInterface {
public:
    // Results of visit.
    enum : int {
        kDone = 0,
        kWriteFailed = 1,
        kInconsistent = -1,
        kConversionErrors = -5,
        kNoConverterFile = -6,
        kDeclined = -999,
        kNoDescription = -1000,
    };
    static constexpr const char* kProductionKind = "_OP";

    ExportDDP(const CString& targetPath, bool askUser, bool singleVersion);

    int visit(ApplicationObject* application, ApplicationInfo* info) override;
    virtual int exportFiles(ApplicationObject& application, const CString& path);
    // The entries "<name.ext>", one a line.
    virtual CString getErrorFiles() const;
    virtual CString getExportedFiles() const;
    // "*", or the version the document's tree or model stands for.
    virtual CString getVersionDesignation(ApplicationObject* application);
    virtual int exportBySoftwareVersion(ApplicationObject& application, const CString& path);
    int exportOne(ApplicationObject& application, const CString& version, const CString& path);
    // Whether a production file that the export would write exists already.
    bool productionFileExists(const CString& path, ApplicationObject& application);
    static void copyDescriptionHeader(ApplicationObject& application, DeviceDescription& physical);

    const CString& getTargetPath() const { return m_targetPath; }
    bool hasConversionErrors() const { return m_conversionErrors; }

protected:
    // The versions named by the converter definitions of the pattern
    // ("<LogicalModelID>_*_op", or the designation for a single version):
    // the third piece from the end of each file name, sorted.
    std::vector<CString> findConverterVersions(ApplicationObject& application);
    CString converterPattern(ApplicationObject& application);
    // True when the export ends here: without a description (-1000), or for
    // a second-generation tree, exported by software version.
    bool exportsBySoftwareVersion(ApplicationObject& application, const CString& path, int& result);
    // "<title_version.ext>" beside the target.
    static CString versionPath(const CString& target, const CString& version);
    static CString entry(const CString& path);
    // Whether the definition "<LogicalModelID>_<version>_OP" exists (error 6
    // when not).
    bool hasProductionDefinition(const DeviceDescription& description, const CString& version);
    // The production converter of the version; null (error 13) when it does
    // not load.
    DDConverter* loadProductionConverter(ApplicationObject& application, const CString& version);
    // Asks whether a file converted with errors is written.
    bool askToWrite(DDConverter& converter, const CString& path);
    int writePhysical(DeviceDescription& physical, const CString& path);
    // The end of a single-version export: the question after conversion
    // errors, the file, the access-list check when asked.
    int writeConverted(DDConverter& converter, const CString& version, const CString& path, bool checkAccessLists);

    CString m_targetPath;
    bool m_conversionErrors = false;
    CString m_errorFiles;
    CString m_exportedFiles;
    bool m_askUser;
    bool m_singleVersion;
    bool m_asked = false;
};

class ExportDDPParamTree : public ExportDDP {
public:
    static constexpr const char* kCategory = "ZuraViv";
    static constexpr const char* kKeyPrefix = "ExportDDP";

    // "Export Transfer File...": an empty path, the command's text as caption.
    ExportDDPParamTree(const CString& targetPath, const CString& caption, bool askUser);

    int visit(ApplicationObject* application, ApplicationInfo* info) override;
    int exportFiles(ApplicationObject& application, const CString& path) override;
    CString getErrorFiles() const override;
    CString getExportedFiles() const override;
    virtual CString getTransferVersion(ApplicationObject& application);
    bool chooseTargetFile(ApplicationObject& application);

private:
    CString m_caption;
};

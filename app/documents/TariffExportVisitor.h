#pragma once
// What the two tariff exports share: the file proposal and save dialog, the
// conversion of the document's description with the converter "IEC" into a
// physical description, and the closing report. The subclasses write the
// file (the IEC W4 command file, the TOU XML file).
#include <iosfwd>

#include "app/documents/AppVisitor.h"
#include "base/ErrorHandlerInterface.h"
#include "platform/CString.h"

class DeviceDescription;
class TouExportBlocks;

class TariffExportVisitor : public ErrorHandlerInterface, public AppVisitor {
public:
    // Results of visit; kNotWritten when the file could not be written.
    enum : int { kDone = 0, kConversionFailed = 1, kNotWritten = 2, kConverterNotFound = 6 };
    static constexpr const char* kConverterName = "IEC";

    // The proposed file: the description's name when it is a safe file-name
    // text, else the default name, in the last-used folder (else the user's
    // documents folder). A save dialog asks; false when cancelled.
    bool chooseFile(const CString& name);
    const CString& getFilePath() const { return m_filePath; }
    const CString& getCaption() const { return m_caption; }

    // Creates the file and writes it; a file that cannot be written is an
    // error of the visitor. The folder is remembered after a good write.
    void writeFile(DeviceDescription& physical);

protected:
    // defaultFile "IEC_TOU.dat", folderKey "IECExport" (value
    // "IECExportPath" of "ZuraViv"), the dialog's extension and filter.
    TariffExportVisitor(const CString& caption, const char* defaultFile, const char* folderKey,
                        const char* defaultExtension, const char* filter);

    // The body of the file.
    virtual void writeContent(std::ostream& out, DeviceDescription& physical) = 0;

    // Converts and writes (the common part of visit after the file choice);
    // the result of visit.
    int convertAndWrite(ApplicationObject& application);
    // Members that had no value to encode are an error of the export.
    void reportUnencoded(const TouExportBlocks& blocks);
    // The closing message: the error report, or "successfully exported".
    void reportResult();

private:
    CString m_filePath;
    CString m_exportFolder;
    CString m_caption;
    CString m_folderKey;
    CString m_defaultExtension;
    CString m_filter;
};

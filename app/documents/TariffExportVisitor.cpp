#include "app/documents/TariffExportVisitor.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/ExportMessages.h"
#include "app/documents/TouExportBlocks.h"
#include "base/SafeFileName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "platform/FileMode.h"
#include "platform/TextFile.h"

TariffExportVisitor::TariffExportVisitor(const CString& caption, const char* defaultFile, const char* folderKey,
                                         const char* defaultExtension, const char* filter)
    : ErrorHandlerInterface(DeviceDocError::kCategory),
      m_filePath(defaultFile),
      m_exportFolder(DocumentSettings::lastFolder(folderKey)),
      m_caption(caption),
      m_folderKey(folderKey),
      m_defaultExtension(defaultExtension),
      m_filter(filter)
{
}

bool TariffExportVisitor::chooseFile(const CString& name)
{
    // The name may come from a meter; an unsafe one is not proposed.
    if (!name.IsEmpty() && isSafeFileNameText(name))
        m_filePath = name;
    const CString folder = exportFolderOrDocuments(m_exportFolder);
    CString chosen;
    if (!askSaveFile(folder, m_filePath, m_filter, m_defaultExtension, chosen))
        return false;
    m_filePath = chosen;
    return true;
}

void TariffExportVisitor::writeFile(DeviceDescription& physical)
{
    platform::TextFileWriter file;
    if (!file.open(m_filePath, platform::TextFileWriter::Mode::Replace, platform::kOwnerOnlyFileMode)) {
        setError(DeviceDocError::UnknownError, SEVERITY_ERROR, fileWriteFailureText(m_filePath));
        return;
    }
    writeContent(file.stream(), physical);
    if (!file.close()) {
        setError(DeviceDocError::UnknownError, SEVERITY_ERROR, fileWriteFailureText(m_filePath));
        return;
    }
    if (!hasError())
        DocumentSettings::setLastFolder(m_folderKey, m_filePath);
}

int TariffExportVisitor::convertAndWrite(ApplicationObject& application)
{
    application.notifyProgress(ApplicationObject::kProgressLoadingConverters);
    application.clearConverters();
    DDConverter* converter = application.getConverter(kConverterName, CString());
    if (converter == nullptr) {
        addError(DeviceDocError::ConverterFileNotFound, SEVERITY_ERROR);
        return kConverterNotFound;
    }
    application.notifyProgress(ApplicationObject::kProgressLoadingFile);
    DeviceDescription* physical = converter->getPhysicalDescription();
    if (physical == nullptr)
        return kDone;
    application.notifyProgress(ApplicationObject::kProgressConverting);
    physical->clearTouched();
    setConverterPhase(1);
    converter->updatePhysicalDD();
    converter->markPhysicalDD(false);
    int result = kDone;
    if (converter->hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, converter->getError());
        result = kConversionFailed;
    } else {
        application.notifyProgress(ApplicationObject::kProgressWritingFile);
        writeFile(*physical);
        if (hasError())
            result = kNotWritten;
    }
    converter->unmarkPhysicalDD();
    return result;
}

void TariffExportVisitor::reportUnencoded(const TouExportBlocks& blocks)
{
    if (blocks.getFailedLines().empty())
        return;
    CString text = "No value to write for";
    for (const CString& line : blocks.getFailedLines())
        text += "\n" + line;
    setError(DeviceDocError::UnknownError, SEVERITY_ERROR, text);
}

void TariffExportVisitor::reportResult()
{
    if (hasError()) {
        showErrorReport(*this, CString());
        resetError();
        return;
    }
    showExportMessage(kTextTransferExported, m_filePath.IsEmpty() ? CString() : "<" + m_filePath + ">",
                      ui::MB_ICONINFORMATION);
}

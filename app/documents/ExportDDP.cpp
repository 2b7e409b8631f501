#include "app/documents/ExportDDP.h"

#include <algorithm>
#include <filesystem>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentMessages.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/ExportMessages.h"
#include "base/FileString.h"
#include "base/SafeFileName.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "lpmconvertercat/framework/DDConverterFileInfo.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "platform/TextFile.h"
#include "viewmodelcat/framework/LORNEMap.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

constexpr const char* kFirmwareVersionKey = "FirmwareVersion";
constexpr const char* kTreeTypeKey = "TreeType";
constexpr const char* kDefaultTransferFile = "Production.prd";
constexpr std::uint64_t kVersionLorneNumber = 1005;

// The maker's meter models whose trees are stored as they are, and those
// whose logical model stands for version A04.
const char* const kFixedModels[] = {"NVR560_01", "NVR565_01", "NVR570_01"};
const char* const kA04Models[] = {"NVR560", "NVR565", "NVR570"};

template <std::size_t N>
bool isListed(const CString& name, const char* const (&table)[N])
{
    return std::any_of(std::begin(table), std::end(table), [&](const char* listed) { return name == listed; });
}

bool endsWithNoCase(const CString& text, const CString& end)
{
    return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()).CompareNoCase(end) == 0;
}

bool startsWithNoCase(const CString& text, const CString& start)
{
    return text.GetLength() >= start.GetLength() && text.Left(start.GetLength()).CompareNoCase(start) == 0;
}

// The file's version; a communication unit's file also names its tree,
// without which it is read as no production file.
void setFileVersion(DeviceDescription& physical, const CString& version)
{
    physical.getFileInfo().setValue(kFirmwareVersionKey, version);
    if (version.Left(1) == "D") {
        physical.setTreeType("DPara");
        physical.getFileInfo().setValue(kTreeTypeKey, "DPara");
    }
}

} // namespace

ExportDDP::ExportDDP(const CString& targetPath, bool askUser, bool singleVersion)
    : ErrorHandlerInterface(DeviceDocError::kCategory),
      m_targetPath(targetPath),
      m_askUser(askUser),
      m_singleVersion(singleVersion)
{
}

CString ExportDDP::entry(const CString& path)
{
    const FileString file(path);
    return "<" + file.getFileTitle() + "." + file.getExtension() + ">";
}

CString ExportDDP::versionPath(const CString& target, const CString& version)
{
    const FileString file(target);
    return exportFolderOrDocuments(file.getDirectory()) + file.getFileTitle() + "_" + version + "." +
           file.getExtension();
}

CString ExportDDP::getErrorFiles() const
{
    if (m_singleVersion)
        return m_errorFiles.Mid(1);
    return m_errorFiles.IsEmpty() ? m_errorFiles : m_errorFiles + "\n";
}

CString ExportDDP::getExportedFiles() const
{
    if (m_singleVersion)
        return m_exportedFiles.Mid(1);
    return m_exportedFiles.IsEmpty() ? m_exportedFiles : m_exportedFiles + "\n";
}

CString ExportDDP::getVersionDesignation(ApplicationObject* application)
{
    DeviceDescription* description = application ? application->getDeviceDescription() : nullptr;
    if (description == nullptr)
        return "*";
    RootViewModel* root = application->getRootViewModel();
    if (root != nullptr && root->getLorneMap().getCount() > 0) {
        CString version = root->getLorneMap().getValueText(kVersionLorneNumber);
        version.Replace("_", "B11");
        return version;
    }
    return isListed(description->getLogicalModelId(), kA04Models) ? CString("A04") : CString("*");
}

CString ExportDDP::converterPattern(ApplicationObject& application)
{
    const CString middle = m_singleVersion ? getVersionDesignation(&application) : CString("*");
    return application.getDeviceDescription()->getLogicalModelId() + "_" + middle + "_op";
}

std::vector<CString> ExportDDP::findConverterVersions(ApplicationObject& application)
{
    std::vector<CString> versions;
    DeviceDescription* description = application.getDeviceDescription();
    const CString modelId = description->getLogicalModelId();
    // The folder the converters are loaded from; no folder for a model id
    // that is no safe file name.
    const CString probe = converterFilePath(modelId + "_X" + kProductionKind, "lpc");
    if (probe.IsEmpty())
        return versions;
    const CString middle = m_singleVersion ? getVersionDesignation(&application) : CString("*");
    const CString prefix = modelId + "_";
    const CString suffix = CString("_op.lpc");
    std::error_code error;
    for (const auto& item :
         std::filesystem::directory_iterator(platform::toFileSystemPath(FileString(probe).getDirectory()), error)) {
        const CString name = platform::fromFileSystemPath(item.path().filename().string());
        if (!item.is_regular_file(error) || !startsWithNoCase(name, prefix) || !endsWithNoCase(name, suffix) ||
            name.GetLength() < prefix.GetLength() + suffix.GetLength())
            continue;
        if (middle != "*" &&
            name.Mid(prefix.GetLength(), name.GetLength() - prefix.GetLength() - suffix.GetLength()).CompareNoCase(
                middle) != 0)
            continue;
        std::vector<CString> pieces;
        int start = 0;
        for (CString piece = name.Tokenize("_.", start); start >= 0; piece = name.Tokenize("_.", start))
            pieces.push_back(piece);
        if (pieces.size() >= 3)
            versions.push_back(pieces[pieces.size() - 3]);
    }
    std::sort(versions.begin(), versions.end());
    return versions;
}

bool ExportDDP::productionFileExists(const CString& path, ApplicationObject& application)
{
    DeviceDescription* description = application.getDeviceDescription();
    if (description == nullptr || !description->getTreeType().IsEmpty())
        return false;
    // The files the export would write, in the letter case it writes them.
    for (const CString& version : findConverterVersions(application)) {
        if (isSafeFileNameText(version) && FileString(versionPath(path, version)).exists())
            return true;
    }
    return false;
}

int ExportDDP::visit(ApplicationObject* application, ApplicationInfo* info)
{
    DeviceDescription* description = info != nullptr ? info->getDeviceDescription() : nullptr;
    if (application == nullptr || description == nullptr)
        return kNoDescription;
    RootViewModel* root = info->getRootViewModel();
    const int provisional = !description->isConsistent() || (root != nullptr && !root->isValidDeep()) ? kInconsistent
                                                                                                      : kDone;
    int result = kDone;
    if (root != nullptr && isListed(FileString(root->getFilePath()).getFileTitle(), kFixedModels)) {
        description->getFileInfo().setValue(kFirmwareVersionKey, getVersionDesignation(application));
        DDObjectInfo request(false, m_targetPath, 1, true, false);
        const int stored = application->storeToObjectInfo(&request, false);
        if (stored != 0) {
            m_errorFiles += "\n" + entry(m_targetPath);
            result = stored - 3000;
        } else {
            m_exportedFiles += "\n" + entry(m_targetPath);
        }
    } else {
        CString path = m_targetPath;
        DD_Helper* helper = description->getHelper();
        CString versions[2];
        if (helper != nullptr) {
            helper->texts().readSoftwareVersion(versions[0]);
            helper->configuration().getCuSoftwareVersion(versions[1]);
        }
        for (const CString& version : versions) {
            const int at = path.GetLength() - 8;
            if (!version.IsEmpty() && path.GetLength() >= 9 && path.Find("_" + version + ".") == at)
                path = path.Left(at) + path.Right(4);
        }
        if (m_askUser && productionFileExists(path, *application) &&
            documentMessages::showById(kTextReplaceQuestion, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return kDeclined;
        result = exportFiles(*application, path);
        // A failure of its own wins over the note that the data may be
        // inconsistent.
        if (provisional == kInconsistent && result == kDone)
            result = kInconsistent;
    }
    if (result == kDone && m_conversionErrors)
        result = kConversionErrors;
    return result;
}

bool ExportDDP::hasProductionDefinition(const DeviceDescription& description, const CString& version)
{
    const CString name = description.getLogicalModelId() + "_" + version + kProductionKind;
    const CString definition = converterFilePath(name, "lpc");
    if (definition.IsEmpty() || !FileString(definition).exists()) {
        setError(DeviceDocError::ConverterFileNotFound, SEVERITY_ERROR, definition.IsEmpty() ? name : definition);
        return false;
    }
    return true;
}

DDConverter* ExportDDP::loadProductionConverter(ApplicationObject& application, const CString& version)
{
    application.clearConverters();
    DDConverter* converter = application.getConverter(version, kProductionKind);
    if (converter == nullptr || converter->getPhysicalDescription() == nullptr) {
        setError(DeviceDocError::SettingsMismatch, SEVERITY_ERROR, "<" + version + ".pmo>");
        return nullptr;
    }
    return converter;
}

bool ExportDDP::askToWrite(DDConverter& converter, const CString& path)
{
    bool write = false;
    if (m_singleVersion) {
        write = documentMessages::showErrorReport(converter, kTextProceedQuestion, ui::MB_YESNO) == ui::IDYES;
        converter.resetError();
    } else {
        write = showExportMessage(kTextConversionQuestion, path, ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::IDYES;
    }
    return write;
}

int ExportDDP::writePhysical(DeviceDescription& physical, const CString& path)
{
    DDObjectInfo request(false, path, 1, true, false);
    if (physical.writeToFile(request))
        return kDone;
    setError(DeviceDocError::UnknownError, SEVERITY_ERROR, fileWriteFailureText(path));
    return kWriteFailed;
}

bool ExportDDP::exportsBySoftwareVersion(ApplicationObject& application, const CString& path, int& result)
{
    DeviceDescription* description = application.getDeviceDescription();
    if (description == nullptr) {
        result = kNoDescription;
        return true;
    }
    if (description->getTreeType().IsEmpty())
        return false;
    result = exportBySoftwareVersion(application, path);
    return true;
}

int ExportDDP::exportFiles(ApplicationObject& application, const CString& path)
{
    int routed = kDone;
    if (exportsBySoftwareVersion(application, path, routed))
        return routed;
    DeviceDescription* description = application.getDeviceDescription();
    const std::vector<CString> versions = findConverterVersions(application);
    if (versions.empty()) {
        setError(DeviceDocError::ConverterFileNotFound, SEVERITY_ERROR, converterPattern(application) + ".lpc");
        return kNoConverterFile;
    }
    int result = kDone;
    bool anyConverter = false;
    for (const CString& version : versions) {
        // The version comes from a file name and names the file written.
        if (!isSafeFileNameText(version))
            continue;
        application.clearConverters();
        DDConverter* converter = application.getConverter(version, kProductionKind);
        if (converter == nullptr || converter->getPhysicalDescription() == nullptr)
            continue;
        anyConverter = true;
        const CString target = versionPath(path, version);
        DeviceDescription& physical = *converter->getPhysicalDescription();
        physical.clearTouched();
        setConverterPhase(1);
        converter->updatePhysicalDD();
        converter->markPhysicalDD(false);
        bool write = true;
        if (converter->hasError()) {
            m_conversionErrors = true;
            if (!m_askUser) {
                write = false;
            } else if (!m_asked) {
                m_asked = true;
                write = askToWrite(*converter, target);
                if (!write)
                    m_errorFiles.Empty();
            }
            if (write)
                m_errorFiles += "\n" + entry(target);
        } else {
            m_exportedFiles += "\n" + entry(target);
        }
        if (write) {
            setFileVersion(physical, version);
            physical.setName(description->getName());
            if (writePhysical(physical, target) != kDone && result == kDone)
                result = kWriteFailed;
        }
        converter->unmarkPhysicalDD();
    }
    // Definitions that all fail to load write nothing: that is no success.
    if (!anyConverter) {
        addError(DeviceDocError::ConvertersFailed, SEVERITY_ERROR);
        return kNoConverterFile;
    }
    return result;
}

int ExportDDP::exportBySoftwareVersion(ApplicationObject& application, const CString& path)
{
    DeviceDescription* description = application.getDeviceDescription();
    DD_Helper* helper = description->getHelper();
    CString meter;
    CString unit;
    if (helper != nullptr) {
        helper->texts().readSoftwareVersion(meter);
        helper->configuration().getCuSoftwareVersion(unit);
    }
    if (!description->getFileInfo().getOpFlag())
        return exportOne(application, description->getTreeType().Left(1) == "D" ? unit : meter, path);
    int result = kDone;
    for (const CString& version : {meter, unit}) {
        if (version.IsEmpty())
            continue;
        const int one = exportOne(application, version, versionPath(path, version));
        if (result == kDone)
            result = one;
    }
    return result;
}

int ExportDDP::exportOne(ApplicationObject& application, const CString& version, const CString& path)
{
    DeviceDescription& description = *application.getDeviceDescription();
    if (!isSafeFileNameText(version)) {
        setError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, version);
        return kNoConverterFile;
    }
    if (!hasProductionDefinition(description, version))
        return kNoConverterFile;
    DDConverter* converter = loadProductionConverter(application, version);
    if (converter == nullptr)
        return kNoConverterFile;
    DeviceDescription& physical = *converter->getPhysicalDescription();
    physical.setFirmwareVersion(version);
    copyDescriptionHeader(application, physical);
    physical.clearTouched();
    description.clearFlagsOnAllObjects(MorivaPartFlags::ALL_FLAGS, false);
    converter->updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, 0, MorivaPartFlags::P_ASWDEFINED, CString());
    converter->setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_ASWDEFINED, CString());
    converter->clearFlags(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::NOT_ALLOWED, MorivaPartFlags::P_ASWDEFINED, "A1", true);
    return writeConverted(*converter, version, path, true);
}

int ExportDDP::writeConverted(DDConverter& converter, const CString& version, const CString& path,
                              bool checkAccessLists)
{
    DeviceDescription& physical = *converter.getPhysicalDescription();
    bool write = true;
    if (converter.hasError()) {
        write = documentMessages::showErrorReport(converter, kTextProceedQuestion, ui::MB_YESNO) == ui::IDYES;
        m_errorFiles = entry(path);
        converter.resetError();
        m_conversionErrors = true;
    } else {
        m_exportedFiles = entry(path);
    }
    int result = kDone;
    if (write) {
        result = writePhysical(physical, path);
        if (result == kDone && checkAccessLists && !physical.checkVaaAccessLists()) {
            setError(DeviceDocError::SettingsMismatch, SEVERITY_ERROR,
                     "<" + version + ".pmo> AttributeVAAAccessList not korrekt");
            result = kWriteFailed;
        }
    } else {
        m_errorFiles.Empty();
    }
    converter.unmarkPhysicalDD();
    return result;
}

void ExportDDP::copyDescriptionHeader(ApplicationObject& application, DeviceDescription& physical)
{
    DeviceDescription& source = *application.getDeviceDescription();
    physical.setName(source.getName());
    physical.setLogicalModelId(source.getLogicalModelId());
    CString version;
    if (source.getFileInfo().getOpFlag()) {
        version = physical.getFirmwareVersion();
    } else {
        source.getFileInfo().getValue(kFirmwareVersionKey, version);
        source.getFileInfo().resetError();
        if (version.IsEmpty())
            version = source.getFirmwareVersion();
        if (version.IsEmpty())
            version = physical.getFirmwareVersion();
    }
    setFileVersion(physical, version);
    if (version.Left(1) != "D")
        physical.setTreeType(source.getTreeType());
}

// --- the transfer file

ExportDDPParamTree::ExportDDPParamTree(const CString& targetPath, const CString& caption, bool askUser)
    : ExportDDP(targetPath, askUser, true), m_caption(caption)
{
}

CString ExportDDPParamTree::getErrorFiles() const
{
    const CString files = ExportDDP::getErrorFiles();
    return files.IsEmpty() ? files : "<" + files;
}

CString ExportDDPParamTree::getExportedFiles() const
{
    const CString files = ExportDDP::getExportedFiles();
    return files.IsEmpty() ? files : "<" + files;
}

CString ExportDDPParamTree::getTransferVersion(ApplicationObject& application)
{
    DeviceDescription* description = application.getDeviceDescription();
    CString version = description->getFirmwareVersion();
    if (version.IsEmpty()) {
        description->getFileInfo().getValue(kFirmwareVersionKey, version);
        description->getFileInfo().resetError();
    }
    return version.IsEmpty() ? getVersionDesignation(&application) : version;
}

bool ExportDDPParamTree::chooseTargetFile(ApplicationObject& application)
{
    CString name = kDefaultTransferFile;
    if (DeviceDescription* description = application.getDeviceDescription()) {
        const CString proposed = description->getName() + "_" + description->getFirmwareVersion();
        if (isSafeFileNameText(proposed))
            name = proposed;
    }
    const CString folder = exportFolderOrDocuments(DocumentSettings::lastFolder(kKeyPrefix));
    const FileString proposal(name, kCategory, kKeyPrefix, folder, "prd", CString(), false,
                              DefaultFolderKind::PersonalFolder);
    CString chosen;
    if (!askSaveFile(proposal.getDirectory(), proposal.getFileTitle() + "." + proposal.getExtension(),
                     DocumentSettings::text(kTextPrdFilter), "prd", chosen))
        return false;
    m_targetPath = chosen;
    return true;
}

int ExportDDPParamTree::visit(ApplicationObject* application, ApplicationInfo* info)
{
    if (application == nullptr || !chooseTargetFile(*application))
        return kDone;
    const int result = ExportDDP::visit(application, info);
    if (result == kDone)
        showExportMessage(kTextTransferExported, getExportedFiles(), ui::MB_ICONINFORMATION);
    else if (hasError())
        showErrorReport(*this, getErrorFiles(), ui::MB_ICONSTOP);
    else if (getErrorFiles().IsEmpty())
        documentMessages::showById(kTextExportCancelled, ui::MB_ICONSTOP);
    else
        showExportMessage(kTextInconsistentExport, getErrorFiles(), ui::MB_ICONINFORMATION);
    DocumentSettings::setLastFolder(kKeyPrefix, m_targetPath);
    return result;
}

int ExportDDPParamTree::exportFiles(ApplicationObject& application, const CString& path)
{
    int routed = kDone;
    if (exportsBySoftwareVersion(application, path, routed))
        return routed;
    DeviceDescription* description = application.getDeviceDescription();
    const CString version = getTransferVersion(application);
    if (!isSafeFileNameText(version)) {
        setError(version.IsEmpty() ? DeviceDocError::SoftwareIdNotFound : DeviceDocError::UnsafeFileName,
                 SEVERITY_ERROR, version);
        return kNoConverterFile;
    }
    if (!hasProductionDefinition(*description, version))
        return kNoConverterFile;
    application.notifyProgress(ApplicationObject::kProgressLoadingConverters);
    DDConverter* converter = loadProductionConverter(application, version);
    if (converter == nullptr)
        return kNoConverterFile;
    application.notifyProgress(ApplicationObject::kProgressLoadingFile);
    DeviceDescription& physical = *converter->getPhysicalDescription();
    physical.setFirmwareVersion(version);
    copyDescriptionHeader(application, physical);
    application.notifyProgress(ApplicationObject::kProgressConverting);
    physical.clearTouched();
    converter->updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, 0, MorivaPartFlags::P_ASWDEFINED, CString());
    converter->setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_ASWDEFINED, CString());
    application.notifyProgress(ApplicationObject::kProgressWritingFile);
    return writeConverted(*converter, version, m_targetPath, false);
}

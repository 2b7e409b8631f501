// Converters, physical description files, production files and the
// second-generation trees of the application object.
#include <memory>
#include <vector>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentMessages.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/SafeFileName.h"
#include "base/SaveStatusBar.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/framework/DDClassConverter.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "lpmconvertercat/framework/DDConverterFileInfo.h"
#include "meterinterfacecat/morivacat/MeterInterfaceMgmt.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

namespace {

// Serves both as the logical model id for createFromLogicalModel and as the first part of each
// parametrisation tree name, so a change here moves both.
constexpr const char* kSecondGenerationModel = "Param21";
constexpr const char* kFirmwareKey = "FirmwareVersion";
constexpr const char* kServiceTreeTypeKey = "ServiceTreeType";
// Used as the converter kind, in the converter file name and as a tree name suffix. Software id
// "B13" with this kind gives the converter key "B13_OP".
constexpr const char* kProductionKind = "_OP";

// The view-model file of a tree, where the tree loader finds it.
CString treeFilePath(const CString& treeName)
{
    return FileString(treeName, "ZuraViv", "ViewModel", CString(), "tvm", CString(), false,
                      DefaultFolderKind::ProgramFolder);
}

// Opens the header of a typed data file; the caller closes it.
bool openHeader(GeneralFileInfo& info, const CString& path)
{
    // Callers close the info on the failure path too, not only after a successful open.
    info.setFileName(path);
    return info.openForReadingDefault();
}

// A missing key and an empty value look the same to the caller. Where the presence of a key
// matters, the code below calls getValue directly.
CString headerValue(GeneralFileInfo& info, const CString& key)
{
    CString value;
    if (!info.getValue(key, value))
        value.Empty();
    return value;
}

// The two digits after a software id's device-line letter; -1 when they
// are no number.
int softwareNumber(const CString& softwareId)
{
    // "B12" gives 12. A text such as "Bxy" gives -1, which lies below every limit the callers
    // compare with, so such an id of the B line is refused there.
    bool ok = false;
    const int n = static_cast<int>(convertToInt32(softwareId.Mid(1, 2), ok));
    return ok ? n : -1;
}

// Converter phase 1, transfer marks on every physical part, then both
// conversions toward the logical side.
bool convertToLogical(DDConverter& converter, ApplicationObject& application)
{
    setConverterPhase(1);
    converter.setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_READ, CString());
    // A converter can come out of the cache with marks from an earlier run, so these are cleared
    // before it converts again.
    if (DeviceDescription* physical = converter.getPhysicalDescription())
        physical->clearFlagsOnAllObjects(MorivaPartFlags::L_ALL, true);
    application.notifyProgress(ApplicationObject::kProgressConverting);
    const CString groups = converter.getFieldParamGroupText("BA") + "|*";
    bool result = converter.updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, MorivaPartFlags::P_READ, MorivaPartFlags::L_STATE_CONFIRMED, groups);
    // The call stands to the left of &&, so the second pass, with an empty group text, runs even
    // when the first one failed. The result is true only if both succeeded.
    result = converter.updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, MorivaPartFlags::P_READ, MorivaPartFlags::L_STATE_CONFIRMED, CString()) && result;
    // The converter's error is recorded for the user but does not change the return value, which
    // comes from the two passes alone.
    if (converter.hasError())
        application.addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, converter.getError());
    return result;
}

// The converter's physical description takes the values of the file's
// body. The converters hold the parts of that description, so its objects
// must stay: the body is read into a description of its own and only its
// values are taken over.
bool readPhysicalBody(DDConverter& converter, ApplicationObject& application, const CString& path)
{
    DeviceDescription* physical = converter.getPhysicalDescription();
    if (physical == nullptr)
        return false;
    // The header is opened only to learn whether the file can be opened at all. It is closed at
    // once because the body is read separately by path.
    DeviceDescInfo header;
    const bool opened = openHeader(header, path);
    header.close();
    application.notify();
    if (!opened)
        return false;
    application.notifyProgress(ApplicationObject::kProgressLoadingData);
    DeviceDescription read;
    DDObjectInfo body(false, path, 1, true, false);
    // The file must hold as many objects as the converter's own description: a file with 118
    // objects against 120 is refused and none of its values are taken.
    if (!read.readFromFile(body) || read.getObjectCount() != physical->getObjectCount()) {
        // Returns true although nothing was assigned: false is kept for a missing description or a
        // file that does not open. The damage is left as an error on the physical description,
        // where mergeProductionFile stops on it and loadProductionFile reports it and goes on.
        // Code 1 stands in when the read itself raised no error and only the object count differs.
        physical->setError(read.hasError() ? read.getErrorCode() : 1, SEVERITY_ERROR, path, read.getError());
        return true;
    }
    physical->assignValues(&read);
    return true;
}

// After conversion errors: the converter's errors and "Would you like to
// proceed?"; true for Yes.
bool askToWriteDespite(DDConverter& converter)
{
    // Only an explicit Yes counts; any other answer means nothing is written.
    return documentMessages::showErrorReport(converter, 6033, ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::IDYES;
}

} // namespace

// --- converters

DDConverter* ApplicationObject::loadConverter(const CString& name, const CString& kind, AdvObserver* observer,
                                              int extra, DeviceDescription* logical)
{
    // Lookup ignores case: "b13" with "_op" finds the entry stored for "B13_OP". The entry keeps
    // the original spelling for getConverterNames.
    const CString key = name + kind;
    CString upper = key;
    upper.MakeUpper();
    const auto found = m_converters.find(upper);
    if (found != m_converters.end()) {
        // A converter works on the description it was loaded for.
        if (found->second.converter->getLogicalDescription() == logical)
            return found->second.converter.get();
        // Erasing destroys the converter and what it owns, so a pointer handed out earlier for
        // this key must no longer be used.
        m_converters.erase(found);
    }
    auto converter = std::make_unique<DDConverter>();
    // The observer, like extra, takes effect only when a converter is newly loaded. A cache hit
    // above returns without attaching anything.
    if (observer != nullptr)
        converter->attach(observer, nullptr);
    converter->setLogicalDescription(logical);
    const CString modelId = m_description ? m_description->getLogicalModelId() : CString();
    // A converter that fails to load is destroyed here and not cached, so the next request tries
    // again. It also means that a non-null result had a physical description when it was loaded,
    // which callers rely on when they dereference it unchecked.
    if (!converter->readFieldParamDefinition(modelId, name, kind, extra) || !converter->getPhysicalDescription())
        return nullptr;
    DDConverter* result = converter.get();
    // The map owns the converter. The returned raw pointer lasts until clearConverters,
    // makeWorkingCopy or a request for the same key with another description removes the entry.
    m_converters[upper] = ConverterEntry{key, std::move(converter)};
    return result;
}

DDConverter* ApplicationObject::getConverter(const CString& name, const CString& kind, AdvObserver* observer,
                                             int extra)
{
    return loadConverter(name, kind, observer, extra, m_description.get());
}

DDConverter* ApplicationObject::getWorkingCopyConverter(const CString& name, const CString& kind,
                                                        AdvObserver* observer, int extra)
{
    // Shares one map with getConverter. Asking for the same key in turn for the document and for
    // the working copy reloads the converter each time and ends the life of the one returned
    // before.
    return loadConverter(name, kind, observer, extra, m_workingCopy.get());
}

DDClassConverter* ApplicationObject::getClassConverter(const CString& name, DeviceDescription* physical,
                                                       AdvObserver* observer)
{
    // The lookup goes by name alone, without regard to case, so physical and observer matter only
    // on the first successful call for a name.
    if (DDClassConverter* found = findClassConverter(name))
        return found;
    auto converter = std::make_unique<DDClassConverter>();
    if (observer != nullptr)
        converter->attach(observer, nullptr);
    converter->setPhysicalDescription(physical);
    converter->setLogicalDescription(m_description.get());
    if (!converter->readDefinitionFile("CORVELL"))
        return nullptr;
    // A physical description that already has objects decides the expansion. With null or an empty
    // one the converter is expanded from the logical side instead.
    if (physical != nullptr && physical->getObjectCount() > 0)
        converter->expandPhysicalObjects();
    else
        converter->expandLogicalObjects();
    CString upper = name;
    upper.MakeUpper();
    DDClassConverter* result = converter.get();
    m_classConverters[upper] = ClassConverterEntry{name, std::move(converter)};
    return result;
}

DDClassConverter* ApplicationObject::findClassConverter(const CString& name) const
{
    CString upper = name;
    upper.MakeUpper();
    const auto found = m_classConverters.find(upper);
    return found != m_classConverters.end() ? found->second.converter.get() : nullptr;
}

void ApplicationObject::clearConverters()
{
    // Class converters are kept. Physical descriptions obtained through the converters removed
    // here go with them.
    m_converters.clear();
}

void ApplicationObject::getConverterNames(StringList& names) const
{
    // Names come out in the order of their upper-case keys, but in the spelling of the request
    // that loaded them.
    for (const auto& [upper, entry] : m_converters)
        if (!entry.key.IsEmpty())
            names.add(entry.key);
}

DeviceDescription* ApplicationObject::getPhysicalDescription(const CString& name, int kind)
{
    // Kind 1 only looks among the class converters already loaded, while any other kind may load a
    // converter from its definition. In both cases the converter keeps ownership of the
    // description.
    if (kind == 1) {
        DDClassConverter* converter = findClassConverter(name);
        return converter != nullptr ? converter->getPhysicalDescription() : nullptr;
    }
    DDConverter* converter = getConverter(name, CString(), nullptr);
    return converter != nullptr ? converter->getPhysicalDescription() : nullptr;
}

// --- files and trees

CString ApplicationObject::buildParamTreeName(const CString& treeType, DeviceDescription* description)
{
    // Tree type "BPara" gives "Param21_BPara", or "Param21_BPara_OP" when the description's
    // production flag is set. That flag wins over "_HQ". With a null description the flag is not
    // consulted, so "_OP" cannot appear.
    CString name = CString(kSecondGenerationModel) + "_" + treeType;
    if (description != nullptr && description->getFileInfo().getOpFlag())
        name += kProductionKind;
    else if (DocumentShell::get().isConfigurationParameterisation())
        name += "_HQ";
    return name;
}

// True means a physical description with a usable software id. False covers everything else, and
// the caller then learns what the file is from the request's tree-file mark and
// isDefaultValueFile.
bool ApplicationObject::readDescriptionKind(DDObjectInfo* request, CString& softwareId, CString& headerText,
                                            CString& sourceName, bool checkFirmware, bool& isDefaultValueFile)
{
    // Refused before any output is touched, so isDefaultValueFile keeps the caller's value on this
    // path.
    if (request == nullptr || request->getKind() == 0)
        return false;
    isDefaultValueFile = false;
    DeviceDescInfo header;
    const bool opened = openHeader(header, request->getName());
    if (opened) {
        CString kind;
        if (header.getValue(DeviceDescription::kKindKey, kind)) {
            if (kind == DeviceDescription::kKindPhysical) {
                softwareId = headerValue(header, kFirmwareKey);
                header.close();
                // The shortest usable id is a letter and two digits, which is what softwareNumber
                // reads.
                if (softwareId.GetLength() < 3) {
                    addError(DeviceDocError::PrdSoftwareId);
                    return false;
                }
                // "B12" passes and "B11" does not; an id without a readable number counts as -1
                // and fails too. Other device lines pass here, and loadPhysicalDescription narrows
                // them to B and C.
                if (checkFirmware && softwareId.Left(1) == "B")
                    return softwareNumber(softwareId) >= 12;
                return true;
            }
            // The texts are filled only for files that name a kind other than physical. For a
            // physical file the method has returned by now, so the caller reads them itself.
            headerText = header.getHeaderText();
            sourceName = header.getSourceName();
        }
        // A known service tree type marks the request as a tree file, yet the method still returns
        // false because the file is no physical description.
        const CString tree = headerValue(header, kServiceTreeTypeKey);
        for (const char* known :
             {"ParametrisationTree", "ParametrisationTreeCu", "ServiceTree", "ServiceTreeCu", "GSMInstallationTree"})
            if (tree == known)
                request->setTreeFile(true);
        header.close();
        return false;
    }
    header.close();
    // A file that does not open as a description is tried as a default-value file. Success shows
    // only in the flag and the request, not in the return value.
    DD_DefValueFileInfo_V_3_0 defaults(request->getName());
    if (defaults.openForReadingDefault()) {
        isDefaultValueFile = true;
        request->setTreeFile(true);
        headerText = defaults.getHeaderText();
        sourceName = defaults.getSourceName();
    }
    defaults.close();
    return false;
}

bool ApplicationObject::checkProductionFile(DDObjectInfo* request, CString& softwareId, CString& headerText,
                                            CString& sourceName, CString& treeType, CString& treeName)
{
    if (request == nullptr || request->getKind() == 0)
        return false;
    DeviceDescInfo header;
    if (!openHeader(header, request->getName())) {
        header.close();
        return false;
    }
    CString kind;
    const bool hasKind = header.getValue(DeviceDescription::kKindKey, kind);
    const CString firmware = headerValue(header, kFirmwareKey);
    // The id must have exactly three characters here, while readDescriptionKind also takes longer
    // ones.
    if (hasKind && kind == DeviceDescription::kKindPhysical && firmware.GetLength() == 3) {
        const CString line = firmware.Left(1);
        // The limit is one higher than in readDescriptionKind: "B12" can be loaded as a physical
        // description but is no production file. It is refused without setting an error.
        if (line == "B" && softwareNumber(firmware) < 13) {
            header.close();
            return false;
        }
        CString type = headerValue(header, DeviceDescInfo::kTreeTypeKey);
        // A missing tree type is derived from the device line, so "B13" gives "BPara". The D line
        // has no such fallback and reports an error instead.
        if (type.IsEmpty()) {
            if (line == "D") {
                header.close();
                setError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR,
                         DocumentSettings::text(DeviceDocError::kTextParamTreeAsServiceTree));
                return false;
            }
            type = line + "Para";
        }
        CString serviceTree;
        // Only the presence of the service tree key counts: a "DService" file whose key has an
        // empty value still passes.
        if (line == "D" && type == "DService" && !header.getValue(kServiceTreeTypeKey, serviceTree)) {
            header.close();
            setError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR,
                     DocumentSettings::text(DeviceDocError::kTextParamTreeAsServiceTree));
            return false;
        }
        // The id, tree type and tree name are written only after all checks have passed, so a
        // refused file leaves them as the caller set them.
        softwareId = firmware;
        treeType = type;
        treeName = buildParamTreeName(type, nullptr);
        headerText = header.getHeaderText();
        sourceName = header.getSourceName();
        header.close();
        return true;
    }
    // Other kinds of description are refused too, but their header texts are still handed back.
    if (hasKind) {
        headerText = header.getHeaderText();
        sourceName = header.getSourceName();
    }
    header.close();
    return false;
}

bool ApplicationObject::loadPhysicalDescription(DDObjectInfo* request, bool checkFirmware)
{
    SaveStatusBar status(6015);
    CString softwareId, headerText, sourceName;
    bool isDefaultValueFile = false;
    if (!readDescriptionKind(request, softwareId, headerText, sourceName, checkFirmware, isDefaultValueFile))
        return false;
    request->setState(0);
    if (checkFirmware && softwareId.Left(1) != "B" && softwareId.Left(1) != "C")
        return false;
    // The logical parts have to exist before the conversion, which writes its values into them.
    if (!m_description || !m_description->createFromLogicalModel(kSecondGenerationModel, false))
        return false;
    const bool result = convertFile(*request, softwareId, CString());
    if (result) {
        // The header is read again because readDescriptionKind hands back no texts for a physical
        // file, and the body read takes over values only.
        DeviceDescInfo header;
        openHeader(header, request->getName());
        headerText = header.getHeaderText();
        sourceName = header.getSourceName();
        header.close();
        m_description->setFirmwareVersion(softwareId);
        // The conversion succeeded, so this call finds the same converter in the cache under the
        // same key; it is not loaded a second time.
        const CString physicalName = getConverter(softwareId, CString())->getPhysicalDescription()->getName();
        m_description->setName(physicalName.IsEmpty() ? CString("(Device ID)") : physicalName);
        DeviceDescInfo& info = m_description->getFileInfo();
        info.setHeaderText(headerText);
        info.setSourceName(sourceName);
        // A firmware entry already in the header is kept; the software id is added only where
        // there is none.
        CString existing;
        if (!info.getValue(kFirmwareKey, existing))
            info.setValue(kFirmwareKey, softwareId);
        info.resetError();
        info.setValue(DeviceDescription::kKindKey, DeviceDescription::kKindPhysical);
    }
    return result;
}

// Converts into the description as it stands: the model is not created again, and name, firmware
// version and header stay. With the suffix, "B13" uses the converter "B13_OP". No device line is
// refused, as the firmware check is off.
bool ApplicationObject::convertPhysicalDescription(DDObjectInfo* request, bool withProductionSuffix)
{
    SaveStatusBar status(6015);
    CString softwareId, headerText, sourceName;
    bool isDefaultValueFile = false;
    if (!readDescriptionKind(request, softwareId, headerText, sourceName, false, isDefaultValueFile))
        return false;
    request->setState(0);
    return convertFile(*request, softwareId, withProductionSuffix ? CString(kProductionKind) : CString());
}

bool ApplicationObject::convertFile(DDObjectInfo& request, const CString& softwareId, const CString& kind)
{
    notifyProgress(kProgressLoadingConverters);
    DDConverter* converter = getConverter(softwareId, kind, nullptr);
    if (converter == nullptr || !readPhysicalBody(*converter, *this, request.getName()))
        return false;
    return convertToLogical(*converter, *this);
}

bool ApplicationObject::loadProductionFile(DDObjectInfo* request, const CString& softwareId, const CString& treeType,
                                           const CString&)
{
    SaveStatusBar status(6015);
    // Defaults come first because this step creates the model anew; the values of the file are
    // then laid over them.
    if (!m_description || !loadParamTreeDefaults(m_description.get(), treeType))
        return false;
    // The configuration id is put into the description before the converter is requested. The
    // result is not used, so a file without a usable id does not stop the load.
    if (softwareId.Left(1) == "P" || softwareId.Left(1) == "Q")
        copyConfigurationId(softwareId, request->getName(), true);
    notifyProgress(kProgressLoadingConverters);
    DDConverter* converter = getConverter(softwareId, kProductionKind, nullptr);
    if (converter == nullptr)
        return false;
    if (!readPhysicalBody(*converter, *this, request->getName()))
        return false;
    // An error from the body is reported, but the conversion still goes ahead.
    DeviceDescription* physical = converter->getPhysicalDescription();
    if (physical->hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, physical->getError());
    // The body read brings over values only, so the service tree type has to be fetched from the
    // header. It is passed on only if the file has it.
    DeviceDescInfo header;
    openHeader(header, request->getName());
    CString serviceTree;
    const bool hasServiceTree = header.getValue(kServiceTreeTypeKey, serviceTree);
    header.close();
    m_description->getFileInfo().setFileName(request->getName());
    if (hasServiceTree)
        m_description->getFileInfo().setValue(kServiceTreeTypeKey, serviceTree);
    // The firmware version is set only after both conversion passes succeeded. The tree type was
    // already set together with the defaults.
    const bool result = convertToLogical(*converter, *this);
    if (result)
        setSoftwareIdAndTreeType(treeType, softwareId);
    return result;
}

bool ApplicationObject::mergeProductionFile(DDObjectInfo* request, bool progress)
{
    if (!m_description || request == nullptr)
        return false;
    CString softwareId, headerText, sourceName, treeType, treeName;
    if (!checkProductionFile(request, softwareId, headerText, sourceName, treeType, treeName))
        return false;
    // The flag silences only this step; reading the body and converting still report their own
    // progress.
    if (progress)
        notifyProgress(kProgressLoadingConverters);
    DDConverter* converter = getConverter(softwareId, kProductionKind, nullptr);
    if (converter == nullptr || !readPhysicalBody(*converter, *this, request->getName()))
        return false;
    // Stops before the conversion, so values of a damaged file do not reach the description that
    // is already loaded.
    if (converter->getPhysicalDescription()->hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, converter->getPhysicalDescription()->getError());
        return false;
    }
    return convertToLogical(*converter, *this);
}

bool ApplicationObject::loadParamTreeDefaults(DeviceDescription* description, const CString& treeType)
{
    if (description == nullptr || !description->createFromLogicalModel(kSecondGenerationModel, false))
        return false;
    // The null description keeps "_OP" out of the name, so the defaults come from the tree without
    // the production suffix even when the production flag is set.
    const CString path = treeFilePath(buildParamTreeName(treeType, nullptr));
    ViewModelInfo info;
    bool result = true;
    if (openHeader(info, path)) {
        std::vector<CString> defaults;
        for (int i = 0; i < info.getDefList().getCount(); ++i)
            defaults.push_back(info.getDefList().getAt(i));
        info.close();
        // Stops at the first default file that fails and leaves the later ones unapplied, unlike
        // applyTreeDefaultFiles.
        for (std::size_t i = 0; i < defaults.size() && result; ++i) {
            DD_DefValueHandler handler(description, defaults[i], false);
            result = handler.apply();
        }
    } else {
        info.close();
        setError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR,
                 DocumentSettings::text(DeviceDocError::kTextTreeFileMissing));
        result = false;
    }
    // Set even when the defaults failed, so the tree type is there for the caller whatever the
    // result.
    description->setTreeType(treeType);
    return result;
}

bool ApplicationObject::applyTreeDefaultFiles()
{
    if (!m_description)
        return true;
    const CString path = treeFilePath(buildParamTreeName(m_description->getTreeType(), nullptr));
    ViewModelInfo info;
    // Having no tree file means there is nothing to apply, which counts as success here;
    // loadParamTreeDefaults treats the same case as an error.
    if (!openHeader(info, path)) {
        info.close();
        return true;
    }
    std::vector<CString> defaults;
    for (int i = 0; i < info.getDefList().getCount(); ++i)
        defaults.push_back(info.getDefList().getAt(i));
    info.close();
    bool result = true;
    for (const CString& file : defaults) {
        DD_DefValueHandler handler(m_description.get(), file, false);
        // The handler runs before the earlier result is looked at. If the second of three files
        // fails, the third is still applied and the method returns false.
        result = handler.apply() && result;
    }
    return result;
}

bool ApplicationObject::copyConfigurationId(const CString& softwareId, const CString& path, bool progress)
{
    if (!m_description)
        return false;
    // A local converter serves just to read the id. It is not cached and goes away with its
    // physical description on return.
    DDConverter converter;
    if (!converter.createPhysicalDescription(softwareId, 0) || converter.hasError())
        return false;
    DeviceDescInfo header;
    const bool opened = openHeader(header, path);
    header.close();
    notify();
    if (!opened)
        return false;
    if (progress)
        notifyProgress(kProgressLoadingData);
    DDObjectInfo body(false, path, 1, false, false);
    DeviceDescription* physical = converter.getPhysicalDescription();
    physical->readFromFile(body);
    // The cast gives null both for a part that is missing and for one of another type, so one
    // check covers both.
    const auto* id = dynamic_cast<MorivaVisibleString*>(physical->findPart("StringRegisterConfigId.CurrentValue.0"));
    if (id == nullptr)
        return false;
    const CString text = id->getValue();
    // An empty id is refused here too, since its first character compares equal to neither letter.
    if (text.Left(1) != "P" && text.Left(1) != "Q")
        return false;
    auto* target = dynamic_cast<MorivaVisibleString*>(m_description->findPart("CFG01.MeterConfiguration.0"));
    if (target == nullptr)
        return false;
    target->setValue(text);
    // Refreshed after the id is written, so that the helper does not go on working from the old
    // configuration.
    m_description->refreshHelper();
    return true;
}

bool ApplicationObject::loadParamTree()
{
    notifyProgress(kProgressLoadingTree);
    if (!m_description)
        return false;
    // The previous tree is destroyed here, so pointers from getRootViewModel end with this line.
    // The new one stays installed even if its file does not load. It is built on the current
    // description and must not outlive it.
    m_rootViewModel = std::make_unique<RootViewModel>(m_description.get(), CString(), false);
    // The description is passed this time, so its production flag selects the "_OP" tree.
    ViewModelObjectInfo request(buildParamTreeName(m_description->getTreeType(), m_description.get()));
    const bool loaded = m_rootViewModel->loadFromObjectInfo(request);
    m_meterTree = false;
    if (!loaded)
        return false;
    finishTreeLoad();
    // Runs only for production descriptions, and only after finishTreeLoad has resolved the links
    // in the tree.
    if (m_description->getFileInfo().getOpFlag())
        checkPrototype();
    return true;
}

bool ApplicationObject::reloadParamTree()
{
    bool result = loadParamTree();
    if (!result)
        return false;
    const CString treePath = m_rootViewModel->getFilePath();
    // The unnamed mask is loaded before and after the device mask. All three names are taken
    // before the first load, so a device mask name changed by loading would not be noticed in this
    // loop.
    for (const CString& name : {CString(), m_rootViewModel->getDeviceMask(), CString()}) {
        ViewMaskObjectInfo mask(name, 1);
        mask.setNumber(-1);
        (void)treePath;
        result = loadFromObjectInfo(&mask);
        if (!result)
            return false;
    }
    // The rules come last, and only when the tree and all three masks have loaded.
    return loadRules();
}

void ApplicationObject::setSoftwareIdAndTreeType(const CString& treeType, const CString& softwareId)
{
    if (!m_description)
        return;
    m_description->setFirmwareVersion(softwareId);
    m_description->setTreeType(treeType);
    // For the D line only the two fields are set and the helper is left as it is.
    if (softwareId.Left(1) != "D")
        m_description->refreshHelper();
}

bool ApplicationObject::storeProductionFile(DDObjectInfo* request, const CString& treeType, bool)
{
    if (request == nullptr || !m_description)
        return false;
    DeviceDescription& dd = *m_description;
    DD_Helper* helper = dd.getHelper();
    CString softwareVersion;
    // The version comes from the description when there is no helper, from the configuration for
    // tree types starting with "D", and from the helper otherwise.
    if (helper == nullptr)
        softwareVersion = dd.getFirmwareVersion();
    else if (treeType.Left(1) == "D")
        helper->configuration().getCuSoftwareVersion(softwareVersion);
    else
        softwareVersion = helper->getSoftwareVersion();
    // The version names the converter file.
    if (!isSafeFileNameText(softwareVersion)) {
        setError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, softwareVersion);
        return false;
    }
    // Model id "Param21" and version "B13" look for "Param21_B13_OP" with extension lpc. This is
    // checked before clearConverters, so a missing definition leaves the loaded converters in
    // place.
    const CString definition = converterFilePath(dd.getLogicalModelId() + "_" + softwareVersion + kProductionKind, "lpc");
    if (definition.IsEmpty() || !FileString(definition).exists()) {
        setError(DeviceDocError::ConverterFileNotFound, SEVERITY_ERROR,
                 definition.IsEmpty() ? dd.getLogicalModelId() + "_" + softwareVersion + kProductionKind : definition);
        return false;
    }
    SaveStatusBar status(kProgressLoadingConverters);
    // Forces the next call to load a fresh converter, so no values from a file read earlier can
    // end up in the one being written. Converter pointers obtained before this are no longer
    // valid.
    clearConverters();
    DDConverter* converter = getConverter(softwareVersion, kProductionKind, nullptr);
    if (converter == nullptr) {
        addError(DeviceDocError::ConvertersFailed);
        return false;
    }
    status.setTextById(kProgressLoadingFile);
    DeviceDescription& physical = *converter->getPhysicalDescription();
    physical.setFirmwareVersion(softwareVersion);
    physical.setTreeType(treeType);
    DeviceDescInfo& header = physical.getFileInfo();
    header.setValue(kFirmwareKey, softwareVersion);
    CString serviceTree;
    if (dd.getFileInfo().getValue(kServiceTreeTypeKey, serviceTree))
        header.setValue(kServiceTreeTypeKey, serviceTree);
    dd.getFileInfo().resetError();
    header.setValue(DeviceDescInfo::kTreeTypeKey, treeType);
    // The description is named after the title of the target file, not after the document.
    physical.setName(FileString(request->getName()).getFileTitle());

    status.setTextById(kProgressConverting);
    physical.clearFlagged();
    // The return value is not used; whether the conversion went wrong is asked of the converter
    // just before writing.
    converter->updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, 0, MorivaPartFlags::P_ASWDEFINED, CString());
    converter->setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_ASWDEFINED, CString());

    status.setTextById(kProgressWritingFile);
    bool written = false;
    // The user is asked only when there are errors. Declining sets ConversionFailed and leaves the
    // target file unwritten.
    if (converter->hasError() && !askToWriteDespite(*converter)) {
        setError(DeviceDocError::ConversionFailed, SEVERITY_ERROR, request->getName());
    } else {
        written = physical.writeToFile(*request);
        if (!written)
            addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, physical.getError());
    }
    // Reached whether the file was written, failed or was declined, because the converter stays
    // cached and must not carry its marks into a later use.
    converter->unmarkPhysicalDD();
    return written;
}

DeviceDescription* ApplicationObject::makeWorkingCopy()
{
    if (!m_description)
        return nullptr;
    // Converters of the old copy would be left pointing at it.
    for (auto it = m_converters.begin(); it != m_converters.end();)
        it = it->second.converter->getLogicalDescription() == m_workingCopy.get() && m_workingCopy
                 ? m_converters.erase(it)
                 : std::next(it);
    // Destroys the previous copy, so pointers from getWorkingCopy must be fetched again.
    m_workingCopy = std::make_unique<DeviceDescription>();
    m_workingCopy->createFromLogicalModel(kSecondGenerationModel, false);
    m_workingCopy->assignValues(m_description.get());
    // The tree type is carried over separately from the values, as in adoptValuesFrom.
    m_workingCopy->setTreeType(m_description->getTreeType());
    return m_workingCopy.get();
}

bool ApplicationObject::convertFrom(ApplicationObject& source)
{
    const DeviceDescription* from = source.getDeviceDescription();
    if (from == nullptr)
        return false;
    // Built aside, so a model that does not load leaves the current description untouched. The
    // source is only read and keeps its own.
    auto converted = std::make_unique<DeviceDescription>();
    if (!converted->createFromLogicalModel(from->getLogicalModelId(), false)) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, converted->getError());
        return false;
    }
    StringList dropped;
    converted->assignValuesByName(*from, dropped);
    converted->setName(from->getName());
    converted->setTreeType(from->getTreeType());
    // The tracer belongs to the new description. Dropped parts are traced before the move below,
    // after which converted is empty.
    Tracer& tracer = *converted->getTracer();
    for (int i = 0; i < dropped.getCount(); ++i)
        tracer.traceWarning(CString("Not in the new logical model, dropped: ") + dropped.getAt(i));
    installDescription(std::move(converted));
    return true;
}

bool ApplicationObject::convertDescriptionFile(const CString& sourcePath, const CString& targetPath)
{
    ApplicationObject source;
    ApplicationObject target;
    DDObjectInfo load(false, sourcePath, 1, true, false);
    load.setInitAfterLoad(false);
    // The source traces nothing: a trace file of its own would be the one
    // the new description lists its dropped parts in. Taken over by the load.
    load.setObject(new DeviceDescription(std::make_unique<MeterInterfaceMgmt>()));
    // The target is touched only if the source loaded. Both objects are local, so their
    // descriptions are released on return.
    if (!source.loadFromObjectInfo(&load) || !target.convertFrom(source))
        return false;
    DDObjectInfo store(false, targetPath, 1, true, false);
    // Storing reports success as 0, which is turned into true here.
    return target.storeToObjectInfo(&store, false) == 0;
}

bool ApplicationObject::adoptValuesFrom(ApplicationObject& other)
{
    if (!other.m_description)
        return false;
    // Replaces the current description with an empty one; the defaults then create its model. The
    // other document's values follow, so they win over the defaults.
    installDescription(std::make_unique<DeviceDescription>());
    loadParamTreeDefaults(m_description.get(), other.m_description->getTreeType());
    m_description->assignValues(other.m_description.get());
    m_description->setTreeType(other.m_description->getTreeType());
    m_description->refreshHelper();
    // A source without a tree hands over values only, and no tree is loaded here. Otherwise tree,
    // masks and rules are loaded anew for this document's own description.
    if (!other.m_rootViewModel)
        return true;
    return reloadParamTree();
}

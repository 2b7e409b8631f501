#pragma once
// The context of one document: its device description, the root of its
// view-model tree, the converters between the description and physical
// descriptions, a working copy for block parametrisation and the title
// object. It loads all of these from a load request and stores them back,
// it is what every application visitor walks, and it tells its observers
// (the status dialog) how far a long load has come: a Hint carrying the
// string-table id of the step. GUI thread, except while a parametrisation
// run owns it on the session worker.
#include <map>
#include <memory>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/ErrorHandlerInterface.h"
#include "base/StringList.h"
#include "base/VisitorClient.h"
#include "platform/AtomicFile.h"
#include "platform/CString.h"

class AppVisitor;
class DDClassConverter;
class DDConverter;
class DDObjectInfo;
class DeviceDescription;
class ObjectInfo;
class RootViewModel;
class TitleObject;
class ViewMaskObjectInfo;

class ApplicationObject : public AdvObserver, public VisitorClient, public ErrorHandlerInterface, public AdvSubject {
public:
    // Progress ids (string-table texts).
    enum : int {
        kProgressLoadingConverters = 6000,
        kProgressConverting = 6001,
        kProgressLoadingData = 6007,
        kProgressLoadingTree = 6032,
        kProgressLoadingFile = 6035,
        kProgressWritingFile = 6036,
        kProgressLoadingMasks = 6037,
        kProgressLoadingRules = 6038,
    };
    // Storage kinds.
    enum : int { kStorageNew = 0, kStorageView = 1, kStorageEdit = 2 };
    static constexpr int kNotAnAppVisitor = -1000;

    ApplicationObject();
    ~ApplicationObject() override;
    ApplicationObject(const ApplicationObject&) = delete;
    ApplicationObject& operator=(const ApplicationObject&) = delete;

    // --- loading and saving
    virtual int storeToObjectInfo(ObjectInfo* request, bool headerOnly);
    virtual bool loadFromObjectInfo(ObjectInfo* request);
    // Installs a description built elsewhere (owned from now on).
    void setDeviceDescription(DeviceDescription* description, bool initCalendar);
    // Deletes the tree and forgets the description, which the caller has
    // taken over.
    void releaseDescription();
    bool createMeterTree(bool useFirmwareVersion);
    bool loadTree();
    bool loadServiceMask();
    bool loadDescriptionMasks(ViewMaskObjectInfo* request);
    bool loadRules();

    // --- accessors
    DeviceDescription* getDeviceDescription() const { return m_description.get(); }
    RootViewModel* getRootViewModel() const { return m_rootViewModel.get(); }
    TitleObject* getTitleObject() const { return m_titleObject.get(); }
    // Deletes the current title object; a new one is pointed at the
    // description slot.
    void setTitleObject(TitleObject* title);
    int getStorageKind() const { return m_storageKind; }
    bool isMeterTree() const { return m_meterTree; }

    // --- the document's file on disk
    // Notes the file at path as it is now: the one this document read or
    // last wrote (nothing for a name that is no absolute path).
    void noteFileOnDisk(const CString& path);
    // True when path is that file and someone changed it on disk since; a
    // file gone, or another file, is no change.
    bool fileChangedOnDisk(const CString& path) const;
    bool isPhysicalDescription() const { return m_physicalDescription; }
    // False when the last load went on past a damage of its file at the
    // user's word: what the description holds is not all the file held.
    bool wasReadWhole() const { return m_readWhole; }

    // --- visitors and errors
    // -1000 for a visitor that is no AppVisitor.
    int accept(VisitorBase* visitor) override;
    int runVisitor(AppVisitor* visitor);
    void notifyProgress(int id);
    void resetError() override;

    // --- prototype mark
    static bool isPrototype(DeviceDescription* description);
    static bool isPrototype(RootViewModel* root);
    void checkPrototype();

    // --- converters
    DDConverter* getConverter(const CString& name, const CString& kind, AdvObserver* observer = nullptr,
                              int extra = 0);
    DDConverter* getWorkingCopyConverter(const CString& name, const CString& kind, AdvObserver* observer = nullptr,
                                         int extra = 0);
    DDClassConverter* getClassConverter(const CString& name, DeviceDescription* physical,
                                        AdvObserver* observer = nullptr);
    DDClassConverter* findClassConverter(const CString& name) const;
    void clearConverters();
    void getConverterNames(StringList& names) const;
    DeviceDescription* getPhysicalDescription(const CString& name, int kind);

    // --- files and trees
    // "Param21_<tree type>" with "_OP" (production flag of the description)
    // or "_HQ" (configuration parametrisation) or nothing.
    static CString buildParamTreeName(const CString& treeType, DeviceDescription* description);
    bool readDescriptionKind(DDObjectInfo* request, CString& softwareId, CString& headerText, CString& sourceName,
                             bool checkFirmware, bool& isDefaultValueFile);
    bool checkProductionFile(DDObjectInfo* request, CString& softwareId, CString& headerText, CString& sourceName,
                             CString& treeType, CString& treeName);
    bool loadPhysicalDescription(DDObjectInfo* request, bool checkFirmware);
    bool convertPhysicalDescription(DDObjectInfo* request, bool withProductionSuffix);
    bool loadProductionFile(DDObjectInfo* request, const CString& softwareId, const CString& treeType,
                            const CString& treeName);
    // The values of a communication unit's production file, through its
    // converter, into the loaded description; its tree type stays.
    bool mergeProductionFile(DDObjectInfo* request, bool progress);
    bool loadParamTreeDefaults(DeviceDescription* description, const CString& treeType);
    bool applyTreeDefaultFiles();
    bool copyConfigurationId(const CString& softwareId, const CString& path, bool progress);
    bool loadParamTree();
    bool reloadParamTree();
    void setSoftwareIdAndTreeType(const CString& treeType, const CString& softwareId);
    // False, with the error state telling why, when nothing was written:
    // no converter definition, a converter that does not load, or the user
    // declining to write after conversion errors.
    bool storeProductionFile(DDObjectInfo* request, const CString& treeType, bool headerOnly);
    DeviceDescription* makeWorkingCopy();
    DeviceDescription* getWorkingCopy() const { return m_workingCopy.get(); }
    bool adoptValuesFrom(ApplicationObject& other);
    // A new description of the current logical model of the source's model
    // id, with the source's values by object and attribute name; the parts
    // the model lacks are traced. False, with the error state telling why,
    // when the model does not load.
    bool convertFrom(ApplicationObject& source);
    // The description file at sourcePath converted so and written to
    // targetPath.
    static bool convertDescriptionFile(const CString& sourcePath, const CString& targetPath);

    // The process-wide document counter.
    static int getDocumentCounter();
    static void setDocumentCounterForTesting(int value);

private:
    struct ConverterEntry {
        CString key;
        std::unique_ptr<DDConverter> converter;
    };
    struct ClassConverterEntry {
        CString key;
        std::unique_ptr<DDClassConverter> converter;
    };

    void installDescription(std::unique_ptr<DeviceDescription> description);
    void deleteTree();
    bool loadDescription(DDObjectInfo& request);
    bool loadViewMask(ViewMaskObjectInfo& request);
    bool loadViewModel(ObjectInfo& request);
    void updateMaskName(ViewMaskObjectInfo& request);
    void nameUnnamed();
    int storeDescription(DDObjectInfo& request, bool headerOnly);
    int storeViewMask(ViewMaskObjectInfo& request, bool headerOnly);
    DDConverter* loadConverter(const CString& name, const CString& kind, AdvObserver* observer, int extra,
                               DeviceDescription* logical);
    void clearTreeFlags();
    // Links resolved, models prepared and the tree flags set after a tree
    // file loaded.
    void finishTreeLoad();
    // The converter of the software and kind reads the file and converts
    // it into the description.
    bool convertFile(DDObjectInfo& request, const CString& softwareId, const CString& kind);
    bool runConversion(DDConverter& converter);

    std::unique_ptr<RootViewModel> m_rootViewModel;
    std::unique_ptr<TitleObject> m_titleObject;
    std::map<CString, ConverterEntry> m_converters;
    std::unique_ptr<DeviceDescription> m_description;
    std::map<CString, ClassConverterEntry> m_classConverters;
    std::unique_ptr<DeviceDescription> m_workingCopy;
    bool m_meterTree = false;
    int m_storageKind = kStorageNew;
    bool m_physicalDescription = false;
    bool m_readWhole = true;
    platform::FileStamp m_fileOnDisk;
};

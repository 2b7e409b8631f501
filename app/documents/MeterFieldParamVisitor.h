#pragma once
// The meter-run visitor that moves a document's parameter tree to and from
// the meter through a converter's physical description: identification of
// the meter, loading the converter of its software id, reading, and the
// pieces of writing shared by the write runs (access-level mask and text,
// the lost-link tolerance). Everything here runs on the session worker.
#include "app/documents/ParametrisationVisitor.h"
#include <functional>
#include <memory>

#include "platform/CString.h"

class DDConverter;
class DDObjectInfo;
class DeviceDescription;
class DocumentAccess;

class MeterFieldParamVisitor : public ParametrisationVisitor {
public:
    // Status texts (string ids).
    enum StatusText : UINT {
        kLoadingConverters = 6000,
        kConvertingParameters = 6001,
        kLoadingData = 6007,
        kWritingData = 6008,
        kLoadingSoftwareId = 6009,
        kLoadingDeviceId = 6031,
        kLoadingConfigurationId = 6042,
        kSynchronizing = 18755,
    };
    static constexpr UINT kConvertersFailedText = 6216;
    static constexpr UINT kLevelInsufficientText = 6219;
    static constexpr UINT kLevel15Text = 6223;

    explicit MeterFieldParamVisitor(DLMS_Interface* borrowed = nullptr, DocumentAccess* document = nullptr);
    ~MeterFieldParamVisitor() override;

    virtual bool isServiceVisitor() const { return getServiceKind() != 0; }

    // --- identification
    // Reads the meter's identification once and names the tree after it.
    void identifyMeter();
    // Only the reading, so that a tree can be checked against the meter
    // before it takes the meter's name.
    void readIdentification();
    void readSoftwareIdentification();
    void readDeviceIdentification();
    void readConfigurationId();
    // A software id as the converter file names take it: a letter and two
    // digits.
    static bool isSoftwareIdForFileName(const CString& softwareId);

    // --- converter
    void loadConverter(const CString& softwareId, const CString& suffix);

    // --- reading
    void loadAll();
    // The part marked with flags (0x4), or with the field-param flag.
    void loadSelected();
    void loadSelectedFlat();
    // The trees of the asynchronous tree modes; with the logical names of
    // the capture objects when the tree is first built.
    void loadAsynch(bool withLogicalNames);

    // --- writing (a refused level is an error of the run, never success)
    void writeMarked();
    void writeMarkedWithASW();
    void writeOnly();
    void writeAsynch();
    // Set when a write told the user that the level was too low.
    bool isAccessLevelRefused() const { return m_accessLevelRefused; }
    void clearAccessLevelRefused() { m_accessLevelRefused = false; }

    // --- capture objects of the profiles and logs
    // The physical object holding the capture objects of a logical one;
    // empty for none.
    static CString getPhysicalObjectName(const CString& logicalName, bool familyT);
    virtual void markCaptureObjects(bool forWrite, DeviceDescription* logical, bool notify);
    virtual void clearCaptureTouched(bool active, DeviceDescription* logical, bool notify);

    // --- dumps of the step labels (when switched on)
    void dumpDescriptions(const CString& logicalLabel, const CString& physicalLabel, bool useSecondDescription = false);

    // --- check files of the field parametrisation
    // The load and save check files that "DDPLoadCheck" and "DDPSaveCheck"
    // switch on, at "DDPLoad" and "DDPSave"; a bare or missing path lies in
    // the user's documents folder.
    void prepareCheckFiles();
    DDObjectInfo* getLoadCheckInfo() const { return m_loadCheckInfo.get(); }
    DDObjectInfo* getSaveCheckInfo() const { return m_saveCheckInfo.get(); }
    // The absolute path a check-file setting stands for.
    static CString checkFilePath(const CString& setting, const CString& defaultName);
    // The file beside a check file that holds the state after a write
    // phase: "<folder><title>_<phase>.<ext>".
    static CString phaseCheckFilePath(const CString& checkFile, int phase);
    // The description written as a description file, without the value
    // of any secret member; false when the file could not be written.
    static bool writeCheckFile(DeviceDescription* description, const CString& path);

    // --- shared by the writes
    // The session's access level as one bit (0 for an address without one).
    WORD getAccessLevelMask() const;
    // The message shown when the level is too low for the needed levels.
    static CString accessLevelMessage(WORD neededLevels);
    // Tells the user the level needed and lets the document reconnect at
    // it on the GUI thread; true when the session was reconnected.
    bool askForAccessLevel(WORD neededLevels);
    // What reconnects the session at a level (the session connector of the
    // document); run on the GUI thread, true on OK.
    using Reconnector = std::function<bool(int level)>;
    void setReconnector(Reconnector reconnector) { m_reconnector = std::move(reconnector); }
    // The lowest level of a mask (0 for none).
    static int lowestLevel(WORD levels);
    // A failed write becomes error 4, except the link losses the meters
    // cause on purpose; with reconnect the association is made again then.
    virtual void checkObjectError(ErrorHandlerInterface* holder, DLMS_Interface* layer, bool reconnect);

    void setSoftwareId(const CString& id) { m_softwareId = id; }
    const CString& getSoftwareId() const { return m_softwareId; }
    const CString& getDeviceId() const { return m_deviceId; }
    const CString& getConfigurationId() const { return m_configurationId; }
    void setIdentify(bool identify) { m_identify = identify; }
    bool isIdentified() const { return m_identified; }
    void resetIdentification() { m_identified = false; }
    DDConverter* getConverter() const { return m_converter; }
    DeviceDescription* getPhysicalDescription() const { return m_physicalDescription; }
    DocumentAccess* getDocument() const { return m_document; }

protected:
    // A run that loads its converter itself (bound to another description)
    // makes it the converter of the steps.
    void useConverter(DDConverter* converter);
    // The first part of every read and write step; false stops the step.
    bool prepareConverter(const CString& suffix);
    // The physical and then the converter's error become error 2.
    void takeErrorsAtTheEnd();
    // The converter could not be loaded: the line is closed (on this
    // thread, the layer is the run's).
    virtual void closeAfterConverterFailure();
    // The selected reads' values into the tree.
    void convertSelectedRead();
    // The tree's models are the GUI thread's: prepared after the run.
    void prepareTreeModels();
    // The tree mode of the document (-1 without one).
    int getTreeMode() const;
    // The converter preparation of the write steps and the asynchronous
    // read: the suffix of the tree mode and of configuration runs.
    CString stepSuffix(bool asynchronous) const;

private:
    // The access check and the ten write passes; false when the level was
    // refused (reported and, with ask, offered to the user again).
    enum class WriteOutcome { Written, Refused, Reconnected, Failed };
    WriteOutcome checkAccessAndWrite(bool inPasses, bool askUser, bool markRefusal);
    void writePasses();
    // The tree's written parts marked done.
    void markWritten(const CString& groups, DWORD clearedStates);
    void reportRefusedLevel(WORD neededLevels);
    // The read before a write: false when the visitor holds an error.
    bool readBeforeWrite(const CString& physicalDoneLabel);
    void logReparameterisation();

    CString m_softwareId;
    CString m_deviceId;
    CString m_configurationId;
    DeviceDescription* m_physicalDescription = nullptr;
    DDConverter* m_converter = nullptr;
    DocumentAccess* m_document;
    Reconnector m_reconnector;
    std::unique_ptr<DDObjectInfo> m_loadCheckInfo;
    std::unique_ptr<DDObjectInfo> m_saveCheckInfo;
    bool m_identified = false;
    bool m_identify = true;
    bool m_accessLevelRefused = false;
};

#pragma once
// The engine of block parametrisation: between two step dialogs it does the
// meter work of the run's current step on the session worker (reads what
// the next dialog shows, writes what the last one decided) and may move
// the run to another step. The document drives the sequence; the state is
// the step number of its ControlBlockParam.
#include "app/documents/MeterFieldParamVisitor.h"

class BlockParaDocument;
class ControlBlockParam;

class BlockParaTreeVisitor : public MeterFieldParamVisitor {
public:
    // Status and message texts (string ids).
    enum : UINT {
        kCannotConnectText = 18764,
        kCompatibilityNoteText = 18765,
        kReparameterisationText = 18759,
        kActivatingText = 48099,
        kRestartingModemText = 48100,
    };
    static constexpr DWORD kDefaultActivationMs = 6000;
    static constexpr DWORD kModemRestartMs = 32000;

    // Null: the layer of the document's session, taken at each use.
    BlockParaTreeVisitor(DLMS_Interface* layer, BlockParaDocument* document, const CString& profileName = CString());

    void runSteps() override;

    DeviceDescription* getWorkingCopy() const { return m_workingCopy; }
    bool isContinueSecurity() const { return m_continueSecurity; }
    // The file the tree report of that name goes to.
    static CString treeReportPath(const CString& name);

protected:
    // The write rights of the objects marked for writing against the
    // session's level; false with the levels that would do.
    virtual bool checkWriteAccess(WORD& neededLevels);
    DeviceDescription* getRunPhysicalDescription() const { return m_physical; }

private:
    void connectForStep(int step);
    void doStep(int step);
    void endRun(bool disconnect = true);

    bool prepareStep();
    void loadBlockConverter(const CString& softwareId, const CString& suffix);
    void identifyForBlock();
    void loadGroups(const CString& groups, const char* physLabel, const char* logLabel);
    void loadMarkedGroups();
    void writeMarkedChecked();
    void writeMarkedPasses();
    bool askForSecurityLevel(WORD levels);
    void readBeforeWrite();
    void markAllForWrite();
    void writeIdentificationNumbers();
    void writeCaptureObjects();
    void writeAll();
    void writeTariffsOrSecurity(const CString& selection, bool tariffs);
    void copyPasswords();
    void writeTreeReport(const CString& name);
    void executeServices();
    void writeInitStrings();
    void writeAfterActivation();
    void waitForActivation();
    void waitForModemRestart();

    // The meter exchanges of the steps.
    void readMarkedObjects();
    // A lower error, else (when asked) a physical error, becomes error 2;
    // true when neither.
    bool takeReadErrors(bool physicalToo);
    // Reads the marked parts as the meter holds them now, before they are
    // written; false when an error is held or the read failed.
    bool synchronise(bool physicalErrorsToo, bool endCancel, const CString& doneLabel);
    // Converts the groups towards the meter and writes what that marked;
    // the suffix names the dumps.
    void convertAndWrite(const CString& groups, const CString& dumpSuffix);

    // Flag helpers of the steps.
    void clearMarks();
    void markGroups(const CString& groups);
    void convertForWrite(const CString& groups, DWORD physicalMask = 0);
    CString expand(const CString& selection);
    void dump(const CString& physLabel, const CString& logLabel);
    // Waits on the run's stop event, so that an ended run does not sleep on.
    void pause(DWORD ms);

    // The converter of the run, bound to the working copy, and its
    // physical description.
    DDConverter* m_blockConverter = nullptr;
    DeviceDescription* m_physical = nullptr;
    BlockParaDocument* m_blockDocument;
    bool m_continueSecurity = false;
    DeviceDescription* m_workingCopy = nullptr;
    DeviceDescription* m_deviceDescription = nullptr;
    ControlBlockParam& m_controlBlock;
};

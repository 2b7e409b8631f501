#pragma once
// Group field parametrisation: writes chosen parameter groups of an open
// description to a meter in one guided run without a service tree. The
// user picks the connection, the meter is identified and the converter of
// its software loaded, the user picks the groups, and the groups are read,
// converted, checked (configuration, access rights) and written in ten
// phases; each phase is a run of its own on the session worker.
#include <memory>

#include "app/documents/MeterFieldParamVisitor.h"
#include "platform/CString.h"

class DDConverterFileInfo;
class DDObjectInfo;
class Modem;
class ParamSession;
class ParamSessionHandler;

// The dialogs of the run, shown on the GUI thread.
class GroupFieldParamDialogs {
public:
    virtual ~GroupFieldParamDialogs() = default;
    // The session connector; true on OK, with the tree kind chosen.
    virtual bool connectSession(int& treeKind) = 0;
    // The group selection over the converter file; true on OK with the
    // selected groups.
    virtual bool chooseGroups(const CString& treeText, int defaultLevel, DDConverterFileInfo& converterFile,
                              const CString& softwareId, CString& groups) = 0;
    // The association security dialog for the sufficient levels; true when
    // the user chose a level, with its access-level mask.
    virtual bool chooseSecurityLevel(WORD sufficientLevels, DLMS_Interface* layer, WORD& levelMask) = 0;
    // The run's end hung up the modem (null: no modem): back once the call
    // is hung up, before the user is told how the run went.
    virtual void waitForCallEnd(Modem* /*modem*/) {}
};

class GroupFieldParamVisitor : public MeterFieldParamVisitor {
public:
    enum : UINT {
        kInconsistentText = 15690,
        kReadingParametersText = 15640,
        kWritingPhaseText = 15642,
        kRestartingDeviceText = 15644,
        kConfigurationMismatchText = 15694,
        kSkipPhaseText = 15698,
        kNotSupportedText = 15799,
        kConverterFileMissingText = 18702,
        kConverterFileInvalidText = 18701,
        kTransferredText = 18715,
        kParameterisationRunningText = 6002,
    };

    explicit GroupFieldParamVisitor(GroupFieldParamDialogs* dialogs);

    // The whole run on the GUI thread: -1 when the user declined to go on
    // with an inconsistent description, else 0; errors are reported here.
    int visit(ApplicationObject* application, ApplicationInfo* info) override;
    void runSteps() override;

    bool chooseGroups(const CString& treeText);
    bool readGroups();
    bool checkConfigurationPass();
    bool checkAccessRights();
    bool writePhases();
    static void releaseSession(ParamSessionHandler* handler, ParamSession* session);

    int getPhase() const { return m_phase; }
    const CString& getGroupSelection() const { return m_groupSelection; }

private:
    // One phase as a run of its own; true when it ended without error and
    // with the result true.
    bool runPhase(int phase, ApplicationObject* application, ApplicationInfo* info);
    void report();
    // The physical description into the check file (or, after a write
    // phase, the file of that phase beside it); a failed write is error
    // failure.
    void writeCheckFileOf(DeviceDescription* physical, DDObjectInfo* checkFile, DWORD failure, int phase = 0);
    int askOnWorker(const CString& text, unsigned type);

    GroupFieldParamDialogs* m_dialogs;
    int m_phase = 0;
    CString m_groupSelection;
    CString m_treeText;
    bool m_phaseResult = false;
    // The check-pass mask chosen in the security dialog replaces the
    // session's.
    WORD m_levelMask = 0;
    bool m_levelMaskChosen = false;
};

#pragma once
// The service document's meter run: connects when needed, identifies the
// meter, compares its software id with the tree's, and builds the tree
// from the meter (second-generation family tree, the Param21 tree or the
// service-tree file of the software id) or reads or writes the tree that
// exists. A communication job runs request by request on the worker, with
// its waits and its result polling, which ends at the result, at Cancel or
// at the polling limit (ZuraViv "JobPollingLimit", seconds, default 600).
#include <memory>

#include "app/documents/MeterFieldParamVisitor.h"
#include "base/VisitorBase.h"

class ComSpec;
class DeviceDescription;
class DocumentAccess;
class ServiceTreeComSpec;
class RunProgress;

class NewServiceTreeDocVisitor : public MeterFieldParamVisitor {
public:
    static constexpr DWORD kDefaultPollingLimitSeconds = 600;
    static constexpr UINT kConnectingText = 6025;
    static constexpr UINT kLoadingTreeText = 6032;
    static constexpr UINT kLoadingServiceTreeText = 15787;
    static constexpr UINT kConnectedText = 18758;

    NewServiceTreeDocVisitor(DLMS_Interface* borrowed, DocumentAccess* document, const CString& expectedSoftwareId,
                             bool treeExists, bool read, ComSpec* job);
    ~NewServiceTreeDocVisitor() override;

    void runSteps() override;

    void setContinuousRun(bool continuous) { m_continuousRun = continuous; }
    ComSpec* getComSpec() const { return m_comSpec; }
    void setComSpec(ComSpec* job) { m_comSpec = job; }
    bool isRead() const { return m_read; }
    void setRead(bool read) { m_read = read; }
    bool treeExists() const { return m_treeExists; }

    // Whether the software id takes the second-generation tree in the tree
    // mode; a document in mode 6, 7, 9 or 10 then moves to 11 to 14.
    static bool needsSecondGenerationTree(const CString& softwareId, int mode, DocumentAccess* document);
    // The service-tree file of a software id (its letter checked first);
    // empty for an id that cannot name one.
    static CString serviceTreeFileName(const CString& softwareId, int mode);
    bool checkConfigurationId();
    bool usesFieldParamMarks() const;

protected:
    std::unique_ptr<GeneralCommThread> makeCommThread() override;

private:
    void loadFamilyTree();
    void loadParam21Tree();
    void loadServiceTreeFile();
    // Step 4 of the two tree builds: what the build's errors become.
    bool takeBuildErrors();
    // The new tree read from the meter, its masks to load after the run;
    // false with the error held.
    bool readBuiltTree(DeviceDescription* description, bool (DocumentAccess::*loadMasks)());
    // The document's view model and masks for the tree built, after the
    // run on the GUI thread; a failure becomes the run's error 2.
    void loadDocumentMasks(bool (DocumentAccess::*load)());
    void titleTree(const CString& title);
    // Whether the job compares the firmware versions (all but kind 1).
    bool checksFirmware() const;
    // The meter's software id is the tree's; otherwise error 28, or the
    // layer's failure, is held.
    bool isMeterOfFirmware(DLMS_Interface& layer, const CString& expected);
    // The user log's entry of the meter reached.
    void logConnected(const CString& deviceId, const CString& softwareId);
    // Error 28, with the firmware versions of the tree and of the meter.
    void tellOtherFirmware(const CString& expected, const CString& found, const CString& deviceId);

    bool m_treeExists;
    bool m_read;
    bool m_continuousRun = false;
    ComSpec* m_comSpec;
};

// The worker of the service tree: a job of parts runs request by request.
class NewServiceTreeDocVisitorThread : public GeneralCommThread {
public:
    NewServiceTreeDocVisitorThread(NewServiceTreeDocVisitor* visitor, RunProgress* statusDialog);
    void runVisitorStep() override;

    // Exposed for the tests of a job without a worker.
    static void runComSpecJob(NewServiceTreeDocVisitor& visitor, ServiceTreeComSpec& job);
};

// Reopens the session through the session connector on the GUI thread, at
// a level (or as a reconnect); run by askForAccessLevel.
class NewServiceTreeSessionVisitor : public VisitorBase {
public:
    NewServiceTreeSessionVisitor(DocumentAccess* document, int level, RunProgress* statusDialog);
    NewServiceTreeSessionVisitor(DocumentAccess* document, RunProgress* statusDialog);
    // GUI thread: the dialog's result (ui::IDOK when the user connected).
    int visit() override;
    int getResult() const { return m_result; }

private:
    RunProgress* m_statusDialog;
    DocumentAccess* m_document;
    int m_result = 0;
    int m_level;
    bool m_reconnect;
};

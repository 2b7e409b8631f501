#pragma once
// The meter runs the service document starts outside its service trees:
// the association alone, reading the meter's association view into a new
// tree, and reading or writing such a tree, whose objects are the meter's
// own, attribute by attribute. All run on the session worker. And the
// service document as block parametrisation sees it.
#include <memory>
#include <utility>
#include <vector>

#include "app/documents/BlockParaDocument.h"
#include "app/documents/ParametrisationVisitor.h"
#include "base/Conversion.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"

class DocumentAccess;
class MorivaMember;
class ServiceDeviceDoc;

// Associates the document's session with the meter, and nothing more: the
// centre's Connect, with its wait and Cancel.
class MeterConnectRun : public ParametrisationVisitor {
public:
    explicit MeterConnectRun(DocumentAccess& document);
    void runSteps() override;
};

// Builds the document's description from the objects of the meter's
// current association that the objects filter keeps, named after the
// meter's device id; the tree is made on the GUI thread after the run.
class AssociationViewRun : public ParametrisationVisitor {
public:
    explicit AssociationViewRun(DocumentAccess& document);
    void runSteps() override;

    // Takes the filter over; null keeps the empty one, which takes every
    // visible object.
    void setObjectsFilter(std::unique_ptr<DD_ObjectsFilter> filter);
    const DD_ObjectsFilter& getObjectsFilter() const { return *m_objectsFilter; }
    // The maker's view of the association rather than the standard one.
    void setMakerView(bool makerView) { m_makerView = makerView; }
    bool getMakerView() const { return m_makerView; }

    // The filter a new association-view tree of the mode is built with, as
    // the settings choose it (null: none); and whether they ask for the
    // maker's view.
    static std::unique_ptr<DD_ObjectsFilter> chooseObjectsFilter(int mode);
    static bool makerViewChosen();

private:
    struct MeterIdentity {
        CString deviceId;
        CString firmware;
    };
    // The maker's device id and firmware version, empty where the meter has
    // none.
    MeterIdentity readIdentity(DeviceDescription& description, DLMS_Interface* layer);
    // Names the description after the meter and answers the tree's title.
    CString nameAfterMeter(DeviceDescription& description, MeterIdentity identity);
    // Reads the objects' values (the object list, read already, is not read
    // again; the profiles' buffers are left for the
    // user to read), showing which object of how many; answers
    // how many of them (from the first) were read, fewer after Cancel.
    int readObjects(DeviceDescription& description, DLMS_Interface* layer);

    std::unique_ptr<DD_ObjectsFilter> m_objectsFilter = std::make_unique<DD_ObjectsFilter>();
    bool m_makerView = false;
};

// Reads scope 1: the whole tree, 2: its marked attributes; writes the
// marked attributes that the association view lets the client write.
class ServiceParameterRun : public ParametrisationVisitor {
public:
    ServiceParameterRun(DocumentAccess& document, int scope, bool read);
    void runSteps() override;
    // A write of the marked attributes that the user changed (a tree
    // node's); a marked one is written as it stands otherwise.
    void setChangedValuesOnly(bool changedOnly) { m_changedValuesOnly = changedOnly; }

protected:
    bool undoCancelledRead() override;

private:
    // The long values a read replaces (arrays: a profile's buffer), as they
    // were, for a Cancel that comes after their answers did. Kept as their
    // octets: as data a long buffer is a hundred thousand small objects,
    // made before every read and freed on the window's thread after it.
    void keepLongValues(const std::vector<MorivaMember*>& members);
    void restoreLongValues();

    int m_scope;
    bool m_read;
    bool m_changedValuesOnly = false;
    std::vector<std::pair<MorivaMember*, ByteArray>> m_keptValues;
};

// The service document as the block run and its step dialogs see it.
class ServiceBlockRunDocument : public BlockParaDocument {
public:
    explicit ServiceBlockRunDocument(ServiceDeviceDoc& document);

    ControlBlockParam& getControlBlockParam() override;
    ParamSession* getSession() override;

    CString getPathName() const override;
    void setPathName(const CString& path, bool addToRecentList) override;
    CString getTitle() const override;
    int applyVisitor(AppVisitor* visitor) override;
    ApplicationObject* getCompareApplicationObject() override;
    void reportErrors(ErrorHandlerInterface& errors, bool clear) override;
    int getServiceTreeMode() const override;
    void setServiceTreeMode(int mode) override;
    void setSoftwareId(const CString& softwareId) override;
    int getSessionIndex() const override;
    void disconnect(int reason, int quiet) override;
    bool loadServiceMasks() override;
    bool loadParametrisationMasks() override;
    bool loadSecondGenerationMasks() override;
    void showTreeKind() override;
    int runSessionConnector(int level, bool reconnect) override;

private:
    DocumentAccess& access() const;

    ServiceDeviceDoc& m_document;
};

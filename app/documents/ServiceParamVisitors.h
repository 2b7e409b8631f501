#pragma once
// The runs of a service document: the complete parameter set, or the
// marked or selected items, read from or written to the meter through the
// class converter "CORVELL" and its converter groups; and the factory that
// chooses the run from the kind of command and the session.
#include <memory>

#include "app/documents/ParametrisationVisitor.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"
#include "platform/CString.h"

class ComSpec;
class DDClassConverter;
class DDConverterBase;
class DeviceDescription;
class ParamSession;

class ServiceParametrisationVisitor : public ParametrisationVisitor {
public:
    static constexpr const char* kClassConverterName = "CORVELL";
    enum StatusText : UINT {
        kLoadingConverters = 6000,
        kConvertingParameters = 6001,
        kLoadingMakerView = 6004,
        kMeterText = 6006,
        kLoadingData = 6007,
        kWritingData = 6008,
        kLoadingStandardView = 6012,
        kComparingLogicalNames = 6013,
        kLoadingDeviceId = 6015,
    };

    explicit ServiceParametrisationVisitor(DLMS_Interface* borrowed = nullptr);

    void setReadFlag(bool read) { m_readFlag = read; }
    bool getReadFlag() const { return m_readFlag; }
    // Copies the filter; null is ignored.
    void setObjectsFilter(const DD_ObjectsFilter* filter);
    const DD_ObjectsFilter& getObjectsFilter() const { return m_objectsFilter; }
    void setMakerView(bool makerView) { m_makerView = makerView; }
    bool getMakerView() const { return m_makerView; }

    void runSteps() override;
    virtual int getConverterPhase() const { return 1; }
    virtual void markGroups(DDConverterBase* converter, const CString& groups);
    virtual void updatePhysicalGroups(DDConverterBase* converter, const CString& groups);
    virtual void updateLogicalGroups(DDConverterBase* converter, const CString& groups);
    virtual void readStages(DDConverterBase* converter);
    virtual void writeStages(DDConverterBase* converter);
    virtual void uploadFromAssociationView();
    virtual void executeQueue(DeviceDescription* physical, DDConverterBase* converter, bool read, bool convertAfter);

    void verifyLogicalNames(DeviceDescription* description);
    void readIdentification(DeviceDescription* description, bool notify);

protected:
    // The first error of a description or of the layer, as error 1.
    bool takeLayerOrDescriptionError(DeviceDescription* physical);
    // The class converter "CORVELL" over the template (a new, empty one when
    // null), with both descriptions' errors reset.
    DDClassConverter* loadClassConverter(DeviceDescription* templateDescription, DeviceDescription* description);
    void setProgress();

private:
    DD_ObjectsFilter m_objectsFilter;
    bool m_readFlag = true;
    bool m_makerView = false;
};

class ServiceFullParamVisitor : public ServiceParametrisationVisitor {
public:
    ServiceFullParamVisitor(const DD_ObjectsFilter* filter, DLMS_Interface* borrowed, bool readFlag, bool makerView);
};

class ServiceFieldParamVisitor : public ServiceParametrisationVisitor {
public:
    ServiceFieldParamVisitor(DLMS_Interface* borrowed, bool readFlag, bool selectedItems, bool lnCheck);

    int getConverterPhase() const override { return m_selectedItems ? 4 : 3; }
    bool isSelectedItems() const { return m_selectedItems; }

private:
    bool m_selectedItems;
};

class ParametrisationVisitorFactory {
public:
    // Kinds of run: the complete set, the current selected items, the
    // marked items.
    enum Kind : int { kCompleteSet = 0, kSelectedItems = 1, kMarkedItems = 2 };
    // The job kinds that set the PIN of a GSM unit.
    static constexpr int kGsmPinJobKinds[] = {302, 305};

    virtual ~ParametrisationVisitorFactory() = default;

    // Null when no run fits the session. A DLMS run over a session takes
    // that session's layer at each use (and holds the session); one without
    // a session takes the handler's first session, and fails with error 14
    // when there is none. An IEC run borrows the IEC session's layer, or
    // makes its own when there is no session and no DLMS run without one.
    static std::unique_ptr<ParametrisationVisitor> create(int kind, ParamSession* session, bool readFlag,
                                                          bool dlmsWithoutSession, bool treeFieldSwitch, bool lnCheck,
                                                          const CString& text, ComSpec* job);
};

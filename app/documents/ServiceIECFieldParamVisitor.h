#pragma once
// The marked or selected items of an IEC 62056-21 service tree: their IEC
// commands, built on the physical side of the class converter "CORVELL",
// are run over the IEC layer and the answers converted back; the device is
// named after the meter's identification. No DLMS layer takes part.
#include <memory>

#include "app/documents/ServiceParamVisitors.h"

class IEC1107_Interface;

class ServiceIECFieldParamVisitor : public ServiceParametrisationVisitor {
public:
    enum StatusText : UINT { kExecutingCommands = 6014 };

    // A given layer is borrowed; without one the run makes its own with the
    // default settings.
    ServiceIECFieldParamVisitor(IEC1107_Interface* borrowed, bool readFlag, bool selectedItems);
    ~ServiceIECFieldParamVisitor() override;

    void runSteps() override;
    bool setUpCommunication() override;
    void afterStatusDialog() override;
    int getConverterPhase() const override { return m_selectedItems ? 4 : 3; }
    void readStages(DDConverterBase* /*converter*/) override {}
    void writeStages(DDConverterBase* converter) override;

    IEC1107_Interface* getIECInterface() const { return m_iec; }
    bool borrowsIECInterface() const { return m_ownIec == nullptr && m_iec != nullptr; }
    bool isSelectedItems() const { return m_selectedItems; }

    // The manufacturer id directly followed by the identification, with
    // every "\", "." and "*" an "_".
    static CString deviceNameOf(const CString& manufacturerId, const CString& identification);

private:
    void nameDevice();

    std::unique_ptr<IEC1107_Interface> m_ownIec;
    IEC1107_Interface* m_iec = nullptr;
    bool m_selectedItems;
    bool m_dialogAttached = false;
};

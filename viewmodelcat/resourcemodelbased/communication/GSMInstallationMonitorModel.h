#pragma once
// What the installer of a GSM meter needs to see: the received signal
// strength, the network the modem is registered in (by name), the number
// of base stations and the SIM's state; or the same for one neighbour
// cell. Read-only.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/ResourceViewModel.h"

class ResEnumModel;

class GSMInstallationMonitorModel : public ResourceViewModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 302;
    static constexpr unsigned kStateTextId = 14527;
    // Each neighbour cell: three digits RSSI, five digits network code.
    static constexpr int kCellLength = 8;

    GSMInstallationMonitorModel(const ModelInfo& references, const CString& specification);
    ~GSMInstallationMonitorModel() override;

    // "dBm|Field Strength: …|provider [code]", on a full main node also
    // "|Stations: n|State:  text"; empty for a cell beyond the list.
    CString getValueString() const override;
    void setValueString(const CString& /*text*/) override {}
    CString printText() const override;
    bool isVisible(bool nodeOnly, int first, int last) const override;
    bool isVisibleInTree(bool nodeOnly) const override;
    bool isReadWrite(bool, int, int, bool) const override { return false; }
    bool isReadWriteInTree(bool, bool) const override { return false; }

    int getCellIndex() const { return m_cellIndex; }
    static int fieldStrength(std::int32_t rssi) { return 2 * rssi - 113; }

private:
    bool isFullMainNode() const;

    int m_cellIndex = -1;
    std::unique_ptr<ResEnumModel> m_state;
    mutable std::uint32_t m_plmn = 0;
};

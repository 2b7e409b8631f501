#pragma once
// The folder of a display or readout list: the meter's array of object
// names (entry i is shown at position i) and the entries that edit them,
// kept in step when entries are read, moved or named twice. A click on a
// switch column's heading shows only the entries with that switch on.
#include <cstdint>
#include <istream>
#include <vector>

#include "viewmodelcat/framework/FolderModel.h"

class DeviceDescription;
class IEC_MMI_Model;
class LORNEMap;
class MorivaArray;
class MorivaAttribute;
class RootViewModel;

class DisplayReadoutModel : public FolderModel {
public:
    // Column heading ids of the five switch filters: 503 .. 507.
    static constexpr int kFirstFilterColumn = 503;
    static constexpr int kFilterCount = 5;

    // Reads the record behind its kind keyword and its child records.
    DisplayReadoutModel(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description, RootViewModel* root,
                        const CString& name);
    ~DisplayReadoutModel() override;

    // With a filter on, only the entries whose switch has the filter's bit;
    // past them no child.
    int childCount() const override;
    NodeModel* child(int index) const override;
    std::uint16_t viewTypeCode() const override { return 1; }
    void collectParts(ModelInfo& info) const override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }
    void columnClicked(int controlId) override;
    std::uint32_t markedColumns() const override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // Each entry re-checks its stored string, unless the process-wide
    // switch is off.
    void checkChildIdStrings();
    DeviceDescription* getDeviceDescription() const { return m_description; }

    // 0 without a filter, else the switch-mask bit it selects.
    std::uint16_t getFilterBit() const { return m_filterBit; }
    int getEntryCount() const { return static_cast<int>(m_entries.size()); }
    // The entry array (the last attribute's array); null without one.
    MorivaArray* getEntryArray() const { return m_arrays.empty() ? nullptr : m_arrays.back(); }

private:
    void buildEntries(const std::vector<IEC_MMI_Model*>& created);
    void moveEntry(const CString& name, int from, int to);
    void resetScanCache() const;

    DeviceDescription* m_description = nullptr;
    std::vector<MorivaAttribute*> m_attributes;
    std::vector<MorivaArray*> m_arrays;
    std::vector<IEC_MMI_Model*> m_entries;
    std::uint16_t m_filterBit = 0;
    // Where the last filtered look-up ended: its index and list index.
    static constexpr int kNoScan = 1000;
    mutable int m_cachedIndex = kNoScan;
    mutable int m_cachedListIndex = 0;
    bool m_busy = false;
};

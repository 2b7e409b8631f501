#pragma once
// An enumeration over a configured subset of numbered entry texts, each of
// which may name another node whose title becomes its text. The entries
// offered follow the part's range text; the value text is the position of
// the current entry, "1000" when the value is not offered.
#include <cstdint>
#include <map>
#include <vector>

#include "viewmodelcat/generic/EnumModels.h"

class EnumValue;

class LinkedEnumModel : public MorivaEnumModel {
public:
    static constexpr const char* kNotOffered = "1000";

    LinkedEnumModel(MorivaNumValue* part, const CString& valueList, const CString& specification);
    ~LinkedEnumModel() override;

    CString getValueString() const override;
    // A position among the configured values (up to five) or the available
    // ones (six or more); other texts change nothing.
    void setValueString(const CString& text) override;
    // Linked radio buttons up to five configured values, else the list.
    std::uint16_t viewTypeCode() const override;
    bool isEnabled() const override;
    // Builds the entries; a second call builds them again from scratch.
    void resolveLinks(NodeModel* root) override;
    CString printText() const override;
    CString getOneLineText() const override;
    std::uint64_t accessMask64(int i) const override;
    CString getExportText() const override { return getOneLineText(); }
    int getValueCount() const override { return static_cast<int>(m_configured.size()); }
    CString getValueText(int index) const override;
    std::uint16_t getValueAt(int index) const override;
    int getLinkedEntryCount() const override;

    void subjectGone(AdvSubject* subject) override;

private:
    void refreshAvailability() const;
    // The configured values while there are few, else the available ones.
    const std::vector<std::uint32_t>& offered() const;
    void forgetEntries();

    CString m_valueList;
    CString m_specification;
    std::vector<std::uint32_t> m_configured;
    std::map<std::uint32_t, EnumValue*> m_entries;
    mutable std::vector<std::uint32_t> m_available;
    mutable CString m_rangeText;
    mutable std::uint64_t m_unavailableMask = 0;
};

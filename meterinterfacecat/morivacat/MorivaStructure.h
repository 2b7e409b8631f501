#pragma once
// A structure value: one element per member entry of its descriptor, in the
// descriptor's order; built from DLMS data without descriptor, one element
// per element of the data.
#include "meterinterfacecat/morivacat/MorivaComposite.h"

class MorivaStructDescr;

class MorivaStructure : public MorivaComposite {
public:
    // The owning object's error code for data with too few elements.
    static constexpr DWORD kErrorWrongDataType = 14;
    // The owning object's error code for a stream block of another count.
    static constexpr DWORD kErrorElementCount = 51;
    // Type descriptions may name a structure inside itself; parts stop
    // growing below this depth.
    static constexpr int kMaxConstructionDepth = 32;

    MorivaStructure() = default;
    // One element per member entry, each made for the member.
    MorivaStructure(const MorivaStructDescr* descr, MorivaMember* member);
    ~MorivaStructure() override = default;

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
    // The sum of the elements' value counts.
    int getValueCount() const override;
    void writeToStream(std::ostream& out, int indent) const override;
    void setTextValue(StreamReader& reader) override;
    // By element number, or by the name of a member entry (the last equal one).
    MorivaPart* findByPath(const CString& path) override;
    // Null outside the elements.
    MorivaPart* getElement(int index) override;

    const MorivaStructDescr* getStructDescr() const { return m_descr; }
    // Only meaningful with a descriptor.
    CString getTypeName() const;
    // The other's descriptor, then its value.
    void assign(const MorivaStructure& other);

private:
    const MorivaStructDescr* m_descr = nullptr;
};

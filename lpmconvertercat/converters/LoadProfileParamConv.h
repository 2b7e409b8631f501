#pragma once
// Keywords "LOAD_PROFILE_PARAMETER" (mode 0) and "COSEM_PROFILE_PARAMETER"
// (mode 1): the read selection of the logical profile structure becomes
// the detailed access (a range descriptor) of the physical buffer
// attribute, or none for a read of the whole buffer. Logical to physical
// only.
#include "base/Conversion.h"
#include "lpmconvertercat/converters/LoadProfileBase.h"

class MorivaArray;
class MorivaAttribute;
class MorivaStructure;

class LoadProfileParamConv : public LoadProfileBase {
public:
    explicit LoadProfileParamConv(int mode = 0) : m_cosemMode(mode != 0) {}

    bool updatePhysicalPart() override;
    bool updateLogicalPart() override { return false; }

    bool buildRangeDescriptor();
    void buildDateRange(ByteArray& from, ByteArray& to);

    bool isCosemMode() const { return m_cosemMode; }

private:
    bool m_cosemMode;
    // Bound anew by every run.
    MorivaAttribute* m_buffer = nullptr;
    MorivaArray* m_captureList = nullptr;
    MorivaStructure* m_profile = nullptr;
    int m_selection = 0;
};

#pragma once
// The "Compare Trees" runs of the service document: the connected meter is
// read through the converter of its software id and the tree's part flags
// then show where the meter, the reference service tree file and the tree
// agree. ServiceTreeCompareVistor serves the service tree modes (6, 7),
// ParamTreeCompareVisitor every other mode. Both run on the session worker.
#include "app/documents/MeterFieldParamVisitor.h"

class ServiceTreeCompareVistor : public MeterFieldParamVisitor {
public:
    ServiceTreeCompareVistor(DLMS_Interface* borrowed, const CString& expectedSoftwareId);

    void runSteps() override;
    const CString& getExpectedSoftwareId() const { return m_expectedSoftwareId; }

private:
    CString m_expectedSoftwareId;
};

class ParamTreeCompareVisitor : public MeterFieldParamVisitor {
public:
    ParamTreeCompareVisitor(DLMS_Interface* borrowed, const CString& expectedSoftwareId);

    void runSteps() override;
    const CString& getExpectedSoftwareId() const { return m_expectedSoftwareId; }
    // The physical objects that hold the capture objects of the logical
    // ones, for the compare read.
    static CString captureHolderName(const CString& logicalName, bool familyT);

private:
    CString m_expectedSoftwareId;
};

namespace treeCompare {
// The error texts of a compare run.
constexpr UINT kSoftwareMismatchText = 6218;
constexpr UINT kConvertersFailedText = 6216;

// The path of the reference service tree file (ZuraViv "ServiceTreeDD").
CString referenceFilePath();
} // namespace treeCompare

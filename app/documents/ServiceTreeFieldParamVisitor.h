#pragma once
// Reads or writes the parameter groups marked for field parametrisation in
// the document's tree, for a meter that runs the software the tree was
// made for.
#include "app/documents/MeterFieldParamVisitor.h"

class ServiceTreeFieldParamVisitor : public MeterFieldParamVisitor {
public:
    enum : UINT {
        kSoftwareMismatchText = 6218,
        kConverterNotFoundText = 6206,
        kNoWriteAccessText = 6225,
    };

    ServiceTreeFieldParamVisitor(DLMS_Interface* layer, bool readMode, const CString& expectedSoftware);

    void runSteps() override;

    void markAndReadGroups();
    void readMarkedGroups();
    void writeMarkedGroups();
    // The logical and physical descriptions into the dump files of the
    // labels (either may be empty).
    void dumpTree(const CString& logicalLabel, const CString& physicalLabel);

protected:
    // Identification, converter and physical description; false stops.
    bool startRun();

private:
    // The groups marked for field parametrisation in the tree.
    CString markedGroups();
    void labelledDump(const char* logicalLabel, const char* physicalLabel);

    bool m_readMode;
    CString m_expectedSoftware;
};

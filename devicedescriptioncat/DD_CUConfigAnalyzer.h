#pragma once
// The configuration of the communication unit of one description, read from
// the six parts of CFG02 and cached while the meter counts as carrying a CU.
// It watches one subject (the article definition) and reloads when the CU
// state of its query object has changed.
#include <cstdint>

#include "base/AdvObserver.h"
#include "platform/CString.h"

class AdvSubject;
class DD_Helper;
class MorivaNumValue;
class MorivaVisibleString;

class DD_CUConfigAnalyzer : public AdvObserver {
public:
    static constexpr int kMaxHardwareId = 40;

    // Attaches to the subject unless doNotAttach is set or there is none.
    DD_CUConfigAnalyzer(DD_Helper* helper, AdvSubject* subject, bool doNotAttach);
    ~DD_CUConfigAnalyzer() override;

    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // Takes the CU state again; the parts only while it holds.
    void reload();

    CString getConfigurationId() const;
    CString getFacePlateType() const;
    // 0 without the part.
    int getHardwareIdValue() const;
    // -1 without the part.
    int getFirmwareVersion() const;
    bool hasCommunicationProtocols() const;
    // version is a 'D' code of three characters; exact: the same number,
    // otherwise at least it and in the same line (below 90 or from 90 on).
    bool isCuVersionD(const CString& version, bool exact) const;
    // The hardware id through table 1 (the CU kind) or table 2; 0 for any
    // other table.
    int getCuKind(int table) const;
    bool isConfigIdD5() const;
    bool isConfigIdM4() const;
    // Character 6 of the configuration id is 'T'; an argument other than -1
    // must also be 1.
    bool isConfigIdT6(int argument) const;
    bool isHardwareId30() const;
    bool isHardwareId19() const;
    bool isHardwareIdInGroup() const;
    bool getCuState() const { return m_cuState; }

private:
    void clearParts();

    DD_Helper* m_helper;
    MorivaVisibleString* m_softwareVersion = nullptr;
    MorivaVisibleString* m_configurationId = nullptr;
    MorivaNumValue* m_hardwareId = nullptr;
    MorivaNumValue* m_communicationProtocols = nullptr;
    MorivaVisibleString* m_facePlateType = nullptr;
    MorivaNumValue* m_firmwareVersion = nullptr;
    AdvSubject* m_subject = nullptr;
    bool m_cuState = true;
};

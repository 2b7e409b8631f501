#pragma once
// Feature questions of the user and meter configuration, the article, the communication unit and single parts.
#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class DD_Configuration : public DD_Area {
public:
    using DD_Area::DD_Area;

    // ---- the user configuration and the meter configuration (the
    // configuration-pair family)

    bool isConfigClass2() const;
    bool isConfigClass4() const;
    bool isConfigClass6() const;
    bool isConfigClass7() const;
    bool isConfigClass8() const;
    bool hasUserConfigS4() const;
    bool isApparent() const;
    bool hasFrequencyMonitoring() const;
    bool hasPowerMonitoring() const;
    bool hasUserConfigQ10() const;
    bool hasUserConfigA12() const;
    bool hasVoltageQuality() const;
    bool isConfigR4() const;
    bool hasThd() const;
    bool hasQuadrantSplit() const;
    bool hasStom() const;
    bool hasSnapshot() const;
    bool hasUserConfigN20() const;
    bool hasUserConfigS24() const;
    bool isSlidingDemand() const;
    bool isVersionH03To89WithA() const;
    bool hasEnergyProfile() const;
    bool hasStoredValuesQJ() const;
    bool isWireW() const;
    bool isWireR() const;
    bool isMeterConfigChar11NotP() const;

    // ---- articles, the communication unit and single parts
public:

    bool isBmArticle() const;
    bool isCuArticle() const;
    bool hasCsSignal() const;
    bool isOpDescription() const;
    bool isCuTypeT() const;
    bool isCuConfigT6() const;
    // The CU's software version into out (out unchanged and false without it).
    bool getCuSoftwareVersion(CString& out) const;
    // The CU takes its address settings (fixed or by DHCP) from the tree.
    bool hasCuDhcpSetting() const;
    bool isTransmittingContacts1() const;
    bool isTransmittingContacts2() const;
    bool isTransmittingContacts3() const;
    bool isInStoredValuesCaptureList(const CString& name) const;
    bool isIndexWithinLimit(bool active, const CString& code, const CString& name, int limit) const;
    bool isObjectIndex7To13(const CString& name) const;
    bool isLossProcessing(const CString& name) const;
    bool isSummationQuantityName(const CString& name) const;
    bool isApparentCalculationZero() const;
    bool isStrongDcFieldSignal16() const;
    bool isMaximumCurrentCode16() const;
    // "01" when "CFG01.Num.0.17" is 1, else "00".
    CString getNum17Code() const;
};

#pragma once
// The internal signal through which a meter with anti-tampering detection
// reports a strong DC field: a number 0 to 16, 0 for none. A signal that one
// of the inputs SIT01 to SIT16 drives is not free for it. Choosing a signal
// switches its signal object on and releases the previous one.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class FieldDetectionSignalModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 383;
    static constexpr int kInputCount = 16;
    // "Strong DC Field Detection Signal"; the signals' texts.
    static constexpr unsigned kTitleTextId = 15183;
    static constexpr unsigned kNoneTextId = 15182;
    static constexpr unsigned kFirstSignalTextId = 15172;
    static constexpr unsigned kFirstAlarmTextId = 15265;
    // Separates the numbers of the free list (CP-1252 "ö").
    static constexpr char kSeparator = '\xF6';

    FieldDetectionSignalModel(const ModelInfo& references, const CString& specification);
    ~FieldDetectionSignalModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    // The number after "SIS" ("SIS07" gives 7); 0 for any other text.
    static int parseSignalIndex(const CString& text);
    // One character per signal 0 to the highest: "X" where an input drives
    // it, a space where it is free (0 always is).
    CString getSignalUsage() const;
    // The free signals in base ten, separated by kSeparator.
    CString getFreeSignalList() const;
    // Writes nothing for a signal outside 1 to the highest.
    void setSignalState(int signal, bool on);
    CString getSignalText() const;
    // 16 from firmware B31, else 10.
    int getHighestSignal() const;
    // 0 without the part.
    int getAssignment() const;
    MorivaNumValue* getAssignmentPart() const { return m_assignment; }
    // Resets an assignment the meter cannot have.
    void applyCorrections();

private:
    bool needsReset(int assignment) const;

    std::unique_ptr<GroupSpec> m_group;
    MorivaNumValue* m_assignment = nullptr;
    MorivaVisibleString* m_inputs[kInputCount] = {};
};

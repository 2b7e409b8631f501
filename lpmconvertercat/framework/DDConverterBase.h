#pragma once
// The converter set of one meter type: owns the converters read from a
// definition and runs them between the logical description (what the user
// edits) and the physical one (the objects as the meter stores them). The
// physical update computes the physical side before a write, the logical
// update the logical side after a read; group, flag-driven, marking and
// flag runs serve field parametrisation. Which converters take part is
// steered by the process-wide converter phase. Failures never stop a run:
// they are counted, traced at the converter's definition line and reported
// in the set's error state.
//
// Runs are made on the caller's thread; the phase, the loop counters and
// the capture-objects cache are process-wide, so runs must not overlap.
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

#include "base/AdvSubject.h"
#include "base/ErrorHandlerInterface.h"
#include "lpmconvertercat/framework/ConverterGroupTable.h"
#include "lpmconvertercat/framework/MorivaConvInfo.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DD_Helper;
class DeviceDescription;
class ModelInfo;
class MorivaConverter;
class Tracer;

// What a run tells a progress display (the status dialog adapts to it).
class ConverterProgress {
public:
    virtual ~ConverterProgress() = default;
    virtual void setProgressRange(int lower, int upper, int step, bool rescale) = 0;
};

class DDConverterBase : public AdvSubject, public ErrorHandlerInterface, public ConverterModelSource {
public:
    static constexpr const char* kCategory = "LPMConverterCat";
    enum ErrorCode : DWORD {
        ERR_NONE = 0,
        ERR_CREATE_PHYSICAL_DD = 1,  // "failed to create physical DD"
        ERR_LOAD_FILE = 2,           // "failed to load converter file"
        ERR_INSTANTIATE = 3,         // "failed to create at least one converter"
        ERR_PHYSICAL_UPDATE = 4,     // "physical update of at least one converter failed"
        ERR_LOGICAL_UPDATE = 5,      // "logical update of at least one converter failed"
    };
    // Numbers kept in a failure list, and the count from which "..." follows.
    static constexpr int kListedFailures = 9;
    static constexpr int kEllipsisAbove = 10;

    // Side arguments of the flag runs.
    enum : int { SIDE_LOGICAL = 0, SIDE_PHYSICAL = 1 };

    // The availability features of the "AVAILABLE" option, in test order.
    static constexpr std::array<const char*, 11> kFeatureNames{
        "LoadProfile", "LoadProfile2", "StoredValues", "Demand", "TAV", "KELBAN",
        "ShortMessageSystem", "ElectricalInterface", "Quorlex", "TavNotESP24", "TavESP24"};

    // The process-wide loop counters of the flag runs, in print order.
    enum LoopCounter : int {
        MainLoopCount,
        PMarkedLoopCount,
        LMarkedLoopCount,
        PFMarkedLoopCount,
        LFMarkedLoopCount,
        PReadOnlyLoopCount,
        PWriteOnlyLoopCount,
        PConvertedLoopCount,
        PSpecialConvertedLoopCount,
        LInMarkedLoopCount,
        LReadOnlyLoopCount,
        LWriteOnlyLoopCount,
        LConvertedLoopCount,
        LSpecialConvertedLoopCount,
        kLoopCounterCount
    };

    DDConverterBase();
    ~DDConverterBase() override;
    DDConverterBase(const DDConverterBase&) = delete;
    DDConverterBase& operator=(const DDConverterBase&) = delete;

    // The set owns the physical description (a former one is deleted); the
    // logical one stays the caller's.
    virtual void setPhysicalDescription(DeviceDescription* description);
    virtual void setLogicalDescription(DeviceDescription* description);
    virtual DeviceDescription* getPhysicalDescription() const { return m_physical.get(); }
    virtual DeviceDescription* getLogicalDescription() const { return m_logical; }
    virtual bool unmarkPhysicalDD();
    virtual bool markPhysicalDD(bool skipWriteOptions);
    virtual bool markPhysicalDDForRead() { return markPhysicalDD(true); }

    ModelInfo* getLogicalModelInfo() override;
    ModelInfo* getPhysicalModelInfo() override;
    ConverterGroupTable& getGroupTable() { return m_groups; }

    // Creates the converters of a definition body; reading stops at the end
    // of the stream or at the end-marker token when one is given.
    void instanciateConverters(std::istream& body, const CString& endMarker = CString());
    void updateLogicalDD(ConverterProgress* progress = nullptr);
    void updatePhysicalDD(ConverterProgress* progress = nullptr);
    void updateGroups(const CString& groups, bool physical);
    bool updateWithSummary(int side, DWORD logicalMask, DWORD physicalMask, DWORD setMask, const CString& groups);
    static bool isAvailable(const CString& availability, DD_Helper* helper, MorivaConvInfo* info, Tracer* tracer);

    bool markPhysicalByGroups(const CString& groups, bool skipWriteOptions, bool writeOptionsOnly);
    bool markPhysicalByGroupsForRead(const CString& groups) { return markPhysicalByGroups(groups, true, false); }
    bool markPhysicalByGroupsForWrite(const CString& groups) { return markPhysicalByGroups(groups, true, true); }
    bool setFlags(int side, DWORD logicalMask, DWORD physicalMask, const CString& groups);
    bool clearFlags(int side, DWORD logicalMask, DWORD physicalMask, const CString& groups, bool notify);
    CString getGroupNames(bool fieldParam);
    void collectLogicalParts(ModelInfo& info);
    void collectPhysicalParts(ModelInfo& info);

    // The set takes the converter (its owner becomes this set).
    void appendConverter(std::unique_ptr<MorivaConverter> converter);
    int getConverterCount() const { return static_cast<int>(m_converters.size()); }
    MorivaConverter* getConverter(int index) const;

    std::uint32_t getInstantiatedCount() const { return m_instantiatedCount; }
    std::uint32_t getFailedCount() const { return m_failedCount; }
    std::uint32_t getHeaderLineCount() const { return m_headerLineCount; }
    void setHeaderLineCount(std::uint32_t count) { m_headerLineCount = count; }

    // "Number of failed Converter(s): n", a blank line, the numbers.
    static CString composeFailureText(const CString& list, int count, bool byConverterNumber);
    static std::uint32_t getLoopCounter(LoopCounter counter);

protected:
    // The numbers of the first failures of one run, each once.
    class FailureList {
    public:
        void add(std::int64_t number);
        int getCount() const { return m_count; }
        // Each number preceded by ",".
        CString getText() const;

    private:
        std::vector<std::int64_t> m_numbers;
        int m_count = 0;
    };

    // The trace banner of a summary: the title, a newline, 33 blanks and a
    // rule of that many '-'.
    static void traceBanner(const char* title, int ruleLength);
    static void clearLoopCounters();
    static void countLoop(LoopCounter counter);
    static void traceLoopCounters(const char* heading);
    // The mask without the transfer mark the option withholds (0x1 from
    // write options, 0x2 from read options), counted.
    static DWORD withholdTransferMarks(std::uint8_t option, DWORD mask);

    void addFailedInstantiation() { ++m_failedCount; }
    void addInstantiated() { ++m_instantiatedCount; }

private:
    enum class RunKind { Logical, Physical, Groups, Marking };
    static bool isAdmitted(RunKind run, MorivaConverter& converter);
    // Runs one converter in one direction, directly or through the array
    // wrapper; counts and traces the outcome. wasWrapped tells which way.
    bool runConverter(MorivaConverter& converter, bool physical, int& ok, FailureList& failures,
                      bool* wasWrapped = nullptr);
    // The flag-driven loop of updateWithSummary over some converters.
    int flagDrivenLoop(const std::vector<MorivaConverter*>& converters, int side, DWORD logicalMask,
                       DWORD physicalMask, DWORD setMask, FailureList& failures);
    int setFlagsLoop(const std::vector<MorivaConverter*>& converters, int side, DWORD logicalMask,
                     DWORD physicalMask, int& found);
    int clearFlagsLoop(const std::vector<MorivaConverter*>& converters, int side, DWORD logicalMask,
                       DWORD physicalMask, bool notify, int& found);
    std::vector<MorivaConverter*> allConverters() const;
    void updateAll(bool physical, ConverterProgress* progress);

    std::vector<std::unique_ptr<MorivaConverter>> m_converters;
    DeviceDescription* m_logical = nullptr;
    std::unique_ptr<DeviceDescription> m_physical;
    ConverterGroupTable m_groups;
    std::uint32_t m_instantiatedCount = 0;
    std::uint32_t m_failedCount = 0;
    std::uint32_t m_headerLineCount = 0;
    std::unique_ptr<ModelInfo> m_logicalInfo;
    std::unique_ptr<ModelInfo> m_physicalInfo;
};

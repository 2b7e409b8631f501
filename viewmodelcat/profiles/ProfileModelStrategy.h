#pragma once
// How a profile buffer (a structure with "Header", one entry per capture
// object, and "Data", the rows) becomes the columns and rows of a table and
// how the table's active flags go back into the capture objects. The
// subclasses fix the value text of the profile views and the export files.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/CString.h"

class DeviceDescription;
class MorivaAttribute;
class MorivaComposite;
class MorivaPart;
class ProfileFilterStrategy;

class ProfileModelStrategy {
public:
    enum ColumnKind : std::uint8_t {
        kClock = 0,
        kEdisStatus = 1,
        kEventStatus = 2,
        kErrorStatus = 3,
        kAverage = 5,
        kMaximum = 6,
        kInstantaneous = 7,
        kEnergy = 8,
        kVisibleString = 14,
        kOtherNumber = 15,
        kUnknown = 16,
    };

    explicit ProfileModelStrategy(bool bitColumns);
    ProfileModelStrategy(const ProfileModelStrategy&) = delete;
    ProfileModelStrategy& operator=(const ProfileModelStrategy&) = delete;
    virtual ~ProfileModelStrategy();

    virtual void getValueString(CString& out, MorivaAttribute* attribute, const CString& specText, bool withRows);
    virtual void setValueString(MorivaAttribute* attribute, const CString& specText, const CString& value);
    virtual std::uint16_t viewTypeCode() const { return 0; }
    virtual CString rowSeparator() const { return s_rowSeparator; }
    virtual CString fieldSeparator() const { return s_fieldSeparator; }
    virtual CString getEdisUsedBits() const { return m_edisUsedBits; }
    virtual bool hasEdisBitColumns() const { return m_edisBitsPresent; }
    // The whole period; a daily profile has 1440.
    virtual int capturePeriodMinutes() const { return m_periodMinutes; }
    virtual bool isBlockVariant() const { return false; }
    virtual void buildColumnHeaders(CString& out);
    virtual void buildRows(CString& out);

    void setDeviceDescription(DeviceDescription* description) { m_description = description; }
    DeviceDescription* getDeviceDescription() const { return m_description; }
    void setFilterOptions(bool periodicFilterAllowed, int statusByteCount);
    bool isPeriodicFilterAllowed() const { return m_periodicFilterAllowed; }
    int getStatusByteCount() const { return m_statusByteCount; }
    bool hasBitColumns() const { return m_bitColumns; }
    void setBitColumns(bool on) { m_bitColumns = on; }
    void parseSpec();
    // 16 for a capture object outside the header.
    int getColumnKind(int captureObject) const;
    // The first output column of the group the column belongs to.
    int getGroupStart(int outputColumn) const;
    int getOutputColumnCount() const { return static_cast<int>(m_groupStart.size()); }

    // What went wrong in the last buildRows, empty after a build that
    // worked; the rows text is then empty.
    const CString& getBuildError() const { return m_buildError; }
    // Why the last build used the plain rows although the periodic filter
    // was asked for; empty otherwise.
    const CString& getFilterNotice() const { return m_filterNotice; }

    // The process-wide separators; exports replace them for one export.
    static void setSeparators(const CString& field, const CString& row);
    static CString currentFieldSeparator() { return s_fieldSeparator; }
    static CString currentRowSeparator() { return s_rowSeparator; }
    // Whether the user asked for the periodic filter ("PeriodicDataFilter"
    // of "Load Profile Options").
    static bool isPeriodicFilterOptionOn();

    MorivaPart* getBuffer() const { return m_buffer; }
    MorivaComposite* getHeaderArray() const { return m_header; }
    MorivaComposite* getDataArray() const { return m_data; }
    const CString& getSpecText() const { return m_specText; }
    bool isBound() const { return m_attribute != nullptr; }
    const std::map<std::uint32_t, CString>& getEdisTexts() const { return m_edisTexts; }

protected:
    // Binds at the first use only.
    void bindOnce(MorivaAttribute* attribute, const CString& specText);
    virtual void onBound() {}

    MorivaAttribute* m_attribute = nullptr;

private:
    void bindBuffer();
    void usedBits(int column, const CString& mask, CString& used) const;
    bool expandStatusColumn(int column, const std::map<std::uint32_t, CString>& texts, const CString& statusName,
                            const CString& usedBitsText, bool active, CString& header);
    int classifyColumn(int captureObject, const std::vector<std::uint8_t>& ln, int attributeIndex) const;
    void rowsInto(ProfileFilterStrategy& writer);

    MorivaPart* m_buffer = nullptr;
    MorivaComposite* m_header = nullptr;
    MorivaComposite* m_data = nullptr;
    DeviceDescription* m_description = nullptr;
    CString m_specText;
    std::map<std::uint32_t, CString> m_edisTexts, m_eventTexts, m_errorTexts;
    CString m_edisMask, m_edisUsedBits, m_errorMask, m_errorUsedBits, m_eventMask, m_eventUsedBits;
    bool m_bitColumns;
    bool m_edisBitsPresent = true, m_eventBitsPresent = true, m_errorBitsPresent = true;
    int m_periodMinutes = 1;
    bool m_periodicFilterAllowed = true;
    int m_statusByteCount = 4;
    std::unique_ptr<ProfileFilterStrategy> m_writer;
    // Growable: a profile may have any number of capture objects.
    std::vector<std::uint8_t> m_columnKinds;
    std::vector<int> m_groupStart;
    std::vector<int> m_scalers;
    CString m_rowsText;
    CString m_buildError;
    CString m_filterNotice;

    static CString s_fieldSeparator;
    static CString s_rowSeparator;
};

// The value text of the generic profile view: headers, then rows.
class ProfileModelStrategyGetText : public ProfileModelStrategy {
public:
    explicit ProfileModelStrategyGetText(bool bitColumns) : ProfileModelStrategy(bitColumns) {}
    void getValueString(CString& out, MorivaAttribute* attribute, const CString& specText, bool withRows) override;
    void setValueString(MorivaAttribute* attribute, const CString& specText, const CString& value) override;
    std::uint16_t viewTypeCode() const override { return 21; }
};

// The load-profile view's text: block size, from, until and selection in
// front of the table.
class LProfileModelStrategyGetText : public ProfileModelStrategyGetText {
public:
    explicit LProfileModelStrategyGetText(bool bitColumns) : ProfileModelStrategyGetText(bitColumns) {}
    void getValueString(CString& out, MorivaAttribute* attribute, const CString& specText, bool withRows) override;
    void setValueString(MorivaAttribute* attribute, const CString& specText, const CString& value) override;
    std::uint16_t viewTypeCode() const override { return 20; }
    CString getDeviceIdText() const;

protected:
    void onBound() override;
};

class LProfileIECModelStrategyGetText : public LProfileModelStrategyGetText {
public:
    LProfileIECModelStrategyGetText(bool bitColumns, bool blockFlag)
        : LProfileModelStrategyGetText(bitColumns), m_block(blockFlag)
    {
    }
    std::uint16_t viewTypeCode() const override { return 25; }
    bool isBlockVariant() const override { return m_block; }

private:
    bool m_block;
};

// The readable text table of an export file.
class ProfileModelStrategyExportRaw : public ProfileModelStrategy {
public:
    explicit ProfileModelStrategyExportRaw(bool bitColumns) : ProfileModelStrategy(bitColumns) {}
    void getValueString(CString& out, MorivaAttribute* attribute, const CString& specText, bool withRows) override;
};

// The tab-separated table of an export file.
class ProfileModelStrategyExportExcel : public ProfileModelStrategy {
public:
    explicit ProfileModelStrategyExportExcel(bool bitColumns) : ProfileModelStrategy(bitColumns) {}
    void getValueString(CString& out, MorivaAttribute* attribute, const CString& specText, bool withRows) override;
};

// Profile buffer members.
MorivaPart* profileMember(MorivaPart* structure, const char* name);
// An any-typed element's content, else the part.
MorivaPart* unwrapProfilePart(MorivaPart* part);
// "s:m:h:D:M:Y:vd:vt" of a date-time structure; empty without one.
CString profileColonDateTime(MorivaPart* structure);
bool setProfileColonDateTime(MorivaPart* structure, const CString& text);

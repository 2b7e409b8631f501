#pragma once
// A communication time window of the modem: when it opens and closes, and
// whether it recurs daily, on a weekday or on a day of the month (carried
// by the start time's day fields). Both times are COSEM date-times as 24
// hex digits.
#include <cstdint>
#include <map>
#include <string>

#include "viewmodelcat/framework/ResourceViewModel.h"

class DD_Helper;
class UTCConvert;

class CommunicationTimeModel : public ResourceViewModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 301;
    // Every day, 00:00:00.00 to 00:00:00.00.
    static constexpr const char* kDefaultPattern = "FFFFFFFFFF000000008000FF|FFFFFFFFFF000000008000FF";
    static constexpr const char* kInactivePattern = "FFFFFFFFFF000000FF8000FF|FFFFFFFFFF000000FF8000FF";

    CommunicationTimeModel(const ModelInfo& references, const CString& specification);

    // The stored window, or the default pattern while it is not two times.
    CString getValueString() const override;
    void prepare(bool flag) override;
    CString printText() const override;
    CString getOneLineText() const override;

    bool isTcpWindow() const { return m_tcp; }
    const CString& getTypeKeyword() const { return m_type; }
    // "HH h MM m" from start to end, across midnight; empty for an hour
    // above 23 or a minute above 59.
    static CString durationText(const UTCConvert& start, const UTCConvert& end);

private:
    DD_Helper* getDDHelper() const;
    bool readTimes(UTCConvert& start, UTCConvert& end) const;
    // The recurrence's day text of a monthly window.
    CString dayText(const UTCConvert& start) const;

    std::map<std::string, CString> m_fields;
    CString m_type;
    bool m_tcp = false;
};

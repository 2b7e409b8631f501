#pragma once
// Default-value files, version 3: the values of a description behind a
// header that describes the description itself (id, name, type, model,
// stamps, flags, tree type and view masks). The migration and exchange form
// of a whole description.
#include <cstdint>
#include <iosfwd>

#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "platform/CString.h"

class DeviceDescription;
class MorivaPart;
class StreamReader;

class DD_DefValueFileInfo_V_3_0 : public DD_DefValueFileInfo {
public:
    static constexpr const char* kFormatName = "Default_Values_V_3_0";

    explicit DD_DefValueFileInfo_V_3_0(const CString& fileName);
    ~DD_DefValueFileInfo_V_3_0() override = default;

private:
    CString m_version;
};

class DD_DefValueHandler_V_3_0 {
public:
    static constexpr int kViewMaskCount = 7;
    static constexpr const char* kTimeFormat = "%d.%m.%Y %H:%M:%S";

    // With flag set a read leaves the description's "SoftwareVersion" alone.
    DD_DefValueHandler_V_3_0(DeviceDescription* description, const CString& fileName, bool flag);
    DD_DefValueHandler_V_3_0(const DD_DefValueHandler_V_3_0&) = delete;
    DD_DefValueHandler_V_3_0& operator=(const DD_DefValueHandler_V_3_0&) = delete;
    virtual ~DD_DefValueHandler_V_3_0() = default;

    // A damaged file (check value, or a read that failed) counts only when
    // the user chooses to go on; what was read before the damage stays. A
    // file whose logical model gives no objects is refused without the
    // question: nothing of it could be read.
    virtual bool apply();
    // Whether the last apply read the file whole (the user did not go on
    // past a damage).
    bool wasReadWhole() const { return m_readWhole; }
    virtual bool save();
    // Load from the database, save, close; true when all three succeed.
    virtual bool exportFromDatabase();
    // Apply, store, close.
    virtual bool importToDatabase();
    // Header and data sections. Once a header key does not match, nothing
    // more is stored; false for a damaged header or data section.
    virtual bool readBody(StreamReader& reader);
    // False only without a description, or for a time with no local form.
    virtual bool writeBody(std::ostream& out);
    // "DD.MM.YYYY hh:mm:ss" as local time; false (never a throw) for a text
    // that is no such time or has no local-time form.
    virtual bool parseTime(const CString& text, std::int64_t& time);
    virtual bool writePart(std::ostream& out, MorivaPart* part, const CString& prefix, const CString& suffix,
                           int index);

private:
    // Abort: the input ended, or a time is none; the read goes no further.
    enum class HeaderResult { Valid, Invalid, Abort };
    HeaderResult readHeader(StreamReader& reader);
    bool readData(StreamReader& reader);

    DeviceDescription* m_description;
    CString m_fileName;
    bool m_keepSoftwareVersion;
    bool m_readWhole = true;
};

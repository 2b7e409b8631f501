#pragma once
// The tariff settings of a document as an XML file (default "TOU.xml"): an
// origin header (calendar name, optional expiration date, creation date,
// package release) and one element per exported attribute holding the hex
// octets of its write request. UTF-8 as declared, texts escaped, CR LF.
#include "app/documents/TariffExportVisitor.h"

struct TouExportBlock;

class ExportTOUdlmsVisitor : public TariffExportVisitor {
public:
    static constexpr const char* kDefaultFile = "TOU.xml";
    static constexpr const char* kXmlDataPath = "TOU01.XMLData.0";

    explicit ExportTOUdlmsVisitor(const CString& caption);

    // 0 written, cancelled or nothing to do; 1 conversion errors; 2 the
    // file could not be written; 6 no converter definition.
    int visit(ApplicationObject* application, ApplicationInfo* info) override;

    void writeHeader(std::ostream& out);
    // The element name of an attribute's line; empty when no rule matches.
    static CString getElementName(const CString& line);
    // The calendar name between the tags of the description's XML data
    // part; empty when the part or a tag is missing.
    static CString proposedCalendarName(DeviceDescription* description);

    const CString& getCalendarName() const { return m_calendarName; }
    const CString& getExpirationDate() const { return m_expirationDate; }
    bool isCancelled() const { return m_cancelled; }
    // What the dialog sets.
    void setCalendarName(const CString& name) { m_calendarName = name; }
    void setExpirationDate(const CString& date) { m_expirationDate = date; }
    void setCancelled() { m_cancelled = true; }

protected:
    void writeContent(std::ostream& out, DeviceDescription& physical) override;
    // Shows the calendar dialog (modal); it sets the name, the date or the
    // cancel mark.
    virtual void runDialog();

private:
    static void writeElement(std::ostream& out, const TouExportBlock& block);

    CString m_calendarName;
    CString m_expirationDate;
    bool m_cancelled = false;
};

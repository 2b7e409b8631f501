#pragma once
// Which objects of a meter's association view become objects of a
// description: filters of element rules (class id, logical-name pattern),
// with a class-id range, kept in filter profile files.
#include <functional>
#include <optional>

#include "base/GeneralFileInfo.h"
#include "base/TByValueList.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DD_Object_Element;
class StreamReader;

class DD_ObjectsFilterElement {
public:
    // Visible-only comes from the setting "VisibleElementsOnly".
    DD_ObjectsFilterElement();
    virtual ~DD_ObjectsFilterElement() = default;

    virtual void read(StreamReader& reader);
    bool matches(const DD_Object_Element& element) const;

    CString getName() const { return m_name; }
    void setName(const CString& name) { m_name = name; }
    std::optional<WORD> getClassId() const { return m_classId; }
    void setClassId(std::optional<WORD> classId) { m_classId = classId; }
    CString getPattern() const { return m_pattern; }
    void setPattern(const CString& pattern) { m_pattern = pattern; }
    bool isVisibleOnly() const { return m_visibleOnly; }
    void setVisibleOnly(bool value) { m_visibleOnly = value; }

private:
    CString m_name;
    std::optional<WORD> m_classId;
    CString m_pattern;
    bool m_visibleOnly = true;
};

class DD_ObjectsFilter {
public:
    DD_ObjectsFilter() = default;
    DD_ObjectsFilter(const DD_ObjectsFilter&) = delete;
    DD_ObjectsFilter& operator=(const DD_ObjectsFilter&) = delete;
    virtual ~DD_ObjectsFilter() = default;

    virtual void read(StreamReader& reader);
    CString getName() const { return m_name; }
    void setName(const CString& name) { m_name = name; }
    bool isManufacturerSpecific() const { return m_manufacturerSpecific; }
    void setClassIdRange(int minimum, int maximum);
    int getMinClassId() const { return m_minClassId; }
    int getMaxClassId() const { return m_maxClassId; }
    // Copies the other's elements; its range only when both ends are above 0.
    void addElementsOf(const DD_ObjectsFilter& other);
    // Takes the element over.
    void addElement(DD_ObjectsFilterElement* element) { m_elements.add(element); }
    int getElementCount() const { return m_elements.getCount(); }
    // A filter without elements gets the default element on first use.
    bool accepts(const DD_Object_Element& element);

private:
    TByValueList<DD_ObjectsFilterElement> m_elements;
    CString m_name;
    int m_minClassId = -1;
    int m_maxClassId = -1;
    bool m_manufacturerSpecific = false;
};

class DD_ObjectsFilterInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "DD_Objects_Filter_Version_2_0";

    explicit DD_ObjectsFilterInfo(const CString& path);
    // -1 when missing or not a number.
    int getMinClassId() { return headerNumber("MinClassID"); }
    int getMaxClassId() { return headerNumber("MaxClassID"); }

private:
    int headerNumber(const char* key);
    CString m_formatName = kFormatName;
};

// Shown when a profile cannot be used (text 2733, and the path of the file
// looked for); the program shows a message box, tests record it. Without
// one nothing is shown.
using FilterFileMessage = std::function<void(UINT textId, const CString& path)>;
void setFilterFileMessage(FilterFileMessage message);
bool isFilterFileMessageInstalled();

class DD_ObjectsFilterProfile {
public:
    static constexpr UINT kFileInvalidText = 2733;

    DD_ObjectsFilterProfile() = default;
    DD_ObjectsFilterProfile(const DD_ObjectsFilterProfile&) = delete;
    DD_ObjectsFilterProfile& operator=(const DD_ObjectsFilterProfile&) = delete;
    virtual ~DD_ObjectsFilterProfile() = default;

    // An empty path loads the default profile (in the language first).
    bool load(const CString& path);
    virtual void read(StreamReader& reader);
    bool loadFilterNames(bool includeManufacturerSpecific, const CString& path);
    const TByValueList<CString>& getFilterNames() const { return m_names; }
    int getFilterCount() const { return m_filters.getCount(); }
    DD_ObjectsFilter* getFilter(int index) const { return m_filters.getAt(index); }
    // New filters for the caller, or null.
    DD_ObjectsFilter* getSelectedFilter(const CString& section);
    DD_ObjectsFilter* getBillingFilter();
    int getMinClassId() const { return m_minClassId; }
    int getMaxClassId() const { return m_maxClassId; }

    static CString getDefaultFilePath();
    static CString getLanguageFilePath();
    static CString getBillingFilePath();

private:
    bool loadFile(const CString& path);
    // The merged filters, or null when there are none.
    DD_ObjectsFilter* mergeFilters(const CString& selection);

    TByValueList<DD_ObjectsFilter> m_filters;
    TByValueList<CString> m_names;
    int m_minClassId = -1;
    int m_maxClassId = -1;
};

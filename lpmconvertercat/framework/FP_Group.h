#pragma once
// The field-parametrisation groups of a meter type: a tree of elements
// read from the key "FP_Group_Info" of a typed data file, filtered by a
// configuration ID and an access level, with links between elements and
// a selection state per element that is turned into and from a "|"-joined
// list of keys, and kept in the settings between two parametrisations.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lpmconvertercat/framework/FP_GroupElement.h"
#include "platform/CString.h"

class GeneralFileInfo;
class StringList;

class FP_Group {
public:
    static constexpr const char* kInfoKey = "FP_Group_Info";
    static constexpr const char* kSettingsKey = "FP";
    // Nesting deeper than this is kept at this level.
    static constexpr int kMaxDepth = 64;

    FP_Group(const CString& configurationId, int accessLevel);
    virtual ~FP_Group() = default;
    FP_Group(const FP_Group&) = delete;
    FP_Group& operator=(const FP_Group&) = delete;

    // False only without a file; replaces the earlier tree.
    bool load(GeneralFileInfo* file);
    // The keys of the selected elements in pre-order, joined by "|".
    CString getSelectedKeys() const;
    // Deselects everything, then sets the state on each named element.
    void selectByKeys(const CString& keys, int state);
    // Saves or restores every element's state in the settings.
    void persistStates(bool save);
    // Pre-order, case-sensitive; from the start element or over the group.
    FP_GroupElement* findElement(const CString& key, FP_GroupElement* start = nullptr) const;
    FP_GroupElement* getElement(int index) const;
    FP_GroupElement* getChildElement(int index, int childIndex) const;
    int getElementCount() const { return static_cast<int>(m_elements.size()); }
    const CString& getSourceName() const { return m_sourceName; }

private:
    struct ParseContext {
        const StringList& items;
        GeneralFileInfo& file;
        int position;
    };
    void parse(ParseContext& context, const CString& endMarker, FP_GroupElement* parent, int depth);
    bool accepts(const StringList& fields) const;
    bool isExcluded(const CString& patterns) const;
    CString displayText(GeneralFileInfo& file, const CString& key) const;
    void resolveLinks(FP_GroupElement& element);
    void persist(FP_GroupElement& element, const CString& subKey, bool save);

    std::vector<std::unique_ptr<FP_GroupElement>> m_elements;
    // The first element of each key in pre-order, as findIn finds it.
    std::unordered_map<std::string, FP_GroupElement*> m_firstByKey;
    CString m_sourceName;
    CString m_configurationId;
    std::int16_t m_accessLevel;
};

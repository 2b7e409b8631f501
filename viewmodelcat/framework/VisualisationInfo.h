#pragma once
// An enumeration table: its 16-bit values in the order they were added and
// the display text of each; and the process-wide registry of such tables,
// kept by the name of a meta-model part class or by a number (a node key).
#include <cstdint>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "base/Singleton.h"
#include "platform/CString.h"
#include "viewmodelcat/framework/TextValueMap.h"

class VisualisationInfo {
public:
    VisualisationInfo() = default;
    virtual ~VisualisationInfo() = default;

    // Replaces an earlier text of the value; the value is appended to the
    // order also when it is there already.
    void addValue(const CString& text, std::uint16_t value);
    int getValueCount() const { return static_cast<int>(m_values.size()); }
    // An index outside the list throws std::invalid_argument.
    std::uint16_t valueAt(int index) const;
    const TextValueMap& getTextMap() const { return m_texts; }
    TextValueMap& getTextMap() { return m_texts; }

private:
    TextValueMap m_texts;
    std::vector<std::uint16_t> m_values;
};

class VisualisationInfoManger : public SingletonBase {
public:
    static VisualisationInfoManger* getInstance();
    void deleteInstance() override;

    // The manager takes the table. A key that is taken keeps its table and
    // the new one is deleted; the answer is the table in force under the key.
    VisualisationInfo* registerForType(const std::type_info& type, VisualisationInfo* table);
    VisualisationInfo* findByType(const std::type_info& type) const;
    // Under the number written in base ten.
    VisualisationInfo* registerForNumber(std::uint32_t number, VisualisationInfo* table);
    VisualisationInfo* findByNumber(std::uint32_t number) const;
    // Under a name of the program's own, "class.attribute" (a dot keeps it
    // apart from type names and numbers).
    VisualisationInfo* registerForName(const CString& name, VisualisationInfo* table);
    VisualisationInfo* findByName(const CString& name) const;

    int getCount() const { return static_cast<int>(m_tables.size()); }

private:
    friend class SingletonSlot<VisualisationInfoManger>;
    VisualisationInfoManger() = default;
    ~VisualisationInfoManger() override = default;

    VisualisationInfo* enter(const CString& key, VisualisationInfo* table);
    VisualisationInfo* find(const CString& key) const;

    std::map<CString, std::unique_ptr<VisualisationInfo>> m_tables;
    static SingletonSlot<VisualisationInfoManger> s_slot;
};

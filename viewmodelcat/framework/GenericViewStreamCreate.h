#pragma once
// The store of the view templates: one piece of view-model text per class
// of meta-model object, in which "$Object$" stands for the object's name.
// Read once from a ".tvt" file (never written). GUI thread.
#include <istream>
#include <map>
#include <tuple>

#include "base/Singleton.h"
#include "platform/CString.h"

class MorivaObject;

class GenericViewStreamCreate : public SingletonBase {
public:
    static constexpr const char* kEndOfTemplate = "End_GenericView";
    static constexpr const char* kObjectMarker = "$Object$";

    static GenericViewStreamCreate* getInstance();
    static void destroyInstance();
    void deleteInstance() override;

    // Empty when there is no template for the object's class.
    CString getTemplate(const MorivaObject& object) const;
    const CString& getTemplateFilePath() const { return m_templateFilePath; }
    // The entries of a body, up to the end of the stream; a later entry of
    // the same class replaces the earlier one.
    void readTemplates(std::istream& in);
    int getTemplateCount() const { return static_cast<int>(m_templates.size()); }

    // class id, subtype, version, manufacturer flag, own class version
    using ClassKey = std::tuple<unsigned, unsigned, unsigned, bool, unsigned>;
    CString findTemplate(const ClassKey& key) const;

    // The store without a file (tests and tools fill it).
    GenericViewStreamCreate() = default;
    ~GenericViewStreamCreate() override = default;

private:
    friend class SingletonSlot<GenericViewStreamCreate>;
    void readFirstFile();

    std::map<ClassKey, CString> m_templates;
    CString m_templateFilePath;
    static SingletonSlot<GenericViewStreamCreate> s_slot;
};

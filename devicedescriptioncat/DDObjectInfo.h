#pragma once
// A load or store request for a device description, with the options of
// such requests.
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DeviceDescription;

class DDObjectInfo : public ObjectInfo {
public:
    DDObjectInfo(bool isTemplate, const CString& name, BYTE kind, bool fullRead, bool owns);
    // A database request for the description (none for null).
    DDObjectInfo(DeviceDescription* description, bool owns);
    ~DDObjectInfo() override = default;

    // The data set is a description whose article flag is set.
    bool isArticle() const override;
    virtual bool isTemplate() const { return m_template; }

    void setTemplate(bool value) { m_template = value; }
    bool isInitAfterLoad() const { return m_initAfterLoad; }
    void setInitAfterLoad(bool value) { m_initAfterLoad = value; }
    // False reads only the body into the description as it is.
    bool isFullRead() const { return m_fullRead; }
    void setFullRead(bool value) { m_fullRead = value; }
    BYTE isWithObjects() const { return m_withObjects; }
    void setWithObjects(BYTE value) { m_withObjects = value; }
    bool isWithConverters() const { return m_withConverters; }
    void setWithConverters(bool value) { m_withConverters = value; }
    int getServiceOption() const { return m_serviceOption; }
    void setServiceOption(int value) { m_serviceOption = value; }
    // After loading a first-generation tree, also load the logical model's
    // rules.
    bool isWithRules() const { return m_withRules; }
    void setWithRules(bool value) { m_withRules = value; }
    // Set by the application object: the file holds a service or
    // parametrisation tree of its own.
    bool isTreeFile() const { return m_treeFile; }
    void setTreeFile(bool value) { m_treeFile = value; }

private:
    bool m_template;
    bool m_initAfterLoad = true;
    bool m_fullRead;
    BYTE m_withObjects = 1;
    bool m_withConverters = false;
    int m_serviceOption = 0;
    bool m_withRules = false;
    bool m_treeFile = false;
};

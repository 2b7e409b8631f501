#pragma once
// A load or store request for one named data set (a device description, a
// view mask, a model or type-description file), with its options. It lives
// for one request; when it owns its data set, the data set goes with it.
#include "meterinterfacecat/morivacat/LoadSaveInfo.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DBObjectMgmt;

class ObjectInfo : public LoadSaveInfo {
public:
    // The data-set class belongs to the device descriptions above this
    // library; that library installs how a request deletes a data set it
    // owns and reads a data set's open state.
    struct DataSetHandlers {
        void (*destroy)(DBObjectMgmt* dataSet) = nullptr;
        BYTE (*getOpenState)(const DBObjectMgmt* dataSet) = nullptr;
    };
    static void setDataSetHandlers(const DataSetHandlers& handlers);
    static bool areDataSetHandlersInstalled();

    // Kind 0 for database requests, 1 for file requests of the documents.
    ObjectInfo(const CString& name, BYTE kind, bool owns);
    // Deletes an owned data set.
    ~ObjectInfo() override;

    virtual BYTE getKind() const { return m_kind; }
    virtual CString getName() const { return m_name; }
    virtual bool isArticle() const { return false; }

    void setKind(BYTE kind) { m_kind = kind; }
    void setName(const CString& name) { m_name = name; }
    int getSection() const { return m_section; }
    void setSection(int section) { m_section = section; }
    int getState() const { return m_state; }
    void setState(int state) { m_state = state; }
    bool isStoreWhole() const { return m_storeWhole; }
    void setStoreWhole(bool storeWhole) { m_storeWhole = storeWhole; }
    bool isAppend() const { return m_append; }
    void setAppend(bool append) { m_append = append; }
    DBObjectMgmt* getObject() const { return m_dataSet; }
    // A data set held before is not deleted.
    void setObject(DBObjectMgmt* dataSet) { m_dataSet = dataSet; }
    bool isOwner() const { return m_owns; }
    // A data set is held and open read-write (open state 2).
    bool isObjectOpen() const;

private:
    DBObjectMgmt* m_dataSet = nullptr;
    CString m_name;
    BYTE m_kind;
    int m_section = 0;
    int m_state = 2;
    bool m_storeWhole = true;
    bool m_append = false;
    bool m_owns;
};

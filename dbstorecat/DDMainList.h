#pragma once
// The browser's list of the stored device descriptions.
#include <map>

#include "dbstorecat/PersistenceList.h"

class DeviceDescription;

class DDMainList : public PersistenceList {
public:
    static constexpr UINT kStateImages = 2502;
    static constexpr UINT kNewText = 2503;
    static constexpr UINT kOrderText = 2512;
    static constexpr UINT kDataText = 2513;
    static constexpr UINT kArticleText = 2514;
    static constexpr UINT kViewMasksText = 2520;
    static constexpr UINT kNoUpdateText = 2737;

    int getColumnCount() override { return 8; }
    bool getStateImage(int column, int row, int& image) override;
    bool getCellText(int column, int row, CString& text) override;
    int removeRow(int row) override;
    DWORD getRowExtra(int) override { return 0; }
    int setRowLockLevel(int row, BYTE level) override;
    bool isRowLocked(int row) override;
    CString getRowName(int row) override;
    int getColumnKind(int column) override;
    UINT getStateImagesId() override { return kStateImages; }
    CString getActionText(int row) override;
    DBObjectMgmt* openRow(int row, int ignored) override;
    void fillRelatedNames(std::vector<CString>& names, int row) override;
    ObjectInfo* createObjectInfo(int row, int ignored, bool value) override;
    ObjectInfo* createObjectInfoById(int id) override;
    int removeById(int id) override;
    int setLockLevelById(int id, BYTE level) override;
    RecordsetInterface* fillRecordset() override;

    CString getRowTypeText(int row);
    CString getRowLogicalModelId(int row);
    int getPersistenceIdAt(int row);
    bool firstUpdateEntry(CString& key, DWORD& value);
    bool nextUpdateEntry(CString& key, DWORD& value);

protected:
    DBFilters* createFilters() override;

private:
    std::map<CString, DWORD> m_updateVersions;
    std::map<CString, DWORD>::const_iterator m_updateIterator;
};

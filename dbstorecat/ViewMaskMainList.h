#pragma once
// The browser's list of the stored view masks.
#include "dbstorecat/PersistenceList.h"

class ViewMask;

class ViewMaskMainList : public PersistenceList {
public:
    static constexpr UINT kStateImages = 14502;
    // "Sorry Mask [%s] is used with Device Description, you can't delete them !"
    static constexpr UINT kMaskUsedText = 14526;

    int getColumnCount() override { return 5; }
    bool getStateImage(int column, int row, int& image) override;
    bool getCellText(int column, int row, CString& text) override;
    // A mask that a description uses is not removed (a message says so).
    int removeRow(int row) override;
    DWORD getRowExtra(int) override { return 0; }
    int setRowLockLevel(int row, BYTE level) override;
    bool isRowLocked(int row) override;
    CString getRowName(int row) override;
    int getColumnKind(int column) override;
    UINT getStateImagesId() override { return kStateImages; }
    CString getActionText(int) override { return "Apply"; }
    // The mask, loaded for viewing; the caller owns it.
    DBObjectMgmt* openRow(int row, int ignored) override;
    void fillRelatedNames(std::vector<CString>& names, int row) override;
    ObjectInfo* createObjectInfo(int row, int ignored, bool value) override;
    ObjectInfo* createObjectInfoById(int id) override;
    int removeById(int id) override;
    int setLockLevelById(int id, BYTE level) override;
    RecordsetInterface* fillRecordset() override;

protected:
    DBFilters* createFilters() override;
};

#pragma once
// A request to load or store one view mask: a data set of the database
// (kind 0) or a ".ttm" file (kind 1) with the index of the data set within
// the file.
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "platform/CString.h"
#include "platform/Types.h"

class ViewMaskObjectInfo : public ObjectInfo {
public:
    ViewMaskObjectInfo(const CString& name, BYTE kind);
    // No name, kind 0.
    explicit ViewMaskObjectInfo(bool owns);
    ~ViewMaskObjectInfo() override = default;

    // The mask's index in the root model's mask list; -1 while it is not in
    // the list.
    int getNumber() const { return m_number; }
    void setNumber(int number) { m_number = number; }
    // When the application stores the mask: raise its file version under
    // the same name, start again at 0 under a new one.
    bool isCountVersion() const { return m_countVersion; }
    void setCountVersion(bool count) { m_countVersion = count; }
    // A mask file is read only from the view-mask folder, so that a name
    // taken from a data file cannot put another mask in place of one that
    // restricts access. A path the user chose (an import) or the program
    // built itself may lie elsewhere; its caller says so here.
    bool isOutsideMaskFolderAllowed() const { return m_outsideAllowed; }
    void setOutsideMaskFolderAllowed(bool allowed) { m_outsideAllowed = allowed; }

private:
    int m_number = -1;
    bool m_countVersion = true;
    bool m_outsideAllowed = false;
};

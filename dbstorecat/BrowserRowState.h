#pragma once
// What the browser's grid shows of one recordset row: the display text of
// a field and the row's state image (4 marked, else 1 when locked plus 2
// when not consistent).
#include "platform/CString.h"

class RecordsetInterface;

class BrowserRowState {
public:
    // 0 device descriptions, 1 view masks.
    explicit BrowserRowState(int listKind) : m_listKind(listKind) {}

    // The text of the field of the recordset's current row; reading the
    // fields that carry the state sets it.
    CString fieldText(const RecordsetInterface& recordset, int field);
    // After the state's fields were read.
    int getStateImage() const;
    // Reads the state's fields of the current row and answers the image.
    int readStateImage(const RecordsetInterface& recordset);

private:
    int m_listKind;
    bool m_marked = false;
    bool m_locked = false;
    bool m_consistent = true;
};

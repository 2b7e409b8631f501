#pragma once
// The rows a selection of the database gives, as the browser's grid reads
// them: named, typed fields and a current row. The holder deletes it.
#include "dbinterfacecat/RecordsetValue.h"
#include "platform/CString.h"

class RecordsetInterface {
public:
    enum FieldKind { FieldInteger, FieldDecimal, FieldDate, FieldText };

    RecordsetInterface() = default;
    RecordsetInterface(const RecordsetInterface&) = delete;
    RecordsetInterface& operator=(const RecordsetInterface&) = delete;
    virtual ~RecordsetInterface() = default;

    virtual int getFieldCount() const = 0;
    virtual CString getFieldName(int field) const = 0;
    virtual FieldKind getFieldKind(int field) const = 0;

    virtual int getRecordCount() const = 0;
    // False when there is no such row (the position is then at the end).
    virtual bool moveFirst() = 0;
    virtual bool moveNext() = 0;
    virtual bool moveTo(int row) = 0;
    virtual bool isEnd() const = 0;
    virtual int getPosition() const = 0;

    // Of the current row; null outside the rows or the fields.
    virtual RecordsetValue getValue(int field) const = 0;
    // Changes the current row's cell until update writes it back.
    virtual bool putValue(int field, const RecordsetValue& value) = 0;
    virtual bool update() = 0;
    // Reads the rows again from where they came from.
    virtual bool resync() = 0;
};

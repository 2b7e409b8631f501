#pragma once
// A recordset whose rows are held in memory: a back end fills it once and
// hands it over; resync asks the source again when one is given.
#include <functional>
#include <vector>

#include "dbinterfacecat/RecordsetInterface.h"

class MemoryRecordset : public RecordsetInterface {
public:
    struct Field {
        CString name;
        FieldKind kind = FieldText;
    };
    using Row = std::vector<RecordsetValue>;
    // Fills the rows again; false when it cannot.
    using Source = std::function<bool(std::vector<Row>& rows)>;
    // Writes one changed row back; false when it cannot.
    using Writer = std::function<bool(const Row& row)>;

    explicit MemoryRecordset(std::vector<Field> fields, Source source = {}, Writer writer = {});

    void appendRow(Row row);
    void reserve(std::size_t rows) { m_rows.reserve(rows); }

    int getFieldCount() const override { return static_cast<int>(m_fields.size()); }
    CString getFieldName(int field) const override;
    FieldKind getFieldKind(int field) const override;
    int getRecordCount() const override { return static_cast<int>(m_rows.size()); }
    bool moveFirst() override { return moveTo(0); }
    bool moveNext() override { return moveTo(m_position + 1); }
    bool moveTo(int row) override;
    bool isEnd() const override { return m_position >= getRecordCount(); }
    int getPosition() const override { return m_position; }
    RecordsetValue getValue(int field) const override;
    bool putValue(int field, const RecordsetValue& value) override;
    bool update() override;
    bool resync() override;

private:
    bool validField(int field) const { return field >= 0 && field < getFieldCount(); }

    std::vector<Field> m_fields;
    std::vector<Row> m_rows;
    Source m_source;
    Writer m_writer;
    int m_position = 0;
    bool m_changed = false;
};

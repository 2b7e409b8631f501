/*
 * Keeps a table of cells in memory with one current row. Edits go straight into the held row and
 * raise a changed flag; update hands that row to the writer and lowers it. Any move lowers the
 * flag too without undoing the edit, so update has to come before the move.
 */
#include "dbinterfacecat/MemoryRecordset.h"

#include <utility>

MemoryRecordset::MemoryRecordset(std::vector<Field> fields, Source source, Writer writer)
    : m_fields(std::move(fields)), m_source(std::move(source)), m_writer(std::move(writer))
{
}

void MemoryRecordset::appendRow(Row row)
{
    // Keeps every row as wide as the field list, which lets a checked field index be used on any
    // row. With 3 fields, a row of 2 gains a null cell and a row of 5 loses its last two.
    row.resize(m_fields.size());
    m_rows.push_back(std::move(row));
}

CString MemoryRecordset::getFieldName(int field) const
{
    return validField(field) ? m_fields[static_cast<size_t>(field)].name : CString();
}

RecordsetInterface::FieldKind MemoryRecordset::getFieldKind(int field) const
{
    return validField(field) ? m_fields[static_cast<size_t>(field)].kind : FieldText;
}

bool MemoryRecordset::moveTo(int row)
{
    m_changed = false;
    if (row < 0 || row >= getRecordCount()) {
        // A miss in either direction parks at the end: with 4 rows, moveTo(-1) and moveTo(4) both
        // leave position 4.
        m_position = getRecordCount();
        return false;
    }
    m_position = row;
    return true;
}

RecordsetValue MemoryRecordset::getValue(int field) const
{
    if (isEnd() || m_position < 0 || !validField(field))
        return RecordsetValue();
    return m_rows[static_cast<size_t>(m_position)][static_cast<size_t>(field)];
}

bool MemoryRecordset::putValue(int field, const RecordsetValue& value)
{
    if (isEnd() || m_position < 0 || !validField(field))
        return false;
    m_rows[static_cast<size_t>(m_position)][static_cast<size_t>(field)] = value;
    m_changed = true;
    return true;
}

bool MemoryRecordset::update()
{
    if (!m_changed)
        return true;
    // On failure the flag stays raised, so update can be tried again. The position is valid here,
    // since only a successful putValue raises the flag.
    if (!m_writer || !m_writer(m_rows[static_cast<size_t>(m_position)]))
        return false;
    m_changed = false;
    return true;
}

bool MemoryRecordset::resync()
{
    if (!m_source)
        return true;
    // The source fills a separate list, so a failed read leaves the rows, position and pending
    // change as they were.
    std::vector<Row> rows;
    if (!m_source(rows))
        return false;
    m_rows.clear();
    for (Row& row : rows)
        appendRow(std::move(row));
    m_position = 0;
    m_changed = false;
    return true;
}

#include "app/dbbrowser/RecordGrid.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "base/Conversion.h"
#include "base/LocalTime.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "ui/Painter.h"
#include "ui/Styles.h"
#include "ui/Text.h"

namespace {

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

double numericKey(const RecordsetValue& v)
{
    switch (v.getKind()) {
    case RecordsetValue::Int32: return v.getInt();
    case RecordsetValue::Decimal: return v.getDecimal();
    case RecordsetValue::Date: return static_cast<double>(v.getDate());
    default: return -1e300; // nulls first ascending
    }
}

} // namespace

RecordGrid::RecordGrid() = default;

bool RecordGrid::create(ui::Window* parent, int id, const ui::Rect& rect)
{
    if (!ui::Grid::create(parent, id, rect))
        return false;
    setListMode(true);
    setEditable(false);
    return true;
}

CString RecordGrid::valueText(const RecordsetValue& value)
{
    return value.toText();
}

CString RecordGrid::getFieldText(int field)
{
    return m_recordset != nullptr ? valueText(m_recordset->getValue(field)) : CString();
}

bool RecordGrid::isNumericColumn(int col) const
{
    if (m_recordset == nullptr || col <= 0 || col >= static_cast<int>(m_infos.size()))
        return false;
    const int field = m_infos[col].field;
    return field >= 0 && field < m_recordset->getFieldCount() &&
           m_recordset->getFieldKind(field) != RecordsetInterface::FieldText;
}

bool RecordGrid::attachRecordset(RecordsetInterface* recordset, const std::vector<GridColumnInfo>& infos)
{
    m_loaded = false;
    if (recordset == nullptr || static_cast<int>(infos.size()) < recordset->getFieldCount() + 1)
        return false;
    m_recordset = recordset;
    m_infos = infos;
    m_infos[0].alignment = 2;
    for (size_t c = 1; c < m_infos.size(); ++c) {
        GridColumnInfo& info = m_infos[c];
        const bool hasField = info.field >= 0 && info.field < recordset->getFieldCount();
        if (info.caption.IsEmpty() && hasField)
            info.caption = "{" + recordset->getFieldName(info.field) + "}";
        if (info.alignment == 0)
            info.alignment = hasField && recordset->getFieldKind(info.field) != RecordsetInterface::FieldText ? 2 : 1;
    }
    m_sortColumn = -1;
    const bool ok = readAll();
    layout();
    afterFill();
    m_loaded = true;
    return ok;
}

bool RecordGrid::readRecord(int index, Record& record)
{
    if (!m_recordset->moveTo(index))
        return false;
    record.texts.assign(m_infos.size(), std::string());
    record.keys.assign(m_infos.size(), 0.0);
    for (size_t c = 1; c < m_infos.size(); ++c) {
        const int field = m_infos[c].field;
        if (field < 0 || field >= m_recordset->getFieldCount())
            continue;
        record.texts[c] = ui::toUtf8(getFieldText(field));
        if (isNumericColumn(static_cast<int>(c)))
            record.keys[c] = numericKey(m_recordset->getValue(field));
    }
    record.image = getRowImage();
    record.keys[0] = record.image;
    return true;
}

bool RecordGrid::readAll()
{
    const int count = std::max(0, m_recordset->getRecordCount());
    m_records.assign(static_cast<size_t>(count), Record());
    m_order.clear();
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        ok = readRecord(i, m_records[static_cast<size_t>(i)]);
        if (ok)
            m_order.push_back(i);
    }
    return ok;
}

void RecordGrid::layout()
{
    ui::GridModel& m = model();
    const int cols = static_cast<int>(m_infos.size());
    m.setSize(1 + static_cast<int>(m_order.size()), cols);
    m.setFixed(1, 1);
    for (int c = 0; c < cols; ++c) {
        m.cell(0, c).text = ui::toUtf8(m_infos[c].caption);
        m.cell(0, c).align = 0;
        m.setColWidth(c, 0);
    }
    for (size_t i = 0; i < m_order.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const Record& record = m_records[static_cast<size_t>(m_order[i])];
        for (int c = 0; c < cols; ++c) {
            ui::GridCell& cell = m.cell(row, c);
            cell.text = c == 0 ? std::string() : record.texts[static_cast<size_t>(c)];
            cell.readOnly = !m_infos[c].editable;
            cell.align = m_infos[c].alignment == 2 ? static_cast<unsigned>(ui::TextAlign::Right) : static_cast<unsigned>(ui::TextAlign::Left);
            cell.data = m_order[i];
            cell.image = c == 0 ? record.image : 0;
        }
    }
    refresh();
    fitColumnsToContents();
    for (int c = 1; c < cols; ++c)
        if (!m_infos[c].visible)
            m.setColWidth(c, -1);
    refresh();
}

void RecordGrid::afterFill()
{
    if (m_sortColumn >= 0)
        sortByColumn(m_sortColumn, m_sortAscending);
}

void RecordGrid::sortByColumn(int col, bool ascending)
{
    if (col < 0 || col >= static_cast<int>(m_infos.size()))
        return;
    const std::vector<int> selected = selectedRecords();
    const bool numeric = col == 0 || isNumericColumn(col);
    std::vector<std::string> keys;
    if (!numeric) {
        keys.reserve(m_records.size());
        for (const Record& r : m_records)
            keys.push_back(lower(r.texts[static_cast<size_t>(col)]));
    }
    const size_t c = static_cast<size_t>(col);
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        const size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
        if (numeric)
            return ascending ? m_records[ia].keys[c] < m_records[ib].keys[c] : m_records[ib].keys[c] < m_records[ia].keys[c];
        return ascending ? keys[ia] < keys[ib] : keys[ib] < keys[ia];
    });
    m_sortColumn = col;
    m_sortAscending = ascending;
    ui::GridModel& m = model();
    const int cols = m.colCount();
    for (size_t i = 0; i < m_order.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const Record& record = m_records[static_cast<size_t>(m_order[i])];
        for (int cc = 0; cc < cols; ++cc) {
            ui::GridCell& cell = m.cell(row, cc);
            cell.text = cc == 0 ? std::string() : record.texts[static_cast<size_t>(cc)];
            cell.data = m_order[i];
            cell.image = cc == 0 ? record.image : 0;
        }
    }
    refresh();
    setSortIndicator(col, ascending);
    keepSelection(selected);
}

int RecordGrid::getRecordOfRow(int row) const
{
    const int i = row - 1;
    return i >= 0 && i < static_cast<int>(m_order.size()) ? m_order[static_cast<size_t>(i)] : -1;
}

int RecordGrid::getRowOfRecord(int record) const
{
    const auto it = std::find(m_order.begin(), m_order.end(), record);
    return it == m_order.end() ? -1 : static_cast<int>(it - m_order.begin()) + 1;
}

std::vector<int> RecordGrid::selectedRecords() const
{
    std::vector<int> records;
    for (int row : getSelectedRows())
        if (getRecordOfRow(row) >= 0)
            records.push_back(getRecordOfRow(row));
    return records;
}

void RecordGrid::keepSelection(const std::vector<int>& records)
{
    std::vector<int> rows;
    for (int record : records)
        if (const int row = getRowOfRecord(record); row > 0)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    selectRows(rows);
    onSelectionChanged();
}

bool RecordGrid::requery(RecordsetInterface* fresh)
{
    // Records are known by index: the selection is remembered by the
    // records' place before the rows are read again.
    const std::vector<int> selected = selectedRecords();
    if (fresh != nullptr)
        m_recordset = fresh;
    if (m_recordset == nullptr || static_cast<int>(m_infos.size()) < m_recordset->getFieldCount() + 1)
        return false;
    const int sortColumn = m_sortColumn;
    const bool ascending = m_sortAscending;
    const bool ok = readAll();
    layout();
    if (sortColumn >= 0)
        sortByColumn(sortColumn, ascending);
    else
        afterFill();
    keepSelection(selected);
    return ok;
}

bool RecordGrid::refreshSelectedRows()
{
    if (!m_loaded)
        return false;
    bool ok = true;
    for (int record : selectedRecords())
        ok = readRecord(record, m_records[static_cast<size_t>(record)]) && ok;
    const std::vector<int> selected = selectedRecords();
    if (m_sortColumn >= 0)
        sortByColumn(m_sortColumn, m_sortAscending);
    else
        layout();
    keepSelection(selected);
    return ok;
}

bool RecordGrid::deleteSelectedRows()
{
    if (!m_loaded)
        return false;
    std::vector<int> gone = selectedRecords();
    if (gone.empty())
        return false;
    std::sort(gone.begin(), gone.end());
    std::vector<int> order;
    for (int record : m_order) {
        if (std::binary_search(gone.begin(), gone.end(), record))
            continue;
        order.push_back(record - static_cast<int>(std::lower_bound(gone.begin(), gone.end(), record) - gone.begin()));
    }
    std::vector<Record> records;
    for (size_t i = 0; i < m_records.size(); ++i)
        if (!std::binary_search(gone.begin(), gone.end(), static_cast<int>(i)))
            records.push_back(std::move(m_records[i]));
    m_records = std::move(records);
    m_order = std::move(order);
    if (m_sortColumn >= 0)
        sortByColumn(m_sortColumn, m_sortAscending);
    else
        layout();
    selectRows({});
    return true;
}

bool RecordGrid::findText(int startRow, int startCol, const CString& text, int& row, int& col) const
{
    row = col = -1;
    const ui::GridModel& m = model();
    const int rows = m.rowCount(), cols = m.colCount();
    if (!m_loaded || rows == 0 || cols == 0)
        return false;
    const std::string wanted = lower(ui::toUtf8(text));
    startRow = std::clamp(startRow, 0, rows - 1);
    startCol = std::clamp(startCol, 0, cols - 1);
    const int total = rows * cols;
    const int start = startRow * cols + startCol;
    for (int step = 1; step <= total; ++step) {
        const int at = (start + step) % total;
        const int r = at / cols, c = at % cols;
        if (c >= static_cast<int>(m_infos.size()) || !m_infos[static_cast<size_t>(c)].visible)
            continue;
        if (lower(m.text(r, c)).find(wanted) != std::string::npos) {
            row = r;
            col = c;
            return true;
        }
    }
    return false;
}

bool RecordGrid::parseDateText(const CString& text, std::int64_t& seconds)
{
    int parts[6] = {0, 0, 0, 0, 0, 0};
    int n = 0;
    CString field;
    for (int i = 0; i <= text.GetLength(); ++i) {
        const char ch = i < text.GetLength() ? text[i] : '.';
        if (ch == '.' || ch == ' ' || ch == ':') {
            if (!field.IsEmpty() && n < 6)
                parts[n++] = stringToInt(field);
            field.Empty();
        } else {
            field += ch;
        }
    }
    std::tm tm{};
    tm.tm_year = parts[0] - 1900;
    tm.tm_mon = parts[1] - 1;
    tm.tm_mday = parts[2];
    tm.tm_hour = parts[3];
    tm.tm_min = parts[4];
    tm.tm_sec = parts[5];
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    CalendarFields back;
    if (t == static_cast<std::time_t>(-1) || !localTimeFields(t, back))
        return false;
    // The round trip refuses what the calendar moved (30 February, hour 25).
    if (back.year != parts[0] || back.month != parts[1] || back.day != parts[2] || back.hour != parts[3] ||
        back.minute != parts[4] || back.second != parts[5])
        return false;
    seconds = t;
    return true;
}

bool RecordGrid::textToFieldValue(int col, const CString& text, RecordsetValue& value) const
{
    if (m_recordset == nullptr || col <= 0 || col >= static_cast<int>(m_infos.size()))
        return false;
    const int field = m_infos[static_cast<size_t>(col)].field;
    if (field < 0 || field >= m_recordset->getFieldCount())
        return false;
    const RecordsetValue current = m_recordset->getValue(field);
    switch (current.getKind()) {
    case RecordsetValue::Null:
        if (m_infos[static_cast<size_t>(col)].alignment == 1) {
            value = RecordsetValue::ofText(text);
            return true;
        }
        if (m_infos[static_cast<size_t>(col)].alignment != 2)
            return false;
        [[fallthrough]];
    case RecordsetValue::Int32: value = RecordsetValue::ofInt(stringToInt(text)); return true;
    case RecordsetValue::Decimal: value = RecordsetValue::ofDecimal(stringToDouble(text)); return true;
    case RecordsetValue::Date: {
        std::int64_t seconds = 0;
        if (!parseDateText(text, seconds))
            return false;
        value = RecordsetValue::ofDate(seconds);
        return true;
    }
    case RecordsetValue::Text: value = RecordsetValue::ofText(text); return true;
    }
    return false;
}

bool RecordGrid::onEndEdit(int row, int col, const std::string& text)
{
    const int record = getRecordOfRow(row);
    RecordsetValue value;
    if (record < 0 || m_recordset == nullptr || !m_recordset->moveTo(record) ||
        !textToFieldValue(col, ui::toCp1252(text), value))
        return false;
    const int field = m_infos[static_cast<size_t>(col)].field;
    if (!m_recordset->putValue(field, value) || !m_recordset->update())
        return false;
    m_records[static_cast<size_t>(record)].texts[static_cast<size_t>(col)] = ui::toUtf8(getFieldText(field));
    return true;
}

bool RecordGrid::onReflect(const ui::Notification& n)
{
    if (n.code == ui::NM_CLICK && n.row == 0 && n.col >= 0 && m_loaded) {
        sortByColumn(n.col, n.col == m_sortColumn ? !m_sortAscending : true);
        return false;
    }
    if (n.code == ui::GVN_SELCHANGED)
        onSelectionChanged();
    return false;
}

bool GridRangeCell::isInRange(const CString& text) const
{
    switch (m_mode) {
    case 1: {
        const int v = stringToInt(text);
        return v >= m_minimum && v <= m_maximum;
    }
    case 2: return text.GetLength() >= m_minimum && text.GetLength() <= m_maximum;
    default: return true;
    }
}

bool GridRangeCell::setText(ui::GridCell& cell, const CString& text) const
{
    if (!isInRange(text))
        return false;
    cell.text = ui::toUtf8(text);
    return true;
}

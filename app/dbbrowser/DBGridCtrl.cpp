#include "app/dbbrowser/DBGridCtrl.h"

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "dbstorecat/DDMainList.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "ui/Painter.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/CountryDirectory.h"

void CDBGridCtrl::registerStateImages()
{
    // Drawn, not loaded: green, red (locked), yellow (inconsistent),
    // orange (both), blue (checked out).
    const ui::Color colours[5] = {{0, 160, 0}, {200, 0, 0}, {230, 200, 0}, {230, 120, 0}, {0, 80, 220}};
    for (int i = 0; i < 5; ++i)
        ui::registerImage(kFirstStateImage + i, ui::Image::blank(12, 12, colours[i]));
}

bool CDBGridCtrl::attachList(RecordsetInterface* recordset, const std::vector<GridColumnInfo>& infos, int kind)
{
    m_listKind = kind;
    m_state = BrowserRowState(kind);
    m_ids.clear();
    if (recordset != nullptr) {
        const int count = recordset->getRecordCount();
        m_ids.reserve(static_cast<size_t>(std::max(0, count)));
    }
    m_filling = true;
    const bool ok = attachRecordset(recordset, infos);
    m_filling = false;
    analyseSelection();
    return ok;
}

CString CDBGridCtrl::getFieldText(int field)
{
    RecordsetInterface* rs = getRecordset();
    if (rs == nullptr)
        return CString();
    CString text = m_state.fieldText(*rs, field);
    if (m_listKind == 0 && field == 25) {
        CString name;
        const CountryDirectory* countries = getCountryDirectory();
        return !text.IsEmpty() && countries != nullptr && countries->findCountryName(stringToInt(text), name) ? name
                                                                                                             : CString();
    }
    if (m_listKind == 0 && field == 29)
        text = text.IsEmpty() ? text : DD_Families::getFamilyName(stringToInt(text));
    return text;
}

int CDBGridCtrl::getPersistenceId(int row) const
{
    const int record = getRecordOfRow(row);
    RecordsetInterface* rs = getRecordset();
    if (record < 0 || rs == nullptr || !rs->moveTo(record))
        return -1;
    const RecordsetValue id = rs->getValue(0);
    return id.isNull() ? -1 : (id.getKind() == RecordsetValue::Int32 ? id.getInt() : stringToInt(id.toText()));
}

std::vector<int> CDBGridCtrl::getSelectedIds() const
{
    std::vector<int> ids;
    for (int row : getSelectedRowList())
        if (const int id = getPersistenceId(row); id > 0)
            ids.push_back(id);
    return ids;
}

void CDBGridCtrl::afterFill()
{
    if (m_listKind == 0)
        sortByColumn(11, false);
    else
        sortByColumn(2, true);
}

void CDBGridCtrl::analyseSelection()
{
    if (m_filling)
        return;
    m_lockAllowed = m_unlockAllowed = m_nonArticleSeen = false;
    CString article;
    ResourceMgmt::loadString(article, DDMainList::kArticleText);
    const std::string articleText = ui::toUtf8(article);
    for (int row : getSelectedRowList()) {
        const int image = model().cell(row, 0).image - kFirstStateImage;
        if (image == 0 || image == 2 || image == 4)
            m_lockAllowed = true;
        if (image == 1 || image == 3)
            m_unlockAllowed = true;
        // The type is read by position, as the column order puts it there.
        if (m_listKind == 0 && model().colCount() > 13 && model().text(row, 13) != articleText)
            m_nonArticleSeen = true;
    }
    int row = -1, col = -1;
    getFocusCell(row, col);
    notifyParent(kSelectionAnalysed, row, col);
}

bool CDBGridCtrl::onMouse(const ui::MouseEvent& e)
{
    if (e.kind == ui::MouseEvent::Press && e.button == 2)
        m_rightPress = e.pos;
    return RecordGrid::onMouse(e);
}

#include "views/editors/MrtMonthDaysSubDlg.h"

#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "ui/Controls.h"
#include "views/editors/MrtTemplates.h"

MrtMonthDaysSubDlg::MrtMonthDaysSubDlg() : SubDlgView(kTemplateId)
{
    registerResetTemplates();
}

bool MrtMonthDaysSubDlg::onInitDialog()
{
    SubDlgView::onInitDialog();
    for (int id : kListIds)
        if (auto* list = getItemAs<ui::ComboBox>(id))
            for (int day = 1; day <= 31; ++day)
                list->addString(std::to_string(day));
    const DD_Helper* dd = getDDHelper();
    m_visibleRows = dd && dd->isFamilyI() ? 3 : kRows;
    layout();
    if (auto* first = getItemAs<ui::ComboBox>(kListIds[0]))
        first->setCurSel(1);
    m_checkedRows = 1;
    enable(isHostModelWritable());
    return true;
}

void MrtMonthDaysSubDlg::setVisibleRows(int rows)
{
    if (rows == m_visibleRows || rows < 1 || rows > kRows)
        return;
    m_visibleRows = rows;
    layout();
}

void MrtMonthDaysSubDlg::layout()
{
    for (int i = 0; i < kRows; ++i) {
        if (auto* box = getItemAs<ui::Button>(kBoxIds[i]))
            box->setCheck(ui::BST_UNCHECKED);
        showItem(kBoxIds[i], i < m_visibleRows);
        showItem(kListIds[i], i < m_visibleRows);
    }
    if (auto* box = getItemAs<ui::Button>(kBoxIds[0]))
        box->setCheck(ui::BST_CHECKED);
}

void MrtMonthDaysSubDlg::setValueText(const CString& text)
{
    for (int i = 0; i < kRows; ++i) {
        if (auto* box = getItemAs<ui::Button>(kBoxIds[i]))
            box->setCheck(ui::BST_UNCHECKED);
        if (auto* list = getItemAs<ui::ComboBox>(kListIds[i]))
            list->setCurSel(-1);
    }
    m_checkedRows = 0;
    int start = 0;
    for (CString field = text.Tokenize("|", start); !field.IsEmpty() && m_checkedRows < kRows;
         field = text.Tokenize("|", start)) {
        UTCConvert pattern;
        pattern.fromHexString(field);
        int day = pattern.getDayOfMonth();
        if (day < 1 || day > 32)
            day = 1;
        const int row = m_checkedRows++;
        if (auto* box = getItemAs<ui::Button>(kBoxIds[row]))
            box->setCheck(ui::BST_CHECKED);
        // Day 32 is no item: the list shows none.
        if (auto* list = getItemAs<ui::ComboBox>(kListIds[row]))
            list->setCurSel(day <= 31 ? day - 1 : -1);
    }
    enable(isHostModelWritable());
}

CString MrtMonthDaysSubDlg::getValueText() const
{
    CString text;
    for (int i = 0; i < kRows; ++i) {
        if (i > 0)
            text += "|";
        const auto* box = getItemAs<ui::Button>(kBoxIds[i]);
        const auto* list = getItemAs<ui::ComboBox>(kListIds[i]);
        if (!box || box->getCheck() != ui::BST_CHECKED || !list || list->getCurSel() < 0)
            continue;
        text.AppendFormat("FFFFFF%02XFF000000008000FF", list->getCurSel() + 1);
    }
    return text;
}

void MrtMonthDaysSubDlg::enable(bool on)
{
    for (int i = 0; i < kRows; ++i) {
        enableControl(kBoxIds[i], on && i <= m_checkedRows);
        enableControl(kListIds[i], on && i < m_checkedRows);
    }
}

void MrtMonthDaysSubDlg::rowClicked(int row)
{
    auto* box = getItemAs<ui::Button>(kBoxIds[row]);
    auto* list = getItemAs<ui::ComboBox>(kListIds[row]);
    if (!box || !list)
        return;
    if (box->getCheck() == ui::BST_CHECKED) {
        list->setCurSel(0);
        ++m_checkedRows;
    } else if (row > 0 && row + 1 == m_checkedRows) {
        list->setCurSel(-1);
        --m_checkedRows;
    } else {
        box->setCheck(ui::BST_CHECKED);
    }
    enable(isHostModelWritable());
    notifyValueChanged();
}

bool MrtMonthDaysSubDlg::onNotify(const ui::Notification& n)
{
    for (int i = 0; i < kRows; ++i) {
        if (n.id == kBoxIds[i] && n.code == ui::BN_CLICKED) {
            rowClicked(i);
            return true;
        }
        if (n.id == kListIds[i] && n.code == ui::CBN_SELCHANGE) {
            notifyValueChanged();
            return true;
        }
    }
    return SubDlgView::onNotify(n);
}

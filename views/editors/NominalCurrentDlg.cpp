/*
 * Shows three radio buttons for the secondary current and an Imax list, and writes the choices
 * into controls of the view that opened the dialog. onInitDialog starts from the view's I2
 * selection, choose() applies a radio button, and onNotify passes an Imax change on. One index
 * from 0 to 2 ties together the radio ids, the current tables and the Imax groups. The view's
 * controls change at the click itself, not when the dialog closes, while I2 is only read here and
 * the chosen index is offered through getChosenCurrent.
 */
#include "views/editors/NominalCurrentDlg.h"

#include <cstdlib>
#include <mutex>

#include "ui/Controls.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

namespace {

constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
// Both tables are indexed by the radio button's offset from kFirstRadioId, so their order must
// match the buttons.
constexpr const char* kCurrents[3] = {"1", "2", "5"};
constexpr double kDivisors[3] = {1.0, 2.0, 5.0};

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const ui::Style radio = kVisible | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
        ui::DialogTemplate t;
        t.id = NominalCurrentDlg::kTemplateId;
        t.cx = 236;
        t.cy = 170;
        t.caption = "Nominal Current";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME;
        // WS_GROUP on the first radio button and again on the Imax list bounds the group in which
        // the three buttons exclude each other.
        t.items = {
            {ui::ItemKind::Static, -1,
             "To modify the nominal current, you have to open or close the bridge on the measurement board.", 7, 7,
             222, 18, kVisible},
            {ui::ItemKind::Static, -1, "Proceed as follows:", 7, 29, 222, 9, kVisible},
            {ui::ItemKind::Static, -1, "1.) Remove measurement board", 15, 40, 214, 9, kVisible},
            {ui::ItemKind::Static, -1, "2.) Set bridge according to nominal current", 15, 51, 214, 9, kVisible},
            {ui::ItemKind::Button, -1, "Nominal Current I2", 7, 64, 222, 50, kVisible | ui::BS_GROUPBOX},
            {ui::ItemKind::Button, NominalCurrentDlg::kFirstRadioId, "1 A bridge x8, x9, x10 OPENED", 15, 76, 206, 10,
             radio | ui::WS_GROUP},
            {ui::ItemKind::Button, NominalCurrentDlg::kFirstRadioId + 1, "2 A bridge x8, x9, x10 OPENED", 15, 88, 206,
             10, radio},
            {ui::ItemKind::Button, NominalCurrentDlg::kFirstRadioId + 2, "5 A bridge x8, x9, x10 CLOSED", 15, 100, 206,
             10, radio},
            {ui::ItemKind::Static, -1, "Imax", 7, 124, 30, 9, kVisible},
            {ui::ItemKind::ComboBox, NominalCurrentDlg::kImaxId, "", 40, 122, 60, 60,
             kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST | ui::WS_GROUP},
            {ui::ItemKind::Button, ui::IDOK, "OK", 125, 149, 50, 14, kVisible | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 179, 149, 50, 14, kVisible | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

NominalCurrentDlg::NominalCurrentDlg(Res2ndGenView* view, bool equalCurrents)
    : ui::Dialog(kTemplateId, view), m_view(view), m_equalCurrents(equalCurrents)
{
    // The base class has been given only the template's id so far; the template itself must exist
    // before the dialog is opened.
    registerTemplate();
}

// Defined here because GroupComboBox is an incomplete type in the header, and unique_ptr has to
// delete it.
NominalCurrentDlg::~NominalCurrentDlg() = default;

ui::Window* NominalCurrentDlg::viewControl(int id) const
{
    // Null without a view, without its content dialog or for an id it lacks, so callers test the
    // result; a dynamic_cast of null stays null.
    return m_view && m_view->getContentDialog() ? m_view->getContentDialog()->getItem(id) : nullptr;
}

bool NominalCurrentDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    // The list object exists only from here on, which is why onNotify tests m_imax before using
    // it.
    m_imax = std::make_unique<GroupComboBox>(true, false);
    m_imax->subclass(*this, kImaxId);
    m_imax->setItemTexts("120 %|150 %|200 %", '|');
    auto* viewI2 = dynamic_cast<GroupComboBox*>(viewControl(kViewI2Id));
    // Stays -1 without an I2 control; then no radio button is checked and m_chosen keeps its -1.
    const int current = viewI2 ? viewI2->getSelectedItemIndex() : -1;
    const Res2ndGenModel* model = m_view ? m_view->getRes2ndGenModel() : nullptr;
    if (model)
        m_imax->setGroupSpec(model->getGroupSpec(0));
    // The group spec is set first, since the index selects one of its groups.
    m_imax->selectGroup(current);
    // The shown value stays, now valid within the group.
    m_imax->selectValue(m_imax->getValue());
    if (current >= 0 && current < 3) {
        m_chosen = current;
        if (auto* radio = getItemAs<ui::Button>(kFirstRadioId + current))
            radio->setCheck(ui::BST_CHECKED);
    }
    return true;
}

// Expects an index from 0 to 2, which it uses unchecked in both tables, and needs onInitDialog to
// have created m_imax.
void NominalCurrentDlg::choose(int index)
{
    m_chosen = index;
    if (auto* viewImax = dynamic_cast<GroupComboBox*>(viewControl(kViewImaxId))) {
        viewImax->selectGroup(index);
        // From now on Imax is chosen in this dialog's list, which passes it on to the view.
        viewImax->setEnabled(false);
    }
    // With equal currents I1 simply follows the choice and no ratio is written.
    if (m_equalCurrents) {
        if (ui::Window* i1 = viewControl(kViewI1Id))
            i1->setText(kCurrents[index]);
    } else if (ui::Window* ratio = viewControl(kViewRatioId)) {
        const ui::Window* i1 = viewControl(kViewI1Id);
        // Text that does not start with a number counts as 0 and gives a ratio of 0.0000.
        const double primary = i1 ? std::atof(i1->getText().c_str()) : 0.0;
        CString text;
        // Primary over secondary current: 100 A with the 5 A button gives "20.0000".
        text.Format("%.4f", primary / kDivisors[index]);
        ratio->setText(ui::toUtf8(text));
    }
    // Brings the dialog's own list to the same group as the view's, so the index sent later means
    // the same entry in both.
    m_imax->selectGroup(index);
    m_imax->setEnabled(true);
}

bool NominalCurrentDlg::onNotify(const ui::Notification& n)
{
    if (n.id >= kFirstRadioId && n.id < kFirstRadioId + 3 && n.code == ui::BN_CLICKED) {
        choose(n.id - kFirstRadioId);
        return true;
    }
    if (n.id == kImaxId && n.code == ui::CBN_SELCHANGE && m_imax) {
        if (auto* viewImax = dynamic_cast<GroupComboBox*>(viewControl(kViewImaxId))) {
            CString value;
            // The view's control is set by value, which is one more than the list index: the third
            // entry, index 2, is sent as "3".
            value.Format("%d", m_imax->getSelectedItemIndex() + 1);
            viewImax->selectValue(value);
        }
        return true;
    }
    return ui::Dialog::onNotify(n);
}

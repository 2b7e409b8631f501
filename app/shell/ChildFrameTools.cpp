/*
 * Builds three dialogs in code, without resource templates: a full-text search, a table of rule
 * results and an editor for a node's descriptive name. Their constructors register the templates
 * before a window is made from them. The search dialog is kept by the NonModalDialogManager and
 * sends its text to whichever frame the manager holds as active, so it is not tied to the window
 * it was opened from. The other two work on public fields that the caller sets before running
 * them; ChangeDesc writes its result back into such a field on OK.
 */
#include "app/shell/ChildFrameTools.h"

#include <mutex>

#include "app/shell/AdvancedTreeCtrl.h"
#include "app/shell/TreeDocument.h"
#include "base/ResourceMgmt.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaRule.h"
#include "meterinterfacecat/morivacat/RuleBase.h"
#include "rules/MainRules.h"
#include "ui/Painter.h"
#include "ui/Text.h"

namespace {

void registerToolTemplates()
{
    // Each dialog constructor calls this, but only the first call in the process registers
    // anything; that call covers all three templates.
    static std::once_flag once;
    std::call_once(once, [] {
        // Shared by the controls the Tab key should reach; the static labels below spell out their
        // styles to leave WS_TABSTOP out.
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        ui::DialogTemplate find;
        find.id = FindFullTxt::kTemplateId;
        find.cx = 220;
        find.cy = 50;
        find.caption = "Full Text Search";
        find.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU;
        // CBS_DROPDOWN lets the user type a new text as well as pick an old one, and CBS_SORT
        // orders the remembered texts by name, not by when they were searched.
        find.items = {
            {ui::ItemKind::ComboBox, FindFullTxt::IDC_TEXT, "", 7, 7, 150, 80, child | ui::CBS_DROPDOWN | ui::CBS_SORT},
            {ui::ItemKind::Button, FindFullTxt::IDC_FIND, "Find!", 163, 7, 50, 14, child | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 163, 25, 50, 14, child},
        };
        ui::registerDialogTemplate(find);

        ui::DialogTemplate desc;
        desc.id = ChangeDesc::kTemplateId;
        desc.cx = 240;
        desc.cy = 70;
        desc.caption = "Change Descriptive Name";
        desc.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME;
        desc.items = {
            {ui::ItemKind::Static, ui::IDC_STATIC, "Fix Desc", 7, 9, 40, 8, ui::WS_CHILD | ui::WS_VISIBLE},
            {ui::ItemKind::Edit, ChangeDesc::IDC_FIX_DESC, "", 50, 7, 183, 14,
             child | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Var Desc", 7, 27, 40, 8, ui::WS_CHILD | ui::WS_VISIBLE},
            {ui::ItemKind::Edit, ChangeDesc::IDC_VAR_DESC, "", 50, 25, 183, 14, child | ui::WS_BORDER | ui::ES_AUTOHSCROLL},
            {ui::ItemKind::Button, ui::IDOK, "OK", 129, 49, 50, 14, child | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 183, 49, 50, 14, child},
        };
        ui::registerDialogTemplate(desc);

        ui::DialogTemplate rules;
        rules.id = RuleResult::kTemplateId;
        rules.cx = 320;
        rules.cy = 180;
        rules.caption = "Rule Results";
        rules.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME;
        rules.items = {
            {ui::ItemKind::Grid, RuleResult::IDC_LIST, "", 7, 7, 306, 148, child | ui::WS_BORDER},
            {ui::ItemKind::Button, ui::IDOK, "OK", 263, 159, 50, 14, child | ui::BS_DEFPUSHBUTTON},
        };
        ui::registerDialogTemplate(rules);
    });
}

// The rule pictures drawn here unless the resources brought their own.
void registerRuleImages()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // In the order of RuleResult::kImages, so the index of a colour is also the image number
        // in a row: red for false, green for true, grey for switched off, amber for not active.
        const ui::Color colours[4] = {{200, 0, 0}, {0, 160, 0}, {150, 150, 150}, {230, 170, 0}};
        for (int i = 0; i < 4; ++i) {
            if (!ui::Image::fromResource(RuleResult::kImages[i]).isEmpty())
                continue;
            ui::Image icon = ui::Image::blank(16, 16, {255, 255, 255, 0});
            // The painter lives only inside this if, so drawing has ended before the picture is
            // registered.
            if (auto p = ui::paintOn(icon)) {
                p->setPen({0, 0, 0});
                p->setBrush(colours[i]);
                p->drawEllipse(ui::Rect::fromSize(3, 3, 10, 10));
            }
            ui::registerImage(RuleResult::kImages[i], icon);
        }
    });
}

// Gives at least one field and keeps empty ones: "" yields one empty field, and "a\tb\t" yields
// "a", "b" and "". Callers can therefore tell a missing field by the count alone.
std::vector<std::string> splitAtTabs(const std::string& text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = text.find('\t', start);
        fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

} // namespace

// --- FindFullTxt

FindFullTxt::FindFullTxt(ui::Window* parent) : DialogBase(kTemplateId, parent)
{
    registerToolTemplates();
}

FindFullTxt* FindFullTxt::open(ui::Window* parent)
{
    NonModalDialogManager* manager = NonModalDialogManager::getInstance();
    // A dialog already registered is used again, and parent then has no effect; it counts only
    // when a new one is made, which the manager takes over.
    if (auto* found = dynamic_cast<FindFullTxt*>(manager->findDialog(kTemplateId, true)))
        return found;
    return dynamic_cast<FindFullTxt*>(manager->addDialog(std::make_unique<FindFullTxt>(parent), true));
}

bool FindFullTxt::onInitDialog()
{
    return DialogBase::onInitDialog();
}

void FindFullTxt::onShowWindow(bool show)
{
    DialogBase::onShowWindow(show);
    // Done at each showing and not just at creation, because the same dialog is shown again and
    // again.
    if (show)
        if (ui::ComboBox* box = getTextBox())
            box->setFocus();
}

// Compares in lower case and only at the start of an entry: "vol" is covered by "Voltage", but
// "age" is not. An empty text is covered by any entry, and an empty list covers nothing.
bool FindFullTxt::listHasPrefix(const std::string& utf8) const
{
    ui::ComboBox* box = getTextBox();
    const std::string wanted = CAdvancedTreeCtrl::lowered(utf8);
    for (int i = 0; box && i < box->getCount(); ++i)
        if (CAdvancedTreeCtrl::lowered(box->getLBText(i)).rfind(wanted, 0) == 0)
            return true;
    return false;
}

void FindFullTxt::OnFind()
{
    ui::ComboBox* box = getTextBox();
    if (!box)
        return;
    const std::string text = box->getText();
    ui::Window* frame = NonModalDialogManager::getInstance()->getActiveFrame();
    // The cast also gives null when no frame is active, so one test covers both a missing frame
    // and one that cannot search.
    auto* hooks = dynamic_cast<TreeFrameHooks*>(frame);
    if (!hooks || !hooks->findText(text))
        return;
    // Only a text that was found gets here. After "Voltage" a search for "vol" adds nothing, while
    // after "vol" a search for "Voltage" adds the longer text.
    if (!listHasPrefix(text))
        box->addString(text);
}

bool FindFullTxt::onNotify(const ui::Notification& n)
{
    if (n.id == IDC_FIND && n.code == ui::BN_CLICKED) {
        OnFind();
        return true;
    }
    return DialogBase::onNotify(n);
}

// --- RuleResult

std::vector<RuleResult::Row> RuleResult::rowsOf(const ModelInfo& info)
{
    std::vector<Row> rows;
    for (int p = 0; p < info.getPartCount(); ++p) {
        MorivaPart* part = info.getPart(p);
        if (!part)
            continue;
        for (int r = 0; r < part->getRuleCount(); ++r) {
            MorivaRule* rule = part->getRule(r);
            if (!rule)
                continue;
            Row row;
            row.number = std::to_string(static_cast<unsigned>(rule->getNumber()));
            auto* state = dynamic_cast<MainRuleState*>(rule);
            auto* base = dynamic_cast<RuleBase*>(rule);
            // The order decides which picture wins: an inactive state hides everything else, then
            // a switched-off rule, and only a rule past both is evaluated. A rule that is no
            // MainRuleState counts as active, and one that is no RuleBase cannot be evaluated and
            // shows image 0.
            if (state && !state->isActive())
                row.image = 3;
            else if (!rule->isEnabled())
                row.image = 2;
            else
                row.image = base && base->evaluateForObserver(nullptr) ? 1 : 0;
            // The description is read as fields parted by tabs, and the first is not used.
            // "x\tclass Foo\tBar" gives the class name "Foo", with the six characters of "class "
            // cut off, and the type "Bar"; missing fields leave the row's texts empty.
            const std::vector<std::string> fields = splitAtTabs(std::string(rule->getDescription()));
            if (fields.size() > 1)
                row.className = fields[1].rfind("class ", 0) == 0 ? fields[1].substr(6) : fields[1];
            if (fields.size() > 2)
                row.type = fields[2];
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

RuleResult::RuleResult(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerToolTemplates();
    registerRuleImages();
}

bool RuleResult::onInitDialog()
{
    ui::Grid* list = getList();
    if (!list)
        return ui::Dialog::onInitDialog();
    // Without a model the table still appears, with its header row alone.
    const std::vector<Row> rows = modelInfo ? rowsOf(*modelInfo) : std::vector<Row>{};
    ui::GridModel& grid = list->model();
    // One row more than there are rules, for the fixed header: five rules make six rows, and rule
    // i stands in row i + 1.
    grid.setSize(static_cast<int>(rows.size()) + 1, 3);
    grid.setFixed(1, 0);
    const struct {
        UINT id;
        const char* text;
    } headers[3] = {{15682, "Number"}, {15675, "Class"}, {15684, "Type"}};
    for (int c = 0; c < 3; ++c) {
        CString header;
        // The resource text is preferred; a string that is missing or empty falls back to the
        // English word, so no column is left without a header.
        if (!ResourceMgmt::loadString(header, headers[c].id) || header.IsEmpty())
            header = headers[c].text;
        grid.setText(0, c, ui::toUtf8(header));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.setText(r, 0, rows[i].number);
        grid.cell(r, 0).image = kImages[rows[i].image];
        // Class and type are held in the code page and pass through CString to become UTF-8; the
        // number is plain digits and needs no conversion.
        grid.setText(r, 1, ui::toUtf8(CString(rows[i].className.c_str())));
        grid.setText(r, 2, ui::toUtf8(CString(rows[i].type.c_str())));
        for (int c = 0; c < 3; ++c)
            grid.cell(r, c).readOnly = true;
    }
    // Measured last, when every cell has its text.
    list->fitColumnsToContents();
    return ui::Dialog::onInitDialog();
}

// --- ChangeDesc

ChangeDesc::ChangeDesc(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerToolTemplates();
}

bool ChangeDesc::onInitDialog()
{
    if (ui::Window* fixed = getItem(IDC_FIX_DESC))
        fixed->setText(ui::toUtf8(fixedText));
    if (ui::Window* variable = getItem(IDC_VAR_DESC))
        variable->setText(ui::toUtf8(variableText));
    return ui::Dialog::onInitDialog();
}

void ChangeDesc::onOK()
{
    // The text is fetched before the base class ends the dialog. Cancel does not come through
    // here, so variableText then keeps what the caller put in.
    if (ui::Window* variable = getItem(IDC_VAR_DESC))
        variableText = ui::toCp1252(variable->getText());
    ui::Dialog::onOK();
}

/*
 * Shows one check box per control source and turns the ticks into a value text of "1" and "0"
 * fields. The constructor picks boxes and titles by the meter's family and features, and
 * enableControls() later hides, shows or greys some of them; both end in stack(), which closes the
 * gaps. The family kept in m_family selects the field order through fieldOrder(), which reading
 * and writing the text share. A click on control inputs or time of use sends the value, reads it
 * back from the model and then works out the enable states again.
 */
#include "views/forms/timecontrol/ActiveControlSourcesView.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ActiveControlSourcesModel.h"

namespace {

using View = ActiveControlSourcesView;
using Family = ActiveControlSourcesModel::Family;

// Order on the screen from top to bottom, which is not the order of the value text; see
// fieldOrder() for that. stack() moves just the boxes listed here, so a box added to the template
// needs an entry here too.
constexpr int kStackOrder[] = {View::kControlInputsId, View::kTimeOfUseId, View::kVoltagePowerFactorId,
                               View::kDemandId,        View::kCurrentId,   View::kVoltageId,
                               View::kFrequencyId,     View::kPowerId,     View::kStatusId,
                               View::kInternalId,      View::kCommunicationId};

// Resource text ids for titles that replace the fixed English ones of the template.
constexpr unsigned kAbtMonitorsText = 15104;
constexpr unsigned kTemperatureText = 15322;
constexpr unsigned kFraudText = 27823;
constexpr unsigned kPowerFactorText = 27824;
constexpr unsigned kMissingVoltagesText = 27797;

} // namespace

void ActiveControlSourcesView::registerTemplate()
{
    const struct {
        int id;
        const char* text;
    } boxes[] = {
        {kControlInputsId, "Control Inputs"},
        {kTimeOfUseId, "Time of Use"},
        {kVoltagePowerFactorId, "Voltage and Power Factor Monitoring"},
        {kDemandId, "Demand Monitoring"},
        {kCurrentId, "Current Monitoring"},
        {kVoltageId, "Voltage Monitoring"},
        {kFrequencyId, "Frequency Monitoring"},
        {kPowerId, "Power Monitoring"},
        {kStatusId, "Status Signal"},
        {kInternalId, "Internal Control Signals"},
        {kCommunicationId, "Communication Inputs"},
    };
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 200;
    t.cy = 150;
    t.style = ui::WS_CHILD;
    int y = 2;
    for (const auto& b : boxes) {
        t.items.push_back({ui::ItemKind::Button, b.id, b.text, 4, y, 190, 10,
                           ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX});
        // The tops run 2, 15, 28 and so on to 132 for the eleventh box, which ends at 142 within
        // the height of 150. stack() replaces these tops once a form is built.
        y += 13;
    }
    ui::registerDialogTemplate(t);
}

ActiveControlSourcesView::ActiveControlSourcesView(ActiveControlSourcesModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!model || !content || !helper)
        return;
    // Kept as an int because the header merely forward-declares the model and so cannot name its
    // nested Family type. If the constructor returns early, the value stays 0.
    m_family = static_cast<int>(model->family());
    const Family family = model->family();
    auto showIf = [&](int id, bool shown) { content->showItem(id, shown); };
    auto retitle = [&](int id, unsigned textId) {
        content->setItemText(id, ui::toUtf8(model->getResourceText(textId)));
    };
    const bool standard = family == Family::Standard;
    const bool pair = family == Family::ConfigurationPair;
    showIf(kControlInputsId, true);
    showIf(kStatusId, true);
    showIf(kTimeOfUseId, helper->hasTou());
    // These two loops set a starting state by family; the branches below refine it, and the last
    // showIf() for an id wins.
    for (int id : {kVoltagePowerFactorId, kDemandId, kCurrentId, kInternalId})
        showIf(id, standard);
    for (int id : {kVoltageId, kFrequencyId, kPowerId})
        showIf(id, pair);
    showIf(kCommunicationId, false);
    if (pair) {
        showIf(kVoltageId, helper->hasInstantaneousValues());
        showIf(kFrequencyId, helper->configuration().hasFrequencyMonitoring());
        showIf(kPowerId, helper->configuration().hasPowerMonitoring());
        // On class 7 the box gets another title here, and enableControls() keeps it greyed
        // together with the frequency box.
        if (helper->configuration().isConfigClass7())
            retitle(kVoltageId, kAbtMonitorsText);
    } else if (standard) {
        const CString designation = helper->getTypeDesignation();
        showIf(kDemandId, helper->hasDemandMonitoring());
        showIf(kCurrentId, helper->hasInstantaneousValues());
        // The length test must come first: index 36 is the 37th character, so a designation of 36
        // characters is not read there and hasRcr() alone decides.
        showIf(kInternalId, helper->hasRcr() || (designation.GetLength() > 36 && designation[36] == 'L'));
        showIf(kCommunicationId, helper->versions().isVersionB23Plus());
    } else {
        // Every family other than the two above lands here, and each of the eleven boxes is set
        // afresh, whatever the loops above chose.
        for (int id : {kFrequencyId, kInternalId, kPowerId})
            showIf(id, false);
        showIf(kDemandId, helper->hasDemandMonitoring());
        showIf(kVoltageId, helper->hasInstantaneousValues());
        showIf(kCurrentId, helper->designation().hasTamperMonitoring());
        showIf(kStatusId, true);
        showIf(kCommunicationId, true);
        showIf(kTimeOfUseId, helper->hasTou());
        showIf(kControlInputsId, helper->designation().isVariantLetterF());
        showIf(kVoltagePowerFactorId, helper->hasPowerFactor());
        retitle(kVoltagePowerFactorId, helper->versions().isVersionP08() ? kTemperatureText : kPowerFactorText);
        retitle(kCurrentId, kFraudText);
    }
    if (standard && helper->versions().isVersionB21Plus())
        retitle(kStatusId, kMissingVoltagesText);
    // Has to follow the last showIf(), since the stacking goes by which boxes are visible.
    stack();
}

// Moves the visible boxes up in kStackOrder, keeping their left edge and size. With the first,
// third and fourth visible, their tops become 0, 20 and 40. It can be called again after any
// change of visibility, because it computes the positions from the top each time.
void ActiveControlSourcesView::stack()
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    // The shown boxes close up, 20 pixels apart.
    int top = 0;
    ui::Window* last = nullptr;
    for (int id : kStackOrder) {
        ui::Window* b = content->getItem(id);
        if (!b || !b->isVisible())
            continue;
        const ui::Rect r = b->getRect();
        b->move(ui::Rect::fromSize(r.left, top, r.width(), r.height()));
        // The step runs from top to top, so a box must be no higher than 20 pixels to stay clear
        // of the next one.
        top += 20;
        last = b;
    }
    // The hidden boxes keep their places below: the last shown one ends it.
    if (last)
        fitDialogHeight(last);
}

// Gives null when the control is missing or is not a button, so callers have to test the result.
ui::Button* ActiveControlSourcesView::box(int id) const
{
    return dynamic_cast<ui::Button*>(contentControl(id));
}

// Visibility plays no part here: a hidden box that is ticked still counts, and a missing one
// counts as unticked.
bool ActiveControlSourcesView::isTicked(int id) const
{
    const ui::Button* b = box(id);
    return b && b->getCheck() == ui::BST_CHECKED;
}

// Maps positions in the value text to boxes. The same position means different things by family:
// field 0 is control inputs in the standard order but demand in the PQR order. The lists are
// static, so the returned reference stays valid.
const std::vector<int>& ActiveControlSourcesView::fieldOrder() const
{
    static const std::vector<int> standard = {kControlInputsId, kTimeOfUseId, kVoltagePowerFactorId, kStatusId,
                                              kDemandId,        kCurrentId,   kInternalId,           kCommunicationId};
    static const std::vector<int> pair = {kControlInputsId, kTimeOfUseId, kVoltageId, kFrequencyId, kPowerId,
                                          kStatusId};
    static const std::vector<int> pqr = {kDemandId,   kVoltageId,   kCurrentId,       kStatusId,
                                         kCommunicationId, kTimeOfUseId, kControlInputsId, kVoltagePowerFactorId};
    switch (static_cast<Family>(m_family)) {
    case Family::ConfigurationPair: return pair;
    case Family::PQR: return pqr;
    default: return standard;
    }
}

// Hidden boxes are written too, which keeps the number of fields fixed for a family. A
// configuration pair with control inputs and status ticked gives 1, 0, 0, 0, 0, 1.
CString ActiveControlSourcesView::getValueString() const
{
    std::vector<CString> fields;
    for (int id : fieldOrder())
        fields.push_back(isTicked(id) ? "1" : "0");
    return valueText::join(fields);
}

void ActiveControlSourcesView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!content)
        return;
    if (static_cast<Family>(m_family) == Family::Standard && helper && helper->versions().isVersionB21Plus())
        if (const auto* m = getRes2ndGenModel())
            content->setItemText(kStatusId, ui::toUtf8(m->getResourceText(kMissingVoltagesText)));
    const std::vector<CString> fields = valueText::split(text);
    const std::vector<int>& order = fieldOrder();
    // Fields missing at the end of the text untick their boxes, and extra fields are ignored. A
    // nonzero number ticks, so a field of "2" is given back as "1" by getValueString().
    for (size_t i = 0; i < order.size(); ++i)
        if (ui::Button* b = box(order[i]))
            b->setCheck(i < fields.size() && stringToInt(fields[i]) != 0 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

// Sets the enable states and the interlock from the current ticks, so after a change of ticks it
// has to run again; refreshFromModel() does not call it.
void ActiveControlSourcesView::enableControls(bool enable)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    // Remembered before the early return, so that a later click can repeat the interlock with the
    // state last asked for.
    m_enabled = enable;
    if (!content || !helper)
        return;
    const bool class7 = helper->configuration().isConfigClass7();
    content->enableItem(kVoltageId, enable && !class7);
    content->enableItem(kFrequencyId, enable && !class7);
    for (int id : {kVoltagePowerFactorId, kStatusId, kInternalId, kPowerId, kDemandId, kCurrentId, kCommunicationId})
        content->enableItem(id, enable);

    // This user configuration locks control inputs alone; time of use goes by enable.
    const bool inputsAllowed = enable && !helper->configuration().hasUserConfigA12();
    const Family family = static_cast<Family>(m_family);
    // Without tariffs control inputs disappear, and time of use too, except in the PQR family,
    // where the constructor's choice stands.
    if (!helper->designation().hasTariffs()) {
        content->showItem(kControlInputsId, false);
        if (family != Family::PQR)
            content->showItem(kTimeOfUseId, false);
    } else if (!helper->designation().hasTouLetterX() && !helper->designation().hasTouLetterT()) {
        content->showItem(kTimeOfUseId, false);
        content->enableItem(kControlInputsId, inputsAllowed);
    } else {
        // Overrides the constructor, which may have hidden either box.
        content->showItem(kControlInputsId, true);
        content->showItem(kTimeOfUseId, true);
        const bool inputs = isTicked(kControlInputsId);
        const bool tou = isTicked(kTimeOfUseId);
        // With letter X and just one box ticked, the other is greyed. If control inputs is ticked,
        // time of use opens again only after that tick is removed.
        if (helper->designation().hasTouLetterX() && inputs != tou) {
            content->enableItem(kControlInputsId, inputs && inputsAllowed);
            content->enableItem(kTimeOfUseId, tou && enable);
        } else if (!(helper->designation().hasTouLetterX() && inputs && tou)) {
            // Reached when neither box is ticked, or without letter X whatever the ticks are: both
            // boxes are open for a choice.
            content->enableItem(kControlInputsId, inputsAllowed);
            content->enableItem(kTimeOfUseId, enable);
        }
    }
    // The interlock may have hidden a box: no gap is left where it was.
    stack();
}

bool ActiveControlSourcesView::onContentNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED)
        return true;
    if (n.id == kControlInputsId || n.id == kTimeOfUseId) {
        notifyValueChanged();
        // Reading back makes the ticks show what the model now holds, which need not be what was
        // clicked. This must come before enableControls(), which decides by the ticks.
        if (const auto* m = getRes2ndGenModel())
            refreshFromModel(m->getValueString());
        // The interlock follows the new ticks.
        enableControls(m_enabled);
        return true;
    }
    notifyValueChanged();
    return true;
}

#include "views/dialogs/NodeModelExplorer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeinfo>

#include "base/CAppRegistry.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "meterinterfacecat/morivacat/DeviceDescriptionBase.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaRule.h"
#include "meterinterfacecat/morivacat/MorivaSecrets.h"
#include "platform/DataProtection.h"
#include "rules/MainRules.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

namespace {

constexpr ui::Style kChildStyle = ui::WS_CHILD | ui::WS_VISIBLE;

struct FlagName {
    const char* name;
    unsigned bits;
};

// The dump keeps its own texts for the flags; the values come from the one
// header.
const FlagName kFlagNames[] = {
    {"P_READ", MorivaPartFlags::P_READ},
    {"P_WRITE", MorivaPartFlags::P_WRITE},
    {"P_FLAG", MorivaPartFlags::P_FLAG},
    {"P_ASWDEFINED", MorivaPartFlags::P_ASWDEFINED},
    {"P_MODIFIED", MorivaPartFlags::P_MODIFIED},
    {"P_ERROR", MorivaPartFlags::P_ERROR},
    {"P_READ_DONE", MorivaPartFlags::P_READ_DONE},
    {"P_WRITE_DONE", MorivaPartFlags::P_WRITE_DONE},
    {"P_TEMPORARY", MorivaPartFlags::P_TEMPORARY},
    {"P_ALL", MorivaPartFlags::P_ALL},
    {"L_NONE", MorivaPartFlags::L_NONE},
    {"L_MARKED", MorivaPartFlags::L_MARKED},
    {"L_SELECTED", MorivaPartFlags::L_SELECTED},
    {"L_RULE", MorivaPartFlags::L_RULE},
    {"L_UNDEFINED", MorivaPartFlags::L_UNDEFINED},
    {"L_MODIFIED", MorivaPartFlags::L_MODIFIED},
    {"L_ERROR", MorivaPartFlags::L_STATE_FAILED},
    {"L_READ_DONE", MorivaPartFlags::L_STATE_CONFIRMED},
    {"L_WRITE_DONE", MorivaPartFlags::L_STATE_UNCONFIRMED},
    {"L_TEMPORARY", MorivaPartFlags::L_STATE_FIELD},
    {"L_ALL", MorivaPartFlags::L_ALL},
};

constexpr unsigned kModifiedFlag = MorivaPartFlags::L_MODIFIED;
constexpr unsigned kTouchedFlag = MorivaPartFlags::P_ASWDEFINED;
constexpr unsigned kFieldParamFlag = MorivaPartFlags::L_MARKED;
constexpr unsigned kFlagFlag = MorivaPartFlags::P_FLAG;

const char* yesNo(bool on)
{
    return on ? " yes" : " no";
}

int imageFor(bool modified, bool broken)
{
    if (modified && broken)
        return NodeModelExplorer::ModifiedBroken;
    if (broken)
        return NodeModelExplorer::Broken;
    return modified ? NodeModelExplorer::Modified : NodeModelExplorer::Plain;
}

CString withoutClassPrefix(CString name)
{
    name.Replace("class ", "");
    return name;
}

ui::Image stateImage(ui::Color color, bool cross)
{
    ui::Image image = ui::Image::blank(16, 16, ui::Color::fromRgb(ui::RGB(255, 255, 255)));
    if (color.a == 0)
        return image;
    auto p = ui::paintOn(image);
    p->setPen(color);
    p->setBrush(color);
    p->drawRect({3, 3, 13, 13});
    if (cross) {
        p->setPen(ui::Color::fromRgb(ui::RGB(0, 0, 0)), 2);
        p->drawLine({3, 3}, {13, 13});
    }
    return image;
}

} // namespace

namespace explorer {

CString flagNames(const DescriptionComponent& element)
{
    CString text;
    for (const FlagName& f : kFlagNames) {
        const bool last = std::string_view(f.name) == "L_ALL";
        if (f.bits != 0 && !element.hasFlagsDeep(f.bits))
            continue;
        text += f.name;
        if (!last)
            text += ',';
    }
    return text;
}

CString flagBits(unsigned flags)
{
    CString text;
    for (int bit = 0; bit < 32; ++bit)
        text += (flags >> bit) & 1u ? '1' : '0';
    return text;
}

CString shownValue(const MorivaPart& part)
{
    CString text = morivaSecrets::shownValue(&part);
    text.Trim();
    return text;
}

CString className(const void*, const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    CString name = status == 0 && demangled ? CString(demangled) : CString(type.name());
    std::free(demangled);
    return "class " + name;
}

CString referenceText(DeviceDescriptionBase* description, DescriptionComponent* element)
{
    if (!description || !element)
        return CString();
    ModelInfo info(description);
    if (auto* object = dynamic_cast<MorivaObject*>(element))
        info.addObject(object);
    else if (auto* attribute = dynamic_cast<MorivaAttribute*>(element))
        info.addAttribute(attribute);
    else if (auto* part = dynamic_cast<MorivaPart*>(element))
        info.addPart(part, false);
    return info.getReferenceString();
}

} // namespace explorer

// ElementWatch

void ElementWatch::registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = kTemplateId;
        t.cx = 300;
        t.cy = 180;
        t.caption = "Watch";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_THICKFRAME;
        t.items = {
            {ui::ItemKind::Grid, kListId, "", 7, 7, 286, 146, kChildStyle | ui::WS_BORDER | ui::WS_TABSTOP},
            {ui::ItemKind::Button, kResetId, "&Reset States", 7, 159, 60, 14, kChildStyle | ui::WS_TABSTOP},
            {ui::ItemKind::Button, kReconnectId, "Reconnect", 73, 159, 60, 14, kChildStyle | ui::WS_TABSTOP},
            {ui::ItemKind::Button, kSaveId, "Save..", 169, 159, 60, 14, ui::WS_CHILD | ui::WS_TABSTOP},
            {ui::ItemKind::Button, kLoadId, "Load...", 233, 159, 60, 14, ui::WS_CHILD | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

ElementWatch::ElementWatch(ui::Window* parent) : DialogBase(kTemplateId, parent)
{
    registerTemplate();
}

ElementWatch::~ElementWatch() = default;

ui::Grid* ElementWatch::grid() const
{
    return getItemAs<ui::Grid>(kListId);
}

bool ElementWatch::onInitDialog()
{
    DialogBase::onInitDialog();
    addSizeInfo(kListId, 2, 2);
    addSizeInfo(kResetId, 0, 1);
    addSizeInfo(kReconnectId, 0, 1);
    addSizeInfo(kSaveId, 1, 1);
    addSizeInfo(kLoadId, 1, 1);
    showAll();
    return true;
}

void ElementWatch::watch(Row& row)
{
    if (row.element)
        attachTo(row.element);
    row.descriptionSubject = dynamic_cast<AdvSubject*>(row.description);
    if (row.descriptionSubject)
        attachTo(row.descriptionSubject);
}

void ElementWatch::addElements(const ModelInfo& bindings)
{
    for (int i = 0; i < bindings.getObjectCount(); ++i)
        addElement(bindings.getObject(i), bindings.getDeviceDescription());
    for (int i = 0; i < bindings.getAttributeCount(); ++i)
        addElement(bindings.getAttribute(i), bindings.getDeviceDescription());
    for (int i = 0; i < bindings.getPartCount(); ++i)
        addElement(bindings.getPart(i), bindings.getDeviceDescription());
}

void ElementWatch::addElement(DescriptionComponent* element, DeviceDescriptionBase* description)
{
    if (!element)
        return;
    Row row;
    row.element = element;
    row.description = description;
    row.reference = explorer::referenceText(description, element);
    auto* part = dynamic_cast<MorivaPart*>(element);
    if (row.reference.IsEmpty())
        row.reference = part && part->getMember() ? part->getMember()->getName() : element->getName();
    if (part)
        row.values = explorer::shownValue(*part);
    row.flags = explorer::flagNames(*element);
    m_rows.push_back(row);
    watch(m_rows.back());
    showAll();
}

void ElementWatch::removeAllWatches()
{
    detachFromAll();
    m_rows.clear();
    showAll();
}

void ElementWatch::rebindRow(int row, DescriptionComponent* element, DeviceDescriptionBase* description)
{
    if (row < 0 || row >= getRowCount() || !element)
        return;
    Row& r = m_rows[static_cast<size_t>(row)];
    r.element = element;
    r.description = description;
    r.descriptionSubject = nullptr;
    if (auto* part = dynamic_cast<MorivaPart*>(element)) {
        r.values = explorer::shownValue(*part);
        r.image = Unchanged;
    }
    watch(r);
    showRow(row);
}

int ElementWatch::getRowImage(int row) const
{
    return row >= 0 && row < getRowCount() ? m_rows[static_cast<size_t>(row)].image : -1;
}

bool ElementWatch::isRowChecked(int row) const
{
    return row >= 0 && row < getRowCount() && m_rows[static_cast<size_t>(row)].checked;
}

void ElementWatch::setRowChecked(int row, bool checked)
{
    if (row < 0 || row >= getRowCount())
        return;
    m_rows[static_cast<size_t>(row)].checked = checked;
    showRow(row);
}

std::string ElementWatch::getCellText(int row, int column) const
{
    const ui::Grid* g = grid();
    return g ? g->model().text(row + 1, column + 1) : std::string();
}

void ElementWatch::showAll()
{
    ui::Grid* g = grid();
    if (!g)
        return;
    ui::GridModel& m = g->model();
    m.setSize(getRowCount() + 1, 4);
    m.setFixed(1, 0);
    m.setText(0, 1, "Observed Elements");
    m.setText(0, 2, "Values");
    m.setText(0, 3, "Flags");
    for (int r = 0; r < getRowCount(); ++r)
        showRow(r);
    g->setEditable(false);
    g->refresh();
}

void ElementWatch::showRow(int row)
{
    ui::Grid* g = grid();
    if (!g || row + 1 >= g->model().rowCount())
        return;
    const Row& r = m_rows[static_cast<size_t>(row)];
    ui::GridModel& m = g->model();
    static const char* const kStates[] = {"", "gone", "changed"};
    m.setText(row + 1, 0, std::string(r.checked ? "[x] " : "[ ] ") + kStates[r.image]);
    m.setText(row + 1, 1, ui::toUtf8(r.reference));
    m.setText(row + 1, 2, ui::toUtf8(r.values));
    m.setText(row + 1, 3, ui::toUtf8(r.flags));
}

bool ElementWatch::onNotify(const ui::Notification& n)
{
    if (n.id == kListId && n.code == ui::NM_CLICK && n.col == 0 && n.row >= 1) {
        setRowChecked(n.row - 1, !isRowChecked(n.row - 1));
        return true;
    }
    if (n.code == ui::BN_CLICKED) {
        switch (n.id) {
        case kResetId: onResetStates(); return true;
        case kReconnectId: reconnect(); return true;
        case kSaveId: save(); return true;
        case kLoadId: load(); return true;
        default: break;
        }
    }
    return DialogBase::onNotify(n);
}

void ElementWatch::onResetStates()
{
    for (Row& r : m_rows)
        if (r.element)
            r.image = Unchanged;
    showAll();
}

void ElementWatch::updateWithHint(AdvSubject* source, const Hint*)
{
    onElementChanged(source);
}

void ElementWatch::onElementChanged(AdvSubject* subject)
{
    for (Row& r : m_rows) {
        if (!r.element) {
            r.image = Gone;
            continue;
        }
        if (!subject || static_cast<AdvSubject*>(r.element) != subject)
            continue;
        r.image = Changed;
        if (auto* part = dynamic_cast<MorivaPart*>(r.element))
            r.values = explorer::shownValue(*part);
        r.flags = explorer::flagNames(*r.element);
        if (r.checked) {
            CString text;
            text.Format("Element [%s] has changed", r.reference.GetString());
            MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
        }
    }
    showAll();
}

void ElementWatch::subjectGone(AdvSubject* subject)
{
    AdvObserver::subjectGone(subject);
    onSubjectGone(subject);
}

void ElementWatch::onSubjectGone(AdvSubject* subject)
{
    for (Row& r : m_rows) {
        if (r.element && static_cast<AdvSubject*>(r.element) == subject)
            r.element = nullptr;
        if (r.descriptionSubject == subject) {
            r.description = nullptr;
            r.descriptionSubject = nullptr;
        }
    }
    onElementChanged(nullptr);
}

void ElementWatch::reconnect()
{
    for (Row& r : m_rows) {
        if (r.element || !r.description)
            continue;
        ModelInfo info(r.description);
        if (!info.setReferences(r.reference, false, false))
            continue;
        if (info.getObjectCount() > 0) {
            r.element = info.getObject(0);
        } else if (info.getAttributeCount() > 0) {
            r.element = info.getAttribute(0);
        } else if (info.getPartCount() > 0) {
            MorivaPart* part = info.getPart(0);
            r.element = part;
            r.values = explorer::shownValue(*part);
            r.image = Unchanged;
        }
        if (r.element)
            attachTo(r.element);
    }
    showAll();
}

// NodeModelExplorer

void NodeModelExplorer::registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style button = kChildStyle | ui::WS_TABSTOP;
        constexpr ui::Style check = kChildStyle | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;
        ui::DialogTemplate t;
        t.id = kTemplateId;
        t.cx = 320;
        t.cy = 260;
        t.caption = "NODE EXPLORER Have Fun with the new NonModal Version";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_THICKFRAME;
        t.items = {
            {ui::ItemKind::Tree, kTreeId, "", 7, 7, 306, 186, kChildStyle | ui::WS_BORDER | ui::WS_TABSTOP},
            {ui::ItemKind::Button, kNotifyId, "Notify!", 7, 199, 56, 14, button},
            {ui::ItemKind::Button, kSubNotifyId, "SubNotify!", 67, 199, 56, 14, button},
            {ui::ItemKind::Button, kAllMorivaNotifyId, "AllMorivaNotify!", 127, 199, 66, 14, button},
            {ui::ItemKind::Button, kShowDDId, "ShowDD", 197, 199, 50, 14, button},
            {ui::ItemKind::ComboBox, kSetsId, "", 7, 219, 120, 80, button | ui::CBS_DROPDOWNLIST},
            {ui::ItemKind::Button, kShowSetId, "Show", 131, 218, 50, 14, button},
            {ui::ItemKind::Button, kShowWatchId, "Show Watch", 185, 218, 62, 14, button},
            {ui::ItemKind::Button, kAddWatchId, "Add Watch", 251, 218, 62, 14, button},
            {ui::ItemKind::Button, kShowFlagsId, "Show Flags", 7, 239, 60, 12, check},
            {ui::ItemKind::Button, kShowRulesId, "Show Rules", 71, 239, 60, 12, check},
            {ui::ItemKind::Button, kShowMasksId, "Show Masks", 135, 239, 60, 12, check},
            {ui::ItemKind::Button, kSaveTreeId, "Save Tree", 251, 238, 62, 14, button},
        };
        ui::registerDialogTemplate(t);
    });
}

std::vector<ui::Image> NodeModelExplorer::stateImages()
{
    const ui::Color none{0, 0, 0, 0};
    return {
        stateImage(none, false),
        stateImage(ui::Color::fromRgb(ui::RGB(0, 160, 0)), false),
        stateImage(ui::Color::fromRgb(ui::RGB(0, 160, 0)), true),
        stateImage(ui::Color::fromRgb(ui::RGB(220, 0, 0)), true),
        stateImage(ui::Color::fromRgb(ui::RGB(0, 120, 220)), false),
        stateImage(ui::Color::fromRgb(ui::RGB(160, 160, 160)), false),
        stateImage(ui::Color::fromRgb(ui::RGB(160, 160, 160)), true),
    };
}

bool NodeModelExplorer::isDeveloperOptionSet()
{
    return CAppRegistry().readNumber("Settings", "DeveloperTools", 0) != 0;
}

NodeModelExplorer::NodeModelExplorer(RootViewModel* root, NodeModel* node, ExplorerApplication* application,
                                     ui::Window* parent)
    : DialogBase(kTemplateId, parent), m_root(root), m_node(node), m_application(application)
{
    registerTemplate();
    registerSubjectPointer(&m_node);
    if (m_node)
        attachTo(m_node);
}

NodeModelExplorer::~NodeModelExplorer() = default;

ui::Tree* NodeModelExplorer::tree() const
{
    return getItemAs<ui::Tree>(kTreeId);
}

bool NodeModelExplorer::onInitDialog()
{
    DialogBase::onInitDialog();
    addSizeInfo(kTreeId, 2, 2);
    for (int id : {kNotifyId, kSubNotifyId, kAllMorivaNotifyId, kShowDDId, kSetsId, kShowSetId, kShowWatchId,
                   kAddWatchId, kShowFlagsId, kShowRulesId, kShowMasksId, kSaveTreeId})
        addSizeInfo(id, 0, 1);
    if (ui::Tree* t = tree())
        t->setImageList(stateImages());
    setApplication(m_application);
    refreshTree();
    return true;
}

void NodeModelExplorer::setModel(RootViewModel* root, NodeModel* node, ExplorerApplication* application)
{
    if (m_node && m_node != node)
        m_node->detach(this);
    m_root = root;
    if (node && node != m_node)
        attachTo(node);
    m_node = node;
    setApplication(application);
    refreshTree();
}

void NodeModelExplorer::setApplication(ExplorerApplication* application)
{
    m_application = application;
    if (!hasWindow())
        return;
    if (auto* sets = getItemAs<ui::ComboBox>(kSetsId)) {
        sets->resetContent();
        if (m_application) {
            StringList names(m_application->getDescriptionSetNames(), "|", true);
            for (int i = 0; i < names.getCount(); ++i)
                sets->addString(ui::toUtf8(names.getAt(i)));
        }
        sets->setCurSel(sets->getCount() > 0 ? 0 : -1);
    }
    showNodeButtons();
}

void NodeModelExplorer::showNodeButtons()
{
    for (int id : {kNotifyId, kSubNotifyId, kAllMorivaNotifyId, kShowDDId, kSetsId, kShowSetId})
        showItem(id, m_node != nullptr);
}

DeviceDescriptionBase* NodeModelExplorer::description() const
{
    return m_application ? m_application->getDeviceDescription() : nullptr;
}

bool NodeModelExplorer::isChecked(int id) const
{
    return isButtonChecked(id) == ui::BST_CHECKED;
}

void NodeModelExplorer::collectBindings(ModelInfo& info) const
{
    if (m_node)
        m_node->collectParts(info);
}

ui::TreeItem NodeModelExplorer::addItem(ui::TreeItem parent, const CString& text, int image)
{
    ui::Tree* t = tree();
    CString shown = text;
    shown.Replace('\t', ' ');
    return t ? t->insertItem(parent, ui::toUtf8(shown), image) : nullptr;
}

void NodeModelExplorer::onShowWindow(bool show)
{
    DialogBase::onShowWindow(show);
    if (show)
        refreshTree();
}

void NodeModelExplorer::update()
{
    refreshTree();
}

void NodeModelExplorer::refreshTree()
{
    ui::Tree* t = tree();
    if (!t || !isVisible())
        return;
    SaveCursor wait;
    t->setRedraw(false);
    t->deleteAllItems();
    if (m_node) {
        ModelInfo bindings(description());
        collectBindings(bindings);
        const bool secret = m_node->bindsSecret();
        ui::TreeItem top = addItem(nullptr, explorer::classNameOf(*m_node));
        ui::TreeItem texts = addItem(top, "Descriptions");
        addItem(texts, "Fix Desc  [" + m_node->helpText() + "]");
        addItem(texts, "Desc      [" + m_node->title() + "]");
        addItem(texts, "Ext Desc  [" + m_node->expandLinkText() + "]");
        addItem(texts, "Tree Text [" + m_node->readableOneLineText() + "]");
        addItem(texts, "Text      [" + (secret ? CString(platform::MASKED_SECRET_TEXT) : m_node->getValueString()) + "]");
        if (dynamic_cast<Res2ndGenModel*>(m_node))
            addItem(texts, "Model Rules", m_node->isValid() ? Plain : Broken);
        CString elements;
        elements.Format("Moriva Elements [ObjC{%i},AttrC{%i},PartC{%i}]", bindings.getObjectCount(),
                        bindings.getAttributeCount(), bindings.getPartCount());
        addElementItems(bindings, addItem(top, elements));
        ui::TreeItem masks = addItem(top, "Masks");
        for (int i = 0; i < m_node->getMaskElementCount(); ++i) {
            const ViewMaskElement* e = m_node->getMaskElement(i);
            if (!e)
                continue;
            CString name;
            name.Format("Mask [%d]", i);
            ui::TreeItem mask = addItem(masks, name);
            CString state;
            state.Format("%s %s RM[%llu] VM[%llu]", e->isReadWrite() ? "[ ]" : "[r]", e->isVisible() ? "[ ]" : "[h]",
                         static_cast<unsigned long long>(e->getAccessMask()),
                         static_cast<unsigned long long>(e->getHiddenMask()));
            ui::TreeItem child = addItem(mask, state);
            if (isChecked(kShowMasksId)) {
                t->expand(masks);
                t->expand(mask);
                t->ensureVisible(child);
            }
        }
        t->expand(top);
        t->expand(texts);
    } else if (DeviceDescription* dd = m_application ? m_application->getDeviceDescription() : nullptr) {
        ui::TreeItem top = addItem(nullptr, dd->getName());
        ModelInfo all(dd);
        for (int i = 0; i < dd->getObjectCount(); ++i)
            all.addObject(dd->getObject(i));
        addElementItems(all, top);
        t->expand(top);
    }
    t->setRedraw(true);
}

void NodeModelExplorer::addElementItems(const ModelInfo& bindings, ui::TreeItem parent)
{
    ui::Tree* t = tree();
    DeviceDescriptionBase* dd = bindings.getDeviceDescription();
    DD_Helper* queries = nullptr;
    if (auto* full = dynamic_cast<DeviceDescription*>(dd))
        queries = full->getHelper();

    ui::TreeItem objects = addItem(parent, "Objects");
    bool objectsBroken = false;
    for (int i = 0; i < bindings.getObjectCount(); ++i) {
        MorivaObject* object = bindings.getObject(i);
        if (!object)
            continue;
        ui::TreeItem item = addItem(objects, explorer::classNameOf(*object) + " [" +
                                                 explorer::referenceText(dd, object) + "]");
        addItem(item, CString("Touched") + yesNo(object->hasFlagsDeep(kTouchedFlag)));
        addItem(item, explorer::flagNames(*object));
        addItem(item, queries && queries->objects().isObjectSupported(object->getName()) ? "Enable" : "Disable");
        ui::TreeItem attributes = addItem(item, "Attributes");
        bool broken = false;
        for (int m = 0; m < object->getMemberCount(); ++m)
            if (MorivaMember* member = object->getMember(m))
                broken = addMemberItem(*member, attributes) || broken;
        t->setItemImage(item, imageFor(object->hasFlagsDeep(kModifiedFlag), broken));
        objectsBroken = objectsBroken || broken;
    }
    t->setItemImage(objects, imageFor(false, objectsBroken));

    ui::TreeItem attributes = addItem(parent, "Attributes");
    bool attributesBroken = false;
    for (int i = 0; i < bindings.getAttributeCount(); ++i)
        if (MorivaAttribute* a = bindings.getAttribute(i))
            attributesBroken = addMemberItem(*a, attributes) || attributesBroken;
    t->setItemImage(attributes, imageFor(false, attributesBroken));

    ui::TreeItem parts = addItem(parent, "Parts");
    bool partsBroken = false;
    bool partsModified = false;
    for (int i = 0; i < bindings.getPartCount(); ++i)
        if (MorivaPart* p = bindings.getPart(i)) {
            partsBroken = addPartItem(*p, parts) || partsBroken;
            partsModified = partsModified || p->hasFlagsDeep(kModifiedFlag);
        }
    t->setItemImage(parts, imageFor(partsModified, partsBroken));
}

bool NodeModelExplorer::addMemberItem(MorivaMember& member, ui::TreeItem parent)
{
    ui::Tree* t = tree();
    const bool modified = member.hasFlagsDeep(kModifiedFlag);
    ui::TreeItem item = addItem(parent,
                                explorer::classNameOf(member) + " [" +
                                    explorer::referenceText(description(), &member) + "]",
                                modified ? Modified : Plain);
    addItem(item, CString("FieldParam") + yesNo(member.hasFlagsDeep(kFieldParamFlag)));
    addItem(item, CString("Touched") + yesNo(member.hasFlagsDeep(kTouchedFlag)));
    addItem(item, explorer::flagNames(member));
    ui::TreeItem parts = addItem(item, "Parts");
    MorivaPart* value = member.getValuePart();
    if (!value || !addPartItem(*value, parts))
        return false;
    t->setItemImage(item, imageFor(modified, true));
    return true;
}

void NodeModelExplorer::markBroken(ui::TreeItem item, bool modified)
{
    if (ui::Tree* t = tree())
        t->setItemImage(item, imageFor(modified, true));
}

bool NodeModelExplorer::addPartItem(MorivaPart& part, ui::TreeItem parent)
{
    ui::Tree* t = tree();
    const bool modified = part.hasFlagsDeep(kModifiedFlag);
    const CString name = withoutClassPrefix(explorer::classNameOf(part));
    if (dynamic_cast<MorivaComposite*>(&part)) {
        CString text;
        text.Format("%s [%i Elements]", name.GetString(), part.getChildCount());
        ui::TreeItem item = addItem(parent, text, modified ? Modified : Plain);
        bool broken = false;
        for (int i = 0; i < part.getChildCount(); ++i)
            if (auto* child = dynamic_cast<MorivaPart*>(part.getChild(i)))
                broken = addPartItem(*child, item) || broken;
        if (broken)
            markBroken(item, modified);
        return broken;
    }
    CString text;
    text.Format("%s [%s]=<%s>", name.GetString(), explorer::referenceText(description(), &part).GetString(),
                explorer::shownValue(part).GetString());
    ui::TreeItem item = addItem(parent, text, modified ? Modified : Plain);
    const DWORD flags = part.getFlags();
    addItem(item, CString("FieldParam") + yesNo(part.hasFlagsDeep(kFieldParamFlag)));
    addItem(item, CString("Touched") + yesNo(part.hasFlagsDeep(kTouchedFlag)));
    addItem(item, CString("Service") + yesNo(part.isService()));
    addItem(item, CString("Flag") + yesNo(part.hasFlagsDeep(kFlagFlag)));
    ui::TreeItem bits = addItem(item, "Flags [lsb]" + explorer::flagBits(flags) + "[msb]");
    ui::TreeItem names = addItem(bits, explorer::flagNames(part));
    if (isChecked(kShowFlagsId)) {
        t->expand(item);
        t->expand(bits);
        t->ensureVisible(names);
    }
    ui::TreeItem rules = addItem(item, "Rules");
    bool broken = false;
    for (int i = 0; i < part.getRuleCount(); ++i) {
        MorivaRule* rule = part.getRule(i);
        if (!rule)
            continue;
        const bool holds = rule->checkPart(&part);
        CString description = rule->getDescription();
        description.Replace('\t', ' ');
        description.Replace("class ", "");
        CString line;
        line.Format("%sRule %d [%s]", holds ? "ok " : "broken ", rule->getNumber(), description.GetString());
        const auto* state = dynamic_cast<const MainRuleState*>(rule);
        const int image = state != nullptr && !state->isActive() ? RuleInactive
                          : !rule->isEnabled()                   ? RuleDisabled
                          : holds                                ? RuleHolds
                                                                 : Broken;
        ui::TreeItem ruleItem = addItem(rules, line, image);
        broken = broken || !holds;
        if (isChecked(kShowRulesId)) {
            t->expand(item);
            t->expand(rules);
            t->ensureVisible(ruleItem);
        }
    }
    if (broken) {
        markBroken(item, modified);
        markBroken(rules, modified);
    }
    return broken;
}

void NodeModelExplorer::notifyAllBound()
{
    if (!m_node)
        return;
    ModelInfo bindings(description());
    collectBindings(bindings);
    for (int i = 0; i < bindings.getObjectCount(); ++i)
        if (MorivaObject* o = bindings.getObject(i))
            o->notify();
    for (int i = 0; i < bindings.getAttributeCount(); ++i)
        if (MorivaAttribute* a = bindings.getAttribute(i))
            a->notify();
    for (int i = 0; i < bindings.getPartCount(); ++i)
        if (MorivaPart* p = bindings.getPart(i))
            p->notify();
}

void NodeModelExplorer::showWatch()
{
    NonModalDialogManager* manager = NonModalDialogManager::getInstance();
    DialogBase* found = manager->findDialog(ElementWatch::kTemplateId, true);
    if (!found)
        found = manager->addDialog(std::make_unique<ElementWatch>(nullptr), true);
    m_watch = dynamic_cast<ElementWatch*>(found);
    if (m_watch)
        m_watch->show();
}

void NodeModelExplorer::addWatch()
{
    showWatch();
    if (!m_watch)
        return;
    ui::Tree* t = tree();
    ui::TreeItem selected = t ? t->getSelected() : nullptr;
    const CString text = selected ? ui::toCp1252(t->getItemText(selected)) : CString();
    if (text.Find("Moriva") >= 0) {
        const int open = text.Find('[');
        const int close = text.Find(']');
        if (open < 0 || close <= open || !description())
            return;
        ModelInfo resolved(description());
        if (resolved.setReferences(text.Mid(open + 1, close - open - 1), false, false))
            m_watch->addElements(resolved);
        return;
    }
    if (m_node) {
        ModelInfo bindings(description());
        collectBindings(bindings);
        m_watch->addElements(bindings);
    }
}

void NodeModelExplorer::saveTree()
{
    if (!m_root)
        return;
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Save;
    request.filter = "View models (*.tvm)|*.tvm|All files (*.*)|*.*";
    request.defaultExtension = "tvm";
    request.confirmOverwrite = true;
    request.parent = this;
    const ui::FileDialogResult result = ui::fileDialog(request);
    if (!result.ok || result.paths.empty())
        return;
    ViewModelObjectInfo info(ui::toCp1252(result.paths.front()));
    m_root->storeToObjectInfo(info, false);
}

void NodeModelExplorer::showDescriptionSet()
{
    const std::string name = getItemText(kSetsId);
    if (name.empty() || !m_application)
        return;
    std::unique_ptr<ExplorerApplication> set = m_application->openDescriptionSet(ui::toCp1252(name));
    if (!set)
        return;
    NodeModelExplorer modal(nullptr, nullptr, set.get(), this);
    modal.doModal();
}

bool NodeModelExplorer::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED) {
        switch (n.id) {
        case kNotifyId:
            if (m_node)
                m_node->notify();
            return true;
        case kSubNotifyId:
            if (m_node)
                m_node->notifyTree();
            return true;
        case kShowFlagsId:
        case kShowRulesId:
        case kShowMasksId:
            refreshTree();
            return true;
        case kAllMorivaNotifyId:
            notifyAllBound();
            return true;
        case kShowDDId: {
            NodeModelExplorer modal(nullptr, nullptr, m_application, this);
            modal.doModal();
            return true;
        }
        case kShowSetId:
            showDescriptionSet();
            return true;
        case kShowWatchId:
            showWatch();
            return true;
        case kAddWatchId:
            addWatch();
            return true;
        case kSaveTreeId:
            saveTree();
            return true;
        default:
            break;
        }
    }
    return DialogBase::onNotify(n);
}

void NodeModelExplorer::onCancel()
{
    // The explorer of a node stays for the next node; one of a whole
    // description ends with its modal loop.
    if (m_node || !isModal())
        DialogBase::onCancel();
    else
        endDialog(ui::IDCANCEL);
}

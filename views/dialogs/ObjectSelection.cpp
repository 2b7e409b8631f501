#include "views/dialogs/ObjectSelection.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "ui/Dialog.h"
#include "ui/Text.h"

namespace {

std::vector<CString> splitNames(const CString& list)
{
    StringList names(list, ",", true);
    std::vector<CString> out;
    for (int i = 0; i < names.getCount(); ++i)
        out.push_back(names.getAt(i));
    return out;
}

CString joinNames(const std::vector<CString>& names)
{
    CString out;
    for (const CString& n : names) {
        if (!out.IsEmpty())
            out += ',';
        out += n;
    }
    return out;
}

CString cadAsLad(CString name)
{
    name.Replace("CAD", "LAD");
    return name;
}

CString tabsToBlanks(CString text)
{
    text.Replace('\t', ' ');
    return text;
}

bool isGroupCode(const CString& id)
{
    return id.GetLength() == 3;
}

} // namespace

CString referenceBaseName(const CString& reference)
{
    const int dash = reference.Find('-');
    return dash < 0 ? reference : reference.Left(dash);
}

// DDHelperObjectQueries

CString DDHelperObjectQueries::expandObjectList(const CString& list, bool onlyAvailable, bool) const
{
    return m_helper.objects().expandObjectList(list, onlyAvailable);
}

CString DDHelperObjectQueries::filterByProcessing(const CString& list) const
{
    std::vector<CString> kept;
    for (const CString& name : splitNames(list)) {
        AdvSubject* subject = findObject(name);
        auto* object = dynamic_cast<MorivaObject*>(subject);
        MorivaMember* member = object ? object->findMember("Processing") : nullptr;
        auto* value = member ? dynamic_cast<MorivaNumValue*>(member->getValuePart()) : nullptr;
        std::int64_t processing = -1;
        if (value)
            processing = value->getValue64();
        else if (name == "END01")
            processing = 6;
        if (processing >= 6 && processing <= 15 && processing != 14)
            kept.push_back(name);
    }
    return joinNames(kept);
}

CString DDHelperObjectQueries::getTreeText(const CString& name, bool option, bool flag) const
{
    return m_helper.texts().getTreeText(name, option, flag);
}

CString DDHelperObjectQueries::getCaptureObjectText(const CString& reference) const
{
    return m_helper.texts().getCaptureObjectText(reference);
}

bool DDHelperObjectQueries::isObjectAvailable(const CString& name) const
{
    return m_helper.objects().isObjectAvailable(name);
}

bool DDHelperObjectQueries::hasStoredValues() const
{
    return m_helper.hasStoredValues();
}

bool DDHelperObjectQueries::isHardwareVariant(int kind) const
{
    return m_helper.designation().isHardwareVariant(kind);
}

bool DDHelperObjectQueries::isVersionP50Plus() const
{
    return m_helper.versions().isVersionP50Plus();
}

CString DDHelperObjectQueries::getIvGroups() const
{
    return "IVV,IVC,IVF,IVQ,IVA,IVP,IPQ";
}

AdvSubject* DDHelperObjectQueries::findObject(const CString& name) const
{
    DeviceDescription* description = m_helper.getDeviceDescription();
    return description ? description->findObjectByName(name) : nullptr;
}

bool DDHelperObjectQueries::getCaptureListTexts(const CString& objectName, std::vector<CString>& texts) const
{
    auto* object = dynamic_cast<MorivaObject*>(findObject(objectName));
    MorivaMember* member = object ? object->findMember("CaptureObjectList") : nullptr;
    MorivaPart* value = member ? member->getValuePart() : nullptr;
    if (!value)
        return false;
    texts.push_back(value->getTextValue(0));
    return true;
}

// ObjectNameObserver

void ObjectNameObserver::observeObject(const ObjectQueries* queries, const CString& name)
{
    AdvSubject* subject = queries ? queries->findObject(name) : nullptr;
    if (!subject)
        return;
    auto [it, added] = m_names.emplace(subject, name);
    if (added)
        attachTo(subject);
}

void ObjectNameObserver::forgetObject(const ObjectQueries* queries, const CString& name)
{
    AdvSubject* subject = queries ? queries->findObject(name) : nullptr;
    auto it = m_names.find(subject);
    if (it == m_names.end())
        return;
    m_names.erase(it);
    subject->detach(this);
}

void ObjectNameObserver::forgetAllObjects()
{
    m_names.clear();
    detachFromAll();
}

void ObjectNameObserver::subjectGone(AdvSubject* subject)
{
    m_names.erase(subject);
    AdvObserver::subjectGone(subject);
}

CString ObjectNameObserver::nameOfSubject(AdvSubject* source) const
{
    auto it = m_names.find(source);
    if (it != m_names.end())
        return it->second;
    MorivaMember* member = dynamic_cast<MorivaMember*>(source);
    if (auto* part = dynamic_cast<MorivaPart*>(source))
        member = part->getMember();
    if (member && member->getObject()) {
        it = m_names.find(member->getObject());
        if (it != m_names.end())
            return it->second;
    }
    return CString();
}

// ObjectSelectionTree

ObjectSelectionTree::~ObjectSelectionTree() = default;

std::vector<CString> ObjectSelectionTree::splitSpecification(const CString& specification)
{
    std::vector<CString> entries;
    CString rest = specification;
    auto appendPlain = [&entries](const CString& text) {
        for (const CString& n : splitNames(text))
            entries.push_back(n);
    };
    for (int open = rest.Find('['); open >= 0; open = rest.Find('[')) {
        // A group's code is the three characters before its bracket, and
        // never reaches back over a separator.
        const int start = std::max(rest.Left(open).ReverseFind(',') + 1, open - 3);
        appendPlain(rest.Left(start));
        const int close = rest.Find(']', open);
        if (close < 0) {
            entries.push_back(rest.Mid(start));
            return entries;
        }
        entries.push_back(rest.Mid(start, close - start + 1));
        rest = rest.Mid(close + 1);
    }
    appendPlain(rest);
    return entries;
}

CString ObjectSelectionTree::removeEntries(const CString& specification, const CString& names)
{
    struct Entry {
        CString name;
        bool group = false;
        std::vector<CString> members;
    };
    std::vector<Entry> entries;
    for (const CString& piece : splitSpecification(specification)) {
        const int open = piece.Find('[');
        if (open < 0) {
            entries.push_back({piece, false, {}});
            continue;
        }
        const int close = piece.Find(']', open);
        const CString inner = close < 0 ? piece.Mid(open + 1) : piece.Mid(open + 1, close - open - 1);
        entries.push_back({piece.Left(open), true, splitNames(inner)});
    }
    const auto matches = [](const CString& item, const CString& name) {
        return item == name || (item.GetLength() > name.GetLength() && item.Left(name.GetLength()) == name &&
                                item[name.GetLength()] == '-');
    };
    for (const CString& name : splitNames(names)) {
        // A group's code takes every group of the code with it, and the
        // code standing alone: a list that names it twice keeps neither.
        if (name.GetLength() != 5)
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                                         [&](const Entry& e) { return e.group && e.name == name; }),
                          entries.end());
        for (Entry& e : entries)
            e.members.erase(std::remove_if(e.members.begin(), e.members.end(),
                                           [&](const CString& m) { return matches(m, name); }),
                            e.members.end());
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const Entry& e) { return !e.group && matches(e.name, name); }),
                      entries.end());
    }
    std::vector<CString> kept;
    for (const Entry& e : entries) {
        if (!e.group)
            kept.push_back(e.name);
        else if (!e.members.empty())
            kept.push_back(e.name + "[" + joinNames(e.members) + "]");
    }
    return joinNames(kept);
}

CString ObjectSelectionTree::addCaptureVariants(const CString& list, const CString& editedObject) const
{
    if (!m_featureQueries)
        return list;
    std::vector<CString> names = splitNames(list);
    std::vector<CString> texts;
    if (!editedObject.IsEmpty() && m_featureQueries->isObjectAvailable(editedObject) &&
        m_featureQueries->getCaptureListTexts(editedObject, texts)) {
        std::vector<CString> withVariants;
        for (const CString& name : names) {
            withVariants.push_back(name);
            const bool captured = std::any_of(texts.begin(), texts.end(),
                                              [&name](const CString& t) { return t.Find(name) >= 0; });
            if (captured)
                withVariants.push_back(name == "CLK01" ? CString("RST02-SV") : name + "-SV");
        }
        names = std::move(withVariants);
    }
    if (m_featureQueries->hasStoredValues()) {
        const bool gdoVariant =
            m_featureQueries->isHardwareVariant(3) && (m_readoutList || m_serviceScrollList);
        std::vector<CString> out;
        for (const CString& name : names) {
            out.push_back(name);
            if (name == "CLK01")
                out.push_back("RST01");
            else if (name == "GDO05" && gdoVariant)
                out.push_back("GDO05-SV");
        }
        names = std::move(out);
    }
    return joinNames(names);
}

CString ObjectSelectionTree::getDisplayText(const CString& name, bool option) const
{
    if (!m_featureQueries)
        return CString();
    if (m_captureText)
        return m_featureQueries->getCaptureObjectText(name);
    return m_featureQueries->getTreeText(name, option, false);
}

CString ObjectSelectionTree::textFor(const CString& name) const
{
    if (name.Find("CAD") < 0)
        return getDisplayText(name, m_textOption);
    if (m_hideCad)
        return CString();
    return getDisplayText(m_cadAsLad ? cadAsLad(name) : name, false);
}

ui::TreeItem ObjectSelectionTree::insertObject(const CString& name, ui::TreeItem parent)
{
    const CString text = textFor(name);
    if (text.IsEmpty())
        return nullptr;
    ui::TreeItem item = insertItem(parent, ui::toUtf8(tabsToBlanks(text)));
    m_ids.push_back(name);
    setItemData(item, static_cast<std::intptr_t>(m_ids.size()));
    return item;
}

CString ObjectSelectionTree::getId(ui::TreeItem item) const
{
    const std::intptr_t data = item ? getItemData(item) : 0;
    if (data <= 0 || data > static_cast<std::intptr_t>(m_ids.size()))
        return CString();
    return m_ids[static_cast<size_t>(data - 1)];
}

void ObjectSelectionTree::fill(const CString& specification, const ObjectQueries* queries,
                               const CString& editedObject, bool onlyAvailable, bool skipHidden)
{
    m_featureQueries = queries;
    forgetAllObjects();
    deleteAllItems();
    m_ids.clear();
    if (!queries)
        return;
    for (CString entry : splitSpecification(specification)) {
        CString list = entry;
        const int open = entry.Find('[');
        if (open >= 0) {
            const int close = entry.Find(']', open);
            list = close < 0 ? entry.Mid(open + 1) : entry.Mid(open + 1, close - open - 1);
            entry = entry.Left(open);
        }
        list = queries->expandObjectList(list, onlyAvailable, skipHidden);
        if (m_processingFilter)
            list = queries->filterByProcessing(list);
        list = addCaptureVariants(list, editedObject);
        if (list.IsEmpty())
            continue;
        ui::TreeItem item = insertObject(entry, nullptr);
        if (isGroupCode(entry)) {
            for (const CString& name : splitNames(list)) {
                if (item)
                    insertObject(name, item);
                observeObject(queries, name);
            }
        } else {
            observeObject(queries, entry);
        }
    }
}

CString ObjectSelectionTree::getSelectedId(bool expandGroup) const
{
    return idWithGroup(getSelected(), expandGroup);
}

CString ObjectSelectionTree::idWithGroup(ui::TreeItem selected, bool expandGroup) const
{
    const CString id = getId(selected);
    if (!expandGroup || !isGroupCode(id))
        return id;
    std::vector<CString> names;
    for (ui::TreeItem child = getChild(selected); child; child = getNextSibling(child))
        names.push_back(getId(child));
    return joinNames(names);
}

void ObjectSelectionTree::setDropTarget(const ui::Window* target, std::function<void(const CString&)> dropped)
{
    m_dropTarget = target;
    m_dropped = std::move(dropped);
}

bool ObjectSelectionTree::onMouse(const ui::MouseEvent& e)
{
    if (e.button != 1 || !m_dropTarget || !m_dropped)
        return false;
    if (e.kind == ui::MouseEvent::Press) {
        m_pressed = hitTest(e.pos);
        m_pressAt = e.pos;
        return false;
    }
    if (e.kind != ui::MouseEvent::Release || !m_pressed)
        return false;
    // The tree follows the cursor while the button is down; the item
    // pressed is the one dragged.
    const ui::TreeItem dragged = m_pressed;
    m_pressed = nullptr;
    if (e.pos.x == m_pressAt.x && e.pos.y == m_pressAt.y)
        return false;
    const ui::Point at = m_dropTarget->screenToClient(clientToScreen(e.pos));
    const ui::Rect target = m_dropTarget->getClientRect();
    if (!m_dropTarget->isEnabled() || at.x < target.left || at.x >= target.right || at.y < target.top ||
        at.y >= target.bottom)
        return false;
    select(dragged);
    const CString id = idWithGroup(dragged, true);
    if (!id.IsEmpty())
        m_dropped(id);
    return true;
}

void ObjectSelectionTree::updateWithHint(AdvSubject* source, const Hint*)
{
    if (!m_featureQueries)
        return;
    const CString name = nameOfSubject(source);
    if (name.IsEmpty())
        return;
    const std::string text = ui::toUtf8(tabsToBlanks(textFor(name)));
    auto renew = [&](ui::TreeItem item) {
        if (getId(item) == name)
            setItemText(item, text);
    };
    for (ui::TreeItem top = getRoot(); top; top = getNextSibling(top)) {
        if (getChildCount(top) == 0) {
            renew(top);
            continue;
        }
        for (ui::TreeItem child = getChild(top); child; child = getNextSibling(child))
            renew(child);
    }
}

// ObjectListDragDrop

ObjectListDragDrop::ObjectListDragDrop(std::function<void()> notifyValueChanged)
    : m_notifyView(std::move(notifyValueChanged))
{
}

ObjectListDragDrop::~ObjectListDragDrop() = default;

bool ObjectListDragDrop::create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style)
{
    if (!ui::ListBox::create(parent, id, rect, style))
        return false;
    setPaintMode(ui::PaintMode::After);
    return true;
}

bool ObjectListDragDrop::subclass(ui::Dialog& dialog, int id)
{
    if (!dialog.subclassItem(id, *this))
        return false;
    setPaintMode(ui::PaintMode::After);
    return true;
}

void ObjectListDragDrop::setValid(bool valid)
{
    m_valid = valid;
    if (hasWindow())
        updateNow();
}

int ObjectListDragDrop::headCount() const
{
    return countFields(m_head, ",", false);
}

int ObjectListDragDrop::tailCount() const
{
    return countFields(m_tail, ",", false);
}

bool ObjectListDragDrop::isMovable(int p) const
{
    return p >= headCount() && p <= getCount() - tailCount() - 1;
}

void ObjectListDragDrop::setLists(const CString& head, const CString& tail, const ObjectQueries* queries)
{
    m_head = head;
    m_tail = tail;
    refill(queries);
}

void ObjectListDragDrop::refill(const ObjectQueries* queries)
{
    m_featureQueries = queries;
    forgetAllObjects();
    resetContent();
    m_refs.clear();
    appendObjects(m_tail, queries, false);
    appendObjects(m_head, queries, false);
}

CString ObjectListDragDrop::buildReferences(const CString& objectList, bool onlyAvailable) const
{
    if (!m_featureQueries)
        return CString();
    const CString expanded = m_featureQueries->expandObjectList(objectList, onlyAvailable, false);
    if (m_explicitNames)
        return expanded;
    const CString ivGroups = m_featureQueries->getIvGroups();
    std::vector<CString> refs;
    for (const CString& name : splitNames(expanded)) {
        if (name.GetLength() != 5) {
            refs.push_back(name);
            continue;
        }
        const CString group = name.Left(3);
        std::vector<const char*> attributes{"2"};
        if (group == "MDR" || group == "MPF" || group == "CDM" || group == "IMV")
            attributes = {"2", "5"};
        else if (group == "EVM")
            attributes = {"4", "2"};
        else if (StringList::containsField(ivGroups, group, ","))
            attributes = {"11"};
        else if (group == "CAD")
            attributes = {"3"};
        else if ((name == "GDO75" || name == "GDO76") && m_featureQueries->isVersionP50Plus())
            attributes = {"2", "5"};
        for (const char* a : attributes)
            refs.push_back(name + "-" + a);
    }
    return joinNames(refs);
}

CString ObjectListDragDrop::objectNameOf(const CString& reference) const
{
    const CString base = referenceBaseName(reference);
    return m_cadAsLad ? cadAsLad(base) : base;
}

CString ObjectListDragDrop::entryText(const CString& reference) const
{
    if (!m_featureQueries)
        return reference;
    const CString name = m_cadAsLad ? cadAsLad(reference) : reference;
    if (m_explicitNames)
        return m_featureQueries->getTreeText(name, m_textOption, m_textFlag != 0);
    return m_featureQueries->getCaptureObjectText(name);
}

void ObjectListDragDrop::insertEntry(int position, const CString& reference)
{
    // Past the end is an append, so that the texts and the references stay
    // in step.
    if (position < 0 || position > getCount())
        position = getCount();
    m_refs.insert(m_refs.begin() + position, reference);
    insertString(position, ui::toUtf8(entryText(reference)));
    setCurSel(position);
    observeObject(m_featureQueries, objectNameOf(reference));
}

void ObjectListDragDrop::deleteEntry(int position)
{
    const CString reference = m_refs[static_cast<size_t>(position)];
    m_refs.erase(m_refs.begin() + position);
    deleteString(position);
    const CString name = objectNameOf(reference);
    const bool stillListed = std::any_of(m_refs.begin(), m_refs.end(),
                                         [&](const CString& r) { return objectNameOf(r) == name; });
    if (!stillListed)
        forgetObject(m_featureQueries, name);
}

void ObjectListDragDrop::appendObjects(const CString& objectList, const ObjectQueries* queries, bool onlyAvailable)
{
    m_featureQueries = queries;
    const std::vector<CString> refs = splitNames(buildReferences(objectList, onlyAvailable));
    const int h = headCount();
    const int t = tailCount();
    int position = 0;
    if (getCount() > 0) {
        const int next = getCurSel() + 1;
        position = next >= h ? std::min(next, getCount() - t) : h;
    }
    for (size_t i = 0; i < refs.size(); ++i) {
        const CString& ref = refs[i];
        if (std::find(m_refs.begin(), m_refs.end(), ref) != m_refs.end())
            continue;
        if (static_cast<int>(m_refs.size()) >= m_maxEntries)
            break;
        insertEntry(position, ref);
        position = std::min(position + 1, getCount());
        const bool paired = !m_explicitNames && (ref.Left(3) == "MDR" || ref.Left(3) == "IMV");
        if (paired && i + 1 < refs.size()) {
            insertEntry(position, refs[++i]);
            position = std::min(position + 1, getCount());
        }
    }
}

CString ObjectListDragDrop::removeSelected()
{
    const int p = getCurSel();
    if (p < 0 || !isMovable(p))
        return CString();
    const CString removed = m_refs[static_cast<size_t>(p)];
    bool group = false;
    if (m_groupRemoval) {
        for (const char* g : {"MDR", "MPF", "EVM", "IMV"})
            group = group || removed.Find(g) >= 0;
        if (m_featureQueries && m_featureQueries->isVersionP50Plus())
            group = group || removed.Find("GDO75") >= 0 || removed.Find("GDO76") >= 0;
    }
    if (group) {
        // Fixed entries stay, whatever their names.
        const CString base = referenceBaseName(removed);
        for (int i = getCount() - 1; i >= 0; --i)
            if (isMovable(i) && referenceBaseName(m_refs[static_cast<size_t>(i)]) == base)
                deleteEntry(i);
    } else {
        deleteEntry(p);
    }
    if (setCurSel(p) < 0 || !isMovable(p)) {
        if (setCurSel(getCount() - tailCount() - 1) < 0)
            setCurSel(0);
    }
    return removed;
}

void ObjectListDragDrop::moveEntry(int from, int to)
{
    const CString reference = m_refs[static_cast<size_t>(from)];
    const std::string text = getText(from);
    deleteString(from);
    m_refs.erase(m_refs.begin() + from);
    insertString(to, text);
    m_refs.insert(m_refs.begin() + to, reference);
    setCurSel(to);
}

void ObjectListDragDrop::moveUp()
{
    const int p = getCurSel();
    if (m_editable && p > 0 && p < getCount() - tailCount() && p > headCount())
        moveEntry(p, p - 1);
}

void ObjectListDragDrop::moveDown()
{
    const int p = getCurSel();
    if (m_editable && p >= headCount() && p < getCount() - tailCount() - 1)
        moveEntry(p, p + 1);
}

CString ObjectListDragDrop::getSelectedRef() const
{
    const int p = getCurSel();
    return p >= 0 && p < static_cast<int>(m_refs.size()) ? m_refs[static_cast<size_t>(p)] : CString();
}

CString ObjectListDragDrop::getAllRefs() const
{
    return joinNames(m_refs);
}

int ObjectListDragDrop::getFreeSlots() const
{
    return m_maxEntries - static_cast<int>(m_refs.size());
}

bool ObjectListDragDrop::isFixedEntrySelected() const
{
    const int p = getCurSel();
    return p >= 0 && !isMovable(p);
}

bool ObjectListDragDrop::canMoveDown() const
{
    const int p = getCurSel();
    return p >= 0 && headCount() <= p && p < getCount() - tailCount() - 1;
}

bool ObjectListDragDrop::canMoveUp() const
{
    const int p = getCurSel();
    const int h = headCount();
    return p > 0 && (h == 0 || (h < p && p < getCount() - tailCount()));
}

bool ObjectListDragDrop::BeginDrag(int index)
{
    return m_editable && m_reorderable && index >= 0 && isMovable(index);
}

void ObjectListDragDrop::Dragging(int index)
{
    if (!m_editable)
        return;
    m_insertMark = index;
    invalidate();
}

void ObjectListDragDrop::Dropped(int source, int underCursor)
{
    m_insertMark = -1;
    invalidate();
    if (!m_editable)
        return;
    const int target = underCursor > source ? underCursor - 1 : underCursor;
    if (underCursor < 0 || target == source || !isMovable(source) || !isMovable(target) || !m_reorderable)
        return;
    moveEntry(source, target);
    if (m_notifyView)
        m_notifyView();
}

int ObjectListDragDrop::itemAt(ui::Point p) const
{
    for (int i = 0; i < getCount(); ++i) {
        const ui::Rect r = getItemRect(i);
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            return i;
    }
    return -1;
}

bool ObjectListDragDrop::onMouse(const ui::MouseEvent& e)
{
    if (e.button != 1 && e.kind != ui::MouseEvent::Move)
        return false;
    switch (e.kind) {
    case ui::MouseEvent::Press: {
        m_pressAt = e.pos;
        const int index = itemAt(e.pos);
        m_dragSource = BeginDrag(index) ? index : -1;
        return false;
    }
    case ui::MouseEvent::Move:
        if (m_dragSource < 0)
            return false;
        Dragging(itemAt(e.pos));
        return true;
    case ui::MouseEvent::Release: {
        if (m_dragSource < 0)
            return false;
        const int source = m_dragSource;
        m_dragSource = -1;
        const int target = itemAt(e.pos);
        if (target == source) {
            m_insertMark = -1;
            return false; // a click, not a drag
        }
        Dropped(source, target);
        return true;
    }
    default:
        return false;
    }
}

void ObjectListDragDrop::onPaint(ui::Painter& p)
{
    if (m_insertMark >= 0) {
        const ui::Rect r = getItemRect(m_insertMark);
        p.setPen(ui::Color::fromRgb(ui::RGB(0, 0, 0)), 2);
        p.drawLine({r.left, r.top}, {r.right, r.top});
    }
    if (m_valid)
        return;
    p.setNoBrush();
    p.setPen(ui::Color::fromRgb(ui::RGB(255, 0, 0)));
    p.drawRect(p.bounds());
}

void ObjectListDragDrop::updateWithHint(AdvSubject* source, const Hint*)
{
    if (!m_featureQueries)
        return;
    const CString name = nameOfSubject(source);
    if (name.IsEmpty())
        return;
    const int selected = getCurSel();
    for (int i = 0; i < static_cast<int>(m_refs.size()); ++i) {
        if (objectNameOf(m_refs[static_cast<size_t>(i)]) != name)
            continue;
        const std::string text = ui::toUtf8(entryText(m_refs[static_cast<size_t>(i)]));
        if (text == getText(i))
            continue;
        deleteString(i);
        insertString(i, text);
    }
    setCurSel(selected);
}

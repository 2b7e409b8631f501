#include "viewmodelcat/framework/FolderModel.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "base/Conversion.h"
#include "base/FileTokenReader.h"
#include "base/ResourceMgmt.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaArrayDescr.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructPartDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskElement.h"

// --- FolderModel

FolderModel::FolderModel()
{
    getPrintShape().set(3, CString(), true, CString());
}

FolderModel::FolderModel(NodeModel* parent, const CString& spec) : FolderModel()
{
    setTitle(splitKeepingEmpty(spec, '|')[0]);
    setEnumValues(spec, 1);
    setParent(parent);
}

// Hears the object's attributes for the folder, apart from what the folder
// itself observes.
class FolderModel::AttributeWatch : public AdvObserver {
public:
    explicit AttributeWatch(FolderModel& folder) : m_folder(folder) {}
    ~AttributeWatch() override { modelRunHold::forgetModel(this); }

    void updateWithHint(AdvSubject* source, const Hint* hint) override
    {
        // Only a replaced part concerns the folder; not every value the
        // attributes relay.
        if (!m_folder.hasStaleAttributeModel())
            return;
        if (modelRunHold::isRunActive()) {
            // Once for the run, after it.
            if (!m_held.exchange(true))
                modelRunHold::defer(this, source, hint);
            return;
        }
        m_held = false;
        m_folder.rebuildStaleAttributeModels();
    }
    void subjectGone(AdvSubject* subject) override
    {
        modelRunHold::forgetSource(this, subject);
        AdvObserver::subjectGone(subject);
    }

private:
    FolderModel& m_folder;
    std::atomic<bool> m_held{false};
};

FolderModel::FolderModel(MorivaObject* object, const CString&) : FolderModel()
{
    m_boundObject = object;
    if (!object)
        return;
    const MorivaClassDescr* descr = object->getClassDescr();
    setTitle((descr ? descr->getName() : CString()) + " / " + object->getName());
    m_attributeWatch = std::make_unique<AttributeWatch>(*this);
    for (int i = 0; i < object->getAttributeCount(); ++i) {
        MorivaAttribute* attribute = object->getAttribute(i);
        NodeModel* model = createDefaultModelForMember(attribute, object->getAttributeName(i));
        m_attributeModels.push_back(model);
        appendChild(model);
        if (attribute)
            attribute->attach(m_attributeWatch.get(), static_cast<InterThreadNotifyPost*>(nullptr));
    }
}

bool FolderModel::hasStaleAttributeModel() const
{
    return std::any_of(m_attributeModels.begin(), m_attributeModels.end(),
                       [](const NodeModel* model) { return model && model->hasLostParts(); });
}

void FolderModel::rebuildStaleAttributeModels()
{
    bool rebuilt = false;
    for (size_t i = 0; i < m_attributeModels.size(); ++i) {
        NodeModel* stale = m_attributeModels[i];
        const auto at = std::find(m_ownedChildren.begin(), m_ownedChildren.end(), stale);
        if (!stale || !stale->hasLostParts() || at == m_ownedChildren.end() || !m_boundObject)
            continue;
        const int index = static_cast<int>(at - m_ownedChildren.begin());
        const int attribute = static_cast<int>(i);
        // The folder of an array the attribute still holds makes its own
        // rows; made anew whole, a long buffer's rows would be made twice.
        MorivaAttribute* held = m_boundObject->getAttribute(attribute);
        if (auto* rows = dynamic_cast<FolderModel*>(stale);
            rows && rows->m_boundArray && held && rows->m_boundArray == held->getValuePart()) {
            rows->remakeRows();
            if (!rows->hasLostParts())
                continue;
        }
        NodeModel* fresh =
            createDefaultModelForMember(m_boundObject->getAttribute(attribute), m_boundObject->getAttributeName(attribute));
        m_attributeModels[i] = fresh;
        removeChild(stale);
        insertChild(fresh, index);
        // Nodes are born held; the tree hears the new one at once.
        if (fresh)
            fresh->releaseNotifications();
        rebuilt = true;
    }
    clearLostParts();
    if (rebuilt)
        notify();
}

void FolderModel::appendDefaultChildren(MorivaComposite* composite, const std::vector<Column>* columns)
{
    if (!composite)
        return;
    const auto* structure = dynamic_cast<MorivaStructure*>(composite);
    const MorivaStructDescr* descr = structure ? structure->getStructDescr() : nullptr;
    // A row without a value for each column (a meter's null-data makes no
    // element) cannot tell which value is which column's.
    const bool titled = columns && static_cast<size_t>(composite->getElementCount()) == columns->size();
    for (int i = 0; i < composite->getElementCount(); ++i)
        if (MorivaPart* element = composite->getElement(i)) {
            // Elements of an array's structures carry no names: their type does.
            const bool described = descr && i < descr->getMembers().getCount();
            const MorivaStructPartDescr* entry = described ? descr->getMembers().getAt(i) : nullptr;
            const CString member = entry ? entry->getName() : element->getName();
            const Column* column =
                columns && static_cast<size_t>(i) < columns->size() ? &(*columns)[static_cast<size_t>(i)] : nullptr;
            const MorivaTypeDescr* type = entry ? entry->getTypeDescr() : column ? column->type : nullptr;
            const CString title = titled ? column->title : element->getName();
            appendChild(createDefaultModel(element, title, descr ? descr->getName() : CString(), member, type));
        }
}

FolderModel::FolderModel(MorivaStructure* structure, const CString& title) : FolderModel()
{
    m_boundStructure = structure;
    setTitle(title);
    appendDefaultChildren(structure);
}

FolderModel::FolderModel(MorivaStructure* structure, const CString& title, const std::vector<Column>& columns)
    : FolderModel()
{
    m_boundStructure = structure;
    setTitle(title);
    appendDefaultChildren(structure, &columns);
}

namespace {

constexpr UINT kEntryText = 29980; // "Entry %d"

// The part a row's model shows: an any-typed element shows what it holds.
MorivaPart* shownPart(MorivaPart* element)
{
    if (auto* any = dynamic_cast<MorivaAny*>(element))
        return any->getValuePart();
    return element;
}

std::int64_t numberAt(MorivaStructure* structure, int index)
{
    const auto* number = dynamic_cast<const MorivaNumValue*>(structure->getElement(index));
    return number ? number->getValue64() : -1;
}

// A class's attribute (1: the logical name) as the class descriptions give
// it, whichever version of the class they hold; with the class.
const MorivaStructPartDescr* attributeEntry(std::int64_t classId, std::int64_t attribute,
                                            const MorivaClassDescr*& ofClass)
{
    ofClass = nullptr;
    if (classId < 0 || classId > 0xFFFF || attribute < 1 || attribute > 0xFF)
        return nullptr;
    for (WORD version = 0; version < 4; ++version)
        if (const MorivaClassDescr* descr =
                MorivaDescrManager::findClassDescr(static_cast<WORD>(classId), 0, version, false)) {
            ofClass = ofClass ? ofClass : descr;
            if (const MorivaStructPartDescr* entry = descr->getAttributeEntry(static_cast<WORD>(attribute - 1))) {
                ofClass = descr;
                return entry;
            }
        }
    return nullptr;
}

// A capture object's column as the user knows it: the class, the logical
// name and the attribute, as in "Clock 0.0.1.0.0.255 Time"; an element of
// the attribute with its data index behind.
FolderModel::Column columnOf(MorivaStructure& capture)
{
    const std::int64_t classId = numberAt(&capture, 0);
    const std::int64_t attribute = numberAt(&capture, 2);
    const std::int64_t dataIndex = numberAt(&capture, 3);
    const MorivaClassDescr* ofClass = nullptr;
    const MorivaStructPartDescr* entry = attributeEntry(classId, attribute, ofClass);
    FolderModel::Column column;
    // An element of an attribute (a data index) is not typed by the tables.
    if (entry && dataIndex == 0)
        column.type = entry->getTypeDescr();
    CString name;
    if (const auto* octets = dynamic_cast<const MorivaOctetString*>(shownPart(capture.getElement(1))))
        for (size_t i = 0; i < octets->getValue().size(); ++i)
            name += (i ? "." : "") + uint32ToString(octets->getValue()[i]);
    column.title = (ofClass ? ofClass->getName() : "Class " + int64ToString(classId)) + " " + name + " " +
                   (entry ? entry->getName() : "attribute " + int64ToString(attribute));
    if (dataIndex > 0)
        column.title += " [" + int64ToString(dataIndex) + "]";
    return column;
}

// A profile's buffer holds rows without a description: its capture
// objects say what each column is. Empty for another array, and until the
// capture objects are known.
std::vector<FolderModel::Column> bufferColumns(MorivaArray* array)
{
    MorivaMember* member = array->getMember();
    const MorivaObject* object = member ? member->getObject() : nullptr;
    if (!object || object->findAttribute("Buffer") != member)
        return {};
    const MorivaAttribute* captures = object->findAttribute("CaptureObjects");
    auto* list = captures ? dynamic_cast<MorivaArray*>(shownPart(captures->getValuePart())) : nullptr;
    std::vector<FolderModel::Column> columns;
    for (int i = 0; list && i < list->getElementCount(); ++i) {
        auto* capture = dynamic_cast<MorivaStructure*>(shownPart(list->getElement(i)));
        if (!capture || capture->getElementCount() < 4)
            return {};
        columns.push_back(columnOf(*capture));
    }
    return columns;
}

} // namespace

FolderModel::FolderModel(MorivaArray* array, const CString& title) : FolderModel()
{
    m_boundArray = array;
    setTitle(title);
    if (!array)
        return;
    registerSubjectPointer(&m_boundArray);
    array->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    appendRows();
}

void FolderModel::appendRows()
{
    m_rowParts.clear();
    if (m_boundArray) {
        const MorivaArrayDescr* descr = m_boundArray->getArrayDescr();
        const MorivaTypeDescr* type = descr ? descr->getElementType() : nullptr;
        const int count = m_boundArray->getElementCount();
        const std::vector<Column> columns = bufferColumns(m_boundArray);
        const CString entry = ResourceMgmt::loadStringOr(kEntryText, "Entry %d");
        m_rowParts.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            MorivaPart* element = m_boundArray->getElement(i);
            if (!element)
                continue;
            auto* cells = columns.empty() ? nullptr : dynamic_cast<MorivaStructure*>(shownPart(element));
            NodeModel* row = nullptr;
            if (cells) {
                // A row of a buffer is the meter's entry of that number.
                CString title;
                if (!textFormat::format(title, entry, {i + 1}))
                    title = "Entry " + int64ToString(i + 1);
                row = new FolderModel(cells, title, columns);
            } else {
                row = createDefaultModel(element, type ? type->getName() : element->getName());
            }
            if (auto* folder = dynamic_cast<FolderModel*>(row))
                folder->becomeRow();
            appendChild(row);
            m_rowParts.push_back(shownPart(element));
        }
    }
    // Taken after the rows: a row's model may grow an array of its part.
    m_rowsShape = DescriptionComponent::shapeChanges();
}

void FolderModel::becomeRow()
{
    if (!m_boundStructure || m_ownedChildren.empty())
        return;
    const MorivaStructDescr* descr = m_boundStructure->getStructDescr();
    const int members = descr ? descr->getMembers().getCount() : 0;
    bool simple = true;
    for (size_t i = 0; i < m_ownedChildren.size(); ++i) {
        NodeModel* value = m_ownedChildren[i];
        if (value && static_cast<int>(i) < members && value->title().IsEmpty())
            value->setTitle(descr->getMembers().getAt(static_cast<int>(i))->getName());
        simple = simple && value && value->childCount() == 0;
    }
    m_arrayRow = simple;
}

bool FolderModel::rowsChanged() const
{
    if (!m_boundArray)
        return !m_rowParts.empty();
    const int count = m_boundArray->getElementCount();
    size_t row = 0;
    for (int i = 0; i < count; ++i) {
        MorivaPart* element = m_boundArray->getElement(i);
        if (!element)
            continue;
        if (row >= m_rowParts.size() || m_rowParts[row] != shownPart(element))
            return true;
        ++row;
    }
    return row != m_rowParts.size();
}

void FolderModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (!m_boundArray || source != static_cast<AdvSubject*>(m_boundArray)) {
        NodeModel::updateWithHint(source, hint);
        return;
    }
    // A part's flags make no row: a connect clears them on every element,
    // and a look at all rows for each one is quadratic in a long buffer.
    if (hint && hint->getId() == HINT_STATE_FLAGS)
        return;
    // The array relays every change of its elements: while a run holds
    // them, one is kept, and its delivery looks at the rows once.
    if (!m_rowCheckHeld) {
        if (modelRunHold::defer(this, source, hint)) {
            m_rowCheckHeld = true;
            return;
        }
    } else if (modelRunHold::isRunActive()) {
        return;
    }
    // Outside a run, or the held one delivered. A long buffer's folder
    // hears each part's change: the rows are looked at only when some tree
    // changed its shape meanwhile, else the notifications of one operation
    // would look at every row once each.
    m_rowCheckHeld = false;
    remakeRows();
}

void FolderModel::remakeRows()
{
    const std::uint64_t shape = DescriptionComponent::shapeChanges();
    if (shape == m_rowsShape)
        return;
    m_rowsShape = shape;
    if (!rowsChanged())
        return;
    deleteChildren();
    appendRows();
    // The rows lost with the old elements are made anew: the object's
    // folder need not make this folder and all its rows once more.
    if (m_boundArray)
        clearLostParts();
    // Born held, as every node: the new rows are heard at once.
    for (NodeModel* row : m_ownedChildren)
        row->releaseNotifications();
    tellChildrenMade();
}

void FolderModel::tellChildrenMade()
{
    // A held folder keeps no hint.
    if (isHeld()) {
        m_childrenMadeWhileHeld = true;
        return;
    }
    const Hint made(kHintChildrenMade);
    notify(this, &made);
}

void FolderModel::releaseNotifications()
{
    NodeModel::releaseNotifications();
    if (!std::exchange(m_childrenMadeWhileHeld, false))
        return;
    tellChildrenMade();
}

// Hears the children the folder holds only by reference go with their own
// tree.
class FolderModel::ReferenceWatch : public AdvObserver {
public:
    explicit ReferenceWatch(FolderModel& folder) : m_folder(folder) {}

    void updateWithHint(AdvSubject*, const Hint*) override {}
    void subjectDestroyed(AdvSubject* subject) override
    {
        AdvObserver::subjectDestroyed(subject);
        m_folder.forgetReferencedChild(subject);
    }

private:
    FolderModel& m_folder;
};

void FolderModel::forgetReferencedChild(const AdvSubject* gone)
{
    // Compared as subjects: the child is no longer a node.
    const auto isGone = [gone](const NodeModel* c) { return static_cast<const AdvSubject*>(c) == gone; };
    const auto at = std::find_if(m_referencedChildren.begin(), m_referencedChildren.end(), isGone);
    if (at == m_referencedChildren.end())
        return;
    m_referencedChildren.erase(at);
    m_ownedChildren.erase(std::remove_if(m_ownedChildren.begin(), m_ownedChildren.end(), isGone),
                          m_ownedChildren.end());
    tellChildrenMade();
}

FolderModel::~FolderModel()
{
    m_attributeWatch.reset();
    deleteChildren();
}

void FolderModel::deleteChildren()
{
    m_referenceWatch.reset();
    for (NodeModel* shown : m_referencedChildren)
        m_ownedChildren.erase(std::remove(m_ownedChildren.begin(), m_ownedChildren.end(), shown),
                              m_ownedChildren.end());
    m_referencedChildren.clear();
    std::vector<NodeModel*> children;
    children.swap(m_ownedChildren);
    for (NodeModel* c : children)
        delete c;
}

NodeModel* FolderModel::child(int index) const
{
    // The own children, whatever a subclass shows of them.
    return index >= 0 && index < FolderModel::childCount() ? m_ownedChildren[static_cast<size_t>(index)] : nullptr;
}

NodeModel* FolderModel::createChild()
{
    return new FolderModel(parent(), "new Folder");
}

void FolderModel::collectParts(ModelInfo& info) const
{
    if (m_boundObject)
        info.addObject(m_boundObject);
}

void FolderModel::collectPartsOfSubtree(ModelInfo& info) const
{
    NodeModel::collectPartsOfSubtree(info);
    // An array folder without rows stands for its array: a buffer not read
    // yet is read from its node. Rows stand for the elements themselves.
    if (m_boundArray && m_ownedChildren.empty())
        info.addPart(m_boundArray, false);
}

bool FolderModel::isEnabled() const
{
    return m_boundObject ? m_boundObject->checkRules() : NodeModel::isEnabled();
}

void FolderModel::insertChild(NodeModel* child, int index)
{
    if (!child)
        return;
    if (index < 0 || index > FolderModel::childCount())
        index = FolderModel::childCount();
    m_ownedChildren.insert(m_ownedChildren.begin() + index, child);
    child->setParent(this);
}

void FolderModel::removeChild(NodeModel* child)
{
    auto at = std::find(m_ownedChildren.begin(), m_ownedChildren.end(), child);
    if (at == m_ownedChildren.end())
        return;
    m_ownedChildren.erase(at);
    m_referencedChildren.erase(std::remove(m_referencedChildren.begin(), m_referencedChildren.end(), child),
                               m_referencedChildren.end());
    delete child;
}

void FolderModel::addChild(NodeModel* child, bool alsoReferenced)
{
    if (!child)
        return;
    if (alsoReferenced) {
        m_referencedChildren.push_back(child);
        if (!m_referenceWatch)
            m_referenceWatch = std::make_unique<ReferenceWatch>(*this);
        m_referenceWatch->attachTo(child);
    }
    m_ownedChildren.push_back(child);
    child->setParent(this);
}

// --- ViewModel

ViewModel::ViewModel() = default;

ViewModel::ViewModel(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description, RootViewModel* root,
                     const CString& title)
{
    setTitle(title);
    readRecord(in, lorneMap, description, root);
}

void ViewModel::applySpec(const CString& rawSpec)
{
    CString spec = rawSpec;
    if (LinkedResourceMgmt* library = LinkedResourceMgmt::peekInstance())
        library->translate(spec);
    std::vector<CString> kept;
    for (const CString& field : splitKeepingEmpty(spec, '|')) {
        std::vector<CString> pieces;
        for (const CString& piece : splitKeepingEmpty(field, '='))
            if (!piece.IsEmpty())
                pieces.push_back(piece);
        CString name = pieces.empty() ? CString() : pieces[0];
        name.MakeUpper();
        if (pieces.size() > 1 && name == "AVAILABLE")
            m_availableCondition = pieces[1];
        else if (pieces.size() > 1 && name == "TYPE")
            m_typeKeyword = pieces[1];
        else
            kept.push_back(field);
    }
    CString joined;
    for (size_t i = 0; i < kept.size(); ++i)
        joined += (i ? "|" : "") + kept[i];
    CString firstField = kept.empty() ? CString() : kept[0];
    setTitle(firstField.TrimLeft());
    if (kept.size() > 1 && kept[1] == "NoButton") {
        m_noButton = true;
        setEnumValues(joined, 2);
    } else {
        setEnumValues(joined, 1);
    }
}

void ViewModel::readRecord(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description, RootViewModel* root)
{
    m_description = description;
    const CString keyText = readFileToken(in);
    setNodeKey(static_cast<std::uint32_t>(stringToLong(keyText)));
    if (description)
        description->addRuleInterfacePart(keyText, this);
    const std::uint16_t count = stringToUInt16(readFileToken(in));
    applySpec(readFileToken(in));
    readNodeTail(in, this, lorneMap, root);
    readChildRecords(in, count, lorneMap, description, root, [this](NodeModel* child) { appendChild(child); });
}

bool ViewModel::isAvailable() const
{
    if (!m_description || m_availableCondition.IsEmpty())
        return true;
    const int count = getMaskElementCount();
    if (count > 0) {
        const ViewMaskElement* last = getMaskElement(count - 1);
        if (last->getOwner() && last->getOwner()->isDisabled())
            return true;
    }
    m_availableCondition.MakeUpper();
    return m_description->getHelper()->parameters().evaluateFeatureExpression(m_availableCondition);
}

bool ViewModel::anyChildVisibleInTree() const
{
    for (int i = 0; i < childCount(); ++i)
        if (const NodeModel* c = child(i); c && c->isVisibleInTree(true))
            return true;
    return false;
}

bool ViewModel::isVisible(bool nodeOnly, int first, int last) const
{
    if (!isAvailable() || !NodeModel::isVisible(nodeOnly, first, last))
        return false;
    if (m_typeKeyword.CompareNoCase("CHECKSUBNODE") == 0 && !anyChildVisibleInTree())
        return false;
    return true;
}

bool ViewModel::isVisibleInTree(bool nodeOnly) const
{
    if (!isAvailable() || !NodeModel::isVisibleInTree(nodeOnly))
        return false;
    return m_typeKeyword.CompareNoCase("CHECKSUBNODE") != 0 || anyChildVisibleInTree();
}

CString ViewModel::quotedTitle() const
{
    return uint64ToString(static_cast<std::uint64_t>(childCount())) + " \"" + title() + "\"";
}

CString FolderModelCU::title() const
{
    for (int i = 0; i < childCount(); ++i)
        if (const NodeModel* c = child(i); c && c->viewTypeCode() == 394)
            return c->readableOneLineText();
    return ViewModel::title();
}

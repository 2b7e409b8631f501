/*
 * Gives the nodes of the parameter tree their common behaviour: texts, links to other nodes,
 * view-mask flags, rule state and notifications. Changes reach updateWithHint, which defers them
 * during a worker run and otherwise updates the node's state and informs its own observers.
 * Visibility and write access combine a node's mask elements with those of its ancestors, while
 * rule failures travel upward as counts of invalid children. Links are kept as text until
 * resolveLinks turns them into node pointers, which needs the complete tree because a reference
 * can point anywhere in it. A node is created with its notifications held, and
 * releaseNotifications lets them out.
 */
#include "viewmodelcat/framework/NodeModel.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "base/FileTokenReader.h"
#include "base/ResourceMgmt.h"
#include "base/StopSubject.h"
#include "base/TextFormat.h"
#include "base/Tracer.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaSecrets.h"
#include "platform/DataProtection.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/framework/ViewModelTracer.h"

namespace {

bool g_maskChanged = false;
// Counts constructions and destructions together, so two equal readings mean that no node came or
// went in between. Relaxed order is enough because the count orders no other data.
std::atomic<std::uint64_t> g_nodeChanges{0};

// Base-ten digits after the marker characters are removed; false when
// nothing numeric is left.
bool readMarkedNumber(CString text, char marker, long& number)
{
    text.Remove(marker);
    text.Trim();
    if (text.IsEmpty())
        return false;
    char* end = nullptr;
    // Text after the digits is ignored: "#12#" and "12 abc" both give 12. When no digit leads the
    // text, strtol leaves the end pointer at the start and the result is false.
    number = std::strtol(text.GetString(), &end, 10);
    return end != text.GetString();
}

// The part behind the n-th separator; false when there are fewer.
bool behindSeparator(const CString& spec, int n, CString& rest)
{
    // For "a|b|c", n = 1 gives "b|c", n = 2 gives "c" and n = 3 fails. On failure the caller's
    // rest is left untouched.
    int at = 0;
    for (int i = 0; i < n; ++i) {
        const int found = spec.Find('|', at);
        if (found < 0)
            return false;
        at = found + 1;
    }
    rest = spec.Mid(at);
    return true;
}

CString translated(const CString& text)
{
    CString out = text;
    // When there is no resource library the text passes through unchanged.
    if (LinkedResourceMgmt* library = LinkedResourceMgmt::peekInstance())
        library->translate(out);
    return out;
}

} // namespace

// --- PrintShape

void PrintShape::set(int kind, const CString& columnWidths, bool flag, const CString& text)
{
    m_kind = kind;
    m_columnWidths = columnWidths;
    m_flag = flag;
    m_text = text;
}

double PrintShape::columnWidth(int i) const
{
    int seen = 0;
    int start = 0;
    for (CString field = m_columnWidths.Tokenize("|", start); start >= 0 || !field.IsEmpty();
         field = m_columnWidths.Tokenize("|", start)) {
        if (field.IsEmpty())
            break;
        if (seen++ == i)
            return std::atof(field.GetString());
    }
    // Columns without a stated width fall back to 0.5 for the first and 0.1 for the others. With
    // "0.4|0.2", column 1 is 0.2 and column 2 gets 0.1.
    return i == 0 ? 0.5 : 0.1;
}

// --- EnumValue

EnumValue::EnumValue(const CString& text, NodeModel* root) : m_text(text)
{
    long key = 0;
    // A text like "#12#" stands for the node with key 12, which is then observed so that its
    // changes are passed on. Without a root, or when the key is not found, the value remains plain
    // text.
    if (root && text.Find('#') >= 0 && readMarkedNumber(text, '#', key)) {
        m_linkedNode = root->findByKey(static_cast<std::uint32_t>(key));
        if (m_linkedNode)
            m_linkedNode->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    }
}

EnumValue::~EnumValue() = default;

CString EnumValue::getText() const
{
    return m_linkedNode ? m_linkedNode->title() + m_linkedNode->expandLinkText() : m_text;
}

CString EnumValue::getDisplayText() const
{
    if (!m_linkedNode)
        return m_text;
    // The expanded link text alone is preferred here; the title steps in when the expansion is
    // empty. getText joins the two instead.
    const CString expanded = m_linkedNode->expandLinkText();
    return expanded.IsEmpty() ? m_linkedNode->title() : expanded;
}

void EnumValue::updateWithHint(AdvSubject* source, const Hint* hint)
{
    notify(source, hint);
}

void EnumValue::subjectGone(AdvSubject* subject)
{
    AdvObserver::subjectGone(subject);
    // The upcast is needed to compare the same base address that the subject reports. Once the
    // link is cleared, the texts come from m_text again.
    if (static_cast<AdvSubject*>(m_linkedNode) == subject)
        m_linkedNode = nullptr;
}

// --- EnumValuesList

void EnumValuesList::resolve(NodeModel* root)
{
    auto* treeRoot = dynamic_cast<RootViewModel*>(root);
    if (!treeRoot)
        return;
    // The old values are left before the list is refilled, so that resolving again does not leave
    // this list attached to values it no longer holds. The values come from the root and are not
    // deleted here.
    for (EnumValue* value : m_values)
        value->detach(this);
    m_values.clear();
    // Empty fields are kept, so the index of a value matches its position in the specification: in
    // "a||c" the text "c" has index 2.
    for (const CString& field : splitKeepingEmpty(m_text, '|')) {
        EnumValue* value = treeRoot->getEnumValue(field);
        m_values.push_back(value);
        value->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    }
}

CString EnumValuesList::getText(int i) const
{
    const EnumValue* value = getAt(i);
    return value ? value->getText() : CString();
}

CString EnumValuesList::getDisplayText(int i) const
{
    const EnumValue* value = getAt(i);
    return value ? value->getDisplayText() : CString();
}

EnumValue* EnumValuesList::getAt(int i) const
{
    return i >= 0 && i < getCount() ? m_values[static_cast<size_t>(i)] : nullptr;
}

void EnumValuesList::updateWithHint(AdvSubject*, const Hint*)
{
    notify();
}

void EnumValuesList::subjectGone(AdvSubject* subject)
{
    AdvObserver::subjectGone(subject);
    // Drops each entry of the vanished subject, since the same value can stand in the list more
    // than once. Entries behind it move up.
    m_values.erase(std::remove_if(m_values.begin(), m_values.end(),
                                  [subject](EnumValue* v) { return static_cast<AdvSubject*>(v) == subject; }),
                   m_values.end());
}

// --- NodeModel

std::uint64_t NodeModel::nodeChanges()
{
    return g_nodeChanges.load(std::memory_order_relaxed);
}

NodeModel::NodeModel()
{
    g_nodeChanges.fetch_add(1, std::memory_order_relaxed);
    AdvSubject::holdNotifications();
}

NodeModel::~NodeModel()
{
    // The order matters: the node leaves the registry and its held notifications are struck while
    // it can still be named, and only then does it detach from what it observes. A held entry left
    // behind would be delivered to a deleted node.
    g_nodeChanges.fetch_add(1, std::memory_order_relaxed);
    if (m_registry && m_registry != static_cast<void*>(this))
        m_registry->unregisterNode(this);
    modelRunHold::forgetModel(this);
    // The observed subjects are left here, while the node is still whole.
    detachFromAll();
}

void NodeModel::holdNotifications()
{
    // The node is held before its children, and releaseNotifications goes the other way round. A
    // parent is thus still held while its children let their notifications out.
    AdvSubject::holdNotifications();
    for (int i = 0; i < childCount(); ++i)
        if (NodeModel* c = child(i))
            c->holdNotifications();
}

void NodeModel::releaseNotifications()
{
    for (int i = 0; i < childCount(); ++i)
        if (NodeModel* c = child(i))
            c->releaseNotifications();
    AdvSubject::releaseNotifications();
}

// The base class stores no child; it only holds this node's notifications. Subclasses with
// children have to keep them themselves.
void NodeModel::appendChild(NodeModel*)
{
    AdvSubject::holdNotifications();
}

int NodeModel::indexInParent() const
{
    const NodeModel* p = parent();
    if (!p)
        return 0;
    for (int i = 0; i < p->childCount(); ++i)
        if (p->child(i) == this)
            return i;
    // 0 is returned for a root and for a node its parent does not list, so the result alone does
    // not prove that the node is the first child.
    return 0;
}

NodeModel* NodeModel::findByKey(std::uint32_t key)
{
    // The comparison uses the effective key, and a parent is tested before its children. For an
    // inherited key the search therefore ends at the ancestor that carries it, not at a
    // descendant.
    if (getNodeKey() == key)
        return this;
    for (int i = 0; i < childCount(); ++i)
        if (NodeModel* c = child(i))
            if (NodeModel* found = c->findByKey(key))
                return found;
    return nullptr;
}

std::uint32_t NodeModel::getNodeKey() const
{
    // A key of 0 means that the node has none of its own and takes the nearest one above: a node
    // with 0 under a parent with 12 answers 12. 0 comes back when no ancestor has a key.
    for (const NodeModel* node = this; node; node = node->parent())
        if (node->m_representation.nodeKey != 0)
            return node->m_representation.nodeKey;
    return 0;
}

CString NodeModel::printText() const
{
    return "\t" + getValueString();
}

CString NodeModel::getOneLineText() const
{
    CString text = printText();
    text.Replace('\t', ' ');
    return text;
}

bool NodeModel::bindsSecret() const
{
    // Only the parts the node binds itself are asked, so a folder does not count as secret because
    // of its children.
    ModelInfo bindings;
    collectParts(bindings);
    return morivaSecrets::bindsSecret(bindings);
}

CString NodeModel::readablePrintText() const
{
    const CString text = printText();
    // A node without a value of its own (a folder) shows nothing to mask.
    if (text.IsEmpty() || !bindsSecret())
        return text;
    // The label before the first tab stays; the value goes.
    const int tab = text.Find('\t');
    // "PIN\t1234" becomes "PIN", a tab and the mask text. A text without a tab has no label that
    // could be told from the value, so the whole of it is replaced.
    return (tab >= 0 ? text.Left(tab) : CString()) + "\t" + platform::MASKED_SECRET_TEXT;
}

CString NodeModel::readableOneLineText() const
{
    const CString line = getOneLineText();
    if (line.IsEmpty() || !bindsSecret())
        return line;
    // Built from the masked print text, because a one-line text may have no tab left to show where
    // the value begins.
    CString text = readablePrintText();
    text.Replace('\t', ' ');
    text.Trim();
    return text;
}

CString NodeModel::getTabbedValueText() const
{
    return "\t" + getValueString();
}

CString NodeModel::readableTabbedValueText() const
{
    return bindsSecret() ? CString("\t") + platform::MASKED_SECRET_TEXT : getTabbedValueText();
}

bool NodeModel::isEqualTo(NodeModel* other)
{
    const bool mine = isAvailable();
    // Availability is compared first: two unavailable nodes count as equal whatever their values,
    // and an available node never equals an unavailable one.
    if (mine != other->isAvailable())
        return false;
    if (!mine)
        return true;
    const CString a = getValueString();
    const CString b = other->getValueString();
    if (a == b)
        return true;
    Tracer* tracer = getTracer();
    if (tracer && tracer->isEnabled()) {
        // If either side binds a secret, both values are masked in the trace. Other values are cut
        // to 50 characters, followed by "...".
        const bool secret = bindsSecret() || other->bindsSecret();
        auto cut = [secret](const CString& s) {
            return secret ? CString(platform::MASKED_SECRET_TEXT) : s.GetLength() > 50 ? s.Left(50) + "..." : s;
        };
        CString line;
        if (textFormat::format(line, "%s: Tree:[%s]\tComp:[%s]", {readableOneLineText(), cut(a), cut(b)}))
            tracer->trace(line);
    }
    return false;
}

bool NodeModel::isValidDeep() const
{
    if (!isEnabled())
        return false;
    for (int i = 0; i < childCount(); ++i)
        if (const NodeModel* c = child(i); c && !c->isValidDeep())
            return false;
    return true;
}

CString NodeModel::quotedTitle() const
{
    return "\"" + title() + "\"";
}

void NodeModel::setLinkSpec(const CString& text)
{
    m_representation.linkSpec = translated(text);
}

void NodeModel::readLinkFields(std::istream& in)
{
    // The two tokens must be read in this order, link specification first and Lorne link second,
    // which is also the order in which writeNodeLines writes them.
    setLinkSpec(readFileToken(in));
    m_lorneLink = readFileToken(in);
}

NodeModel* NodeModel::getLinkedNode(int i) const
{
    return i >= 0 && i < getLinkedNodeCount() ? m_linkedNodes[static_cast<size_t>(i)] : nullptr;
}

void NodeModel::setSpecTail(const CString& spec, int n)
{
    // "a|b|c" with n = 1 leaves "b|c"; n of 0 or less keeps the whole text. With too few
    // separators the earlier tail stays.
    if (n <= 0) {
        m_specTail = spec;
        return;
    }
    CString rest;
    if (behindSeparator(spec, n, rest))
        m_specTail = rest;
}

void NodeModel::setSpecRange(const CString& spec, int n, int m)
{
    if (m < n) {
        m_specRange.Empty();
        return;
    }
    CString rest;
    if (behindSeparator(spec, n, rest))
        m_specRange = rest;
    // Cut before the (m-n+1)-th separator of what is kept.
    int at = -1;
    // Keeps the fields n to m, counted from 0. For "a|b|c|d" with n = 1 and m = 2 the rest is
    // "b|c|d", its second separator is at 3, and "b|c" remains. When the text ends sooner, all of
    // the rest is kept.
    for (int i = 0; i <= m - n; ++i) {
        at = m_specRange.Find('|', at + 1);
        if (at < 0)
            return;
    }
    m_specRange = m_specRange.Left(at);
}

void NodeModel::setEnumValues(const CString& spec, int n)
{
    CString rest;
    if (n < 1)
        rest = spec;
    else if (!behindSeparator(spec, n, rest))
        rest.Empty();
    // The new list holds only the text; its values appear when resolveLinks calls resolve. Too few
    // separators give a list over an empty text.
    m_enumValues = std::make_unique<EnumValuesList>(rest);
}

int NodeModel::getEnumValueCount() const
{
    return m_enumValues ? m_enumValues->getCount() : 0;
}

CString NodeModel::getEnumValueText(int i) const
{
    return m_enumValues ? m_enumValues->getText(i) : CString();
}

CString NodeModel::getEnumValueDisplayText(int i) const
{
    return m_enumValues ? m_enumValues->getDisplayText(i) : CString();
}

Shape* NodeModel::getOrCreateShape()
{
    if (!m_shape)
        m_shape = std::make_unique<Shape>();
    return m_shape.get();
}

void NodeModel::setShape(Shape* shape)
{
    // The node takes ownership, and the shape it had before is deleted.
    m_shape.reset(shape);
}

// Expects the whole tree to be loaded, since keys are searched from the root. Targets are added to
// m_linkedNodes without clearing it, so a second call would link them twice.
void NodeModel::resolveLinks(NodeModel* root)
{
    const CString& spec = m_representation.linkSpec;
    if (!spec.IsEmpty()) {
        const std::vector<CString> fields = splitKeepingEmpty(spec, '|');
        m_linkFormat = fields[0];
        size_t firstReference = 1;
        // The first field is the format when it contains a '%'. Otherwise it is a reference like
        // the others and a format is built with one placeholder per field: two fields give "{%s
        // '%s }".
        if (m_linkFormat.Find('%') < 0) {
            m_linkFormat = "{";
            for (size_t i = 0; i < fields.size(); ++i)
                m_linkFormat += "%s '";
            m_linkFormat = m_linkFormat.Left(m_linkFormat.GetLength() - 1) + "}";
            firstReference = 0;
        }
        for (size_t i = firstReference; i < fields.size(); ++i) {
            const CString& reference = fields[i];
            NodeModel* target = nullptr;
            long number = 0;
            // '$' marks a position among this node's own children, counted from 0, so "$2$" is the
            // third child. Other references are read as node keys searched from the root, with or
            // without '#'.
            if (reference.Find('$') >= 0) {
                if (readMarkedNumber(reference, '$', number) && number >= 0 && number < childCount())
                    target = child(static_cast<int>(number));
            } else if (root && readMarkedNumber(reference, '#', number)) {
                target = root->findByKey(static_cast<std::uint32_t>(number));
            }
            // A reference that cannot be resolved is dropped silently, so later targets move up in
            // m_linkedNodes.
            if (!target)
                continue;
            // Observing the target brings its changes to this node, and lets subjectGone remove
            // the pointer when the target goes away.
            target->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
            m_linkedNodes.push_back(target);
        }
    }
    if (!m_lorneLink.IsEmpty()) {
        long key = 0;
        // The Lorne link is a bare key; passing a blank as the marker merely strips blanks from
        // it. A failed search leaves the target null, which lorneRestrictionState reports as 2.
        m_lorneTarget = root && readMarkedNumber(m_lorneLink, ' ', key)
                            ? root->findByKey(static_cast<std::uint32_t>(key))
                            : nullptr;
        Tracer* tracer = getTracer();
        if (!m_lorneTarget && tracer && tracer->isEnabled()) {
            CString line;
            if (textFormat::format(line, "Sorry, can't resolve LORNE Link [%s] for %i",
                                   {m_lorneLink, static_cast<int>(getNodeKey())}))
                tracer->trace(line);
        }
    }
    if (m_enumValues)
        m_enumValues->resolve(root);
}

CString NodeModel::expandLinkText() const
{
    const size_t count = m_linkedNodes.size();
    // Links are expanded for one to five targets; with none or more the text is empty.
    if (count < 1 || count > 5)
        return CString();
    std::vector<CString> texts;
    for (const NodeModel* node : m_linkedNodes) {
        // The readable form is used, so the value of a linked secret appears masked in this node's
        // text as well.
        const CString line = node->readableOneLineText();
        int start = 0;
        CString first;
        // Only the first '|' field of the target's line is used; a line without one adds an empty
        // text, which keeps the arguments in step with the targets.
        for (CString field = line.Tokenize("|", start); !field.IsEmpty(); field = line.Tokenize("|", start)) {
            first = field;
            break;
        }
        texts.push_back(first);
    }
    // With three or four targets, a second line containing "|+|" or "|-|" is inserted whole
    // instead of being cut at its first separator.
    if (count == 3 || count == 4) {
        const CString second = m_linkedNodes[1]->readableOneLineText();
        if (second.Find("|+|") >= 0 || second.Find("|-|") >= 0)
            texts[1] = second;
    }
    std::vector<textFormat::Arg> args(texts.begin(), texts.end());
    CString out;
    if (!textFormat::formatArgs(out, m_linkFormat, args.data(), args.size()))
        return CString();
    // A result made up only of braces, blanks and quotes carries no content, as when each target's
    // text is empty. It is returned as empty so that callers can fall back on the title.
    if (out.SpanIncluding("{ '}").GetLength() == out.GetLength())
        return CString();
    return out;
}

void NodeModel::collectMarkedParts(ModelInfo& info) const
{
    // A node without children stands for all it shows: a buffer not read
    // yet takes the mark on its array, for the rows to come.
    if (childCount() == 0)
        collectPartsOfSubtree(info);
    else
        collectParts(info);
}

void NodeModel::collectPartsOfSubtree(ModelInfo& info) const
{
    collectParts(info);
    for (int i = 0; i < childCount(); ++i)
        if (const NodeModel* c = child(i))
            c->collectPartsOfSubtree(info);
}

int NodeModel::getImageIndex() const
{
    ModelInfo info;
    collectParts(info);
    const DescriptionComponent* item = nullptr;
    // One item decides the image: the first part if there is one, else the first attribute, else
    // the first object.
    if (info.getPartCount() > 0)
        item = info.getPart(0);
    else if (info.getAttributeCount() > 0)
        item = info.getAttribute(0);
    else if (info.getObjectCount() > 0)
        item = info.getObject(0);
    if (!item)
        return 20;
    // The state picks a base of 20 to 23, and the change flags shift it by 4 or 8. A failed and
    // modified item gives 21 + 4 = 25, a confirmed but undefined one 20 + 8 = 28. Modified wins
    // over undefined.
    int index = 22;
    if (item->hasFlagsDeep(MorivaPartFlags::L_STATE_FAILED))
        index = 21;
    else if (item->hasFlagsDeep(MorivaPartFlags::L_STATE_UNCONFIRMED))
        index = 23;
    else if (item->hasFlagsDeep(MorivaPartFlags::L_STATE_CONFIRMED))
        index = 20;
    if (item->hasFlagsDeep(MorivaPartFlags::L_MODIFIED))
        index += 4;
    else if (item->hasFlagsDeep(MorivaPartFlags::L_UNDEFINED))
        index += 8;
    return index;
}

// Adds the same offsets without the base of 20: a counter that starts at 20 ends, after one part,
// at the number getImageIndex would give for it.
void NodeModel::addImageIndexOfPart(const MorivaPart* part, int& counter)
{
    if (part->hasFlagsDeep(MorivaPartFlags::L_STATE_FAILED))
        counter += 1;
    else if (part->hasFlagsDeep(MorivaPartFlags::L_STATE_UNCONFIRMED))
        counter += 3;
    else if (!part->hasFlagsDeep(MorivaPartFlags::L_STATE_CONFIRMED))
        counter += 2;
    if (part->hasFlagsDeep(MorivaPartFlags::L_MODIFIED))
        counter += 4;
    else if (part->hasFlagsDeep(MorivaPartFlags::L_UNDEFINED))
        counter += 8;
}

void NodeModel::markForParametrisation(int kind)
{
    // A node hidden in the tree ends the walk, so nothing below it is marked either.
    if (!isVisibleInTree(false))
        return;
    // Stays in force until the method returns, and so covers the marking of the children too.
    StopSubject hold(this, true);
    {
        ModelInfo own;
        collectMarkedParts(own);
        own.setMarks(kind);
    }
    for (int i = 0; i < childCount(); ++i) {
        NodeModel* c = child(i);
        if (!c)
            continue;
        c->markForParametrisation(kind);
        // Only kinds 1 and 3 go on to the class check. The extra calls below use 2 and 4, so they
        // do not trigger further extra calls.
        if (kind != 1 && kind != 3)
            continue;
        ModelInfo items;
        c->collectParts(items);
        const MorivaAttribute* attribute = items.getAttribute(0);
        const MorivaObject* object = attribute ? attribute->getObject() : nullptr;
        if (object && object->getClassId() == 50007) {
            c->markForParametrisation(2);
            c->markForParametrisation(4);
        }
    }
}

// --- masks

bool NodeModel::ownFlags(bool (ViewMaskElement::*flag)() const, int first, int last, bool& own) const
{
    const int count = getMaskElementCount();
    // Fails when the range starts behind the last mask: with two masks, first = 3 gives false.
    // With no masks at all, first = -1 still passes and own stays true, so an unmasked node is
    // unrestricted.
    if (first > count - 1)
        return false;
    own = true;
    // Both ends are inclusive and clipped to the masks present: 3 to 9 with five masks checks 3
    // and 4. With last = -1, first names a single mask, or all of them when it is -1 too.
    if (last != -1) {
        for (int i = std::max(first, 0); i <= std::min(last, count - 1); ++i)
            own = own && (m_maskElements[static_cast<size_t>(i)]->*flag)();
    } else if (first == -1) {
        for (const ViewMaskElement* e : m_maskElements)
            own = own && (e->*flag)();
    } else {
        own = (m_maskElements[static_cast<size_t>(first)]->*flag)();
    }
    return true;
}

bool NodeModel::isVisible(bool nodeOnly, int first, int last) const
{
    bool own = false;
    if (!ownFlags(&ViewMaskElement::isVisible, first, last, own))
        return false;
    if (nodeOnly || !parent())
        return own;
    // One restriction anywhere on the way to the root is enough to hide the node. The same mask
    // range is used at each level.
    return own && parent()->isVisible(false, first, last);
}

bool NodeModel::isReadWrite(bool nodeOnly, int first, int last, bool force) const
{
    bool own = false;
    if (!ownFlags(&ViewMaskElement::isReadWrite, first, last, own))
        return false;
    if (nodeOnly || !parent())
        return own;
    // This implementation only passes force on to the parent and does not use it itself.
    return own && parent()->isReadWrite(false, first, last, force);
}

bool NodeModel::isVisibleInTree(bool nodeOnly) const
{
    // Asks for the effective flag of each mask element, where isVisible asks for the element's own
    // flag.
    for (const ViewMaskElement* e : m_maskElements)
        if (!e->isEffectivelyVisible())
            return false;
    if (nodeOnly || !parent())
        return true;
    return parent()->isVisibleInTree(false);
}

bool NodeModel::isReadWriteInTree(bool nodeOnly, bool force) const
{
    for (const ViewMaskElement* e : m_maskElements)
        if (!e->isEffectivelyReadWrite())
            return false;
    if (nodeOnly || !parent())
        return true;
    return parent()->isReadWriteInTree(false, force);
}

std::uint64_t NodeModel::accessMask64(int i) const
{
    // -1 merges the masks: a bit is set when any of them sets it, so 0x1 and 0x4 give 0x5. A
    // missing index gives 0.
    if (i == -1) {
        std::uint64_t bits = 0;
        for (const ViewMaskElement* e : m_maskElements)
            bits |= e->getAccessMask();
        return bits;
    }
    const ViewMaskElement* e = getMaskElement(i);
    return e ? e->getAccessMask() : 0;
}

std::uint64_t NodeModel::getFirstMaskBits(int i) const
{
    if (i == -1) {
        std::uint64_t bits = 0;
        for (const ViewMaskElement* e : m_maskElements)
            bits |= e->getHiddenMask();
        return bits;
    }
    const ViewMaskElement* e = getMaskElement(i);
    return e ? e->getHiddenMask() : 0;
}

void NodeModel::setMaskElementText(const CString& text, int index)
{
    if (ViewMaskElement* element = getMaskElement(index))
        element->setText(text);
}

ViewMaskElement* NodeModel::getMaskElement(int i) const
{
    return i >= 0 && i < getMaskElementCount() ? m_maskElements[static_cast<size_t>(i)] : nullptr;
}

void NodeModel::insertMaskElement(ViewMaskElement* element, int index)
{
    // The state must be taken before the element goes in. Observers are told only when an
    // unrestricted node becomes restricted, and then the whole subtree is, because a restriction
    // also applies to the nodes below.
    const bool restrictedBefore = isReadOnly(true, -1, -1, true) || isHidden(true, -1, -1);
    if (index < 0 || index >= getMaskElementCount())
        m_maskElements.push_back(element);
    else
        m_maskElements.insert(m_maskElements.begin() + index, element);
    if (!restrictedBefore && (!element->isVisible() || !element->isReadWrite()))
        notifyTree();
}

void NodeModel::removeMaskElementDeep(int i)
{
    // The same index is removed throughout the subtree, which keeps the positions aligned with the
    // root's mask list. The elements themselves are not deleted here.
    if (i >= 0 && i < getMaskElementCount())
        m_maskElements.erase(m_maskElements.begin() + i);
    for (int c = 0; c < childCount(); ++c)
        if (NodeModel* node = child(c))
            node->removeMaskElementDeep(i);
}

void NodeModel::setElementVisible(int i)
{
    if (ViewMaskElement* e = getMaskElement(i))
        e->setVisible(true, true);
}

void NodeModel::setElementHidden(int i)
{
    if (ViewMaskElement* e = getMaskElement(i))
        e->setVisible(false, true);
}

void NodeModel::setElementReadWrite(int i)
{
    ViewMaskElement* e = getMaskElement(i);
    if (!e)
        return;
    e->setReadWrite(true, true);
    // The children hear of it only when all masks now let the node be written. While another mask
    // still forbids it, nothing changes for them.
    if (isReadWrite(true, -1, -1, true)) {
        for (int c = 0; c < childCount(); ++c)
            if (NodeModel* node = child(c))
                node->setInheritedReadOnly(false);
        notify();
    }
}

void NodeModel::setElementReadOnly(int i)
{
    ViewMaskElement* e = getMaskElement(i);
    if (!e)
        return;
    e->setReadWrite(false, true);
    // Asks the node instead of the element, so that an override with its own access rules has the
    // last word before the children are told.
    if (isReadOnly(true, -1, -1, true)) {
        for (int c = 0; c < childCount(); ++c)
            if (NodeModel* node = child(c))
                node->setInheritedReadOnly(true);
        notify();
    }
}

CString NodeModel::getElementText(int i) const
{
    if (i == -1) {
        // For -1 the first text that is not empty, in mask order, is taken.
        for (const ViewMaskElement* e : m_maskElements)
            if (!e->getText().IsEmpty())
                return e->getText();
        return CString();
    }
    const ViewMaskElement* e = getMaskElement(i);
    return e ? e->getText() : CString();
}

void NodeModel::setElementText(const CString& text, int i)
{
    if (ViewMaskElement* e = getMaskElement(i))
        e->setText(text);
}

void NodeModel::clearMaskElementDeep(int i)
{
    ViewMaskElement* e = getMaskElement(i);
    if (!e)
        return;
    // Both states are taken before anything is reset, so the end of the method can tell whether
    // access really changed.
    const bool wasReadWrite = isReadWrite(true, -1, -1, true);
    const bool wasReadWriteInTree = isReadWriteInTree(false, true);
    setElementReadWrite(i);
    e->setVisible(true, true);
    e->setText(CString());
    e->setAccessMask(0, 0, true);
    e->setHiddenMask(0, 0, true);
    for (int c = 0; c < childCount(); ++c)
        if (NodeModel* node = child(c))
            node->clearMaskElementDeep(i);
    if (wasReadWrite != isReadWrite(true, -1, -1, true) || wasReadWriteInTree != isReadWriteInTree(false, true))
        notify();
}

bool NodeModel::copyMaskFlags(int target, int source)
{
    ViewMaskElement* to = getMaskElement(target);
    const ViewMaskElement* from = getMaskElement(source);
    if (!to || !from)
        return false;
    // Asked through the node, so that a model's own access rules count.
    if (isReadOnly(true, source, -1, true))
        setElementReadOnly(target);
    if (isHidden(true, source, -1))
        setElementHidden(target);
    if (to->getText().IsEmpty() && !from->getText().IsEmpty())
        to->setText(from->getText());
    // Stops at the first child that lacks one of the two masks. What was copied up to then stays.
    for (int c = 0; c < childCount(); ++c)
        if (NodeModel* node = child(c); node && !node->copyMaskFlags(target, source))
            return false;
    return true;
}

void NodeModel::setInheritedReadOnly(bool flag)
{
    // An unchanged flag ends the walk here, as the nodes below were already told when it was set.
    if (m_inheritedReadOnly == flag)
        return;
    m_inheritedReadOnly = flag;
    // A node that is read-only by its own masks blocks its children whatever it inherits, so the
    // change neither travels further down nor is notified.
    if (!isReadWrite(true, -1, -1, true))
        return;
    for (int c = 0; c < childCount(); ++c)
        if (NodeModel* node = child(c))
            node->setInheritedReadOnly(flag);
    notify();
}

void NodeModel::refreshInheritedReadOnly()
{
    // A parent is settled before its children, and each node asks the full chain above it. A root
    // has no parent and keeps its flag.
    if (NodeModel* p = parent())
        setInheritedReadOnly(p->isReadOnly(false, -1, -1, true));
    for (int c = 0; c < childCount(); ++c)
        if (NodeModel* node = child(c))
            node->refreshInheritedReadOnly();
}

int NodeModel::lorneRestrictionState() const
{
    // Looks at the masks 3 to 9. The result is 0 when the node is free there or its Lorne target
    // is, 1 when both are restricted, and 2 when the node is restricted and has no target.
    if (!isReadOnly(false, 3, 9, true) && isVisible(false, 3, 9))
        return 0;
    if (!m_lorneTarget)
        return 2;
    return m_lorneTarget->isReadOnly(false, 3, 9, true) || m_lorneTarget->isHidden(false, 3, 9) ? 1 : 0;
}

// --- validity

void NodeModel::incrementInvalidChildren()
{
    // A parent counts a child once, as long as the child's own rules fail or its invalid count is
    // above zero. Only the step from 0 to 1 of a node with valid rules is therefore passed up;
    // otherwise the parent has it already.
    if (++m_invalidChildCount == 1 && m_ruleResult) {
        if (NodeModel* p = parent())
            p->incrementInvalidChildren();
        notify();
    }
}

void NodeModel::decrementInvalidChildren()
{
    // The count does not go below zero, and the parent is told only when the last invalid child
    // recovers and the node's own rules hold.
    if (m_invalidChildCount == 0)
        return;
    if (--m_invalidChildCount == 0 && m_ruleResult) {
        if (NodeModel* p = parent())
            p->decrementInvalidChildren();
        notify();
    }
}

void NodeModel::notifyTree()
{
    notify();
    for (int c = 0; c < childCount(); ++c)
        if (NodeModel* node = child(c))
            node->notifyTree();
}

void NodeModel::recheckRules()
{
    ModelInfo info;
    collectParts(info);
    const bool result = info.checkRules();
    if (result == m_ruleResult)
        return;
    m_ruleResult = result;
    // With invalid children the parent already counts this node, and continues to. If a node has
    // one failing child and its own rule then recovers, the parent's count must not drop.
    if (NodeModel* p = parent(); p && m_invalidChildCount == 0) {
        if (result)
            p->decrementInvalidChildren();
        else
            p->incrementInvalidChildren();
    }
    notify();
}

void NodeModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // Comes first, so that during a worker run neither the masks nor the rules are touched. The
    // same call arrives again when the run ends.
    if (modelRunHold::defer(this, source, hint))
        return;
    std::unique_ptr<Hint> copy(hint ? new Hint(hint->getId()) : nullptr);
    if (hint && hint->getId() == kHintRuleState) {
        const int count = getMaskElementCount();
        if (count > 0) {
            // The rule state goes into the mask at kRuleMaskIndex, or into the last one when there
            // are fewer masks.
            ViewMaskElement* e = m_maskElements[static_cast<size_t>(count > kRuleMaskIndex ? kRuleMaskIndex : count - 1)];
            if (const auto* part = dynamic_cast<const MorivaPart*>(source)) {
                const BYTE state = part->getViewState();
                // Bit 0 of the view state means read-only and bit 1 hidden: 3 sets both, 0 frees
                // both.
                e->setReadWrite((state & 1) == 0, false);
                const bool visible = (state & 2) == 0;
                if (visible != e->isVisible())
                    e->setVisible(visible, false);
                g_maskChanged = true;
            }
        }
        // Observers get a recheck instead of the rule state, so a node linked to this one does not
        // write the state into its own masks.
        copy->setId(kHintRecheck);
    }
    // Tests the hint as it came in, not the changed copy, so a rule-state hint does not recheck
    // this node's own rules.
    if (!hint || hint->getId() == kHintRecheck || hint->getId() == kHintValueChanged)
        recheckRules();
    notify(source, copy.get());
}

void NodeModel::subjectDestroyed(AdvSubject* subject)
{
    // Must be asked before subjectGone, which removes the subject from m_linkedNodes. Afterwards a
    // lost link could not be told from a lost part.
    const bool linkedNode = std::any_of(m_linkedNodes.begin(), m_linkedNodes.end(),
                                        [subject](NodeModel* n) { return static_cast<AdvSubject*>(n) == subject; });
    if (!linkedNode)
        markPartsLost();
    subjectGone(subject);
}

void NodeModel::markPartsLost()
{
    // Marks the node and its ancestors. exchange returns the old value, so the climb ends at the
    // first node already marked, whose ancestors were marked by that earlier climb.
    for (NodeModel* at = this; at && !at->m_lostParts.exchange(true); at = at->parent()) {
    }
}

void NodeModel::subjectGone(AdvSubject* subject)
{
    // Strikes notifications still held from this subject, so that endRun does not deliver them
    // with a dangling source.
    modelRunHold::forgetSource(this, subject);
    AdvObserver::subjectGone(subject);
    m_linkedNodes.erase(std::remove_if(m_linkedNodes.begin(), m_linkedNodes.end(),
                                       [subject](NodeModel* n) { return static_cast<AdvSubject*>(n) == subject; }),
                        m_linkedNodes.end());
}

bool NodeModel::isMaskChanged()
{
    return g_maskChanged;
}

void NodeModel::setMaskChanged()
{
    g_maskChanged = true;
}

// --- flags of the tree view

bool NodeModel::computeCachedFlags(bool& parentFieldParam, bool parentVisible, bool parentVisibleTree,
                                   bool parentReadWrite, bool parentTreeReadWrite)
{
    // Each node asks only for its own flags and combines them with the parent's result passed
    // down, which spares a climb to the root for each node.
    m_cached.visible = parentVisible && isVisible(true, -1, -1);
    m_cached.visibleTree = parentVisibleTree && isVisibleInTree(true);
    m_cached.readWrite = parentReadWrite && isReadWrite(true, -1, -1, true);
    m_cached.treeReadWrite = parentTreeReadWrite && isReadWriteInTree(true, true);
    m_cached.ruleResult = isEnabled();
    m_cached.childRuleResult = true;

    // Shared by all children, each of which can only turn it on. The loop does not stop at a
    // failing child, because the others need their flags refreshed too.
    bool childFieldParam = false;
    for (int i = 0; i < childCount(); ++i)
        if (NodeModel* c = child(i))
            if (!c->computeCachedFlags(childFieldParam, m_cached.visible, m_cached.visibleTree, m_cached.readWrite,
                                       m_cached.treeReadWrite))
                m_cached.childRuleResult = false;
    // A marked child is enough to mark the node; its own parts are collected only when no child is
    // marked.
    if (childFieldParam) {
        m_cached.fieldParam = true;
    } else {
        ModelInfo own;
        collectMarkedParts(own);
        m_cached.fieldParam = own.hasFlagsDeep(MorivaPartFlags::L_MARKED);
    }
    parentFieldParam = parentFieldParam || m_cached.fieldParam;

    Tracer* tracer = getTracer();
    if (tracer && tracer->isEnabled()) {
        const auto name = [](bool set, const char* text) { return CString(set ? text : ""); };
        CString line;
        if (textFormat::format(line, "Node %i [%s|%s|%s|%s|%s|%s|%s|%s]\n",
                               {static_cast<int>(getNodeKey()), name(m_cached.visible, "VisibleCached"),
                                name(m_cached.visibleTree, "VisibleTreeCached"),
                                name(m_cached.readWrite, "ReadWriteCached"),
                                name(m_cached.treeReadWrite, "TreeReadWriteCached"),
                                name(m_cached.ruleResult, "RuleResultCached"),
                                name(m_cached.childRuleResult, "ChildRuleResultCached"),
                                name(m_cached.fieldParam, "FieldParamCached"),
                                name(parentFieldParam, "ChildFieldParam")}))
            tracer->traceAt(line, "y:\\viewmodelcat\\nodemodel", 1737);
    }
    // False as soon as the node or anything below it fails its rules, so an invalid leaf shows up
    // in childRuleResult of each ancestor the walk covers.
    return m_cached.ruleResult && m_cached.childRuleResult;
}

Tracer* NodeModel::getTracer()
{
    return ViewModelTracer::getInstance()->getTracer();
}

void resolveLinksInTree(NodeModel* node, NodeModel* root)
{
    if (!node)
        return;
    // The node is resolved before its children, while root stays the same for the whole walk,
    // since keys are searched from there. Null children are skipped.
    node->resolveLinks(root);
    for (int i = 0; i < node->childCount(); ++i)
        resolveLinksInTree(node->child(i), root);
}

/*
 * Builds a view model from a specification of '|'-separated KEY=value items and answers from it
 * what the view shows, whether it may be edited and whether it is valid. The constructor reads the
 * items into members, and later steps work on those members, so the reading comes first. Subjects
 * on the watch list drive updates: a changed value reaches updateWithHint, which writes the
 * defaults again while a ModelInfoStopNotify is held. Questions about the device go through
 * getDDHelper, which may give null, so the callers have a fallback for it. Visibility and write
 * access combine the AVAILABLE expression, the mask elements and the parents, with the last mask
 * element treated apart.
 */
#include "viewmodelcat/framework/Res2ndGenModel.h"

#include <algorithm>
#include <memory>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ViewMaskElement.h"

namespace {

CString upperOf(CString text)
{
    text.MakeUpper();
    return text;
}

} // namespace

// The order matters: parseEnable needs m_enable, bindSendToMeter needs the SENDTOMETER path, and
// the node title is the TITLE text after its translation, all of which readSpecification fills in.
Res2ndGenModel::Res2ndGenModel(const ModelInfo& references, const CString& specification,
                               bool lastMaskElementReserved)
    : ResourceViewModel(references, specification, false, 0), m_lastMaskElementReserved(lastMaskElementReserved)
{
    setSpecTail(specification, 0);
    buildSpecMap(specification);
    readSpecification(specification);
    parseEnable();
    bindSendToMeter();
    NodeModel::setTitle(m_title);
    getPrintShape().set(7, CString(), true, CString());
}

Res2ndGenModel::~Res2ndGenModel() = default;

// Keeps only items that split into exactly two non-empty fields, so a bare "NOFIELDPARAM", an
// empty "LINK=" and "MEASURED=P=C7" are left out of the map. emplace does not overwrite, so the
// first of two equal keys stays, while in readSpecification the last one wins for plain values.
void Res2ndGenModel::buildSpecMap(const CString& specification)
{
    for (const CString& item : splitSkippingEmpty(specification, '|')) {
        const std::vector<CString> fields = splitSkippingEmpty(item, '=');
        if (fields.size() != 2)
            continue;
        m_specMap.emplace(upperOf(fields[0]).str(), fields[1]);
    }
}

// Cuts each item at its first '=' only, so "MEASURED=P=C7" gives the key MEASURED and the value
// "P=C7". An item without '=' is a key with an empty value. Every key is added to m_specKeys,
// known or not, which is what hasSpecKey searches. The library may be null; texts then stay
// untranslated.
void Res2ndGenModel::readSpecification(const CString& specification)
{
    LinkedResourceMgmt* library = LinkedResourceMgmt::peekInstance();
    for (const CString& item : splitSkippingEmpty(specification, '|')) {
        const int at = item.Find('=');
        const CString key = upperOf(at < 0 ? item : item.Left(at));
        const CString value = at < 0 ? CString() : item.Mid(at + 1);
        if (!m_specKeys.IsEmpty())
            m_specKeys += '|';
        m_specKeys += key;
        if (key == "SIGNALS") {
            m_signals = value;
        } else if (key == "MEASURED") {
            m_measured = value;
        } else if (key == "TITLE") {
            m_title = value;
            if (library)
                library->translate(m_title);
        } else if (key == "ELEMENTS") {
            m_elements = value;
        } else if (key == "TYPE") {
            m_type = upperOf(value);
        } else if (key == "INPUTSIGNALS") {
            m_inputSignals = value;
        } else if (key == "OUTPUTSIGNALS") {
            m_outputSignals = value;
        } else if (key == "LENGTH") {
            m_length = stringToInt(value);
        } else if (key == "ENUM") {
            m_enum = value;
        } else if (key == "ENUMSPLITTER") {
            m_enumSplitter = value;
        } else if (key == "ENUMVALUES") {
            m_enumValues = value;
            if (!library)
                continue;
            // The values are translated as soon as they are read, so ENUMSPLITTER has to stand
            // before ENUMVALUES to take effect here. Without a splitter the commas become '|' for
            // the translation and are turned back afterwards; the value itself can hold no '|',
            // because the specification was split at that sign.
            if (m_enumSplitter.IsEmpty()) {
                m_enumValues.Replace(',', '|');
                library->translateList(m_enumValues, "|");
                m_enumValues.Replace('|', ',');
            } else {
                library->translateList(m_enumValues, m_enumSplitter);
            }
        } else if (key == "SCALER") {
            m_scaler = value;
        } else if (key == "IDSTRING") {
            // Any value other than NO, in either case, switches the flag on, an empty one
            // included.
            m_idStringFlag = upperOf(value) != "NO";
        } else if (key == "FORMAT") {
            m_format = value;
        } else if (key == "AVAILABLE") {
            m_available = upperOf(value);
        } else if (key == "EXTTYPE") {
            m_extType = upperOf(value);
            m_serviceTreeOnly = m_extType.Find("SERVICETREE") >= 0;
        } else if (key == "ENABLE") {
            m_enable = upperOf(value);
        } else if (key == "NOFIELDPARAM") {
            // The key alone sets the flag and its value is not looked at, so "NOFIELDPARAM=NO"
            // sets it too.
            m_noFieldParam = true;
        } else if (key == "PRINT") {
            for (const CString& flag : splitSkippingEmpty(upperOf(value), ','))
                if (flag == "STARTNEWPAGE")
                    getPrintShape().startNewPage = true;
        } else if (key == "LINK") {
            m_link = value;
        } else if (key == "HIDE") {
            m_hide = value;
        } else if (key == "READONLY") {
            m_readOnly = value;
        } else if (key == "DEFAULT") {
            m_default = value;
        } else if (key == "SENDTOMETER") {
            // Kept apart from the path, so that the key counts as given even with an empty value;
            // bindSendToMeter then tries to resolve the path.
            m_sendToMeterFlag = true;
            m_sendToMeter = value;
        } else if (key == "PARAMS") {
            m_params = value;
        }
    }
}

// "C3,!C5" fills the classes with 3 and 5 and the polarities with true and false. The two vectors
// run in parallel, so an entry must be added to both or to neither. A class is one character long:
// "C10" fits neither form and is passed over, as is an item with blanks around it. The text is
// already in upper case here.
void Res2ndGenModel::parseEnable()
{
    if (m_enable.IsEmpty())
        return;
    for (const CString& item : splitKeepingEmpty(m_enable, ',')) {
        if (item.GetLength() == 3 && item.Left(2) == "!C") {
            m_enableClasses.push_back(stringToInt(item.Right(1)));
            m_enablePolarities.push_back(false);
        } else if (item.GetLength() == 2 && item[0] == 'C') {
            m_enableClasses.push_back(stringToInt(item.Right(1)));
            m_enablePolarities.push_back(true);
        }
    }
}

// The ModelInfo is only a local tool for resolving the path, but the part found is kept as a bare
// pointer, so the part must live as long as this model uses it. A path that leads to no numeric
// part leaves nothing to send, and mustSendToMeter then answers false.
void Res2ndGenModel::bindSendToMeter()
{
    if (!m_sendToMeterFlag || !getModelInfo())
        return;
    ModelInfo info(getModelInfo()->getDeviceDescription());
    if (info.setReferences(m_sendToMeter, true, true))
        m_sendToMeterPart = dynamic_cast<MorivaNumValue*>(info.getPart(0));
}

// An empty answer can mean a missing key, a key without a value or an item the map left out;
// hasSpecKey tells whether the key was given at all.
CString Res2ndGenModel::getSpecValue(const CString& key) const
{
    const auto it = m_specMap.find(upperOf(key).str());
    return it == m_specMap.end() ? CString() : it->second;
}

// The stored keys are in upper case and the key is compared as it comes, so it has to be passed in
// upper case, unlike in getSpecValue.
bool Res2ndGenModel::hasSpecKey(const CString& key) const
{
    for (const CString& known : splitKeepingEmpty(m_specKeys, '|'))
        if (known == key)
            return true;
    return false;
}

// Null without a model info, and also when the description is of another type than
// DeviceDescription.
DeviceDescription* Res2ndGenModel::getDescription() const
{
    return getModelInfo() ? dynamic_cast<DeviceDescription*>(getModelInfo()->getDeviceDescription()) : nullptr;
}

DD_Helper* Res2ndGenModel::getDDHelper() const
{
    DeviceDescription* description = getDescription();
    return description ? description->getHelper() : nullptr;
}

MorivaObject* Res2ndGenModel::findObject(const CString& name) const
{
    DeviceDescription* description = getDescription();
    return description && !name.IsEmpty() ? description->findObjectByName(name) : nullptr;
}

// --- value text

void Res2ndGenModel::setValueString(const CString& text)
{
    // The hold lives until the method returns, so it covers both the applying of the text and the
    // step after it. It sits in a pointer because a model without a model info has nothing to
    // hold.
    std::unique_ptr<ModelInfoStopNotify> hold;
    if (getModelInfo())
        hold = std::make_unique<ModelInfoStopNotify>(*getModelInfo());
    applyValueString(text);
    afterValueStringApplied();
}

// --- specification values

CString Res2ndGenModel::getMeasuredText() const
{
    // A list without conditions is returned as it is. Otherwise "A,B=C7,D=C5" gives "A,B," on a
    // device of configuration class 7 and "A," on others: C7 is the one condition known here, and
    // items with another are dropped. A list built this way ends with a comma.
    if (m_measured.Find('=') < 0)
        return m_measured;
    const DD_Helper* helper = getDDHelper();
    CString out;
    for (const CString& item : splitSkippingEmpty(m_measured, ',')) {
        const int at = item.Find('=');
        if (at < 0) {
            out += item + ",";
        } else if (item.Mid(at + 1) == "C7" && helper && helper->configuration().isConfigClass7()) {
            out += item.Left(at) + ",";
        }
    }
    return out;
}

CString Res2ndGenModel::getInputSignals() const
{
    const DD_Helper* helper = getDDHelper();
    // Both conditions must hold for the fixed list to replace the INPUTSIGNALS value; without a
    // helper the specification's own value is used.
    if (helper && helper->versions().isVersionB32Plus() && helper->designation().hasExtendedAlarms())
        return "SIS01,SIS02,SIS03,SIS04,SIS05,SIS06,SIS07,SIS08,SIS09,SIS10,SIS11,SIS12,SIS13,SIS14";
    return m_inputSignals;
}

CString Res2ndGenModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    const std::vector<CString> names = splitSkippingEmpty(getParameterList(), '|');
    if (names.empty())
        return CString();
    // The first parameter's text opens the result even when it is empty; each further one gets a
    // tabbed line of its own, and empty ones leave no blank line.
    CString out = helper->texts().getObjectDetailText(names[0]);
    for (size_t i = 1; i < names.size(); ++i) {
        const CString detail = helper->texts().getObjectDetailText(names[i]);
        if (!detail.IsEmpty())
            out += "\n\t" + detail;
    }
    return out;
}

CString Res2ndGenModel::getOneLineText() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->texts().getDisplayListText(getResourceName()) : CString();
}

CString Res2ndGenModel::getFullTitle() const
{
    const DD_Helper* helper = getDDHelper();
    const CString qualifier = helper ? helper->texts().getDisplayListText(getResourceName()) : CString();
    // The blank is added only with a qualifier, so a title without one does not end in a space.
    return qualifier.IsEmpty() ? m_title : m_title + " " + qualifier;
}

// The help text comes first in either case. TITLE takes precedence, and the reference text from
// the device description fills in when it is empty.
CString Res2ndGenModel::getCaptionText() const
{
    if (!m_title.IsEmpty())
        return helpText() + m_title;
    const DD_Helper* helper = getDDHelper();
    return helpText() + (helper ? helper->texts().getReferenceText(getResourceName()) : CString());
}

CString Res2ndGenModel::getLabelText() const
{
    // The node title is the TITLE text here, so it is not put in twice.
    if (!m_title.IsEmpty())
        return m_title;
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->texts().getReferenceText(getResourceName()) : CString();
}

// --- lists

int Res2ndGenModel::addRangeSpec(RangeSpec* spec)
{
    // The returned index is the one getRangeSpec takes, counted from 0; an index outside the list
    // gives null there. The group specs work the same way.
    m_rangeSpecs.push_back(spec);
    return static_cast<int>(m_rangeSpecs.size()) - 1;
}

RangeSpec* Res2ndGenModel::getRangeSpec(int i) const
{
    return i >= 0 && i < static_cast<int>(m_rangeSpecs.size()) ? m_rangeSpecs[static_cast<size_t>(i)] : nullptr;
}

int Res2ndGenModel::addGroupSpec(GroupSpec* spec)
{
    m_groupSpecs.push_back(spec);
    return static_cast<int>(m_groupSpecs.size()) - 1;
}

GroupSpec* Res2ndGenModel::getGroupSpec(int i) const
{
    return i >= 0 && i < static_cast<int>(m_groupSpecs.size()) ? m_groupSpecs[static_cast<size_t>(i)] : nullptr;
}

void Res2ndGenModel::addVisibleString(MorivaVisibleString* part, bool secondList)
{
    (secondList ? m_secondReferenceStrings : m_referenceStrings).push_back(part);
}

// --- watches

void Res2ndGenModel::addWatchedSubject(AdvSubject* subject, bool observe)
{
    // With observe false the subject is listed but not attached, so its changes have to reach
    // updateWithHint by another way. Adding a subject twice leaves two entries, and one change
    // then writes the defaults twice.
    if (!subject)
        return;
    m_watchList.push_back(subject);
    if (observe)
        subject->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
}

void Res2ndGenModel::removeWatchedSubject(AdvSubject* subject, bool detach)
{
    // Detaching is the caller's choice and should match how the subject was added. All entries of
    // the subject are removed, even when it was added more than once.
    if (detach && subject)
        subject->detach(this);
    m_watchList.erase(std::remove(m_watchList.begin(), m_watchList.end(), subject), m_watchList.end());
}

// Resolves the path and watches one subject: the first part if there is one, else the first
// attribute, else the object itself. A path that does not resolve adds nothing, and a null subject
// is dropped by addWatchedSubject.
void Res2ndGenModel::watchElement(const CString& path, bool observe)
{
    if (!getModelInfo())
        return;
    ModelInfo info(getModelInfo()->getDeviceDescription());
    if (!info.setReferences(path, false, true))
        return;
    AdvSubject* subject = nullptr;
    if (info.getPartCount() > 0)
        subject = info.getPart(0);
    else if (info.getAttributeCount() > 0)
        subject = info.getAttribute(0);
    else
        subject = info.getObject(0);
    addWatchedSubject(subject, observe);
}

// For the name "CFG01" the path is "CFG01.State.0". The element is listed without attaching to it.
void Res2ndGenModel::watchState(const CString& name)
{
    if (!name.IsEmpty())
        watchElement(name + ".State.0", false);
}

void Res2ndGenModel::watchDynamicName(const CString& name)
{
    if (!name.IsEmpty())
        watchElement(name + ".DynamicName.0", false);
}

void Res2ndGenModel::watchMeterConfiguration(int flag)
{
    // Any flag other than 1 selects the second path.
    watchElement(flag == 1 ? "CFG01.MeterConfiguration.0" : "CFG02.ConfigurationId.0", false);
}

void Res2ndGenModel::watchUserConfiguration()
{
    // Attaches to the subject as well as listing it, unlike the other fixed paths above.
    watchElement("CFG01.UserConfiguration.0", true);
}

void Res2ndGenModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // Without a hint the watch list is not acted on, yet the base class is still told, and a model
    // with variable logical names applies its follow-up step in that case too.
    const bool valueChanged = hint && hint->getId() == kHintValueChanged;
    for (size_t i = 0; i < m_watchList.size(); ++i) {
        if (m_watchList[i] != source || !valueChanged)
            continue;
        // The hold is made anew for each matching entry and ends with it, so it is released before
        // the base class handles the update. The loop reads the size again each round and uses an
        // index, so it stays valid if writing the defaults changes the list.
        std::unique_ptr<ModelInfoStopNotify> hold;
        if (getModelInfo())
            hold = std::make_unique<ModelInfoStopNotify>(*getModelInfo());
        if (isAvailable())
            writeDefaults();
        else
            writeDefaultsSoft();
    }
    NodeModel::updateWithHint(source, hint);
    if (m_hasVariableLogicalNames && (!hint || valueChanged))
        afterValueStringApplied();
}

bool Res2ndGenModel::isWatched(const AdvSubject* subject) const
{
    return subject && std::find(m_watchList.begin(), m_watchList.end(), subject) != m_watchList.end();
}

void Res2ndGenModel::replayFirstWatched()
{
    if (m_watchList.empty())
        return;
    // Runs the same path as a real value change of the first watched subject, including the base
    // class update, so a model can take up its defaults without waiting for a change.
    const Hint hint(kHintValueChanged);
    updateWithHint(m_watchList.front(), &hint);
}

// --- availability

bool Res2ndGenModel::evaluateAvailable() const
{
    // No expression means available. With an expression but no helper the answer is false, as it
    // cannot be evaluated.
    if (m_available.IsEmpty())
        return true;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->parameters().evaluateFeatureExpression(m_available);
}

// A model without a resource name depends on the AVAILABLE expression alone. A named one also
// needs its object to be available on the device, and without a helper it counts as unavailable.
bool Res2ndGenModel::isAvailable() const
{
    if (getResourceName().IsEmpty())
        return evaluateAvailable();
    if (!evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->objects().isObjectAvailable(getResourceName());
}

// --- masks

bool Res2ndGenModel::adjustRange(int& first, int& last, bool& answerTrue) const
{
    // Takes the last mask element out of the range asked for. With four elements, -1,-1 becomes
    // 0,2 and 1,3 becomes 1,2, while 0,1 stays as it is. Asking for 3,-1, the last element alone,
    // sets answerTrue and returns false, and the callers then answer true without asking the base
    // class.
    const int n = getMaskElementCount();
    answerTrue = false;
    if (n == 0)
        return true;
    if (last == -1 && first == -1) {
        first = 0;
        last = n - 2;
    } else if (last == -1 && first == n - 1) {
        answerTrue = true;
    } else if (last == n - 1) {
        last = n - 2;
    }
    return !answerTrue;
}

bool Res2ndGenModel::isVisible(bool nodeOnly, int first, int last) const
{
    if (!evaluateAvailable())
        return false;
    // Only a model with a reserved last element narrows the range; for the others the base class
    // sees the indices as given.
    if (!m_lastMaskElementReserved)
        return NodeModel::isVisible(nodeOnly, first, last);
    bool answerTrue = false;
    if (!adjustRange(first, last, answerTrue))
        return true;
    return NodeModel::isVisible(nodeOnly, first, last);
}

bool Res2ndGenModel::isReadWrite(bool nodeOnly, int first, int last, bool force) const
{
    // adjustRange changes last in place, and the parent is to be asked with the value the caller
    // gave.
    const int originalLast = last;
    bool answerTrue = false;
    if (!adjustRange(first, last, answerTrue))
        return true;
    if (nodeOnly || !parent())
        return NodeModel::isReadWrite(true, first, last, force);
    // The base class is asked for this node alone, because the parent is asked separately in the
    // next term; the mask elements up the tree have to agree as well.
    return NodeModel::isReadWrite(true, first, last, force) &&
           parent()->isReadWrite(false, first, originalLast, force) && isReadWriteInTree(false, force);
}

// A last element that is not in force overrides an unmet AVAILABLE expression. When the last
// element is neither reserved nor out of force, the base class decides. Otherwise all elements but
// the last must be visible: with three, elements 0 and 1 are tested and 2 is left out. After that
// the parents are asked, unless only this node counts.
bool Res2ndGenModel::isVisibleInTree(bool nodeOnly) const
{
    const int n = getMaskElementCount();
    const bool lastOff = n > 0 && !getMaskElement(n - 1)->isInForce();
    if (!evaluateAvailable() && !lastOff)
        return false;
    if (!m_lastMaskElementReserved && !lastOff)
        return NodeModel::isVisibleInTree(nodeOnly);
    for (int i = 0; i < n - 1; ++i)
        if (!getMaskElement(i)->isEffectivelyVisible())
            return false;
    if (nodeOnly || !parent())
        return true;
    return parent()->isVisibleInTree(false);
}

bool Res2ndGenModel::isReadWriteInTree(bool nodeOnly, bool force) const
{
    const int n = getMaskElementCount();
    // The last element is left out whether it is reserved or not. With one element or none the
    // loop does not run, and the parent decides.
    for (int i = 0; i < n - 1; ++i)
        if (!getMaskElement(i)->isEffectivelyReadWrite())
            return false;
    if (nodeOnly || !parent())
        return true;
    return parent()->isReadWriteInTree(false, force);
}

// Flags are only added: a target that is hidden or read-only already stays so when the source is
// not, and a text is copied only into an empty one. Indices are checked against each node's own
// count, so a child with fewer elements ends the copy with false, and the nodes done before it
// keep their changes.
bool Res2ndGenModel::copyMaskFlags(int target, int source)
{
    const int n = getMaskElementCount();
    if (target < 0 || source < 0 || target >= n || source >= n)
        return false;
    if (isReadOnly(true, source, source, true))
        setElementReadOnly(target);
    if (isHidden(true, source, source))
        setElementHidden(target);
    if (getElementText(target).IsEmpty())
        setElementText(getElementText(source), target);
    for (int i = 0; i < childCount(); ++i)
        if (!child(i)->copyMaskFlags(target, source))
            return false;
    return true;
}

void Res2ndGenModel::markForParametrisation(int kind)
{
    if (!m_noFieldParam)
        NodeModel::markForParametrisation(kind);
}

// --- validity, icons and comparison

bool Res2ndGenModel::isValid() const
{
    // The order counts, as each test runs only when the one before has passed: the rules are not
    // checked on references that are not valid.
    return areReferencesValid() && checkRules() && areIdStringsValid();
}

int Res2ndGenModel::getImageIndex() const
{
    return imageIndexOf(getModelInfo());
}

// The index is 20 plus an offset for the state and one for the value. Failed adds 1 and goes
// before unconfirmed, which adds 3; no state at all adds 2 and confirmed adds 0. Modified adds 4
// and goes before undefined, which adds 8. Unconfirmed and modified gives 20 + 3 + 4 = 27. With a
// null info no flag is set, and the index is 22.
int Res2ndGenModel::imageIndexOf(const ModelInfo* info)
{
    const auto has = [info](DWORD flag) { return info && info->hasFlagsDeep(flag); };
    int index = 20;
    if (has(MorivaPartFlags::L_STATE_FAILED))
        index += 1;
    else if (has(MorivaPartFlags::L_STATE_UNCONFIRMED))
        index += 3;
    else if (!has(MorivaPartFlags::L_STATE_CONFIRMED))
        index += 2;
    if (has(MorivaPartFlags::L_MODIFIED))
        index += 4;
    else if (has(MorivaPartFlags::L_UNDEFINED))
        index += 8;
    return index;
}

// The base class comparison comes first, and its answer stands for an unavailable model or one of
// another type. After that the id strings are compared pair by pair in the order of the parameter
// lists, so the same parameters in another order can differ. A side without a helper counts with
// empty id strings.
bool Res2ndGenModel::isEqualTo(NodeModel* other)
{
    const bool equal = NodeModel::isEqualTo(other);
    if (!equal || !isAvailable())
        return equal;
    auto* second = dynamic_cast<Res2ndGenModel*>(other);
    if (!second)
        return equal;
    const std::vector<CString> mine = splitKeepingEmpty(getParameterList(), '|');
    const std::vector<CString> theirs = splitKeepingEmpty(second->getParameterList(), '|');
    if (mine.size() != theirs.size())
        return false;
    const DD_Helper* a = getDDHelper();
    const DD_Helper* b = second->getDDHelper();
    for (size_t i = 0; i < mine.size(); ++i) {
        const CString left = a ? a->objects().getIdString(mine[i], false) : CString();
        const CString right = b ? b->objects().getIdString(theirs[i], false) : CString();
        if (left != right)
            return false;
    }
    return true;
}

// --- preparation

void Res2ndGenModel::prepare(bool flag)
{
    const DD_Helper* helper = getDDHelper();
    // One parameter whose OBIS code holds an 'm' is enough. The flag makes updateWithHint call
    // afterValueStringApplied, and once set it is not searched for again, not even after
    // resetPrepared. It is settled before onPrepare, which can therefore rely on it.
    if (!m_hasVariableLogicalNames && helper) {
        for (const CString& name : splitKeepingEmpty(getParameterList(), '|')) {
            if (helper->objects().getObisCode(name, true, false).Find('m') >= 0) {
                m_hasVariableLogicalNames = true;
                break;
            }
        }
    }
    onPrepare(flag);
    m_prepared = true;
}

void Res2ndGenModel::resetPrepared(bool flag)
{
    m_prepared = false;
    // The class is forgotten only on request, so a plain reset keeps the one last seen.
    if (flag)
        m_lastConfigurationClass = 0;
}

bool Res2ndGenModel::mustSendToMeter() const
{
    // The part is read at each call, so the answer follows its current value; 0 means nothing is
    // to be sent.
    return m_sendToMeterFlag && m_sendToMeterPart && m_sendToMeterPart->getValue64() != 0;
}

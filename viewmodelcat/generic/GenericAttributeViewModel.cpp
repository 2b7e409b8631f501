#include "viewmodelcat/generic/GenericAttributeViewModel.h"

#include "base/Hint.h"
#include "base/StopSubject.h"
#include "base/TextFormat.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/DateModel.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/generic/StringModels.h"
#include "viewmodelcat/generic/ValueModels.h"

namespace {

constexpr int kLabelledPrintKind = 7;

CString labelAt(const std::vector<CString>& labels, size_t i)
{
    return i < labels.size() ? labels[i] : CString();
}

// Label 1 formatted with the element index; a label without a format mark
// (or with another one) stays as it is.
CString arrayLabel(const CString& label, int index)
{
    CString text;
    if (textFormat::format(text, label, {index}))
        return text;
    return label;
}

CString firstFieldTitle(const CString& field)
{
    const int hash = field.Find('#');
    return hash < 0 ? field : field.Left(hash);
}

} // namespace

GenericAttributeViewModel::GenericAttributeViewModel(MorivaAttribute* attribute, const CString& specification)
    : m_attribute(attribute), m_specification(specification)
{
    getPrintShape().labelColumnCount = 1;
    getPrintShape().set(kLabelledPrintKind, getPrintShape().getColumnWidths(), getPrintShape().getFlag(),
                        getPrintShape().getText());
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    for (const CString& field : fields) {
        if (field.Find("TXT=TEXTO") >= 0) {
            m_hexText = true;
        } else if (field.Find("PRT_OPT=COL") >= 0) {
            m_columns = true;
        } else if (field.Find("PRT=") >= 0) {
            const std::vector<CString> pieces = splitSkippingEmpty(field, '=');
            if (pieces.size() >= 2) {
                CString widths = pieces[1];
                widths.Replace('$', '|');
                getPrintShape().set(kLabelledPrintKind, widths, getPrintShape().getFlag(), getPrintShape().getText());
                getPrintShape().labelColumnCount = 1;
            }
        }
    }
    setTitle(firstFieldTitle(fields[0]));
    if (m_attribute)
        m_attribute->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    buildMembers(fields[0], nullptr);
    m_structure = currentStructure();
}

GenericAttributeViewModel::~GenericAttributeViewModel() = default;

void GenericAttributeViewModel::addMemberOf(MorivaPart* element, const CString& label, bool create,
                                            std::vector<PartKey>* keys)
{
    NodeModel* member = nullptr;
    if (auto* number = dynamic_cast<MorivaNumValue*>(element)) {
        if (create)
            member = new NumValueModel(number, label);
    } else if (auto* text = dynamic_cast<MorivaVisibleString*>(element)) {
        if (create)
            member = new VisibleStringModel(text, label, m_hexText);
    } else if (auto* octets = dynamic_cast<MorivaOctetString*>(element)) {
        if (create)
            member = new OctetStringModel(octets, label);
    } else if (auto* structure = dynamic_cast<MorivaStructure*>(element)) {
        if (create)
            member = new DateModel(structure, label, nullptr);
    } else {
        return;
    }
    if (keys)
        keys->emplace_back(element, &typeid(*element));
    if (member) {
        member->setParent(this);
        addMember(member);
        // Nodes are born held; the member views hear their members at once.
        member->releaseNotifications();
    }
}

void GenericAttributeViewModel::walkMembers(const CString& labelText, MorivaPart* part, bool create,
                                            std::vector<PartKey>* keys)
{
    const std::vector<CString> labels = splitSkippingEmpty(labelText, '#');
    auto structureCase = [&](MorivaStructure* structure) {
        for (int d = 0; d < structure->getElementCount(); ++d)
            addMemberOf(structure->getElement(d), labelAt(labels, static_cast<size_t>(d) + 1), create, keys);
    };
    if (part) {
        if (auto* structure = dynamic_cast<MorivaStructure*>(part))
            structureCase(structure);
        return;
    }
    part = m_attribute ? m_attribute->getValuePart() : nullptr;
    if (auto* array = dynamic_cast<MorivaArray*>(part)) {
        const int count = array->getElementCount();
        if (count > 0 && dynamic_cast<MorivaStructure*>(array->getElement(0))) {
            for (int i = 0; i < count; ++i)
                walkMembers(labelText, array->getElement(i), create, keys);
            return;
        }
        for (int i = 0; i < count; ++i)
            addMemberOf(array->getElement(i), arrayLabel(labelAt(labels, 1), i), create, keys);
    } else if (auto* any = dynamic_cast<MorivaAny*>(part)) {
        if (MorivaPart* held = any->getValuePart())
            addMemberOf(held, labelAt(labels, 1), create, keys);
    } else if (auto* structure = dynamic_cast<MorivaStructure*>(part)) {
        structureCase(structure);
    }
}

void GenericAttributeViewModel::buildMembers(const CString& labels, MorivaPart* part)
{
    walkMembers(labels, part, true, nullptr);
}

std::vector<GenericAttributeViewModel::PartKey> GenericAttributeViewModel::currentStructure()
{
    std::vector<PartKey> keys;
    walkMembers(splitKeepingEmpty(m_specification, '|')[0], nullptr, false, &keys);
    return keys;
}

void GenericAttributeViewModel::rebuild()
{
    removeAllMembers();
    buildMembers(splitKeepingEmpty(m_specification, '|')[0], nullptr);
    m_structure = currentStructure();
    const Hint rebuilt(kHintMembersRebuilt);
    notify(this, &rebuilt);
}

void GenericAttributeViewModel::buildIfEmpty()
{
    if (getMemberCount() > 0)
        return;
    buildMembers(splitKeepingEmpty(m_specification, '|')[0], nullptr);
    m_structure = currentStructure();
    if (getMemberCount() > 0) {
        const Hint rebuilt(kHintMembersRebuilt);
        notify(this, &rebuilt);
    }
}

CString GenericAttributeViewModel::getValueString() const
{
    const_cast<GenericAttributeViewModel*>(this)->buildIfEmpty();
    return GroupViewModelBase::getValueString();
}

void GenericAttributeViewModel::setValueString(const CString& text)
{
    {
        StopSubject hold(this);
        m_writing = true;
        const std::vector<CString> fields = splitKeepingEmpty(text, kMemberSeparator);
        for (int i = 0; i < getMemberCount(); ++i)
            getMember(i)->setValueString(static_cast<size_t>(i) < fields.size() ? fields[i] : CString());
        m_writing = false;
    }
    if (currentStructure() != m_structure)
        rebuild();
}

void GenericAttributeViewModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (!m_writing && (!hint || hint->getId() != HINT_STATE_FLAGS) && currentStructure() != m_structure)
        rebuild();
    GroupViewModelBase::updateWithHint(source, hint);
}

void GenericAttributeViewModel::collectParts(ModelInfo& info) const
{
    if (m_attribute)
        info.addAttribute(m_attribute);
}

CString GenericAttributeViewModel::printText() const
{
    const std::vector<CString> fields = splitSkippingEmpty(m_specification, '|');
    const std::vector<CString> labels = splitKeepingEmpty(fields.empty() ? CString() : fields[0], '#');
    const int labelCount = static_cast<int>(labels.size()) - 1;

    auto* self = const_cast<GenericAttributeViewModel*>(this);
    CString text;
    if (self->getPrintShape().getKind() == kLabelledPrintKind) {
        self->getPrintShape().helpTextFirst = true;
        CString heading = title();
        heading.Remove('&');
        text = heading + "\n";
    } else {
        text = "\t";
    }
    self->buildIfEmpty();
    if (m_columns && labelCount < 2)
        self->m_columns = false;

    const int count = getMemberCount();
    for (int i = 0; i < count; ++i) {
        const CString value = getMember(i)->getValueString();
        // Without labels the members are printed bare.
        if (labelCount <= 0) {
            text += "\t" + value;
            if (i + 1 < count)
                text += "\n";
            continue;
        }
        const CString& label = labels[static_cast<size_t>(i % labelCount) + 1];
        if (m_columns) {
            text += "\t" + label + ": " + value;
            if (i % labelCount == labelCount - 1 && i + 1 < count)
                text += "\n";
        } else {
            text += "\t" + label + ":\t" + value;
            if (i + 1 < count)
                text += "\n";
        }
    }
    return text;
}

CString GenericAttributeViewModel::getExportText() const
{
    return elementModels::withoutTabs(printText());
}

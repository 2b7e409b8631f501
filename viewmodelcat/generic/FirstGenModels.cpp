#include "viewmodelcat/generic/FirstGenModels.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"

// --- FormatPrintModel

CString FormatPrintModel::printText() const
{
    return "\t" + getField(getValueString(), "|", 0, true);
}

CString FormatPrintModel::getExportText() const
{
    CString text = printText();
    text.Remove('\t');
    return text;
}

// --- GroupViewModelBase

GroupViewModelBase::~GroupViewModelBase()
{
    // The members go while the group is still whole.
    m_members.clear();
}

void GroupViewModelBase::addMember(NodeModel* member)
{
    m_members.emplace_back(member);
}

NodeModel* GroupViewModelBase::getMember(int index) const
{
    if (index < 0 || index >= getMemberCount())
        return nullptr;
    return m_members[static_cast<size_t>(index)].get();
}

CString GroupViewModelBase::getValueString() const
{
    CString text;
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (i > 0)
            text += kMemberSeparator;
        text += m_members[i]->getValueString();
    }
    return text;
}

void GroupViewModelBase::setValueString(const CString& text)
{
    const std::vector<CString> fields = splitKeepingEmpty(text, kMemberSeparator);
    for (size_t i = 0; i < m_members.size(); ++i)
        m_members[i]->setValueString(i < fields.size() ? fields[i] : CString());
}

void GroupViewModelBase::collectParts(ModelInfo& info) const
{
    for (const auto& member : m_members)
        member->collectParts(info);
}

void GroupViewModelBase::collectPartsOfSubtree(ModelInfo& info) const
{
    collectParts(info);
    for (const auto& member : m_members)
        member->collectPartsOfSubtree(info);
}

void GroupViewModelBase::resolveLinks(NodeModel* root)
{
    NodeModel::resolveLinks(root);
    for (const auto& member : m_members)
        resolveLinksInTree(member.get(), root);
}

CString GroupViewModelBase::printText() const
{
    CString text;
    for (const auto& member : m_members)
        text += "\t" + member->printText();
    return text;
}

CString GroupViewModelBase::getOneLineText() const
{
    CString text;
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (i > 0)
            text += " - ";
        text += m_members[i]->getOneLineText();
    }
    return text;
}

void GroupViewModelBase::markForParametrisation(int kind)
{
    if (!isVisibleInTree(false))
        return;
    {
        ModelInfo own;
        collectParts(own);
        own.setMarks(kind);
    }
    for (const auto& member : m_members)
        member->markForParametrisation(kind);
}

// --- TableModel

TableModel::TableModel(MorivaOctetString* part, const CString& specification) : m_part(part)
{
    setTitle(splitKeepingEmpty(specification, '|')[0]);
    setSpecTail(specification, 1);
    if (m_part)
        m_part->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    getPrintShape().set(5, CString(), true, CString());
}

TableModel::~TableModel() = default;

CString TableModel::getValueString() const
{
    return m_part ? byteArrayToText(m_part->getValue()) : CString();
}

void TableModel::setValueString(const CString& text)
{
    if (!m_part)
        return;
    ByteArray bytes;
    appendTextToByteArray(text, bytes);
    m_part->setValue(bytes);
}

void TableModel::collectParts(ModelInfo& info) const
{
    if (m_part)
        info.addPart(m_part, false);
}

// --- StringModel

StringModel::StringModel(const ModelInfo& references, const CString& specification)
    : ResourceViewModel(references, specification, false, 0),
      m_part(dynamic_cast<MorivaVisibleString*>(references.getPart(0)))
{
}

StringModel::~StringModel() = default;

CString StringModel::getValueString() const
{
    return m_part ? m_part->getValue() : CString();
}

void StringModel::setValueString(const CString& text)
{
    if (m_part)
        m_part->setValue(text);
}

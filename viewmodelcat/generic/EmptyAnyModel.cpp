#include "viewmodelcat/generic/EmptyAnyModel.h"

#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "viewmodelcat/generic/ElementModelSupport.h"

EmptyAnyModel::EmptyAnyModel(MorivaAny* part, const CString& title) : m_part(part)
{
    setTitle(title);
    registerSubjectPointer(&m_part);
    // Ahead of the composite and the member that relay the any's news up
    // to the node's owner: the node is stale by the time the owner looks.
    if (m_part)
        m_part->attachFirst(this, static_cast<InterThreadNotifyPost*>(nullptr));
}

EmptyAnyModel::~EmptyAnyModel() = default;

void EmptyAnyModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

bool EmptyAnyModel::isReadWrite(bool, int, int, bool) const
{
    return false;
}

void EmptyAnyModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (m_part && m_part->getValuePart())
        markPartsLost();
    NodeModel::updateWithHint(source, hint);
}

#include "meterinterfacecat/morivacat/MorivaLoopVisitor.h"

bool MorivaLoopVisitor::visitObject(MorivaObject* object, int)
{
    m_object = object;
    return true;
}

bool MorivaLoopVisitor::leaveObject(MorivaObject*, int)
{
    return true;
}

bool MorivaLoopVisitor::visitMember(MorivaMember* member, int)
{
    m_member = member;
    return true;
}

bool MorivaLoopVisitor::visitAttribute(MorivaAttribute* attribute, int)
{
    m_attribute = attribute;
    return true;
}

bool MorivaLoopVisitor::visitPart(MorivaPart* part)
{
    m_part = part;
    return true;
}

bool MorivaLoopVisitor::visitAny(MorivaAny*)
{
    return true;
}

bool MorivaLoopVisitor::visitComposite(MorivaComposite*)
{
    return true;
}

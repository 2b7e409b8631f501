#include "meterinterfacecat/morivacat/MorivaClassKey.h"

void MorivaClassKey::assign(const MorivaClassKey& other)
{
    m_classId = other.m_classId;
    m_subType = other.m_subType;
    m_version = other.m_version;
    m_manufacturerSpecific = other.m_manufacturerSpecific;
    m_ownClassVersion = other.m_ownClassVersion;
}

bool MorivaClassKey::operator==(const MorivaClassKey& other) const
{
    return m_classId == other.m_classId && m_subType == other.m_subType && m_version == other.m_version &&
           m_manufacturerSpecific == other.m_manufacturerSpecific && m_ownClassVersion == other.m_ownClassVersion;
}

#include "meterinterfacecat/morivacat/ModelEntry.h"

#include <ostream>

#include "base/ConfigKeys.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"

CString ModelEntry::classMissingText() const
{
    return modelFile::classMissingText(m_classId, m_version, m_subType, m_ownClassVersion, m_manufacturer, m_name);
}

void ModelEntry::resolveClass()
{
    m_classDescr = MorivaDescrManager::findClassDescr(m_classId, m_subType, m_version, m_manufacturer,
                                                      m_ownClassVersion);
    m_classMissing = m_classDescr == nullptr;
}

void ModelEntry::writeClassKey(std::ostream& out, const char* ownClassVersionEnd) const
{
    const MorivaClassDescr* descr = m_classDescr;
    const unsigned classId = descr != nullptr ? descr->getRootClassId() : m_classId;
    const unsigned subType = descr != nullptr ? descr->getSubTypeForFile() : m_subType;
    const unsigned version = descr != nullptr ? descr->getRootVersion() : m_version;
    const bool manufacturer = descr != nullptr ? descr->isManufacturerSpecific() : m_manufacturer;
    const unsigned ownClassVersion = descr != nullptr ? descr->getOwnClassVersionForFile() : m_ownClassVersion;
    out << '\t' << keys::model::kClassName << ' ' << classId << " \n";
    out << '\t' << keys::model::kSubTypeId << ' ' << subType << " \n";
    out << '\t' << keys::model::kVersion << ' ' << version << " \n";
    out << '\t' << keys::model::kIsVostel << ' ' << (manufacturer ? 1 : 0) << " \n";
    out << '\t' << keys::model::kOwnClassVersion << ' ' << ownClassVersion << ownClassVersionEnd;
    out << '\t' << keys::model::kObjectName << " \"" << m_name.str() << "\" \n";
    out << '\t' << keys::model::kObjectId << ' ' << m_objectNumber << " \n";
}

#include "meterinterfacecat/morivacat/ObjectInfo.h"

#include <atomic>

namespace {
std::atomic<void (*)(DBObjectMgmt*)> g_destroy{nullptr};
std::atomic<BYTE (*)(const DBObjectMgmt*)> g_getOpenState{nullptr};
} // namespace

void ObjectInfo::setDataSetHandlers(const DataSetHandlers& handlers)
{
    g_destroy.store(handlers.destroy);
    g_getOpenState.store(handlers.getOpenState);
}

bool ObjectInfo::areDataSetHandlersInstalled()
{
    return g_destroy.load() != nullptr && g_getOpenState.load() != nullptr;
}

ObjectInfo::ObjectInfo(const CString& name, BYTE kind, bool owns) : m_name(name), m_kind(kind), m_owns(owns) {}

ObjectInfo::~ObjectInfo()
{
    if (m_owns && m_dataSet != nullptr) {
        if (auto destroy = g_destroy.load())
            destroy(m_dataSet);
    }
}

bool ObjectInfo::isObjectOpen() const
{
    if (m_dataSet == nullptr)
        return false;
    auto getOpenState = g_getOpenState.load();
    return getOpenState != nullptr && getOpenState(m_dataSet) == 2;
}

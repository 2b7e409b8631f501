#include "comm/layer/InterfaceBase.h"

InterfaceBase::InterfaceBase(const CString& categoryName)
    : ErrorHandlerInterface(categoryName), m_categoryName(categoryName)
{
    // A layer's error state is reached by its caller, its worker and a
    // cancel from another thread.
    guardErrorState();
}

InterfaceBase::~InterfaceBase() = default;

void InterfaceBase::attachSettingsObserver(AdvObserver*, InterThreadNotifyPost*) {}

void InterfaceBase::detachSettingsObserver(AdvObserver*) {}

Tracer* InterfaceBase::getTracer() { return nullptr; }

void InterfaceBase::attachUpperLayer(InterfaceBase* upper)
{
    if (upper)
        AdvSubject::attach(static_cast<AdvObserver*>(upper), static_cast<InterThreadNotifyPost*>(nullptr));
}

void InterfaceBase::detachUpperLayer(InterfaceBase* upper)
{
    if (upper)
        AdvSubject::detach(static_cast<AdvObserver*>(upper));
}

void InterfaceBase::update() { AdvSubject::notify(); }

CString InterfaceBase::getCategoryName() const { return m_categoryName; }

bool InterfaceBase::setLowerLayer(InterfaceBase* lower)
{
    for (const InterfaceBase* layer = lower; layer; layer = layer->m_lowerLayer) {
        if (layer == this)
            return false;
    }
    m_lowerLayer = lower;
    return true;
}

InterfaceBase* InterfaceBase::getInterface(const CString& category)
{
    if (category.IsEmpty())
        return m_lowerLayer;
    for (InterfaceBase* layer = this; layer; layer = layer->m_lowerLayer) {
        if (layer->m_categoryName == category)
            return layer;
    }
    return nullptr;
}

#include "viewmodelcat/NodeModel.h"

#include "viewmodelcat/ViewModelTracer.h"

NodeModel::NodeModel()
{
    AdvSubject::holdNotifications();
}

void NodeModel::holdNotifications()
{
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

std::uint32_t NodeModel::getNodeKey() const
{
    for (const NodeModel* node = this; node; node = node->parent())
        if (node->m_representation.nodeKey != 0)
            return node->m_representation.nodeKey;
    return 0;
}

Tracer* NodeModel::getTracer()
{
    return ViewModelTracer::getInstance()->getTracer();
}

#include "viewmodelcat/framework/LORNEMap.h"

#include "base/Conversion.h"
#include "base/FileTokenReader.h"
#include "viewmodelcat/framework/NodeModel.h"

void LORNEMap::registerNode(std::uint64_t number, NodeModel* node)
{
    m_nodes.setAt(KeyUINT64(number), node);
}

void LORNEMap::registerFromStream(std::istream& in, NodeModel* node)
{
    registerNode(stringToUInt64(readFileToken(in)), node);
}

void LORNEMap::unregisterNode(const NodeModel* node)
{
    KeyUINT64 key;
    for (;;) {
        MapPosition pos = kMapStartPosition;
        if (!node || !m_nodes.findKeyOf(key, node, pos))
            return;
        m_nodes.removeKey(key);
    }
}

NodeModel* LORNEMap::findNode(std::uint64_t number) const
{
    NodeModel* node = nullptr;
    return m_nodes.lookup(KeyUINT64(number), node) ? node : nullptr;
}

CString LORNEMap::getValueText(std::uint64_t number) const
{
    const NodeModel* node = findNode(number);
    return node ? node->getExportText() : CString();
}

void LORNEMap::setValueText(std::uint64_t number, const CString& text)
{
    if (NodeModel* node = findNode(number))
        node->setValueString(text);
}

std::uint64_t LORNEMap::findNumber(const NodeModel* node) const
{
    KeyUINT64 key;
    MapPosition pos = kMapStartPosition;
    return node && m_nodes.findKeyOf(key, node, pos) ? key.getValue() : 0;
}

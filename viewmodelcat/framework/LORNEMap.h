#pragma once
// The root model's index of nodes by the number under which the Lorne
// system knows a parameter. It does not own its nodes. GUI thread.
#include <cstdint>
#include <istream>

#include "base/MapKey.h"
#include "base/TByValueMap.h"
#include "platform/CString.h"

class NodeModel;

class LORNEMap {
public:
    using Iterator = TMapIterator<KeyUINT64, NodeModel>;

    LORNEMap() = default;
    LORNEMap(const LORNEMap&) = delete;
    LORNEMap& operator=(const LORNEMap&) = delete;
    virtual ~LORNEMap() = default;

    // A later node under the same number replaces the earlier one.
    void registerNode(std::uint64_t number, NodeModel* node);
    // The next token of a view-model file stream is the number (a text that
    // is no number registers under 0).
    void registerFromStream(std::istream& in, NodeModel* node);
    // Every entry that holds the node goes (a node going away).
    void unregisterNode(const NodeModel* node);

    // The node's export text; empty for a number never registered.
    CString getValueText(std::uint64_t number) const;
    // Nothing for a number never registered.
    void setValueText(std::uint64_t number, const CString& text);
    // The number of the first entry, in map order, that holds the node; 0
    // when none does.
    std::uint64_t findNumber(const NodeModel* node) const;
    NodeModel* findNode(std::uint64_t number) const;

    int getCount() const { return m_nodes.getCount(); }
    void removeAll() { m_nodes.removeAll(); }
    // Over every entry; the caller deletes it.
    Iterator* createIterator() const { return m_nodes.createIterator(); }

private:
    TByValueMap<KeyUINT64, NodeModel, 0> m_nodes{kMapBucketCount};
};

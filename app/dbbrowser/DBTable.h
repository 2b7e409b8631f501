#pragma once
// The browser's table over its two lists: which list is current, and what
// the commands do to the data sets the user selected. Data sets are named
// by persistence id, so the grid's order never matters.
#include <memory>
#include <vector>

#include "app/documents/ImportPRDsVisitor.h"
#include "platform/CString.h"
#include "platform/Types.h"

class ObjectInfo;
class PersistenceList;

class DBTable {
public:
    // Result bits of deleteIds.
    enum : int { kDeleteFailed = 1, kDeleted = 2, kDeleteRefused = 4 };
    // The logical model the B21 conversion starts from.
    static constexpr const char* kB21Designation = articleConversion::kConvertibleFamily;

    // The lists stay the caller's.
    DBTable(PersistenceList& deviceDescriptions, PersistenceList& viewMasks);

    PersistenceList& selectList(int kind);
    PersistenceList& getCurrentList() const { return *m_lists[m_listKind]; }
    int getListKind() const { return m_listKind; }

    // One information per data set that can still be fetched, in the given
    // order; each owns its data set.
    std::vector<std::unique_ptr<ObjectInfo>> makeInfoList(const std::vector<int>& ids) const;
    // The ids in grid-row order; deleted from the last to the first. Each
    // failure is told (except a negative answer).
    int deleteIds(const std::vector<int>& ids);
    // 0 unlocks. Each refusal is told with who holds the data set. In the
    // description list a description whose lock changed takes its instance
    // mask ("<name>_I") along at level 1, an article its third mask at
    // level 4.
    int setLockLevel(const std::vector<int>& ids, BYTE level);
    bool isB21Candidate(int id) const;

private:
    PersistenceList* m_lists[2];
    int m_listKind = 0;
};

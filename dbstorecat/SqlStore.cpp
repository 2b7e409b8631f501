#include "dbstorecat/SqlStore.h"

#include <ctime>
#include <iterator>

namespace {
// Step n takes tables of version n to version n + 1.
const char* const kUpgrades[] = {
    // The description's own Locked flag, which the row's lock level does not
    // carry (a locked description is still written by its import).
    "ALTER TABLE DeviceDescriptions ADD COLUMN IsReadOnly INTEGER NOT NULL DEFAULT 0",
};
static_assert(std::size(kUpgrades) == SqlStore::kSchemaVersion - 1);
} // namespace

std::int64_t SqlStore::now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

const char* SqlStore::upgradeStep(int version)
{
    return version >= 1 && version < kSchemaVersion ? kUpgrades[version - 1] : nullptr;
}

#include "dbstorecat/SqlStore.h"

#include "dbinterfacecat/DBError.h"

#include <cstring>
#include <ctime>
#include <iterator>
#include <utility>

namespace {
// The tables of the current version; {id}, {time} and {bytes} are the back
// end's words for a generated key, a 64-bit time and binary data.
const char* const kSchema =
    "CREATE TABLE DeviceDescriptions ("
    " DeviceDescID {id},"
    " DeviceDescName TEXT NOT NULL UNIQUE,"
    " Type INTEGER NOT NULL DEFAULT 0,"
    " LogicalModelID TEXT NOT NULL DEFAULT '',"
    " UpdateVersion INTEGER NOT NULL DEFAULT 0,"
    " CreationTime {time} NOT NULL DEFAULT 0,"
    " CreatorName TEXT NOT NULL DEFAULT '',"
    " ModificationTime {time} NOT NULL DEFAULT 0,"
    " ModificatorName TEXT NOT NULL DEFAULT '',"
    " LockLevel INTEGER NOT NULL DEFAULT 0,"
    " IsReadOnly INTEGER NOT NULL DEFAULT 0,"
    " IsConsistent INTEGER NOT NULL DEFAULT 1,"
    " IsArticle INTEGER NOT NULL DEFAULT 0,"
    " IsTemplate INTEGER NOT NULL DEFAULT 0,"
    " TreeType TEXT NOT NULL DEFAULT '',"
    " OrderFlag INTEGER NOT NULL DEFAULT 0,"
    " SoftwareVersion TEXT NOT NULL DEFAULT '',"
    " MeterType TEXT NOT NULL DEFAULT '',"
    " Firmware TEXT NOT NULL DEFAULT '',"
    " CuType TEXT NOT NULL DEFAULT '',"
    " CuFirmware TEXT NOT NULL DEFAULT '',"
    " Country INTEGER NOT NULL DEFAULT 0,"
    " SecondaryVoltage TEXT NOT NULL DEFAULT '',"
    " SecondaryCurrent TEXT NOT NULL DEFAULT '',"
    " OwnerMarkLabel TEXT NOT NULL DEFAULT '',"
    " DeviceSeries INTEGER NOT NULL DEFAULT -1,"
    " CheckedOut INTEGER NOT NULL DEFAULT 0,"
    " Body {bytes});"
    "CREATE TABLE DeviceDescriptionMasks ("
    " DeviceDescID INTEGER NOT NULL REFERENCES DeviceDescriptions(DeviceDescID) ON DELETE CASCADE,"
    " Layer INTEGER NOT NULL,"
    " MaskName TEXT NOT NULL,"
    " PRIMARY KEY (DeviceDescID, Layer));"
    "CREATE INDEX DeviceDescriptionMasksByName ON DeviceDescriptionMasks(MaskName);"
    "CREATE INDEX DeviceDescriptionsByTime ON DeviceDescriptions(ModificationTime);"
    "CREATE TABLE ViewMasks ("
    " ViewMaskID {id},"
    " ViewMaskName TEXT NOT NULL UNIQUE,"
    " Type INTEGER NOT NULL DEFAULT 0,"
    " Generation INTEGER NOT NULL DEFAULT 0,"
    " LockLevel INTEGER NOT NULL DEFAULT 0,"
    " RootViewModel TEXT NOT NULL DEFAULT '',"
    " CheckedOut INTEGER NOT NULL DEFAULT 0,"
    " Body {bytes});"
    "CREATE INDEX ViewMasksByModel ON ViewMasks(RootViewModel);";

// Step n takes tables of version n to version n + 1.
const char* const kUpgrades[] = {
    // The description's own Locked flag, which the row's lock level does not
    // carry (a locked description is still written by its import).
    "ALTER TABLE DeviceDescriptions ADD COLUMN IsReadOnly INTEGER NOT NULL DEFAULT 0",
};
static_assert(std::size(kUpgrades) == SqlStore::kSchemaVersion - 1);
} // namespace

bool SqlStore::moveAside(StoreErrorState& error)
{
    return error.fail(static_cast<int>(DBError::kFunctionNotSupported), "Only a database file can be set aside");
}

std::int64_t SqlStore::now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::string SqlStore::schema(const char* id, const char* time, const char* bytes)
{
    std::string text = kSchema;
    const std::pair<const char*, const char*> words[] = {{"{id}", id}, {"{time}", time}, {"{bytes}", bytes}};
    for (const auto& [token, word] : words)
        for (std::size_t at; (at = text.find(token)) != std::string::npos;)
            text.replace(at, std::strlen(token), word);
    return text;
}

const char* SqlStore::upgradeStep(int version)
{
    return version >= 1 && version < kSchemaVersion ? kUpgrades[version - 1] : nullptr;
}

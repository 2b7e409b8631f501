#pragma once
// Writes the default values of the catalogue meter family and its
// identification strings: a description is built from the catalogue's
// logical model, takes the values of the source text through the
// default-value handler's setter, and is saved by the version-2 and
// version-3 writers; the identification strings are written as a typed data
// file of their format. So the files are exactly what the writers produce,
// check values included.
//
// The catalogue's models are found through the "DataPath" setting, which
// the caller points at the catalogue folder. Times in the version-3 header
// are local times: the caller fixes the time zone for files that must not
// depend on it.
#include <cstdint>
#include <string>

class DeviceDescription;

namespace ddcatalogue {

inline constexpr const char* kModelName = "Param21";
inline constexpr const char* kValueSource = "Param21.values";
inline constexpr const char* kVersion2File = "Param21.def";
inline constexpr const char* kVersion3File = "Param21_V3.def";
inline constexpr const char* kIdStringFile = "OBIS.ids";
inline constexpr const char* kIdStringFormat = "DD_IdString_Version_1_0";
inline constexpr const char* kDescriptionName = "Param21 catalogue meter";
// 1 January 2025 00:00:00 UTC.
inline constexpr std::int64_t kCreationTime = 1735689600;

// The catalogue description with every value of the source applied; false
// (and why) when the model is missing or a value names nothing or does not
// fit its part.
bool buildDescription(const std::string& valueSource, DeviceDescription& description, std::string& error);

// The three files into the folder.
bool writeDefaults(const std::string& sourceFolder, const std::string& folder, std::string& error);

// "[logical name] IDString text", one record a line, for every object whose
// "DynamicName" and "IdString" are both set.
bool writeIdStrings(DeviceDescription& description, const std::string& path, std::string& error);

} // namespace ddcatalogue

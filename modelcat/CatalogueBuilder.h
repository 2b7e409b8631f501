#pragma once
// Writes the shared model catalogue and the type description of the
// standard COSEM classes from their source texts (modelcat/source), through
// the meta-model's own readers and writers: the type descriptions are read
// from their source and stored by the descriptor manager, the models are
// built from the object table and stored by the model classes, the rules
// are read from their text form and stored by the rule model. The files are
// therefore exactly what the writers produce, check values included.
#include <string>

namespace modelcat {

inline constexpr const char* kModelName = "Param21";
inline constexpr const char* kTypeDescriptionFile = "ClassDescriptions.td";

// Source files below the source folder.
inline constexpr const char* kCosemSource = "CosemClasses.tdsrc";
inline constexpr const char* kFamilySource = "FamilyClasses.tdsrc";
inline constexpr const char* kObjectSource = "Param21.objects";
inline constexpr const char* kRuleSource = "Param21.rulsrc";

// Short-name addresses: the first base, the least step between two objects.
inline constexpr unsigned kFirstShortName = 0x1000;
inline constexpr unsigned kShortNameStep = 0x40;
// Names the client reads or writes by themselves, whatever the model: the
// configuration id, the software resets, the object list, the device id and
// the software id. No object's members may cover them, or the meter's
// answer there would be taken for the member's.
inline constexpr unsigned kReservedShortNames[] = {0x3848, 0x6760, 0x6768, 0x6780, 0xFA08, 0xFD08, 0xFF08};

// The standard classes alone, as one type-description file at that path.
bool writeCosemTypeDescription(const std::string& sourceFolder, const std::string& path, std::string& error);

// ClassDescriptions.td (standard and family classes), Param21.lmo,
// Param21.pmo and Param21.rul into the folder.
bool writeCatalogue(const std::string& sourceFolder, const std::string& folder, std::string& error);

} // namespace modelcat

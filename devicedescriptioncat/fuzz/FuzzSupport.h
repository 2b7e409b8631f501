/*
 * Prepares the process once, on the first call of folder(), and then builds small descriptions on
 * top of that setup. The order matters: settings and type description must exist before objects
 * are created. makeDescription sees to this itself, while a target that constructs a
 * DeviceDescription directly calls folder() first.
 */
#pragma once
// What the description fuzz targets share: settings in a folder of the
// run's own, a type description of a few classes in its data folder, and a
// description of four objects of them.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "platform/Folders.h"

namespace fuzzsupport {

// Unlike assert, this stays active in builds with NDEBUG; the abort is what the fuzzer reports as
// a crash.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

// makeDescription relies on the class numbers 3 (Register) and 1 (Data) declared here, so a change
// to them must be made in both places.
inline const char* kTypeDescription =
    "TypeDescription_Version_V_1_0 \n\"\" \nTypeDescription \nBegin_Additional_Declaration \n"
    "End_Additional_Declaration \nBegin MorivaDescrManager \n"
    "Type Struct ScalerUnit \n \"scaler\" Int8 \n \"unit\" unit_enum \nEnd \n"
    "Type Array ValueList of UInt16 \n"
    "Class Register \n 3 Undefined 0 0 NoSuperClass 0 \n \"LogicalName\" OctetString \n \"Value\" Int32 \n"
    " \"ScalerUnit\" ScalerUnit \n \"Name\" VisibleString \n \"Thresholds\" ValueList \n \"Status\" BitString \n"
    " \"Big\" UInt64 \n \"Small\" Int8 \nend \n"
    "Class Data \n 1 Undefined 0 0 NoSuperClass 0 \n \"LogicalName\" OctetString \n \"Value\" Any \nend \n"
    "Class Configuration \n 9000 Vostel 0 0 NoSuperClass 0 \n \"MeterConfiguration\" VisibleString \n"
    " \"SoftwareVersion\" VisibleString \n \"UserConfiguration\" VisibleString \n"
    " \"TransmittingContacts\" UInt8 \n \"SwitchableNetworkType\" UInt8 \nend \n"
    "Class CommunicationUnit \n 9001 Vostel 0 0 NoSuperClass 0 \n \"SoftwareVersion\" VisibleString \n"
    " \"ConfigurationId\" VisibleString \n \"HardwareId\" UInt8 \n \"FirmwareVersion\" UInt8 \n"
    " \"DefValTypeOnFacePlate\" VisibleString \n \"ExtendedFirmwareVersion\" VisibleString \nend \n"
    "Class Article \n 9002 Vostel 0 0 NoSuperClass 0 \n \"ArticleDefinition\" UInt8 \nend \n"
    "Type Array TextList of VisibleString \nType Array TextTable of TextList \n"
    "Type Struct IECCommandR6Profile \n \"Command\" VisibleString \n \"Code\" VisibleString \n"
    " \"Header\" TextList \n \"Answer\" TextTable \n \"CapturePeriod\" UInt32 \nEnd \n"
    "Class IecCommands \n 9003 Vostel 0 0 NoSuperClass 0 \n \"LogicalName\" OctetString \n"
    " \"ReadR6Profile\" IECCommandR6Profile \nend \n"
    "End MorivaDescrManager\nTypeDescription_Version_V_1_0_end 0x0000 \n";

// The folder the run writes its files into.
inline const std::string& folder()
{
    // Initialising a static through the lambda runs the setup exactly once per process, however
    // many inputs follow.
    static const std::string path = [] {
        // mkdtemp writes the final name over the X characters, so this must be a modifiable array
        // and not a pointer to a literal.
        char root[] = "/tmp/ddfuzzXXXXXX";
        std::string made = ::mkdtemp(root) != nullptr ? root : "/tmp";
        platform::setFolderRootForTesting(made);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
        const std::string data = made + "/data/";
        std::filesystem::create_directories(data);
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before the next steps.
        std::ofstream(data + "ClassDescriptions.td", std::ios::binary) << kTypeDescription;
        CAppRegistry().writeString("Path", "DataPath", data.c_str());
        // Comes last so that the folder root, the application names, the file and its path entry
        // are all in place when the manager is first obtained.
        MorivaDescrManager::getInstance();
        return made;
    }();
    static const bool cleanUp = [] {
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return true;
    }();
    (void)cleanUp;
    return path;
}

inline void addObject(DeviceDescription& description, WORD classId, const char* name)
{
    // The result is used unchecked, so classId must be one the factory can create.
    MorivaObject* object = MorivaFactory::createObject(classId, 0, 0, false, 0);
    object->setName(name);
    description.addObject(object);
}

// REG01, REG02, DAT01, DAT02.
inline std::unique_ptr<DeviceDescription> makeDescription()
{
    // Has to precede the first createObject call; later calls merely return the stored path.
    folder();
    // New objects for each call keep values applied for one input from carrying over to the next
    // description.
    auto description = std::make_unique<DeviceDescription>();
    addObject(*description, 3, "REG01");
    addObject(*description, 3, "REG02");
    addObject(*description, 1, "DAT01");
    addObject(*description, 1, "DAT02");
    return description;
}

} // namespace fuzzsupport

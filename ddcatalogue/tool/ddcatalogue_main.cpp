// Writes the catalogue's default-value and identification-string files into
// the source tree (or into the folder given). The settings the models are
// found through live in a folder of the run's own, never the user's.
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/CAppRegistry.h"
#include "ddcatalogue/CatalogueDefaults.h"
#include "platform/Folders.h"

int main(int argc, char** argv)
{
    const std::string root = QUORLA_SOURCE_DIR;
    const std::string catalogue = root + "/testdata/models";
    const std::string folder = argc > 1 ? argv[1] : catalogue;
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [output folder]\n", argv[0]);
        return 2;
    }
    char settings[] = "/tmp/ddcatalogueXXXXXX";
    if (::mkdtemp(settings) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    platform::setFolderRootForTesting(settings);
    CAppRegistry::setApplicationNames(AppRegistryNames::forProgram());
    CAppRegistry().writeString("Path", "DataPath", (catalogue + "/").c_str());
    ::setenv("TZ", "UTC", 1);
    ::tzset();

    std::string error;
    const bool ok = ddcatalogue::writeDefaults(root + "/ddcatalogue/source", folder, error);
    std::filesystem::remove_all(settings);
    if (!ok) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("default values and identification strings written to %s\n", folder.c_str());
    return 0;
}

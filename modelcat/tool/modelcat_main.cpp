// Writes the model catalogue and the standard classes' type description
// into the source tree (or into the folders given).
#include <cstdio>
#include <string>

#include "base/CAppRegistry.h"
#include "modelcat/CatalogueBuilder.h"

// Exits with 0 once both outputs are written, 1 when either writer fails, and 2 for more than two
// arguments, before anything is written.
int main(int argc, char** argv)
{
    const std::string root = QUORLA_SOURCE_DIR;
    // Each argument replaces its own default: with one given, the type description still goes into
    // the source tree.
    const std::string catalogue = argc > 1 ? argv[1] : root + "/testdata/models";
    const std::string cosem = argc > 2 ? argv[2] : root + "/resources/cosem/ClassDescriptions.td";
    if (argc > 3) {
        std::fprintf(stderr, "usage: %s [catalogue folder [standard type description]]\n", argv[0]);
        return 2;
    }
    CAppRegistry::setApplicationNames(AppRegistryNames::forProgram());
    std::string error;
    const std::string source = root + "/modelcat/source";
    // A failed catalogue skips the type description; if only the second fails, the catalogue is
    // not rolled back here.
    if (!modelcat::writeCatalogue(source, catalogue, error) ||
        !modelcat::writeCosemTypeDescription(source, cosem, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("catalogue written to %s, standard classes to %s\n", catalogue.c_str(), cosem.c_str());
    return 0;
}

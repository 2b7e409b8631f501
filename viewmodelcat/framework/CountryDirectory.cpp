#include "viewmodelcat/framework/CountryDirectory.h"

namespace {

const CountryDirectory* g_countryDirectory = nullptr;

} // namespace

void setCountryDirectory(const CountryDirectory* directory)
{
    g_countryDirectory = directory;
}

const CountryDirectory* getCountryDirectory()
{
    return g_countryDirectory;
}

#pragma once
// The countries the program knows, as the models need them: the program's
// start-up installs the shell's language handler's list behind this, and
// without one a model knows no country. GUI thread.
#include "platform/CString.h"

class CountryDirectory {
public:
    virtual ~CountryDirectory() = default;
    // The first comma-separated item of each country's name, each followed
    // by the separator, in the directory's order.
    virtual CString getCountryListText(const CString& separator) const = 0;
    // The first comma-separated item of the name of the country with the
    // code; false when none has it.
    virtual bool findCountryName(int code, CString& name) const = 0;
    // The position of the first country with the code; -1 when none has it.
    virtual int findCountryIndex(int code) const = 0;
    // The code of the country at the position; -1 when there is none.
    virtual int getCountryCodeAt(int index) const = 0;
};

// Not owned; null removes it.
void setCountryDirectory(const CountryDirectory* directory);
const CountryDirectory* getCountryDirectory();

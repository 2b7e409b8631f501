#pragma once
// Token reader over a copy of one converter text (a definition line, a
// conversion command or one element).
#include "base/StreamReader.h"
#include "platform/CString.h"

class LPMstreamReader : public StreamReader {
public:
    LPMstreamReader(const CString& text, bool defaultSeparators);

    // The next token, trimmed of white space at both ends.
    CString readToken();
};

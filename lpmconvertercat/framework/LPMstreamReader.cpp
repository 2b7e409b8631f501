#include "lpmconvertercat/framework/LPMstreamReader.h"

LPMstreamReader::LPMstreamReader(const CString& text, bool defaultSeparators) : StreamReader(text, defaultSeparators) {}

CString LPMstreamReader::readToken()
{
    CString token = getToken();
    token.Trim();
    return token;
}

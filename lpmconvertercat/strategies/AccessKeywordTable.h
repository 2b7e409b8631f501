#pragma once
// The access keyword factory: one element text of a conversion command
// ("KEYWORD : options : address") becomes a new, bound strategy.
#include "platform/CString.h"

class ElementAccessStrategy;
class MorivaConvInfo;

// A new strategy owned by the caller, or null (the reason traced). left is
// true for an element of the logical side.
ElementAccessStrategy* createAccessStrategy(const CString& elementText, MorivaConvInfo& info, bool left);

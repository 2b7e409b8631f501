#pragma once
// A window's rectangle in the user's key: "Left", "Right", "Top" and
// "Bottom" of the section.
#include "base/CAppRegistry.h"
#include "ui/Geometry.h"

inline void writePlacementRect(CAppRegistry& registry, const CString& section, const ui::Rect& r)
{
    registry.writeNumber(section, "Left", static_cast<DWORD>(r.left));
    registry.writeNumber(section, "Right", static_cast<DWORD>(r.right));
    registry.writeNumber(section, "Top", static_cast<DWORD>(r.top));
    registry.writeNumber(section, "Bottom", static_cast<DWORD>(r.bottom));
}

#include "base/MapKey.h"

MapKey::~MapKey() = default;

bool MapKey::isLess(const MapKey&) const
{
    return false;
}

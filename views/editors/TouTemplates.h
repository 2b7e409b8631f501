#pragma once
// The templates of the tariff view's day-table and season dialogs.
void registerTouTemplates();

#include "ui/Geometry.h"

// Where the dialogs make their lists, in pixels.
ui::Rect dayTableListRect();
ui::Rect seasonListRect();
ui::Rect emergencyListRect();

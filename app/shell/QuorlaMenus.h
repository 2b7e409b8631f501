#pragma once
// The main menu 20010 with the popups the start appends ("HQ Menu" 20021,
// "&Test" 20051) and the accelerators 20010.
#include "ui/Frame.h"

void registerQuorlaMenus();

#pragma once
// The main menu 20010 with the popups the start appends ("HQ Menu" 20021,
// "&Test" 20051), the menu 15711 of a document window (the same popups with
// the document's commands, and "&Developer"), the accelerators 20010, and
// the templates of the tree's context menus (15727, 15739) from which the
// "&Communication" popup is filled too.
#include "ui/Frame.h"

void registerQuorlaMenus();

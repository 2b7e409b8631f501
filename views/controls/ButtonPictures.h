#pragma once
// The symbols of the program's buttons by resource id: a picture registered
// under the id, else the program's own drawing of it (the switch and
// arrow-line symbols, the status strip, the cup symbol). Empty for an id
// without either.
#include "ui/Painter.h"

ui::Image buttonPicture(int resourceId);

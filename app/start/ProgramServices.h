#pragma once
// The program's start-up step: every service that a library below the
// program leaves at a default until the program installs its own (a seam,
// see base/Seams.h) is installed here, from one list in one order, and the
// program object gets its documents. main() runs it before the program
// object's start-up; tests of the whole program run it the same way.
#include "base/Seams.h"

class Quorla;

// Installs every service of the list, in its order.
void installProgramServices(Quorla& app);
// Takes out again what points at the program's objects, in the reverse
// order (the libraries' own wiring among them stays).
void removeProgramServices();

// Every seam that the libraries below the program declare, library by
// library from the bottom up.
seams::Table programSeams();

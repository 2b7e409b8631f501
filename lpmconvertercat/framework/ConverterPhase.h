#pragma once
// The process-wide converter phase, set before each converter run: 1 runs
// every converter, 2 those without a constant source, 3 to 5 those whose
// nodes carry the marks the phase asks for. Runs are on one thread at a time.
int getConverterPhase();
void setConverterPhase(int phase);

#include "base/Observer.h"

#include "platform/DebugOutput.h"

void Observer::update()
{
    OutputDebugString("You shouldn't get here. This op must be overwritten\n");
}

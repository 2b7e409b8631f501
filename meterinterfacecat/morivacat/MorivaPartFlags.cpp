#include "meterinterfacecat/morivacat/MorivaPartFlags.h"

namespace {
bool g_oldStyleStore = false;
bool g_omitFlagMarks = false;
bool g_suppressModify = false;
} // namespace

bool isOldStyleStore() { return g_oldStyleStore; }
void setOldStyleStore(bool value) { g_oldStyleStore = value; }
bool isOmitFlagMarks() { return g_omitFlagMarks; }
void setOmitFlagMarks(bool value) { g_omitFlagMarks = value; }
bool isSuppressModify() { return g_suppressModify; }
void setSuppressModify(bool value) { g_suppressModify = value; }

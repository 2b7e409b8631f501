#include "lpmconvertercat/AccessKeywordTable.h"

ElementAccessStrategy* createAccessStrategy(const CString&, MorivaConvInfo&, bool) { return nullptr; }

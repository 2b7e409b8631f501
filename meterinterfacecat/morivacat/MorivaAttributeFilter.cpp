#include "meterinterfacecat/morivacat/MorivaAttributeFilter.h"

MorivaAttributeFilter::MorivaAttributeFilter(const CString& text) : m_names(text, "|", true) {}

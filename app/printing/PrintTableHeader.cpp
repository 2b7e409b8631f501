/*
 * Constructor and destructor are defined here because unique_ptr needs the complete CPrintTable to
 * delete it.
 */
#include "app/printing/PrintTableHeader.h"

#include "app/printing/CPrintTable.h"

namespace printing {

PrintTableHeader::PrintTableHeader() = default;
PrintTableHeader::~PrintTableHeader() = default;

} // namespace printing

#pragma once
// The description of one ruled table: where it stands, its columns and how
// it is ruled. The table printer made for it lives with it.
#include <memory>
#include <string>

namespace printing {

class CPrintTable;

struct PrintTableColumn {
    double width = 0.0;
    std::string caption; // UTF-8; empty: "Col n"
};

struct PrintTableHeader {
    static constexpr int kMaxColumns = 20;

    PrintTableHeader();
    ~PrintTableHeader();

    bool useInches = false;
    int autoWidth = 1;
    int headerFill = 0;
    int pointSize = 10;
    int lineWidth = 1;
    int columns = 2;
    int rows = 2;
    int border = 1;
    int columnLines = 1;
    int rowLines = 1;
    int freeForm = 0;
    int noHeader = 0;
    int headerLines = 1;
    int rowLinesOfText = 1;
    double top = 0.0, left = 0.0, right = 0.0;
    double bottom = 0.0;
    PrintTableColumn column[kMaxColumns];
    std::unique_ptr<CPrintTable> table;
};

} // namespace printing

#pragma once
// Prints the frame and the cells of the table a description gives.
#include <string>

namespace printing {

class CPage;
struct PrintTableHeader;

class CPrintTable {
public:
    CPrintTable(CPage& page, PrintTableHeader& description) : m_page(page), m_d(description) {}
    virtual ~CPrintTable() = default;

    virtual void printFrame();
    virtual void printCell(const std::string& utf8, int row, int column, int size, unsigned flags);
    virtual void printFreeCell(const std::string& utf8, int line, int column, int size, unsigned flags);
    virtual void printHeader();
    virtual void printBorder();
    virtual void printRowLines();
    virtual void printColumnLines();
    // 0: a header line; 1: a body row.
    virtual int getRowHeight(int which) const;

    int columnLeft(int column) const;
    int headerBottom() const;

private:
    CPage& m_page;
    PrintTableHeader& m_d;
};

} // namespace printing

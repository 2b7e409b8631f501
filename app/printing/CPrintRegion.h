#pragma once
// A rectangle of a page with its own next row, moved below each text
// printed through it.
#include <string>

namespace printing {

class CPage;

class CPrintRegion {
public:
    virtual ~CPrintRegion() = default;

    // False when the rectangle starts off the page or runs past its size.
    virtual bool init(CPage* page, int top, int left, int right, int bottom);
    virtual void printText(const std::string& utf8, int pointSize, unsigned flags, unsigned fill);
    virtual void drawBorder();

    CPage* page = nullptr;
    int top = 0, left = 0, right = 0, bottom = 0;
    int innerLeft = 0;
    int nextRow = 0;
};

} // namespace printing

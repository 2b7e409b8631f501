#pragma once
// Heading rows and body rows that break between rows: each part split off
// repeats the headings, shared with the table that made them.
#include <memory>
#include <vector>

#include "app/printing/PrintElement.h"

namespace printing {

class TableElement : public PrintElement {
public:
    explicit TableElement(int level) : PrintElement(level) {}

    void addHeadingRow(std::unique_ptr<PrintElement> row);
    void addRow(std::unique_ptr<PrintElement> row);

    int getLineCount() const override;
    void draw(CPage& page, double& y, double lineHeight) override;
    std::unique_ptr<PrintElement> split(int freeLines) override;

    int headingLines() const;
    int rowCount() const { return static_cast<int>(m_rows.size()); }

private:
    std::vector<std::unique_ptr<PrintElement>> m_rows;
    std::vector<std::shared_ptr<PrintElement>> m_headingRows;
};

} // namespace printing

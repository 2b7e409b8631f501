#pragma once
// The editable tables of the time-of-use views: the day table (switching
// intervals of a day with their switch flags), the week, season and
// special-day tables and the table of day-table names. Rows of an interval
// table are chained: each row starts where the previous one ends, the last
// ends at "24:00" ("31.12" for date ranges); the computed bounds are grey.
// After every row command and every editor it opens, the grid tells its
// parent with code 0 (as WM_COMMAND did) and its control id.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Time.h"
#include "ui/DateField.h"
#include "ui/Grid.h"

class FieldNote;
class MyGridCtrl;

// The in-place date picker of date cells.
class MyDateTimeCtrl : public ui::DateField {
public:
    static constexpr int kEditorId = 8;

    MyDateTimeCtrl(int row, int col, int firstChar, ui::Style style, const ui::Rect& rect, MyGridCtrl* grid, int id);
    int getRow() const { return m_row; }
    int getCol() const { return m_col; }
    // Focus moving to the grid commits the picked date and closes.
    void onFocus(bool gained) override;

private:
    MyGridCtrl* m_grid;
    int m_row;
    int m_col;
    int m_firstChar;
};

class MyGridCtrl : public ui::Grid {
public:
    static constexpr int kNotifyCode = 0;
    static constexpr std::uint32_t kGrey = 0xB4B4B4;  // RGB(180, 180, 180)
    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    static constexpr int kDateLocale = 0x0807;
    // The note beside a cell whose text typed or pasted was refused, and
    // the words of what the cells take besides numbers and times.
    static constexpr int kNoteId = 30591;
    static constexpr unsigned kMarkNotTakenTextId = 30582;
    static constexpr unsigned kDayNotTakenTextId = 30583;
    static constexpr unsigned kDateNotTakenTextId = 30584;
    static constexpr unsigned kSeparatorNotTakenTextId = 30585;

    MyGridCtrl();
    ~MyGridCtrl() override;

    // Creation with one of the set-ups; the header texts come "|"-joined.
    static std::unique_ptr<MyGridCtrl> CreateDayTableGrid(const ui::Rect& rect, ui::Window* parent, int id,
                                                          const CString& headers);
    static std::unique_ptr<MyGridCtrl> CreateWeekTableGrid(const ui::Rect& rect, ui::Window* parent, int id,
                                                           const CString& headers);
    static std::unique_ptr<MyGridCtrl> CreateSeasonTableGrid(const ui::Rect& rect, ui::Window* parent, int id,
                                                             const CString& headers);
    static std::unique_ptr<MyGridCtrl> CreateSpecialDayTableGrid(const ui::Rect& rect, ui::Window* parent, int id,
                                                                 const CString& headers);
    static std::unique_ptr<MyGridCtrl> CreateTouNameTableGrid(const ui::Rect& rect, ui::Window* parent, int id);

    // headerWidth: the widest header text (the vertical header row's height).
    void SetupDayTable(const CString& headers, int headerWidth);
    void SetupWeekTable(const CString& headers);
    void SetupSeasonTable(const CString& headers);
    void SetupSpecialDayTable(const CString& headers);
    void SetupTouNameTable();

    // Row commands of the owner's add, insert and delete buttons.
    void AddRow(bool raw);
    void InsertRow();
    void DeleteRow();
    void UpdateRowButtons();
    bool CanAddRow() const { return m_canAddRow; }
    bool CanInsertRow() const { return m_canInsertRow; }
    bool CanDeleteRow() const { return m_canDeleteRow; }

    // Availability of the Edit menu's commands, and the commands.
    bool OnUpdateEditCopy() const;
    bool OnUpdateEditCut() const;
    bool OnUpdateEditPaste() const;
    void editCopy() { copySelection(); }
    void editCut();
    void editPaste() { pasteAtFocus(); }

    virtual bool IsCellEditable(int row, int col) const;
    // Opens the editor the column needs (firstChar 1: none typed).
    virtual void OnEditCell(int row, int col, int firstChar);
    // An editor ended with the text.
    virtual void OnEndEditCell(int row, int col, const CString& text);

    // Characters no cell may hold (an owner's separators).
    void setRefusedCharacters(const CString& characters) { m_refused = characters; }
    // Why a text typed or pasted into the cell is no value its column
    // holds, with what the column takes; empty when it is one, with the
    // text the cell then holds ("7:30" as "07:30", "x" as "X"). An end time
    // lies between the row's start and the next row's end, an end date
    // within the days the season may end, a switch mark is "X" or nothing,
    // a day-table or week number a whole number of a byte.
    CString refusalOf(int row, int col, const CString& typed, CString& taken) const;
    // The note beside the refused cell; null until one was refused.
    FieldNote* note() const { return m_note.get(); }
    void pasteAtFocus() override;

    void SetDateEditorActive(bool active) { m_dateEditorActive = active; }
    bool isDateEditorActive() const { return m_dateEditorActive; }
    MyDateTimeCtrl* dateEditor() const { return m_dateEditor.get(); }
    // Commits and closes an open date picker (as its focus loss would).
    void closeDateEditor();

    // The texts of the time and date cells: "HH:MM" in minutes (-1 for a
    // text too short), and day and month with an optional year (else the
    // current one) joined by full stops.
    static int minutesOf(const CString& text);
    static bool parseDate(const CString& text, COleDateTime& date);

    int dataRowCount() const { return model().rowCount() - 1; }
    CString cellText(int row, int col) const;
    void setCellText(int row, int col, const CString& text);

    int startTimeColumn = -1;
    int endTimeColumn = -1;
    int startDateColumn = -1;
    int endDateColumn = -1;
    int specialDateColumn = -1;
    int checkFirstColumn = -1;
    int checkLastColumn = -1;
    int digitFirstColumn = -1;
    int digitLastColumn = -1;
    int indexColumn = -1;
    int maxDataRows = -1;
    int dateLocale = kDateLocale;

    bool onBeginEdit(int row, int col) override;
    bool onEndEdit(int row, int col, const std::string& text) override;
    bool onMouse(const ui::MouseEvent& e) override;

private:
    bool timePair() const { return startTimeColumn >= 0 && endTimeColumn >= 0; }
    bool datePair() const { return startDateColumn >= 0 && endDateColumn >= 0; }
    bool isCheckColumn(int col) const { return checkFirstColumn >= 0 && col >= checkFirstColumn && col <= checkLastColumn; }
    bool isDigitColumn(int col) const { return digitFirstColumn >= 0 && col >= digitFirstColumn && col <= digitLastColumn; }
    void setBackground(int row, int col, std::uint32_t rgb);
    void SetMidTime(int row);
    void InitRowDefaults(int row);
    void relabel(int from);
    void PropagateEndTime(int row);
    void PropagateEndDate(int row, const CString& text);
    void focusAndEdit(int row, int col);
    void openDatePicker(int row, int col, int firstChar, const char* format);
    void toggleCheck(int row, int col);
    void setupCommon(int cols, const CString& headers);
    // The days the row's season may end on; false when none.
    bool endDateBounds(int row, COleDateTime& lower, COleDateTime& upper) const;
    void showNote(int row, int col, const CString& words);
    void hideNote();

    std::unique_ptr<MyDateTimeCtrl> m_dateEditor;
    bool m_dateEditorActive = false;
    bool m_pendingEndTimeEdit = false;
    bool m_canAddRow = true;
    bool m_canInsertRow = true;
    bool m_canDeleteRow = true;
    int m_pressRow = -1;
    int m_pressCol = -1;
    bool m_prepareEdit = false;
    CString m_refused;
    std::unique_ptr<FieldNote> m_note;
};

// What users type into the program's controls: the input filters of the
// parsed edit, the loose times of the hour-minute box, the time and date
// texts of the table grid and the AMR password. Checks the promises callers
// rely on.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/SecretEntry.h"
#include "views/controls/HourMinuteCtrl.h"
#include "views/controls/ParsedEdit.h"
#include "views/controls/TableGrid.h"
#include "views/forms/communication/FormatedCommandView.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const int kModes[] = {0, 1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 30, 31, 40, 41, 42,
                      50, 60, 70, 80, 90, 91, 92, 93, 94, 95, 96, 97, 100, 123};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));

    for (int mode : kModes) {
        CMWParsedEdit::keepsText(mode, text);
        for (std::size_t i = 0; i < size && i < 64; ++i) {
            unsigned char replacement = 0;
            const auto action = CMWParsedEdit::filterChar(mode, data[i], text, static_cast<int>(i), replacement);
            // Only the capitalising modes replace, and only by the capital.
            if (action == CMWParsedEdit::CharAction::Replace)
                check((mode == 15 || mode == 42) && replacement == data[i] - 32);
            if (mode == 1)
                check(action == CMWParsedEdit::CharAction::Drop);
        }
    }

    HourMinuteCtrl time;
    CString normalised;
    if (time.normalise(text, normalised)) {
        check(normalised.GetLength() == 5 && normalised[2] == ':');
        const int minutes = MyGridCtrl::minutesOf(normalised);
        check(minutes >= 0 && minutes < 24 * 60);
        CString again;
        check(time.normalise(normalised, again) && again == normalised);
    }

    // The password keeps every character typed; one of the protection's
    // count of hex digits is taken.
    const CString upper = secretEntry::upperHex(text);
    check(upper.GetLength() == text.GetLength());
    for (int protection : {0, 1, 2}) {
        const bool taken = FormatedCommandView::passwordRefusal(upper, protection).IsEmpty();
        if (protection == 0 || upper.IsEmpty())
            check(taken);
        else if (taken)
            check(upper.GetLength() == (protection == 1 ? 8 : 32));
    }

    MyGridCtrl::minutesOf(text);
    COleDateTime date;
    if (MyGridCtrl::parseDate(text, date))
        check(date.GetStatus() == COleDateTime::valid && date.GetDay() >= 1 && date.GetMonth() <= 12);
    return 0;
}

#pragma once
// Validation and normalisation of an identification string (the code a
// meter shows on its display for a value, groups separated by ".", ":" and
// "-"): a right-to-left parser over the code that fills missing groups with
// blanks, the list of display characters and a short form cut back to what
// parses.
//
// GUI-thread state: the family switches, the short-form and remove-blanks
// switches, the parser state and the last result code live from one call to
// the next and are shared by the whole process. Only the GUI thread (value
// models, the identification-string editor, DD_Texts::updateIdStrings as
// the list models call it) may use this class; no worker path calls it.
#include "platform/CString.h"

class DD_Helper;

class IdStringValidation {
public:
    // The result code of an overlong free text.
    static constexpr int kFreeTextTooLong = 500;
    static constexpr int kFreeTextLength = 8;
    // Result codes below this are valid.
    static constexpr int kFirstError = 14;

    // Sets the switches from the helper and the object list the code
    // belongs to, then validates.
    static bool checkIdString(const CString& code, CString& normalised, CString& displayList, CString& shortForm,
                              bool freeText, const DD_Helper* helper, const CString& objectList);
    static bool validateIdString(const CString& code, CString& normalised, CString& displayList,
                                 CString& shortForm, bool hidePrefix, bool freeText, const DD_Helper* helper);
    // The final parser state of the last validation, or 500.
    static int getLastIdStringResult();

    IdStringValidation() = delete;
};

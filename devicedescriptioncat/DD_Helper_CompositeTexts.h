// Register texts made of string-table texts (L: the long form): quantities, phases, inputs, logical names.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    // L: "first (second)", else the first text.
    CString getPairText(bool longForm, int firstId, int secondId) const;
    CString getPhaseText(int phase, bool longForm) const;
    // outFlag becomes the long-form flag for the loss texts that carry the
    // phase; the caller sets it before.
    CString getQuadrantText(int processing, int quadrants, int operation, int phase, bool longForm, bool& outFlag,
                            const CString& objectName) const;
    // Flags: 1 quadrants, 2 phase, 4 reverse stop.
    CString getMeasuredQuantityText(CString name, int flags, bool longForm) const;
    // Flags: 1 medium, 2 channel, 4 pulse weight, 8 quadrants and phase.
    CString getExternalInputText(CString name, int flags) const;
    CString getMonitorPrimaryValueText(MorivaObject* monitor) const;
    CString getSecondaryValuesText(MorivaObject* object) const;

    // The text with its placeholders "acmdt" filled from the logical name at
    // the positions the mask (a pattern) gives them.
    CString fillLogicalNamePlaceholders(const CString& text, const CString& logicalName, CString mask) const;

private:
    CString getAllQuadrantsText(int processing, int operation, int phase, bool longForm, bool& outFlag,
                                const CString& objectName) const;

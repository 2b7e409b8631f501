#pragma once
// The texts of objects: composite register texts, display-list, frame,
// reference, tree and detail texts, and the identification texts and small
// object services the views print them with.
#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class MorivaObject;

class DD_Texts : public DD_Area {
public:
    using DD_Area::DD_Area;

    // ---- Register texts made of string-table texts (L: the long form): quantities, phases, inputs, logical names.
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

    // ---- Display-list texts ("ER1 (1.8.1 ; ME1 +A)").
public:
    CString getDisplayListText(CString text) const;
    CString getObjectDisplayListText(MorivaObject* object) const;
    CString getDynamicNameTextByName(const CString& name) const;

private:
    CString getOtherDisplayListText(const CString& code, const CString& first) const;
    // The kind text of a display list; 0 for an index without one.
    int getDisplayListKindText(int index) const;

    // ---- Frame texts ("Demand Monitor 3", "TI-KA"), the control-signal text and two register-list helpers.
public:
    CString getFrameText(CString name) const;
    CString getObjectFrameText(MorivaObject* object) const;
    // The two columns of a capture-object entry ("CLK01-2"): the frame text
    // of its object, a tab and the attribute index; what the capture lists
    // print and offer.
    CString getCaptureObjectText(const CString& entry) const;
    // The control signal that drives the object, with its rate when asked.
    CString getControlSignalText(MorivaObject* object, bool withRate) const;
    // Character 17 of the user configuration (configuration-pair family);
    // NUL otherwise.
    char getUserConfigurationChar17() const;
    // The entries of the comma list that measure losses (configuration-pair
    // family; other families get the list back).
    CString filterLossesQuantities(const CString& list) const;

private:
    CString getEventCounterFrameText(MorivaObject* object, const CString& name, int index) const;
    CString getSwitchingFrameText(const CString& name, const CString& code, int index) const;

    // ---- Reference texts ("ER1 (1.8.1 ; ME1 +A) Energy", "[1.8.1] Energy 1 +A").
public:
    CString getReferenceText(CString name) const;
    CString getObjectReferenceText(MorivaObject* object) const;
    CString getObisReferenceText(CString name) const;
    CString getObjectObisReferenceText(MorivaObject* object) const;

private:
    // The kind text of a general data object; 0 for none.
    int getGdoKindText(int index) const;
    // The kind text of a group with an index table (second: a text after
    // it); 0 for an index without one, -1 for a group without a table.
    int getIndexedKindText(const CString& code, int index, int& second) const;
    // The kind text of the event registers of the other families' table.
    static int getOtherDelKindText(int index);

    // ---- Tree texts ("ER1\tEnergy ...": label, tab, kind text) and the OBIS line of capture-object lists.
public:
    CString getTreeText(CString name, bool showAddress, bool removeBlanks) const;
    CString getObjectTreeText(MorivaObject* object, const CString& name, bool showAddress, bool removeBlanks) const;

    // OBIS text, tab, the tree text's kind part.
    CString getObisLine(CString objectName, bool showAddress, bool removeBlanks, bool cLetters) const;

private:
    CString getRegisterTreeText(MorivaObject* object, const CString& code, int index, int column, bool showAddress,
                                bool removeBlanks, bool secondary) const;
    CString getEventCounterTreeText(MorivaObject* object, bool removeBlanks) const;

    // ---- Detail and summary texts: the multi-line hint of a register or monitor (lines separated by "\n\t") and its
    // line in printed group texts.
public:
    CString getObjectDetailText(CString name) const;
    CString getObjectDetailTextOf(MorivaObject* object) const;
    // One line of a printed group text: the display-list text, for a
    // register the secondary-values mark, and behind a tab the object's
    // identification string when it has one; empty for no object.
    CString getObjectSummaryText(MorivaObject* object) const;

    // ---- Small object services: activation by availability, identification texts, software version, display time.
public:
    void setObjectActiveByAvailability(const CString& objectName);
    // Runs the identification-string validation: GUI thread only.
    void updateIdStrings(const CString& objectList, bool freeText);
    CString findObjectsByDynamicName(const CString& logicalName) const;
    CString getIdentificationText(bool deviceIdentification) const;
    bool readSoftwareVersion(CString& out) const;
    bool writeSoftwareVersion(const CString& version);
    int getDisplayTime(const CString& objectName, bool second) const;
    void setDisplayTime(const CString& objectName, int value, bool second);
};

// The text of the object's "DynamicName"; empty without it.
CString getDynamicNameText(MorivaObject* object);
// The string-table text in brackets: "(text)", or " (text)".
CString formatTextInBrackets(int textId, bool leadingBlank);

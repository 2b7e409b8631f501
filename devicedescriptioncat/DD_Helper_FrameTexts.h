// Frame texts ("Demand Monitor 3", "TI-KA"), the control-signal text and two register-list helpers.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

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

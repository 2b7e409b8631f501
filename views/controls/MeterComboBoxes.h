#pragma once
// The combo boxes of the meter-configuration view that follow the meter's
// description: maximum current, R2 and accuracy class. Each refreshes when
// a subject it is attached to notifies.
#include <cstdint>

#include "base/AdvObserver.h"
#include "platform/CString.h"
#include "views/controls/StatusComboBox.h"

class DD_Helper;

// What the boxes read of the configuration model.
class ConfigurationQueries {
public:
    virtual ~ConfigurationQueries() = default;
    virtual int getConfigurationKind() const = 0;
    // "|"-separated, may be empty.
    virtual CString getR2Items() const = 0;
    virtual std::int64_t getBasicCurrent() const = 0;
    virtual std::int64_t getNominalVoltageRange() const = 0;
};

class ImaxComboBox : public AdvObserver, public GroupComboBox {
public:
    explicit ImaxComboBox(const DD_Helper* queries);
    ~ImaxComboBox() override = default;

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void refresh();

    // The group offered for the two pulse values, each as "%.1f".
    static int groupForPulseValues(const CString& a, const CString& b);

protected:
    // The meter's answers (the description's queries).
    virtual bool hasPrimaryValues() const;
    virtual void computeLedPulseValues(float& lower, float& upper) const;

private:
    const DD_Helper* m_queries;
};

class R2ComboBox : public AdvObserver, public StatusComboBox {
public:
    R2ComboBox(const ConfigurationQueries* model, int kind);
    ~R2ComboBox() override = default;

    void setEnabled(bool enable) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void refresh();

private:
    int itemCount() const;

    const ConfigurationQueries* m_model;
    int m_kind;
    bool m_allowed = true;
};

class AccuracyComboBox : public AdvObserver, public GroupComboBox {
public:
    static constexpr int kPartFlagsHint = 9;

    AccuracyComboBox(const DD_Helper* queries, const ConfigurationQueries* model);
    ~AccuracyComboBox() override = default;

    // A notification without a hint refreshes like any other.
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void refresh();

protected:
    virtual bool isVersionB41Plus() const;
    virtual bool isB40WithVariant5() const;
    virtual CString getDesignationChar2() const;
    virtual bool isVersionB23Plus() const;
    virtual bool isVersionB22Plus() const;
    virtual bool isVersionB20Plus() const;
    virtual bool hasReactive() const;
    virtual bool hasPrimaryValues() const;

private:
    int chooseGroup() const;

    const DD_Helper* m_queries;
    const ConfigurationQueries* m_model;
};

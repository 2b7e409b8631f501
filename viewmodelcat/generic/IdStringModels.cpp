#include "viewmodelcat/generic/IdStringModels.h"

#include <atomic>

#include "base/Conversion.h"
#include "base/FileTokenReader.h"
#include "base/ResourceMgmt.h"
#include "base/Seams.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/DisplayReadoutModel.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

constexpr const char* kEntryPrintWidths =
    "0.5|0.05|0.1|0.15|0.018|0.018|0.018|0.018|0.018|0.018|0.018|0.018|0.018|0.018|0.018";
constexpr const char* kQuestionFallback = "Wrong format of identification string.\nDou you want to use the string "
                                          "below ?\n\n%s\n";

seams::Slot<idStrings::Check> g_check;
seams::Slot<idStrings::Question> g_question;
// The database update runs on a worker while the GUI thread reads it.
std::atomic<bool> g_recheckEnabled{true};

bool ask(const CString& proposal)
{
    const idStrings::Question question = g_question.get();
    return question && question(idStrings::questionText(proposal));
}

CString withoutBlanks(CString text)
{
    text.Remove(' ');
    return text;
}

} // namespace

namespace idStrings {

Check setCheck(Check check)
{
    return g_check.install(std::move(check));
}

bool isCheckInstalled()
{
    return g_check.isInstalled();
}

bool check(const CString& text, CString& normalised, CString& proposal)
{
    const Check current = g_check.get();
    if (!current) {
        normalised = text;
        proposal = text;
        return true;
    }
    return current(text, normalised, proposal);
}

Question setQuestion(Question question)
{
    return g_question.install(std::move(question));
}

bool isQuestionInstalled()
{
    return g_question.isInstalled();
}

CString questionText(const CString& proposal)
{
    CString text;
    if (ResourceMgmt::formatString(text, kWrongFormatQuestionId, {proposal}) && !text.IsEmpty())
        return text;
    CString fallback = kQuestionFallback;
    fallback.Replace("%s", proposal);
    return fallback;
}

} // namespace idStrings

void setIdStringCheckEnabled(bool enabled)
{
    g_recheckEnabled = enabled;
}

bool isIdStringCheckEnabled()
{
    return g_recheckEnabled;
}

// --- IdStringModel

IdStringModel::IdStringModel(MorivaOctetString* part, const CString& specification) : m_octets(part)
{
    setUp(part, specification);
}

IdStringModel::IdStringModel(MorivaVisibleString* part, const CString& specification) : m_text(part)
{
    setUp(part, specification);
}

IdStringModel::~IdStringModel() = default;

void IdStringModel::setUp(MorivaPart* part, const CString& specification)
{
    setTitle(splitKeepingEmpty(specification, '|')[0]);
    setSpecRange(specification, 1, 1);
    elementModels::observe(part, this);
}

MorivaPart* IdStringModel::getPart() const
{
    if (m_text)
        return m_text;
    return m_octets;
}

CString IdStringModel::getIdString() const
{
    if (m_text)
        return m_text->getValue();
    return m_octets ? byteArrayToText(m_octets->getValue()) : CString();
}

CString IdStringModel::getValueString() const
{
    return valueText::join({getIdString()});
}

void IdStringModel::setValueString(const CString& text)
{
    const CString value = valueText::split(text)[0];
    if (m_text)
        m_text->setValue(value);
    else if (m_octets)
        m_octets->setValue(elementModels::textBytes(value));
}

void IdStringModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, getPart());
}

// --- IEC_MMI_Model

IEC_MMI_Model::IEC_MMI_Model(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description,
                             RootViewModel* root, const CString& nodeText)
{
    setTitle(getField(nodeText, "|", 0, false));
    setNodeKey(static_cast<std::uint32_t>(stringToLong(readFileToken(in))));
    ModelInfo info(description);
    info.readReferences(in, false);
    CString specification = readFileToken(in);
    if (LinkedResourceMgmt* library = LinkedResourceMgmt::peekInstance())
        library->translate(specification);
    setTitle(getField(specification, "|", 0, false));
    setSpecTail(specification, 1);

    m_object = info.getObject(0);
    m_name = dynamic_cast<MorivaOctetString*>(info.getPart(0));
    m_identification = dynamic_cast<MorivaOctetString*>(info.getPart(1));
    for (int i = 2; MorivaPart* part = info.getPart(i); ++i)
        if (auto* on = dynamic_cast<MorivaBool*>(part)) {
            m_switches.push_back(on);
            elementModels::observe(on, this);
        }
    if (description) {
        ModelInfo rubbish(description);
        if (rubbish.setReferences("LogicalRubbish,VisibleStrings,7", false, false))
            if (const auto* text = dynamic_cast<const MorivaVisibleString*>(rubbish.getPart(0)))
                m_blankLogicalName = text->getValue().Left(1) == "G";
    }
    readNodeTail(in, this, lorneMap, root);
    elementModels::observe(m_name, this);
    elementModels::observe(m_identification, this);

    // Arguments in the order first, second, fourth, third, fifth.
    setShape(new Shape("30|90|100", 10, 20, 30, 670, 180));
    getPrintShape().set(2, kEntryPrintWidths, true, "NNNNNNNNNNNNNNNNN");
}

IEC_MMI_Model::~IEC_MMI_Model() = default;

CString IEC_MMI_Model::getObjectName() const
{
    return m_object ? m_object->getName() : CString();
}

CString IEC_MMI_Model::storedIdString() const
{
    return m_identification ? byteArrayToText(m_identification->getValue()) : CString();
}

void IEC_MMI_Model::writeIdString(const CString& text)
{
    if (m_identification)
        m_identification->setValue(elementModels::textBytes(text));
}

std::uint16_t IEC_MMI_Model::getSwitchMask() const
{
    std::uint16_t mask = 0;
    for (size_t i = 0; i < m_switches.size() && i < 16; ++i)
        if (m_switches[i]->getValue() != 0)
            mask = static_cast<std::uint16_t>(mask | (1u << i));
    return mask;
}

CString IEC_MMI_Model::getValueString() const
{
    if (!isBound())
        return CString();
    return valueText::join({withoutBlanks(storedIdString()), byteArrayToHexString(m_name->getValue()),
                            uint32ToString(m_position), uint32ToString(getSwitchMask()),
                            uint32ToString(static_cast<std::uint32_t>(m_switches.size()))});
}

bool IEC_MMI_Model::acceptedText(const CString& text, CString& accepted)
{
    CString proposal;
    if (idStrings::check(text, accepted, proposal))
        return true;
    if (!ask(proposal))
        return false;
    CString ignored;
    return idStrings::check(proposal, accepted, ignored);
}

void IEC_MMI_Model::setValueString(const CString& text)
{
    if (m_busy || !isBound())
        return;
    m_busy = true;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    m_name->setValue(elementModels::leadingHexBytes(field(1)));
    const unsigned mask = static_cast<unsigned>(stringToLong(field(3)));
    for (size_t i = 0; i < m_switches.size(); ++i)
        m_switches[i]->setValue(i < 32 && ((mask >> i) & 1) ? 1 : 0);

    CString accepted;
    const bool passed = acceptedText(field(0), accepted);
    if (passed)
        writeIdString(accepted);
    // The view shows what is stored, the old string after a Cancel.
    notify();

    const std::uint16_t requested = static_cast<std::uint16_t>(stringToUInt16(field(2)));
    if (uint32ToString(requested) == field(2))
        movePosition(requested);
    m_busy = false;
    if (passed && isIdStringCheckEnabled())
        if (auto* list = dynamic_cast<DisplayReadoutModel*>(parent()))
            list->checkChildIdStrings();
}

void IEC_MMI_Model::movePosition(std::uint16_t requested)
{
    if (requested == m_position)
        return;
    const std::uint16_t old = m_position;
    // Typed as the place to go to: moving down, the entry itself leaves a
    // gap above.
    m_position = requested > old ? static_cast<std::uint16_t>(requested - 1) : requested;
    PositionHint hint;
    hint.setText(getObjectName());
    hint.setPosition(m_position);
    // The old position travels as the hint's value.
    hint.setValue(old);
    notify(this, &hint);
}

void IEC_MMI_Model::setPosition(std::uint16_t position)
{
    if (position == m_position)
        return;
    m_position = position;
    PositionHint hint;
    hint.setPosition(position);
    notify(this, &hint);
}

void IEC_MMI_Model::checkIdString()
{
    if (!isBound() || !isVisible(true, -1, -1))
        return;
    const CString stored = storedIdString();
    CString normalised;
    CString proposal;
    bool passed = idStrings::check(stored, normalised, proposal);
    if (!passed) {
        if (m_declined && m_declinedText == stored)
            return;
        if (ask(proposal)) {
            CString ignored;
            passed = idStrings::check(proposal, normalised, ignored);
        } else {
            m_declined = true;
            m_declinedText = stored;
            notify();
            return;
        }
    }
    if (passed && normalised != stored) {
        writeIdString(normalised);
        notify();
    }
}

void IEC_MMI_Model::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_identification);
    elementModels::addPart(info, m_name);
    if (m_object)
        info.addObject(m_object);
    for (MorivaBool* on : m_switches)
        elementModels::addPart(info, on);
}

CString IEC_MMI_Model::getSpecText() const
{
    return "\"" + title() + "\" ";
}

CString IEC_MMI_Model::printText() const
{
    CString text = "\t" + uint32ToString(m_position) + "\t" + withoutBlanks(storedIdString());
    if (m_blankLogicalName)
        text += "\t \t";
    else
        text += "\t" + (m_name ? byteArrayToHexString(m_name->getValue()) : CString()) + "\t";
    const std::uint64_t hidden = getFirstMaskBits(-1);
    for (size_t i = 0; i < m_switches.size(); ++i) {
        const bool masked = i + 3 < 64 && ((hidden >> (i + 3)) & 1) != 0;
        text += masked ? " " : (m_switches[i]->getValue() != 0 ? "x" : "-");
        text += "\t";
    }
    return text;
}

CString IEC_MMI_Model::getOneLineText() const
{
    return " [" + uint32ToString(m_position) + "][" + withoutBlanks(storedIdString()) + "]";
}

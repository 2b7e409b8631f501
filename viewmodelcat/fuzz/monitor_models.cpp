// Builds the profile, event, field-detection, control-input alert and
// signal-strength models without a meter with the first line of the input
// as specification, gives each the other lines as value texts, and runs
// the list, bit and signal texts of the lines through the models' text
// helpers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/resourcemodelbased/communication/SignalStrengthProfileModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/ControlInputAlertModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventTitleModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/FieldDetectionSignalModel.h"

namespace {

// The input gives one specification and up to 64 value texts. Six models are built from that
// specification and one empty ModelInfo, and each is prepared, fed the texts and made to write its
// defaults. The texts then go straight to static helpers of four of the classes, so that code is
// reached whatever the models did with them.
void exercise(Res2ndGenModel& model, const std::vector<CString>& texts)
{
    model.prepare(true);
    for (const CString& text : texts) {
        model.applyValueString(text);
        (void)model.getValueString();
        (void)model.checkRules();
        (void)model.printText();
        (void)model.getOneLineText();
        (void)model.isAvailable();
    }
    // Defaults come last and with both flag values, so they are written over whatever the texts
    // left, and also when there were no texts.
    model.writeDefaultValues(true);
    model.writeDefaultValues(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    std::getline(in, line);
    const CString spec(line.c_str());
    std::vector<CString> texts;
    // The line is read before the count is tested, so a 65th text is fetched and dropped. Nothing
    // reads the stream afterwards.
    while (std::getline(in, line) && texts.size() < 64)
        texts.emplace_back(line.c_str());

    // Shared by all six models and declared before them, so it outlives them.
    ModelInfo none;
    std::vector<std::unique_ptr<Res2ndGenModel>> models;
    models.push_back(std::make_unique<CaptureObjectListModel>(none, spec));
    models.push_back(std::make_unique<EventModel>(none, spec));
    models.push_back(std::make_unique<EventTitleModel>(none, spec));
    models.push_back(std::make_unique<FieldDetectionSignalModel>(none, spec));
    models.push_back(std::make_unique<ControlInputAlertModel>(none, spec));
    models.push_back(std::make_unique<SignalStrengthProfileModel>(none, spec));
    for (const auto& model : models)
        exercise(*model, texts);

    for (const CString& text : texts) {
        // The first character serves as a signed number from -128 to 127: 'A' gives 65, byte 0xFF
        // gives -1, and an empty text gives 0 without being indexed. Times four it stays within
        // -512 to 508, so the product cannot overflow.
        const int n = text.IsEmpty() ? 0 : static_cast<signed char>(text[0]);
        (void)CaptureObjectListModel::removeEntries(text, "PFR");
        (void)CaptureObjectListModel::removeEntries(text, text.Left(3));
        (void)EventModel::isEventBitSet(text, n * 4, n);
        (void)EventModel::isEventBitSet(text, 32, n);
        (void)ControlInputAlertModel::withTriggerBit(text, n, true);
        (void)ControlInputAlertModel::withTriggerBit(text, n, false);
        (void)FieldDetectionSignalModel::parseSignalIndex(text);
    }
    return 0;
}

// Builds every element model over free-standing parts with the first line
// of the input as specification, then gives it the rest as value texts
// (one a line) and reads back its texts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/BitModels.h"
#include "viewmodelcat/generic/ChoiceModels.h"
#include "viewmodelcat/generic/CurrentValueModel.h"
#include "viewmodelcat/generic/DisplayListModels.h"
#include "viewmodelcat/generic/DateModel.h"
#include "viewmodelcat/generic/EnumModels.h"
#include "viewmodelcat/generic/IdStringModels.h"
#include "viewmodelcat/generic/LinkedEnumModel.h"
#include "viewmodelcat/generic/ServiceModel.h"
#include "viewmodelcat/generic/StringModels.h"
#include "viewmodelcat/generic/TableModels.h"
#include "viewmodelcat/generic/TariffModels.h"
#include "viewmodelcat/generic/TimeArrowModels.h"
#include "viewmodelcat/generic/TypedNumericModels.h"
#include "viewmodelcat/generic/ValueModels.h"

namespace {

// One call cuts the input into a specification and at most eight value texts, creates the parts,
// builds the models over them, and then takes the models in list order through link resolution,
// the texts and execute. Several models sit on the same part, so what one model writes may be what
// a later one reads. The parts belong to local smart pointers and the models get bare addresses,
// which is why lifetimes matter here. Results are dropped, so a run shows crashes and sanitizer
// reports, not wrong texts.
template <class Part>
std::unique_ptr<Part> makePart()
{
    // The cast is unchecked: create() has to return an object that really is a Part and that the
    // caller may delete, because the unique_ptr takes ownership of it.
    return std::unique_ptr<Part>(static_cast<Part*>(Part::create()));
}

// Reading back after every single text makes the getters run on each intermediate state, not just
// the last one. With no texts the loop body is skipped and no getter is called.
void exercise(NodeModel& model, const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        model.setValueString(text.c_str());
        model.getValueString();
        model.printText();
        model.getExportText();
        model.quotedTitle();
        model.getOneLineText();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input bytes carry no terminating zero, so the length has to be passed along.
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string specification;
    std::getline(in, specification);
    std::vector<std::string> texts;
    // The count is tested before the read, so a ninth text is never fetched: ten lines after the
    // specification give eight texts. A one-line input gives none.
    for (std::string line; texts.size() < 8 && std::getline(in, line);)
        texts.push_back(line);
    // Goes through c_str(), so the specification ends at its first zero byte even if the line is
    // longer.
    const CString spec = specification.c_str();

    auto i8 = makePart<MorivaInt8>();
    auto u64 = makePart<MorivaUInt64>();
    auto enumeration = makePart<MorivaEnum>();
    auto flag = makePart<MorivaBool>();
    auto octets = makePart<MorivaOctetString>();
    auto text = makePart<MorivaVisibleString>();
    MorivaStructure structure;
    auto u8 = makePart<MorivaUInt8>();
    auto u8b = makePart<MorivaUInt8>();
    auto u32 = makePart<MorivaUInt32>();
    auto octets2 = makePart<MorivaOctetString>();
    std::unique_ptr<MorivaUInt16> u16[4] = {makePart<MorivaUInt16>(), makePart<MorivaUInt16>(),
                                            makePart<MorivaUInt16>(), makePart<MorivaUInt16>()};
    // Bare pointers to objects that u16 keeps owning. The same four words also sit under the
    // 16-bit models below.
    const std::vector<MorivaNumValue*> words = {u16[0].get(), u16[1].get(), u16[2].get(), u16[3].get()};

    // Declared after the parts, so if an exception unwinds this function the models are still
    // destroyed first.
    std::vector<std::unique_ptr<NodeModel>> models;
    models.emplace_back(new Int8Model(i8.get(), spec));
    models.emplace_back(new UInt64Model(u64.get(), spec));
    models.emplace_back(new OctetStringModel(octets.get(), spec));
    models.emplace_back(new TextOctetStringModel(octets.get(), spec));
    models.emplace_back(new VisibleStringModel(text.get(), spec, true));
    models.emplace_back(new VisibleStringHexModel(text.get(), spec));
    models.emplace_back(new ResEnumModel(enumeration.get(), spec, 0));
    models.emplace_back(new BoolEnumModel(flag.get(), spec));
    models.emplace_back(new EnumCheckBox(enumeration.get(), spec));
    models.emplace_back(new LinkedEnumModel(enumeration.get(), spec, spec));
    models.emplace_back(new NumValueModel(u64.get(), spec));
    models.emplace_back(new OSBitViewModel(octets.get(), spec));
    models.emplace_back(new HugeTextModel(text.get(), spec));
    models.emplace_back(new DateModel(&structure, spec, nullptr));
    models.emplace_back(new DateModelVS(text.get(), spec));
    models.emplace_back(new ServiceModel(i8.get(), spec));
    models.emplace_back(new ServiceModel(text.get(), spec));
    models.emplace_back(new DayTableModel(octets.get(), spec));
    // The first argument is null, so this model has to get through the value texts without
    // whatever that pointer would supply.
    models.emplace_back(new CurrentValueModel(nullptr, spec));
    models.emplace_back(new BitViewerModel(i8.get(), spec, 0x5A, spec, 0));
    models.emplace_back(new UInt8BitViewModel(u8.get(), spec));
    models.emplace_back(new UInt16BitViewModel(u16[0].get(), spec, nullptr));
    models.emplace_back(new UInt32BitViewModel(u32.get(), spec));
    models.emplace_back(new UInt64BitViewModel(u64.get(), u8.get(), spec));
    models.emplace_back(new TimeModel(u32.get(), spec));
    models.emplace_back(new ArrowModel(nullptr, "1", spec));
    models.emplace_back(new EnumUInt16Model(u16[1].get(), spec, spec));
    models.emplace_back(new ChannelSelectModel(u8.get(), spec, spec));
    models.emplace_back(new PhaseConfigModel(u16[2].get(), spec, spec, spec));
    models.emplace_back(new QuadrantConfigModel(u16[3].get(), spec, spec, spec));
    // 0x30 fits the 8-bit part used here, while 0x8000 and 0x0300 in the next two models need the
    // 16-bit parts they are given.
    models.emplace_back(new BitModifyModel(u8b.get(), spec, spec, spec, 0x30));
    models.emplace_back(new BitModify16Model(u16[0].get(), spec, spec, spec, 0x8000));
    models.emplace_back(new MultiBitModify16Model({u16[1].get(), u16[2].get()}, spec, spec, spec, 0x0300));
    models.emplace_back(new ResolutionModel(u8b.get(), spec, spec, spec));
    models.emplace_back(new ExTarifAssignModel(words, spec, spec, spec, 3));
    // The input's length picks the third argument, from 0 to 11: 30 bytes give 6. Adding a byte to
    // an input therefore changes this model too.
    models.emplace_back(
        new TarifsignalModel(u8.get(), u8b.get(), static_cast<std::uint8_t>(size % 12), spec, spec, spec));
    models.emplace_back(new TariffControlModel(octets.get(), spec));
    models.emplace_back(new IdStringModel(octets2.get(), spec));
    models.emplace_back(new IdStringModel(text.get(), spec));
    models.emplace_back(new IdERegisterModel(octets.get(), octets2.get(), u16[3].get(), nullptr, spec));
    for (auto& model : models) {
        // Links are resolved before the first text, with null passed instead of a tree to search.
        model->resolveLinks(nullptr);
        exercise(*model, texts);
        // Runs after the last text, so it acts on the state that text left, and before the next
        // model in the list is touched.
        model->execute();
    }
    // The models go before the parts they observe.
    models.clear();
    return 0;
}

// Logical, physical and rule model bodies from files a user may be handed.
// The first byte picks the reader. Every reader takes any text without
// crashing or hanging; a model read without error writes a body that reads
// back without error, with the same names and entries.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "meterinterfacecat/morivacat/RuleBase.h"
#include "meterinterfacecat/morivacat/RuleModel.h"
#include "platform/Folders.h"

namespace {

// Aborts rather than using assert, so it also fires in builds with NDEBUG, and the fuzzer reports
// the input as a crash.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Classes 3/0 and 7/1 (own class version 2); they live as long as the
// process.
void describeClasses()
{
    // The fuzzer calls the entry point many times in one process, while the classes are to be
    // registered with the shared manager just once.
    static bool done = false;
    if (done)
        return;
    done = true;
    // A writable array, because mkdtemp replaces the six X characters in place. If it fails, the
    // folder root stays as it was.
    char root[] = "/tmp/modelfuzzXXXXXX";
    if (::mkdtemp(root) != nullptr)
        platform::setFolderRootForTesting(root);
    auto* u16 = new MorivaSimpleTypeDescr(901, "UInt16", &MorivaUInt16::create);
    auto* registerStruct = new MorivaStructDescr(902, "RegisterStruct");
    registerStruct->addMember("Value", u16, 0);
    auto* profileStruct = new MorivaStructDescr(903, "ProfileStruct");
    profileStruct->addMember("Buffer", u16, 0);
    MorivaDescrManager* manager = MorivaDescrManager::getInstance();
    manager->addClassDescr(new MorivaClassDescr(3, 0, 0, registerStruct, &MorivaObject::create));
    manager->addClassDescr(new MorivaClassDescr(7, 1, 2, profileStruct, &MorivaObject::create));
}

// "class Rule <number>" makes a rule; any other class name none.
class FuzzRule : public RuleBase {
public:
    // The rule has no parts and accepts whatever it is given, so a run exercises the model's
    // reading and instantiating, not rule logic.
    bool checkPart(MorivaPart*) override { return true; }
    int getPartCount() const override { return 0; }
    MorivaPart* getPart(int) const override { return nullptr; }
    bool isEnabled() const override { return true; }
    // The new rule starts blank; the number is not carried over here.
    RuleBase* createInstance() override { return new FuzzRule(); }
    // Writes the same form that FuzzRuleFactory reads.
    void writeText(std::ostream& out, int) override { out << "class Rule " << getNumber() << " \n"; }
};

class FuzzRuleFactory : public RuleFactoryBase {
public:
    // Skips tokens up to the first "class", then wants "Rule" and a number. From "x class Rule 12"
    // it skips x and returns a rule numbered 12; from "class Other 3" it returns null with "Other"
    // already consumed.
    RuleBase* createRule(StreamReader& reader) override
    {
        for (;;) {
            const CString token = reader.getToken();
            // An empty token ends the search only at the end of the text; without this exit, text
            // lacking "class" would loop forever.
            if (token.IsEmpty() && reader.isEof())
                return nullptr;
            if (token == "class")
                break;
        }
        if (reader.getToken() != "Rule")
            return nullptr;
        auto* rule = new FuzzRule();
        rule->setNumber(stringToInt(reader.getToken()));
        return rule;
    }
    static std::unique_ptr<RuleFactoryBase> make() { return std::make_unique<FuzzRuleFactory>(); }
};

// Reads the text, writes the model, reads that output into a second model and compares the two.
void logical(const std::string& text)
{
    LogicalModel model;
    {
        // The explicit length keeps zero bytes inside the input from cutting it short. The block
        // ends the reader's life before the model is used, so the model cannot depend on it.
        StreamReader reader{CString(text.c_str(), static_cast<int>(text.size()))};
        model.read(reader);
    }
    // Rejecting the text is a valid result; the round trip is promised only for a model read
    // without error.
    if (model.hasError())
        return;
    std::ostringstream out;
    model.write(out);
    LogicalModel copy;
    StreamReader again{CString(out.str())};
    copy.read(again);
    check(!copy.hasError() && copy.getName() == model.getName());
    // Compared before the names, because the loop uses the first model's indices on the copy.
    check(copy.getObjects().getCount() == model.getObjects().getCount());
    for (int i = 0; i < model.getObjects().getCount(); ++i)
        check(copy.getObjects().getAt(i)->getName() == model.getObjects().getAt(i)->getName());
}

// The same round trip as logical(), but through standard streams, and the info text has to survive
// as well.
void physical(const std::string& text)
{
    PhysicalModel model;
    {
        std::istringstream in(text);
        model.read(in);
    }
    if (model.hasError())
        return;
    std::ostringstream out;
    model.write(out);
    PhysicalModel copy;
    std::istringstream again(out.str());
    copy.read(again);
    check(!copy.hasError() && copy.getName() == model.getName() && copy.getInfoText() == model.getInfoText());
    check(copy.getElements().getCount() == model.getElements().getCount());
    for (int i = 0; i < model.getElements().getCount(); ++i)
        check(copy.getElements().getAt(i)->getName() == model.getElements().getAt(i)->getName());
}

// Makes no round trip: it checks that each rule the model counts ends up in the target list. The
// error state is not consulted, so this must hold for malformed text too.
void rules(const std::string& text)
{
    RuleModel model;
    StreamReader reader{CString(text.c_str(), static_cast<int>(text.size()))};
    model.read(reader);
    RuleList target;
    model.instantiateRules("fuzz", nullptr, target);
    check(target.getCount() == model.getRuleCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no reader to pick, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    describeClasses();
    // Has to be set before rules() runs, so that rule text is parsed by the factory above.
    RuleFactoryBase::setMaker(&FuzzRuleFactory::make);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder makes each byte value valid: '0' is 48 and picks logical, '1' is 49 and picks
    // physical, '2' is 50 and picks rules.
    switch (data[0] % 3) {
    case 0: logical(text); break;
    case 1: physical(text); break;
    default: rules(text); break;
    }
    return 0;
}

// Every secret of the catalogue meter, listed by hand, against every text
// meant to be read that could carry it: the dumps, the object texts, the
// meter and converter traces, the IEC trace, the node explorer, the prints
// and the status texts. The files that keep secrets by their format (the
// production export) keep them, owner-only.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/documents/ApplicationObject.h"
#include "app/documents/ExportDDP.h"
#include "app/documents/tests/CatalogueSecrets.h"
#include "app/documents/tests/ExportTestSupport.h"
#include "base/TraceHint.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/IECData.h"
#include "dlms/client/tests/FakeLinkStack.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_Data.h"
#include "lpmconvertercat/framework/LPMTracer.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaByRefList.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaSecrets.h"
#include "meterinterfacecat/morivacat/MorivaService.h"
#include "platform/DataProtection.h"
#include "ui/Tree.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/dialogs/NodeModelExplorer.h"

namespace documentsTest {
namespace {

const std::string kMask = platform::MASKED_SECRET_TEXT;

// The lines a tracer writes while this lives.
class TraceCapture : public AdvObserver {
public:
    TraceCapture(Tracer& tracer, DWORD level) : m_tracer(tracer), m_level(tracer.getLevel())
    {
        tracer.enable();
        tracer.setLevel(level);
        tracer.attach(this, nullptr);
    }
    ~TraceCapture() override
    {
        m_tracer.detach(this);
        m_tracer.setLevel(m_level);
    }
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        if (const auto* line = dynamic_cast<const TraceHint*>(hint))
            text += std::string(line->getText().GetString()) + "\n";
    }
    std::string text;

private:
    Tracer& m_tracer;
    DWORD m_level;
};

// A node of the parameter tree bound to one part, showing its value.
class BoundNode : public NodeModel {
public:
    explicit BoundNode(MorivaPart* part) : m_part(part) { setTitle("Bound"); }
    CString getValueString() const override { return m_part->getTextValue(0); }
    void setValueString(const CString&) override {}
    void collectParts(ModelInfo& info) const override { info.addPart(m_part, false); }

private:
    MorivaPart* m_part;
};

std::string hexOf(const ByteArray& bytes)
{
    std::string text;
    char digits[4];
    for (BYTE b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        text += digits;
    }
    return text;
}

bool isService(const MorivaMember& member)
{
    return dynamic_cast<const MorivaService*>(&member) != nullptr;
}

class SecretOutputsTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        auto logical = makeLogicalMeter();
        ASSERT_NO_FATAL_FAILURE(fillSecrets(*logical));
        dd = logical.get();
        application.setDeviceDescription(logical.release(), false);
    }

    MorivaMember* member(const CatalogueSecret& secret) { return dd->findMember(secret.object, secret.member); }

    // The description's trace of a write of the member, and its status
    // text after the meter refused a second one.
    std::string writeTrace(const CatalogueSecret& secret, std::string& status)
    {
        MorivaMember* m = member(secret);
        testing_support::LayerWithFakeStack meter;
        meter.layer.getDLMSMgmt().setShortNameAddressing(false);
        meter.layer.getDLMSMgmt().setLoadSoftwareVersion(false);
        meter.layer.initCommandHandler();
        meter.associate();
        const bool service = isService(*m);
        for (const char* answer : {service ? "C7 01 C1 00 00" : "C5 01 C1 00", service ? "C7 01 C1 03 00" : "C5 01 C1 03"})
            meter.stack->answers.push_back(testing_support::withAnswerHeader(testing_support::hex(answer)));
        TraceCapture trace(*dd->getTracer(), 3);
        m->setTouched(true);
        dd->writeToMeter(&meter.layer, 0, false);
        m->setTouched(true);
        dd->writeToMeter(&meter.layer, 0, false);
        m->clearTouched();
        status = m->getStatusText().GetString();
        return trace.text;
    }

    // The description's trace of a read that brings the secret back.
    std::string readTrace(const CatalogueSecret& secret)
    {
        MorivaMember* m = member(secret);
        std::unique_ptr<DLMS_Data> value(m->toDlmsData());
        AXDR_Message encoded;
        value->appendAXDRMessage(encoded);
        testing_support::LayerWithFakeStack meter;
        meter.layer.getDLMSMgmt().setShortNameAddressing(false);
        meter.layer.getDLMSMgmt().setLoadSoftwareVersion(false);
        meter.layer.initCommandHandler();
        meter.associate();
        meter.stack->answers.push_back(
            testing_support::withAnswerHeader(testing_support::hex("C4 01 C1 00 " + hexOf(encoded.getBuffer()))));
        TraceCapture trace(*dd->getTracer(), 3);
        m->setTouched(true);
        std::unique_ptr<MorivaByRefList> members(dd->collectMembers(0, MorivaPartFlags::P_ASWDEFINED, 0));
        dd->sendCommandQueue(&meter.layer, members.get(), true);
        m->clearTouched();
        EXPECT_NE(trace.text.find("dlms read"), std::string::npos) << trace.text;
        return trace.text;
    }

    // Every item of the explorer over a node bound to the secret, and the
    // watch's value cell of it.
    std::string explorerText(MorivaPart& part, bool& maskShown)
    {
        BoundNode node(&part);
        node.releaseNotifications();
        NodeModelExplorer explorer(nullptr, &node, nullptr, nullptr);
        EXPECT_TRUE(explorer.create());
        explorer.show();
        explorer.refreshTree();
        ui::test::pump();
        std::string text;
        maskShown = false;
        const ui::Tree& tree = *explorer.tree();
        const std::function<void(ui::TreeItem)> walk = [&](ui::TreeItem first) {
            for (ui::TreeItem i = first; i; i = tree.getNextSibling(i)) {
                const std::string item = tree.getItemText(i);
                text += item + "\n";
                maskShown = maskShown || item.find("=<" + kMask + ">") != std::string::npos;
                walk(tree.getChild(i));
            }
        };
        walk(tree.getRoot());
        ElementWatch watch(nullptr);
        EXPECT_TRUE(watch.create());
        watch.addElement(&part, nullptr);
        text += watch.getCellText(0, 1);
        NonModalDialogManager::getInstance()->deleteInstance();
        return text;
    }

    // The production export with a converter that moves every secret with
    // the access keywords of its kind; the converters' trace of it.
    std::string exportTrace(std::string& exported)
    {
        std::string body;
        int number = 0;
        for (const CatalogueSecret& secret : kCatalogueSecrets) {
            MorivaPart* part = secretPart(*dd, secret);
            std::vector<const char*> keywords = {"STR"};
            if (dynamic_cast<MorivaOctetString*>(part) != nullptr)
                keywords.push_back("OSTR");
            if (dynamic_cast<MorivaNumValue*>(part) != nullptr)
                keywords.push_back("NUM");
            std::string reference = std::string(secret.object) + "." + secret.member + ".0";
            if (*secret.path != '\0')
                reference += std::string(".") + secret.path;
            for (const char* keyword : keywords)
                body += std::to_string(++number) + " SET " + keyword + ":" + reference + " vs. " + keyword + ":" +
                        reference + " end\r\n";
        }
        writeProductionConverter("B11", body);
        auto* version = dynamic_cast<MorivaVisibleString*>(dd->findPart("CFG01.SoftwareVersion.0"));
        EXPECT_NE(version, nullptr);
        version->setValue("B11");
        dd->refreshHelper();
        std::filesystem::create_directories(rootPath("out"));

        TraceCapture converters(LPMTracer::getInstance(), 3);
        TraceCapture description(*dd->getTracer(), 3);
        ExportDDP visitor(rootPath("out/name.prd").c_str(), false, false);
        EXPECT_EQ(application.accept(&visitor), ExportDDP::kDone) << converters.text;
        exported = rootPath("out/name_B11.prd");
        EXPECT_GT(converters.text.size(), 0u);
        return converters.text + description.text;
    }

    ApplicationObject application;
    DeviceDescription* dd = nullptr;
};

TEST_F(SecretOutputsTest, TheRuleFindsExactlyTheListedSecrets)
{
    auto listed = [](const MorivaObject& object, const MorivaMember& member) -> const CatalogueSecret* {
        for (const CatalogueSecret& secret : kCatalogueSecrets)
            if (object.getName() == secret.object && member.getName() == secret.member)
                return &secret;
        return nullptr;
    };
    int members = 0;
    for (int o = 0; o < dd->getObjectCount(); ++o) {
        MorivaObject* object = dd->getObject(o);
        for (int m = 0; m < object->getMemberCount(); ++m) {
            MorivaMember* mem = object->getMember(m);
            if (mem == nullptr || mem->getValuePart() == nullptr)
                continue;
            ++members;
            const CatalogueSecret* secret = listed(*object, *mem);
            const std::string name = std::string(object->getName()) + "." + mem->getName().GetString();
            EXPECT_EQ(morivaSecrets::holdsSecret(*mem), secret != nullptr) << name;
            // Secret: the listed part and everything below it.
            const MorivaPart* secretValue = secret != nullptr ? secretPart(*dd, *secret) : nullptr;
            const std::function<void(const MorivaPart&, bool)> walk = [&](const MorivaPart& part, bool below) {
                const bool expected = below || &part == secretValue;
                EXPECT_EQ(morivaSecrets::isSecret(part), expected) << name << " " << part.getTextValue(0).GetString();
                for (int i = 0; i < part.getChildCount(); ++i)
                    if (const auto* child = dynamic_cast<const MorivaPart*>(part.getChild(i)))
                        walk(*child, expected);
            };
            walk(*mem->getValuePart(), false);
        }
    }
    EXPECT_GT(members, 500);
}

TEST_F(SecretOutputsTest, NoTextMeantToBeReadShowsASecret)
{
    std::string dump;
    {
        std::ostringstream out;
        const MorivaMember::SecretsBlanked blanked;
        dd->writeToStream(out);
        dump = out.str();
    }
    EXPECT_NE(dump.find("NominalVoltage"), std::string::npos);

    for (const CatalogueSecret& secret : kCatalogueSecrets) {
        SCOPED_TRACE(secretName(secret));
        MorivaMember* m = member(secret);
        MorivaPart* part = secretPart(*dd, secret);
        ASSERT_NE(part, nullptr);
        BoundNode node(part);
        std::string status;
        bool maskShown = false;
        const struct {
            const char* output;
            std::string text;
        } outputs[] = {
            {"dump", dump},
            {"object tree text", m->getObject()->getTreeText(0).GetString()},
            {"write trace", writeTrace(secret, status)},
            {"status text", status},
            {"read trace", isService(*m) ? std::string() : readTrace(secret)},
            {"explorer", explorerText(*part, maskShown)},
            {"print", node.readablePrintText().GetString()},
            {"tree text", node.readableOneLineText().GetString()},
        };
        for (const auto& o : outputs)
            EXPECT_EQ(shownSecret(o.text), "") << o.output << ":\n" << o.text;
        EXPECT_TRUE(maskShown) << "the explorer shows the secret part masked";
        EXPECT_EQ(node.readablePrintText(), CString("\t") + platform::MASKED_SECRET_TEXT);
        // What is no secret shows.
        EXPECT_NE(m->getObject()->getTreeText(0).Find("LogicalName"), -1);
    }
}

TEST_F(SecretOutputsTest, TheIecTraceHidesThePasswordWrites)
{
    for (const char* name : {"WriteW5", "WriteW5Profile"}) {
        SCOPED_TRACE(name);
        MorivaMember* command = dd->findMember("IEC01", name);
        ASSERT_NE(command, nullptr);
        dynamic_cast<MorivaVisibleString*>(command->getValuePart()->findByPath("Command"))->setValue("W5");
        WORD code = 0;
        std::unique_ptr<IECData> data(IECFactory::createIECData(command, code));
        ASSERT_NE(data, nullptr);
        const ByteArray& sent = data->getCommandItem()->getData();
        EXPECT_NE(shownSecret(std::string(sent.begin(), sent.end())), "") << "the meter gets the password";
        EXPECT_EQ(shownSecret(data->getTraceData().GetString()), "");
    }
}

TEST_F(SecretOutputsTest, TheProductionExportKeepsTheSecretsOwnerOnlyAndTracesNone)
{
    std::string exported;
    const std::string trace = exportTrace(exported);
    EXPECT_EQ(shownSecret(trace), "") << trace;
    EXPECT_NE(trace.find(kMask), std::string::npos) << "the strategies' lines are there, masked";
    // The file keeps its format: the secrets travel to the production line.
    const std::string file = readBytes(exported);
    EXPECT_NE(file.find(kSecretOctetsText), std::string::npos);
    EXPECT_NE(file.find(kSecretText), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(exported.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
} // namespace documentsTest

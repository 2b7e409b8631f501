#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "viewmodelcat/framework/ComSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/SMSTestModel.h"
#include "views/dialogs/StatusDialog.h"
#include "views/forms/communication/SMSTestView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

using View = SMSTestView;
using Model = ScriptedModel<SMSTestModel>;

// Keeps what each job asked for; the test says what the meter answered.
class SmsDocument : public FormDocument {
public:
    struct Job {
        BYTE load = 9, partsOnly = 9;
        int viewCode = -1;
        int parts = 0;
        MorivaPart* firstPart = nullptr;
        int waitBefore = -1, retryWait = -1;
        bool checked = false;
        CString expected;
        std::vector<Job> subJobs;
    };
    static Job record(const ServiceTreeComSpec& job)
    {
        Job seen;
        seen.load = job.isLoad();
        seen.partsOnly = job.isPartsOnly();
        seen.viewCode = job.getViewCode();
        seen.parts = job.getPartCount();
        seen.firstPart = job.getPart(0);
        seen.waitBefore = job.getWaitBefore();
        seen.retryWait = job.getRetryWait();
        seen.checked = job.isCheckEnabled() != 0;
        seen.expected = job.getExpectedResult();
        for (int i = 0; i < job.getSubJobCount(); ++i)
            seen.subJobs.push_back(record(*job.getSubJob(i)));
        return seen;
    }
    bool executeCommunication(ComSpec& job) override
    {
        if (auto* tree = dynamic_cast<ServiceTreeComSpec*>(&job))
            jobs.push_back(record(*tree));
        dialogOpen = StatusDialog::getInstance(false, false) != nullptr;
        if (during)
            during();
        if (fail)
            job.setError("Communication", 1);
        return !fail;
    }
    std::vector<Job> jobs;
    std::function<void()> during;
    bool fail = false;
    bool dialogOpen = false;
};

class SMSTestViewTest : public ScriptedFormTest {
protected:
    void SetUp() override
    {
        ScriptedFormTest::SetUp();
        pane.document = &document;
    }
    void TearDown() override
    {
        pane.document = nullptr;
        ScriptedFormTest::TearDown();
    }
    std::unique_ptr<Model> sms(const char* text) { return scripted<SMSTestModel>("SMS01", "TITLE=SMS Test", text); }
    SmsDocument document;
};

TEST_F(SMSTestViewTest, ComposingBuildsTheSendCommandAndALongOneIsFramedButSent)
{
    auto m = sms("|-1||1");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    typeInto(*v, View::kPhoneId, "0123");
    typeInto(*v, View::kMessageId, "abc");
    const std::string at = shownIn(*v, View::kAtId);
    EXPECT_EQ(at, "+CMGS=0123<0D>abc<1A>");
    EXPECT_EQ(View::countedLength(at.c_str()), 15);
    EXPECT_FALSE(item(*v, View::kInsertCrId).isEnabled()) << "the composed string is not edited by hand";

    typeInto(*v, View::kMessageId, std::string(50, 'x').c_str());
    for (int id : {View::kAtId, View::kPhoneId, View::kMessageId})
        EXPECT_FALSE(static_cast<StatusEdit*>(&item(*v, id))->isValid()) << id;
    clickOn(item(*v, View::kSendId));
    ASSERT_EQ(document.jobs.size(), 1u);
    EXPECT_EQ(field(m->lastSent(), 0), "+CMGS=0123<0D>" + std::string(50, 'x') + "<1A>");
    EXPECT_EQ(field(m->lastSent(), 1), "1");
}

TEST_F(SMSTestViewTest, SendingWritesTheStringWaitsAndPollsTheStatusUntilAnOutcome)
{
    auto m = sms("+CMGS=1<0D>a<1A>|-1||1");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    document.during = [&] { m->shown = "+CMGS=1<0D>a<1A>|1||1"; };
    clickOn(item(*v, View::kSendId));
    ASSERT_EQ(document.jobs.size(), 1u);
    const SmsDocument::Job& job = document.jobs[0];
    EXPECT_EQ(job.load, 0);
    EXPECT_EQ(job.partsOnly, 1);
    EXPECT_EQ(job.viewCode, 0);
    EXPECT_EQ(job.parts, 1);
    EXPECT_EQ(job.firstPart, m->getTestStringPart());
    EXPECT_FALSE(job.checked);
    ASSERT_EQ(job.subJobs.size(), 2u);
    EXPECT_EQ(job.subJobs[0].parts, 0);
    EXPECT_EQ(job.subJobs[0].waitBefore, 5500);
    const SmsDocument::Job& poll = job.subJobs[1];
    EXPECT_EQ(poll.load, 1);
    EXPECT_EQ(poll.firstPart, m->getStatusPart());
    EXPECT_TRUE(poll.checked);
    EXPECT_EQ(std::string(poll.expected.GetString()), "0|1|4");
    EXPECT_EQ(poll.retryWait, 1000);

    EXPECT_TRUE(document.dialogOpen);
    EXPECT_EQ(StatusDialog::getInstance(false, false), nullptr) << "the run's dialog is closed";
    EXPECT_EQ(v->getState(), View::Successful);
    EXPECT_EQ(v->getPictureIndex(), 3);
    EXPECT_NE(shownIn(*v, View::kStatusTextId).find("SMS Transmission successful"), std::string::npos);
    EXPECT_EQ(field(v->getValueString(), 2), "1");

    // Reading polls the status alone.
    clickOn(item(*v, View::kReadId));
    ASSERT_EQ(document.jobs.size(), 2u);
    EXPECT_EQ(document.jobs[1].load, 1);
    EXPECT_EQ(document.jobs[1].firstPart, m->getStatusPart());
    EXPECT_TRUE(document.jobs[1].subJobs.empty());
}

TEST_F(SMSTestViewTest, TheOutcomeSetsStatePictureAndResult)
{
    struct Case {
        const char* status;
        bool fail;
        View::State state;
        int picture;
        const char* text;
        const char* result;
    } const cases[] = {
        {"1", false, View::Successful, 3, "SMS Transmission successful", "1"},
        {"0", false, View::Failed, 2, "SMS Transmission failed!", "0"},
        {"4", false, View::Failed, 2, "Incompatible Communication Unit for SMS", "0"},
        {"2", false, View::Processing, 1, "GSM Module busy", "-1"},
        {"1", true, View::CommunicationError, 2, "Communication error", "-1"},
    };
    for (const Case& c : cases) {
        auto m = sms("AT|-1||0");
        auto v = form<View>(*m);
        ASSERT_TRUE(v);
        document.fail = c.fail;
        document.during = [&] { m->shown = ("AT|" + std::string(c.status) + "||0").c_str(); };
        clickOn(item(*v, View::kReadId));
        EXPECT_EQ(v->getState(), c.state) << c.status;
        EXPECT_EQ(v->getPictureIndex(), c.picture) << c.status;
        EXPECT_NE(shownIn(*v, View::kStatusTextId).find(c.text), std::string::npos) << c.status;
        EXPECT_EQ(field(v->getValueString(), 2), c.result) << c.status;
    }
}

TEST_F(SMSTestViewTest, WithoutADocumentOrWithTheFormGoneTheRunLeavesNothingBehind)
{
    auto m = sms("AT|-1||0");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    pane.document = nullptr;
    clickOn(item(*v, View::kSendId));
    EXPECT_TRUE(document.jobs.empty());
    EXPECT_EQ(v->getState(), View::Idle);
    EXPECT_EQ(shownIn(*v, View::kStatusTextId).find("SMS Processing"), std::string::npos);

    // The run rebuilds the tree and deletes the form.
    pane.document = &document;
    document.during = [&] { v.reset(); };
    clickOn(item(*v, View::kSendId));
    EXPECT_EQ(document.jobs.size(), 1u);
    EXPECT_FALSE(v);
    EXPECT_EQ(StatusDialog::getInstance(false, false), nullptr);
}

} // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "base/ErrorHandlerInterface.h"
#include "base/ErrorSystemText.h"
#include "base/ErrorTextManager.h"
#include "platform/LastError.h"
#include "platform/StringTable.h"

namespace {

// Installs a small string table as the program's own for one test.
class ErrorTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_table.parse("3700 \"*No Error\"\n"
                                  "3701 \"*Lower layer error\"\n"
                                  "3705 \"DLMS five\"\n"
                                  "3709 \"DLMS nine\"\n"
                                  "8250 \"Modem fifty\"\n"
                                  "19705 \"Common five\"\n"
                                  "19800 \"No Warning\"\n"
                                  "19900 \"No Info\"\n"
                                  "19902 \"Common info two\"\n"));
        m_previousProgram = platform::setProgramModule(&m_table);
        m_previousResource = platform::setResourceModule(nullptr);
    }
    void TearDown() override
    {
        platform::setResourceModule(m_previousResource);
        platform::setProgramModule(m_previousProgram);
    }

    StringTable m_table;
    HMODULE m_previousProgram = nullptr;
    HMODULE m_previousResource = nullptr;
};

ErrorTextManager& texts()
{
    return *ErrorTextManager::getInstance();
}

// A handler with a chain of the given codes, head first, all in DLMSCat.
void recordChain(ErrorHandlerInterface& handler, std::vector<DWORD> codes)
{
    RealError* chain = nullptr;
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        auto* outer = new RealError(*it, chain, "DLMSCat", SEVERITY_ERROR);
        outer->setDetailText(CString("detail ") + CString(std::to_string(*it)));
        delete chain;
        chain = outer;
    }
    handler.setError(chain->getCode(), chain->getSeverity(), chain->getDetailText(), chain->getInner());
    delete chain;
}

TEST(ErrorHandler, FirstErrorStaysUntilReset)
{
    ErrorHandlerInterface h("CommonCat");
    EXPECT_FALSE(h.hasError());
    h.setError(5);
    h.setError(7, SEVERITY_WARNING, "later");
    h.addError(8);
    EXPECT_EQ(h.getErrorCode(), 5u);
    EXPECT_EQ(h.getSeverity(), SEVERITY_ERROR);
    EXPECT_EQ(h.getErrorCount(), 1);

    h.resetError();
    EXPECT_FALSE(h.hasError());
    h.setError(7, SEVERITY_WARNING, "later");
    EXPECT_EQ(h.getErrorCode(), 7u);
    EXPECT_EQ(h.getSeverity(), SEVERITY_WARNING);
    EXPECT_EQ(h.getDetailText(), "later");
    EXPECT_EQ(h.getCategory(), "CommonCat");
}

TEST(ErrorHandler, EmptyHandlerAnswers)
{
    ErrorHandlerInterface h("HDLCCat");
    EXPECT_EQ(h.getError(), nullptr);
    EXPECT_EQ(h.getErrorAt(0), nullptr);
    EXPECT_EQ(h.getErrorCode(), 0u);
    EXPECT_EQ(h.getErrorCount(), 0);
    EXPECT_EQ(h.getSeverity(), SEVERITY_NONE);
    EXPECT_EQ(h.getResourceId(), 0u);
    EXPECT_EQ(h.getErrorText(), "There is no Error");
    EXPECT_EQ(h.getLastErrorText(), "There is no Error");
    EXPECT_EQ(h.getErrorTextAt(2), "There is no Error");
    EXPECT_EQ(h.getLastErrorCategory(), "HDLCCat");
    EXPECT_EQ(h.getErrorCategoryAt(0), "HDLCCat");
    EXPECT_EQ(h.getDetailText(), "");
    EXPECT_EQ(h.getLastDetailText(), "");
    EXPECT_EQ(h.getDetailTextAt(1), "");
    EXPECT_EQ(h.getAllErrorTexts(), "");
    EXPECT_EQ(h.buildErrorReport(), "");
}

TEST_F(ErrorTexts, LowerLayerErrorBecomesTheCause)
{
    ErrorHandlerInterface lower("CommonCat");
    lower.setError(5, SEVERITY_ERROR, "port closed");
    ErrorHandlerInterface middle("CommonCat");
    middle.setError(9, SEVERITY_ERROR, "", lower.getError());
    ErrorHandlerInterface upper("DLMSCat");
    upper.setError(ERRCODE_LOWER_LAYER, SEVERITY_ERROR, "read failed", middle.getError());

    // The cause was copied: the lower layers can forget theirs.
    lower.resetError();
    middle.resetError();

    ASSERT_EQ(upper.getErrorCount(), 3);
    EXPECT_EQ(upper.getErrorAt(0)->getCode(), 1u);
    EXPECT_EQ(upper.getErrorAt(1)->getCode(), 9u);
    EXPECT_EQ(upper.getErrorAt(2)->getCode(), 5u);
    EXPECT_EQ(upper.getErrorAt(5), upper.getErrorAt(2)); // past the end: the root cause
    EXPECT_EQ(upper.getErrorCategoryAt(0), "DLMSCat");
    EXPECT_EQ(upper.getErrorCategoryAt(2), "CommonCat");
    EXPECT_EQ(upper.getLastErrorCategory(), "CommonCat");
    EXPECT_EQ(upper.getLastDetailText(), "port closed");
    EXPECT_EQ(upper.getDetailTextAt(1), "");
    EXPECT_EQ(upper.getErrorText(), "*Lower layer error");
    EXPECT_EQ(upper.getLastErrorText(), "Common five");
    EXPECT_EQ(upper.getAllErrorTexts(), "*Lower layer error\n\nCommon five");
    EXPECT_EQ(upper.getResourceId(), 19709u); // first code above 1

    // What failed, in its own words, beyond the error that carries it.
    ErrorHandlerInterface carrier("DLMSCat");
    ErrorHandlerInterface cause("CommonCat");
    cause.setError(5, SEVERITY_ERROR, "port closed");
    carrier.setError(ERRCODE_LOWER_LAYER, SEVERITY_ERROR, "read failed", cause.getError());
    EXPECT_EQ(carrier.getSpecificError(), carrier.getErrorAt(1));
    EXPECT_EQ(carrier.getSpecificErrorText(), "Common five");
    EXPECT_EQ(carrier.getSpecificDetailText(), "port closed");
    EXPECT_EQ(carrier.getErrorText(), "*Lower layer error");
    EXPECT_EQ(ErrorHandlerInterface("DLMSCat").getSpecificErrorText(), ErrorHandlerInterface::kNoErrorText);
}

TEST(ErrorHandler, CopiesAreIndependent)
{
    ErrorHandlerInterface a("CommonCat");
    recordChain(a, {1, 9});
    ErrorHandlerInterface b(a);
    a.resetError();
    ASSERT_EQ(b.getErrorCount(), 2);
    EXPECT_EQ(b.getErrorAt(1)->getCode(), 9u);
    EXPECT_EQ(b.getDetailTextAt(1), "detail 9");

    RealError original(3, b.getError(), "DLMSCat", SEVERITY_INFO);
    RealError copy = original;
    original = RealError(4, nullptr, "HDLCCat", SEVERITY_ERROR);
    ASSERT_TRUE(copy.hasInner());
    EXPECT_EQ(copy.getInner()->getInner()->getCode(), 9u);
    EXPECT_FALSE(original.hasInner());
}

TEST(ErrorHandler, DelegateReceivesEverything)
{
    ErrorHandlerInterface shared("DLMSCat");
    ErrorHandlerInterface layer("HDLCCat");
    ASSERT_TRUE(layer.setDelegate(&shared));

    layer.addError(6, SEVERITY_WARNING);
    EXPECT_EQ(shared.getErrorCode(), 6u);
    EXPECT_FALSE(layer.getOwnErrorStatus().hasError());
    EXPECT_TRUE(layer.hasError());
    EXPECT_EQ(layer.getError(), shared.getError());
    EXPECT_EQ(layer.getErrorStatus(), shared.getErrorStatus());
    EXPECT_EQ(layer.getCategory(), "DLMSCat");

    layer.setError(7); // the delegate's first error stays
    EXPECT_EQ(shared.getErrorCode(), 6u);

    // Errors recorded in the own chain before delegating are cleared too.
    ErrorHandlerInterface other("HDLCCat");
    other.setError(3);
    other.setDelegate(&shared);
    other.resetError();
    EXPECT_FALSE(shared.hasError());
    EXPECT_FALSE(other.getOwnErrorStatus().hasError());

    layer.setDelegate(nullptr);
    EXPECT_FALSE(layer.hasError());
    EXPECT_EQ(layer.getCategory(), "HDLCCat");
}

TEST(ErrorHandler, DelegateCircleIsRefused)
{
    ErrorHandlerInterface a("CommonCat"), b("CommonCat"), c("CommonCat");
    EXPECT_FALSE(a.setDelegate(&a));
    EXPECT_TRUE(a.setDelegate(&b));
    EXPECT_TRUE(b.setDelegate(&c));
    EXPECT_FALSE(c.setDelegate(&a));
    EXPECT_EQ(c.getDelegate(), nullptr);
    a.setError(4);
    EXPECT_EQ(c.getErrorCode(), 4u); // delegates chain through
}

// A guarded handler, as a layer's is.
class SharedErrorState : public ErrorHandlerInterface {
public:
    explicit SharedErrorState(const CString& category) : ErrorHandlerInterface(category) { guardErrorState(); }
};

TEST(ErrorHandler, GuardedStateTakesCallsFromSeveralThreads)
{
    SharedErrorState layer("HDLCCat");
    ErrorHandlerInterface upper("DLMSCat");
    ASSERT_TRUE(upper.setDelegate(&layer));
    EXPECT_TRUE(layer.isErrorStateGuarded());
    EXPECT_FALSE(upper.isErrorStateGuarded());

    // A worker records and clears, a canceller records, a caller reads and
    // reports; each through the delegate as well as directly.
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            layer.addError(2);
            layer.resetError();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i)
            upper.setError(17, SEVERITY_ERROR, "cancelled");
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            const DWORD code = upper.getErrorCode();
            EXPECT_TRUE(code == 0 || code == 2 || code == 17) << code;
            (void)layer.getAllErrorTexts();
            (void)upper.buildErrorReport();
            (void)layer.getErrorCount();
        }
    });
    for (std::thread& t : threads)
        t.join();
    layer.resetError();
    upper.setError(17);
    EXPECT_EQ(layer.getErrorCode(), 17u);

    // A copy of a guarded handler is guarded as well.
    const SharedErrorState copy(layer);
    EXPECT_TRUE(copy.isErrorStateGuarded());
    EXPECT_EQ(copy.getErrorCode(), 17u);
}

TEST(CatRanges, EndAndClassification)
{
    CatRanges r(3425, 3450, 3475);
    EXPECT_EQ(r.getEnd(), 3500u);
    EXPECT_EQ(CatRanges(1, 2, 3, 77).getEnd(), 77u);
    EXPECT_FALSE(r.contains(3424));
    EXPECT_TRUE(r.contains(3425));
    EXPECT_TRUE(r.contains(3499));
    EXPECT_FALSE(r.contains(3500));
    EXPECT_EQ(r.classify(3430) & 0xFF, 0u);
    EXPECT_EQ(r.classify(3460) & 0xFF, 1u);
    EXPECT_EQ(r.classify(3499) & 0xFF, 2u);
    EXPECT_EQ(r.classify(3500) & 0xFF, 0xFFu);
    EXPECT_EQ(r.classify(3500) & ~0xFFu, 3500u & ~0xFFu);
}

TEST(ErrorTextManager, IdentifierTable)
{
    struct Case {
        const char* category;
        DWORD code;
        BYTE severity;
        DWORD id;
    };
    const Case cases[] = {
        {"DLMSCat", 1, 0, 3701},
        {"dlmscat", 5, 1, 3805}, // names ignore case
        {"CommonCat", 2, 2, 19902},
        {"CommonCat", 2, 3, 19902}, // "none" uses the information range
        {"CommonCat", 999, 0, 20699},
        {"CommonCat", 1000, 0, 0},
        {"CommonCat", 2, 4, 0},
        {"NoSuchCat", 2, 0, 0},
        {"DeviceModelCat", 10, 2, 3485},
        {"ODBCDataCat", 3, 1, 15428},
        {"DLMSCOMCat", 10, 0, 4010},
        {"WrapperCat", 0, 2, 8600},
        {"QuorlaCat", 7, 0, 20207},
        {"ModemCat", 50, 0, 8250},
        {"ModemCat", 250, 0, 8250}, // codes from 200 on are offset, as for the text
        {"ModemCat", 1150, 0, 9150},
        {"ModemCat", 1200, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts().getId(c.category, c.code, c.severity), c.id)
            << c.category << " " << c.code << " " << int(c.severity);
}

TEST_F(ErrorTexts, TextsAndFailureTexts)
{
    EXPECT_EQ(texts().getText("DLMSCat", 1, 0), "*Lower layer error");
    EXPECT_EQ(texts().getText("ModemCat", 250, 0), "Modem fifty");
    EXPECT_EQ(texts().getText("CommonCat", 2, 3), "Common info two");
    EXPECT_EQ(texts().getText("CommonCat", 0, 1), "No Warning");
    EXPECT_EQ(texts().getText("CommonCat", 3, 0), ""); // no such string
    EXPECT_EQ(texts().getText("CommonCat", 1000, 0),
              "ErrorHandlerInterface: ErrorNumber (Offset) out of range");
    EXPECT_EQ(texts().getText("CommonCat", 2, 4), "ErrorHandlerInterface: unknown error type");
    // The category is checked before the severity.
    EXPECT_EQ(texts().getText("NoSuchCat", 2, 4),
              "ErrorHandlerInterface: category ressource file not found");

    StringTable other;
    ASSERT_TRUE(other.parse("3705 \"from the module\"\n"));
    EXPECT_EQ(texts().getText("DLMSCat", 5, 0, &other), "from the module");
    EXPECT_EQ(texts().getText("DLMSCat", 9, 0, &other), ""); // no fall-back from a module
}

TEST(ErrorTextManager, ReverseLookup)
{
    struct Case {
        DWORD id;
        bool found;
        const char* category;
        DWORD code;
        BYTE severity;
    };
    const Case cases[] = {
        {3805, true, "DLMSCat", 5, 1},
        {3800, false, "DLMSCat", 0, 1}, // a range base is code 0
        {4010, true, "DLMSCOMCat", 10, 0},
        {3999, true, "DLMSCat", 99, 2},
        {8499, true, "ModemCat", 99, 2},
        {8500, false, "WrapperCat", 0, 0},
        {3440, true, "DeviceModelCat", 15, 0},
        {27999, true, "GUIControlsCat", 99, 2},
    };
    for (const Case& c : cases) {
        DWORD code = 77;
        BYTE severity = 77;
        CString category;
        EXPECT_EQ(texts().findById(c.id, code, severity, category), c.found) << c.id;
        EXPECT_EQ(category, c.category) << c.id;
        EXPECT_EQ(code, c.code) << c.id;
        EXPECT_EQ(severity, c.severity) << c.id;
    }

    DWORD code = 0;
    BYTE severity = 0;
    CString category = "x";
    EXPECT_FALSE(texts().findById(99, code, severity, category));
    EXPECT_EQ(category, "");
    EXPECT_FALSE(texts().findById(30000, code, severity, category));
}

TEST(ErrorTextManager, SharedRangeGoesToTheFirstCategoryInMapOrder)
{
    // Map order is bucket order (CRC-16 of the upper-cased name modulo
    // 1009); of the three names sharing 20200..20500, "QuorlaCat" comes first.
    DWORD code = 0;
    BYTE severity = 0;
    CString category;
    ASSERT_TRUE(texts().findById(20250, code, severity, category));
    EXPECT_EQ(category, "QuorlaCat");

    const std::vector<CString> names = texts().getCategoryNames();
    ASSERT_EQ(names.size(), 28u);
    EXPECT_EQ(std::count(names.begin(), names.end(), CString("CommonCat")), 1);
}

TEST(ErrorTextManager, AddCategoryReplacesRangesOfAKnownName)
{
    ErrorTextManager& m = texts();
    m.addCategory("TestOnlyCat", 30000, 30100, 30200);
    EXPECT_EQ(m.getId("TestOnlyCat", 4, 2), 30204u);
    m.addCategory("TESTONLYCAT", 31000, 31100, 31200);
    EXPECT_EQ(m.getId("TestOnlyCat", 4, 2), 31204u);
    EXPECT_EQ(m.getCategoryNames().size(), 29u);
    m.deleteInstance(); // back to the program's table for the next test
    EXPECT_EQ(texts().getId("TestOnlyCat", 4, 2), 0u);
}

TEST(ErrorHandler, SetErrorById)
{
    ErrorHandlerInterface h("CommonCat");
    h.setErrorById(3805, "detail");
    EXPECT_EQ(h.getErrorCode(), 5u);
    EXPECT_EQ(h.getSeverity(), SEVERITY_WARNING);
    EXPECT_EQ(h.getCategory(), "DLMSCat");
    EXPECT_EQ(h.getDetailText(), "detail");
    EXPECT_EQ(h.getResourceId(), 3805u);
}

TEST(ErrorHandler, SetErrorByIdWithoutAnErrorStillRecordsOne)
{
    // Neither an identifier outside every range nor a range base may leave a
    // code-0 record that counts as no error.
    for (DWORD id : {99u, 3800u}) {
        ErrorHandlerInterface h("CommonCat");
        h.setErrorById(id, "why");
        EXPECT_TRUE(h.hasError()) << id;
        EXPECT_EQ(h.getErrorCode(), ERRCODE_LOWER_LAYER) << id;
        EXPECT_EQ(h.getCategory(), "CommonCat") << id;
        EXPECT_EQ(h.getDetailText(), "why") << id;
        h.setError(8); // the first error stays
        EXPECT_EQ(h.getErrorCode(), ERRCODE_LOWER_LAYER) << id;
    }
}

TEST(ErrorHandler, SetErrorByIdThroughADelegateKeepsTheCategoryFound)
{
    ErrorHandlerInterface shared("CommonCat");
    ErrorHandlerInterface layer("HDLCCat");
    layer.setDelegate(&shared);
    layer.setErrorById(4010);
    ASSERT_NE(shared.getError(), nullptr);
    EXPECT_EQ(shared.getError()->getCategory(), "DLMSCOMCat");
    EXPECT_EQ(shared.getErrorCode(), 10u);
    EXPECT_EQ(shared.getResourceId(), 4010u);
    EXPECT_EQ(layer.getOwnErrorStatus().getCategory(), "DLMSCOMCat");
}

TEST(ErrorHandler, ResourceIdSkipsLowerLayerLinks)
{
    ErrorHandlerInterface h("DLMSCat");
    recordChain(h, {1, 1, 9});
    EXPECT_EQ(h.getResourceId(), 3709u);

    ErrorHandlerInterface g("DLMSCat");
    recordChain(g, {1, 1});
    EXPECT_EQ(g.getResourceId(), 3701u);

    ErrorHandlerInterface f("DLMSCat");
    recordChain(f, {9, 5});
    EXPECT_EQ(f.getResourceId(), 3709u);
}

TEST_F(ErrorTexts, ErrorReport)
{
    ErrorHandlerInterface h("DLMSCat");
    RealError root(5, nullptr, "CommonCat", SEVERITY_ERROR);
    root.setDetailText("line one\nline two");
    RealError middle(1, &root, "DLMSCat", SEVERITY_ERROR);
    h.setError(9, SEVERITY_ERROR, "", &middle);

    EXPECT_EQ(h.buildErrorReport("Retry?"),
              "DLMSCat: \n\tDLMS nine \n\n"
              "CommonCat: \n\tCommon five\n\tline one\n\tline two \n\n"
              "Retry?\n\n");
    EXPECT_EQ(h.buildErrorReport(),
              "DLMSCat: \n\tDLMS nine \n\n"
              "CommonCat: \n\tCommon five\n\tline one\n\tline two \n\n");
}

TEST(ErrorTextManager, CreatedOnceUnderConcurrentFirstUse)
{
    texts().deleteInstance();
    std::vector<ErrorTextManager*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = ErrorTextManager::getInstance(); });
    for (auto& t : threads)
        t.join();
    for (ErrorTextManager* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(seen[0]->getId("DLMSCat", 1, 0), 3701u);
}

TEST(SystemErrorText, SaveLastErrorRestoresTheValue)
{
    SetLastError(ERROR_ACCESS_DENIED);
    {
        SaveLastError guard;
        SetLastError(ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(guard.getSaved(), DWORD(ERROR_ACCESS_DENIED));
    }
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST(SystemErrorText, FormatMessage)
{
    EXPECT_NE(LastErrorCode::formatMessage(ERROR_FILE_NOT_FOUND), "?");
    EXPECT_FALSE(LastErrorCode::formatMessage(ERROR_FILE_NOT_FOUND).IsEmpty());
    EXPECT_EQ(LastErrorCode::formatMessage(0x7FFF1234u), "?");
}

} // namespace

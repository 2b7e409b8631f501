/*
 * Exercises a tokenizer that reads from a text or a caller's stream and splits at separators while
 * minding quotes, escapes and comments. A table of inputs runs through allTokens; the later tests
 * take single features, such as stepping back, reading up to a terminator or taking whole lines.
 * The reader fetches its input in chunks, so stepping back must work across chunk edges, and a
 * caller's stream must end up at the next unread token, not where the chunk ended.
 */
#include <gtest/gtest.h>

#include "base/StreamReader.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

// Every token up to the end of the input (an empty token counts when the
// reader is not yet at its end, as after two double quotes).
std::vector<std::string> allTokens(StreamReader& reader)
{
    std::vector<std::string> tokens;
    // The bound makes a reader that never reports its end fail the comparison instead of hanging
    // the test.
    for (int guard = 0; guard < 10000; ++guard) {
        CString t = reader.getToken();
        // An empty token alone is no end, since "" in quotes gives one. An over-long token does
        // end the loop, because further requests would stay empty.
        if (t.IsEmpty() && (reader.isEof() || reader.isTooLong()))
            break;
        tokens.push_back(t.str());
    }
    return tokens;
}

struct TokenCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string input;
    std::vector<std::string> tokens;
    // Counted from 1, so an input without line ends leaves 1.
    int lineAfter;
};

// Makes gtest print the case's name instead of the raw struct.
void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class StreamReaderTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(StreamReaderTokens, SplitsAsFilesExpect)
{
    const TokenCase& c = GetParam();
    StreamReader reader{CString(c.input)};
    EXPECT_THAT(allTokens(reader), ElementsAreArray(c.tokens));
    EXPECT_TRUE(reader.isEof());
    EXPECT_EQ(reader.getLineNumber(), c.lineAfter);
}

// Some cases are easy to misread. A comment swallows its line end, so "a//comment\nb" joins into
// "ab", while a blank before the comment keeps the words apart. A quote in mid-word ends that word
// but opens no quoted text, so "cd ef" is split at its blank. Byte FF must not be mistaken for the
// end of input, which it equals as a signed char of -1. The NUL case passes its length, as a plain
// literal would be cut at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamReaderTokens,
    ::testing::Values(
        TokenCase{"Separators", "a  b\tc\r\nd", {"a", "b", "c", "d"}, 2},
        TokenCase{"LfOnlyLines", "a\nb\nc", {"a", "b", "c"}, 3},
        TokenCase{"QuotedKeepsBlanks", "\"x y\" z", {"x y", "z"}, 1},
        TokenCase{"TwoQuotesEmptyToken", "\"\" ", {""}, 1},
        TokenCase{"QuotedKeepsCommentMarks", "\"a // b\" c", {"a // b", "c"}, 1},
        TokenCase{"QuotedKeepsLineEnd", "\"one\ntwo\" x", {"one\ntwo", "x"}, 2},
        TokenCase{"UnterminatedQuote", "\"open end", {"open end"}, 1},
        TokenCase{"EscapedQuote", "ab\\\"cd", {"ab\"cd"}, 1},
        TokenCase{"EscapedQuoteInQuotes", "\"a\\\"b\" c", {"a\"b", "c"}, 1},
        TokenCase{"BackslashStays", "a\\b c\\", {"a\\b", "c\\"}, 1},
        TokenCase{"CommentAfterBlank", "a // comment\nb", {"a", "b"}, 2},
        TokenCase{"CommentGluesWord", "a//comment\nb", {"ab"}, 2},
        TokenCase{"CommentLines", "a\n// one\n\n// two\nb", {"a", "b"}, 5},
        TokenCase{"CommentAtEnd", "a //x", {"a"}, 1},
        TokenCase{"SingleSlash", "a/b /", {"a/b", "/"}, 1},
        TokenCase{"MidWordQuoteDoesNotCarry", "ab\"cd ef\" // c\ng", {"ab", "cd", "ef", "g"}, 2},
        TokenCase{"ByteFFIsACharacter", "x\xFFy \xFF z", {"x\xFFy", "\xFF", "z"}, 1},
        TokenCase{"NulIsACharacter", std::string("a\0b c", 5), {std::string("a\0b", 3), "c"}, 1},
        TokenCase{"OnlySeparators", " \r\n\t ", {}, 2},
        TokenCase{"Empty", "", {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamReader, EmptyTextIsAtEndAtOnce)
{
    // The braces matter: with parentheses this line would declare a function.
    StreamReader reader{CString()};
    EXPECT_TRUE(reader.isEof());
    EXPECT_EQ(reader.getToken(), "");
}

TEST(StreamReader, UngetStepsBackOverTokenRequests)
{
    StreamReader reader{CString("a b\nc d")};
    EXPECT_EQ(reader.getToken(), "a");
    EXPECT_EQ(reader.getToken(), "b");
    EXPECT_EQ(reader.getLineNumber(), 2);
    reader.ungetToken();
    EXPECT_EQ(reader.getLineNumber(), 1);
    reader.ungetToken(); // a second unget goes back to the same place
    EXPECT_EQ(reader.getToken(), "b");
    EXPECT_EQ(reader.getToken(), "c");
    EXPECT_EQ(reader.getToken(), "d");
    // An empty result at the end counts as a request too: the three steps back below undo this
    // one, d and c.
    EXPECT_EQ(reader.getToken(), "");
    EXPECT_TRUE(reader.isEof());
    reader.ungetTokens(3); // back before c, and the end is forgotten
    EXPECT_FALSE(reader.isEof());
    EXPECT_EQ(reader.getLineNumber(), 2);
    EXPECT_EQ(reader.getToken(), "c");
}

TEST(StreamReader, UngetTokensRingHoldsTenRequests)
{
    CString text;
    for (int i = 0; i < 25; ++i)
        text.AppendFormat("t%d ", i);
    StreamReader reader(text);
    // Takes t0 to t19; ten requests back from there the next token is t10.
    for (int i = 0; i < 20; ++i)
        reader.getToken();
    reader.ungetTokens(10);
    EXPECT_EQ(reader.getToken(), "t10");
}

TEST(StreamReader, UngetAcrossBufferChunks)
{
    // Tokens straddle the 1024-character read chunks.
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; text.size() < 5000; ++i) {
        expected.push_back("tok" + std::to_string(i * 7919));
        // Each third token, starting with the first, ends in CR LF instead of a blank, so both
        // kinds of separator meet the chunk edges.
        text += expected.back() + (i % 3 ? " " : "\r\n");
    }
    std::istringstream in(text);
    StreamReader reader(in);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(reader.getToken(), expected[i].c_str()) << i;
        // Stepping back at regular intervals checks that tokens come back whole wherever the chunk
        // edges fall.
        if (i % 5 == 0) {
            reader.ungetToken();
            ASSERT_EQ(reader.getToken(), expected[i].c_str()) << i;
        }
    }
    EXPECT_EQ(reader.getToken(), "");
}

TEST(StreamReader, CheckTokenIgnoresCase)
{
    StreamReader reader{CString("BEGIN end")};
    EXPECT_TRUE(reader.checkToken("Begin"));
    // The match above consumed BEGIN, so this call compares "end".
    EXPECT_FALSE(reader.checkToken("begin"));
}

TEST(StreamReader, GetTokenUpTo)
{
    StreamReader reader{CString(" a b;c;")};
    // Leading blanks are skipped, and the terminator is consumed but left out of the result.
    EXPECT_EQ(reader.getTokenUpTo(";"), "a b");
    EXPECT_EQ(reader.getTokenUpTo(";"), "c");
    EXPECT_EQ(reader.getTokenUpTo(";"), "");

    // Quotes and separators are ordinary there; comments are still skipped.
    StreamReader other{CString("x \"y\" // note\n z END rest")};
    // The terminator may be a whole word. The two blanks before z are the one ahead of the comment
    // and the one that starts the next line.
    EXPECT_EQ(other.getTokenUpTo("END"), "x \"y\"  z ");
    EXPECT_EQ(other.getToken(), "rest");

    // Without the terminator the rest of the input is the result.
    StreamReader open{CString("  tail text")};
    EXPECT_EQ(open.getTokenUpTo("}"), "tail text");
}

TEST(StreamReader, OverLongTokenSetsFlagUntilReset)
{
    const std::string huge(StreamReader::kMaxTokenLength + 50, 'x');
    StreamReader reader{CString(huge + " next")};
    CString t = reader.getToken();
    EXPECT_EQ(static_cast<std::size_t>(t.GetLength()), StreamReader::kMaxTokenLength);
    EXPECT_TRUE(reader.isTooLong());
    // While the flag is set, no input is consumed; after the reset the 50 characters beyond the
    // limit come as a token of their own.
    EXPECT_EQ(reader.getToken(), "");
    reader.resetTooLong();
    EXPECT_EQ(reader.getToken(), std::string(50, 'x').c_str());
    EXPECT_EQ(reader.getToken(), "next");
}

TEST(StreamReader, SeparatorsQuotePairsAndTerminators)
{
    StreamReader reader(CString("k=(a (b) c),v;"), false);
    reader.addSeparator('=');
    reader.addSeparator(',');
    reader.addSeparator(';');
    reader.addQuotePair('(', ')');
    EXPECT_EQ(reader.getToken(), "k");
    char c = 0;
    // Gives the character that ended the last token. After the bracketed token it is the comma
    // behind the pair, not the closing bracket.
    ASSERT_TRUE(reader.getTerminator(c));
    EXPECT_EQ(c, '=');
    EXPECT_EQ(reader.getToken(), "a (b) c"); // nested pair kept inside
    ASSERT_TRUE(reader.getTerminator(c));
    EXPECT_EQ(c, ',');
    ASSERT_TRUE(reader.getPrecedingTerminator(c));
    // Tells what stood before the token, here the bracket that opened it.
    EXPECT_EQ(c, '(');
    EXPECT_EQ(reader.getToken(), "v");
    EXPECT_EQ(reader.getToken(), "");
    EXPECT_FALSE(reader.getTerminator(c));

    StreamReader plain(CString("a,b \"c d\""));
    plain.addSeparator(',');
    plain.removeQuotePair('"', '"');
    // With neither blank nor double quote special any more, only the comma splits, and the second
    // token keeps both.
    plain.removeSeparator(' ');
    EXPECT_THAT(allTokens(plain), ElementsAreArray({"a", "b \"c d\""}));
}

TEST(StreamReader, SwitchesForCommentsAndLines)
{
    StreamReader reader{CString("a//b\nc")};
    reader.setSkipComments(false);
    // The line end still separates tokens but no longer moves the line number, which stays 1 until
    // 4 is added.
    reader.setCountLines(false);
    EXPECT_EQ(reader.getToken(), "a//b");
    EXPECT_EQ(reader.getToken(), "c");
    EXPECT_EQ(reader.getLineNumber(), 1);
    reader.addToLineNumber(4);
    EXPECT_EQ(reader.getLineNumber(), 5);
}

TEST(StreamReader, ReadLineTakesTheRestOfTheLine)
{
    StreamReader reader{CString("key some text\r\nnext")};
    EXPECT_EQ(reader.getToken(), "key");
    EXPECT_EQ(reader.readLine(), "some text");
    // After readLine the reader counts as ended even though "next" follows, and later requests
    // come back empty.
    EXPECT_TRUE(reader.isEof());
    EXPECT_EQ(reader.readLine(), "");
    EXPECT_EQ(reader.getToken(), "");
}

TEST(StreamReader, LineTokensJoinOneLine)
{
    // Lines ended with or without a blank, by CR LF or by LF alike.
    StreamReader reader{CString("a b \r\nc \"d e\"\r\n\n  f g\nh")};
    EXPECT_EQ(reader.getLineTokens(), "a$b");
    // Tokens are joined with $, so the blank inside the quoted "d e" remains distinct from a token
    // boundary.
    EXPECT_EQ(reader.getLineTokens(), "c$d e");
    // The empty line and the leading blanks are passed over and give no result of their own.
    EXPECT_EQ(reader.getLineTokens(), "f$g");
    EXPECT_EQ(reader.getToken(), "h");
    EXPECT_EQ(reader.getLineTokens(), "");
}

TEST(StreamReader, PeekBufferedConsumesNothing)
{
    StreamReader reader{CString("abc def ghi")};
    EXPECT_EQ(reader.peekBuffered(), "abc def ghi");
    EXPECT_EQ(reader.getToken(), "abc");
    EXPECT_EQ(reader.peekBuffered(), "def ghi");
    EXPECT_EQ(reader.getToken(), "def");
    reader.ungetToken();
    // The token stepped back over is part of the unread text again.
    EXPECT_EQ(reader.peekBuffered(), "def ghi");
}

TEST(StreamReader, LeavesCallersStreamAtNextToken)
{
    std::istringstream in("FORMAT \r\nheader rest");
    {
        StreamReader reader(in);
        EXPECT_EQ(reader.getToken(), "FORMAT");
    }
    // Reading FORMAT also passed the blank and the line end behind it. The reader's scope is
    // closed first, because the stream is judged as the reader leaves it.
    EXPECT_EQ(in.get(), 'h');

    // It starts where the caller stands and counts positions from there.
    std::istringstream mid("skip these words");
    mid.seekg(5);
    {
        StreamReader reader(mid);
        EXPECT_EQ(reader.getPosition(), 5);
        EXPECT_EQ(reader.getToken(), "these");
        EXPECT_EQ(reader.getTokenStart(), 5);
    }
    // "these" takes positions 5 to 9 and the blank 10, so the next word starts at 11.
    EXPECT_EQ(mid.tellg(), 11);

    // At the end the stream is left at its end, usable after a clear.
    std::istringstream done("last  ");
    {
        StreamReader reader(done);
        reader.getToken();
        reader.getToken();
    }
    EXPECT_EQ(done.peek(), std::char_traits<char>::eof());
}

} // namespace

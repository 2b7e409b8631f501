#pragma once
// The plain token readers of the data files, used directly on an input
// stream by many file readers. A token is a run of non-white-space characters
// or a double-quoted text; "//" comments are skipped, and the stream is left
// at the start of the next token.
#include <cstddef>
#include <istream>

#include "platform/CString.h"

// Longest token the readers return; the rest of a longer token is consumed
// and dropped, and tooLong (when given) is set.
constexpr std::size_t kMaxFileTokenLength = 9999;
constexpr std::size_t kMaxLineTokenLength = 9998;

CString readFileToken(std::istream& in, bool* tooLong = nullptr);

// As readFileToken, except that a token beginning with a double quote is the
// rest of its line after the quote (a closing quote included, the line end
// not); a double quote that starts the next line is dropped.
CString readLineToken(std::istream& in, bool* tooLong = nullptr);

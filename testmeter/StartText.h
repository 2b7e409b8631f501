#pragma once
// What the test meter tool says when it starts: how to reach the running
// meter, and what to choose in the program's Communication Center to read
// it. The program's tests follow it through the windows, so that it stays
// true.
#include <string>

namespace testmeter {

class TestMeter;

std::string startText(const TestMeter& meter);

// A low-level password as the program's password fields take it: 8
// hexadecimal digits.
bool isProgramPassword(const std::string& password);

} // namespace testmeter

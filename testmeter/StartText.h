#pragma once
// What the test meter tool says when it starts: how to reach the running
// meter, and what to choose in the program's Communication Center to read
// it. The program's tests follow it through the windows, so that it stays
// true.
#include <string>

namespace testmeter {

class TestMeter;

std::string startText(const TestMeter& meter);

// A low-level secret as the program's Access Levels page takes it: the form
// it is typed in ("Text" where every octet is a printable character of
// ASCII, else "Hex") and the secret typed so.
struct TypedSecret {
    std::string form;
    std::string typed;
};
TypedSecret typedSecret(const std::string& secret);

} // namespace testmeter

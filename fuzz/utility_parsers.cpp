// Vector, rectangle and number parsers on arbitrary text: they either return or throw
// std::invalid_argument with the documented prefix; nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/Utility.h"

namespace {

// Runs one parser and accepts only a normal return or a std::invalid_argument whose text starts
// with prefix; another text aborts. Exceptions of other types are not caught, so they end the run
// as well.
template <class Parse>
void Expect(Parse parse, std::string_view prefix) {
    try {
        parse();
    } catch (const std::invalid_argument& e) {
        if (std::string_view(e.what()).substr(0, prefix.size()) != prefix) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first input byte is the separator and the rest is the text: ",1,2" parses "1,2" split at
    // commas.
    const char sp = static_cast<char>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Expect([&] { Utility::TryPraseVec2(text, sp); }, "TryPraseVec2 error: ");
    Expect([&] { Utility::TryPraseVec3(text, sp); }, "TryPraseVec3 error: ");
    Expect([&] { Utility::TryPraseRect(text, sp); }, "TryPraseRect error: ");
    // These calls run outside Expect, so here even std::invalid_argument ends the run.
    Utility::TryPraseVals(text, sp, 0);
    Utility::TryPraseFloat(text, 0.0f);
    Utility::TryPraseLong(text, 0);
    Utility::TryPraseBool(text, false);
    Utility::TotalSubStringCount(text, std::string_view(&sp, 1));
    return 0;
}

// libFuzzer target for the INI reader and writer: any bytes must read without
// a crash, write back unchanged, and take a new value without disturbing others.
#include "platform/IniDocument.h"
#include "platform/TextEncoding.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const CIniDocument original(content);
    Check(original.Text() == content);

    const auto rate = original.Find("Rechnen", "KBKurs");
    if (rate) {
        (void)FileTextToUtf8(*rate);
    }

    // A key named by the input's first bytes, so the fuzzer reaches odd names too.
    const std::string_view key = content.substr(0, std::min<std::size_t>(size, 6));
    CIniDocument changed(content);
    if (!changed.Set("Kurs1", key, "1,5")) {
        return 0;
    }
    const CIniDocument reread(changed.Text());
    Check(reread.Find("Kurs1", key) == std::optional<std::string_view>("1,5"));
    if (key != "KBKurs") {
        Check(reread.Find("Rechnen", "KBKurs") == rate);
    }
    return 0;
}

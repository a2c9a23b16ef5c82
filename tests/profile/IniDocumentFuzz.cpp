// libFuzzer target for the INI reader and writer: any bytes (8-bit, UTF-8 or
// UTF-16LE with a byte-order mark) must read without a crash, write back
// unchanged, and take a new value without disturbing others; the integer
// reading must not depend on one pair of enclosing quotes.
#include "profile/IniDocument.h"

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
    Check(original.Bytes() == content);

    const auto rate = original.Read("Rechnen", "KBKurs");
    const bool quoted = rate && rate->size() >= 2 &&
                        (rate->front() == '"' || rate->front() == '\'') &&
                        rate->back() == rate->front();
    if (rate && !quoted) {
        Check(ProfileInteger("\"" + *rate + "\"", 7) == ProfileInteger(*rate, 7));
    }

    // A key named by the input's first bytes, so the fuzzer reaches odd names
    // too; in a UTF-16 file the bytes after the mark, made ASCII, so that the
    // name is text there.
    std::string key(content.substr(0, std::min<std::size_t>(size, 6)));
    if (content.starts_with("\xFF\xFE")) {
        key = content.substr(2, 6);
        for (char& c : key) {
            c = static_cast<char>(c & 0x7F);
        }
    }
    CIniDocument changed(content);
    if (!changed.Set("Kurs1", key, "1,5")) {
        return 0;
    }
    const CIniDocument reread(changed.Bytes());
    Check(reread.Read("Kurs1", key) == std::optional<std::string>("1,5"));
    if (key != "KBKurs") {
        Check(reread.Read("Rechnen", "KBKurs") == rate);
    }
    return 0;
}

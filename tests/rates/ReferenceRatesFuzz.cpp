// libFuzzer target for the reader of the published rate files: any bytes
// read without a crash or a hang, and what is taken holds the invariants of
// the rates.
#include "rates/ReferenceRates.h"

#include "tests/rates/RatesFuzzChecks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    RatesProblem problem = RatesProblem::None;
    const CReferenceRates rates = CReferenceRates::FromXml(document, problem);
    CheckRates(rates, problem);
    CheckCompleteness(document, problem);
    return 0;
}

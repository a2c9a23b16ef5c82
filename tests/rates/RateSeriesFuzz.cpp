// libFuzzer target for the reader of the data service's answers, daily and
// monthly: any bytes read without a crash or a hang, and what is taken holds
// the invariants of the rates, of the currencies asked for only, a month's
// average on the first day of its month.
#include "rates/RateSeries.h"

#include "tests/rates/RatesFuzzChecks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    const CString asked[] = {"CHF", "USD"};
    for (const SeriesFrequency frequency : {SeriesFrequency::Daily, SeriesFrequency::Monthly}) {
        RatesProblem problem = RatesProblem::None;
        const CReferenceRates rates = ReadRateSeries(document, asked, frequency, problem);
        CheckRates(rates, problem);
        CheckCompleteness(document, problem);
        for (const CString& code : rates.Codes()) {
            Check(code == "EUR" || code == "CHF" || code == "USD");
        }
        for (const RatesDay& day : rates.Days()) {
            Check(frequency == SeriesFrequency::Daily || day.date.Day() == 1);
        }
    }
    return 0;
}

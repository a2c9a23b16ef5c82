#include "core/RateCalculator.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Format(benchmark::State& state) {
    CNumberText number(7);
    number.SetValue(51.0321247);
    for (auto _ : state) {
        benchmark::DoNotOptimize(number.Format(2));
    }
}
BENCHMARK(BM_Format);

void BM_Parse(benchmark::State& state) {
    CNumberText number(7);
    const CString text = "1,9595500";
    for (auto _ : state) {
        number.Parse(text);
        benchmark::DoNotOptimize(number.GetValue());
    }
}
BENCHMARK(BM_Parse);

// One calculation after the user typed a new base amount into the conversion
// group: each round feeds the previous result back with that one edit.
void BM_CalculateAfterOneEdit(benchmark::State& state) {
    CRateCalculator calculator(7);
    CCalcRecord record;
    record.m_strKbKurs = "1,95955";
    record.m_strWertKurs = "1,95955";
    record.m_nNkBasis = 2;
    record.m_nNkWert = 2;
    record = calculator.Calculate(record);
    bool toggle = false;
    for (auto _ : state) {
        record.m_strWertBasis = toggle ? "100" : "250";
        toggle = !toggle;
        record = calculator.Calculate(record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_CalculateAfterOneEdit);

} // namespace

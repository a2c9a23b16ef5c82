#pragma once

// What both readers' fuzz targets hold every result to.

#include "core/CrossRate.h"
#include "rates/ReferenceRates.h"
#include "system/XmlReader.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

inline void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A refusal keeps nothing; taken rates are days newest first, no date twice,
// each day's codes sorted and once, every rate a plain positive decimal.
inline void CheckRates(const CReferenceRates& rates, RatesProblem problem) {
    Check((problem == RatesProblem::None) != rates.Empty());
    const auto& days = rates.Days();
    for (std::size_t i = 0; i < days.size(); ++i) {
        Check(i == 0 || days[i - 1].date > days[i].date);
        Check(!days[i].rates.empty());
        for (std::size_t r = 0; r < days[i].rates.size(); ++r) {
            Check(r == 0 || days[i].rates[r - 1].code < days[i].rates[r].code);
            Check(CCrossRate::IsPlainPositiveDecimal(days[i].rates[r].rate));
        }
        Check(rates.DayFor(days[i].date) == &days[i]);
    }
}

// Whatever a reader took was complete XML: without the last '>' of its last
// markup the same bytes are not.
inline void CheckCompleteness(std::string_view document, RatesProblem problem) {
    class Ignore final : public CXmlHandler {
        void StartElement(std::string_view, std::string_view,
                          std::span<const XmlAttribute>) override {}
        void EndElement() override {}
    } ignore;
    const std::size_t last = document.rfind('>');
    if (problem == RatesProblem::None && last != std::string_view::npos) {
        Check(ReadXml(document.substr(0, last), ignore) == XmlOutcome::Malformed);
    }
}

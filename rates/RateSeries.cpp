#include "rates/RateSeries.h"

#include "core/CrossRate.h"
#include "rates/RatesDocument.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

constexpr std::string_view kMessageNamespace =
    "http://www.sdmx.org/resources/sdmxml/schemas/v2_1/message";
constexpr std::string_view kGenericNamespace =
    "http://www.sdmx.org/resources/sdmxml/schemas/v2_1/data/generic";
// How the service writes an observation it does not have.
constexpr std::string_view kMissingValue = "NaN";

struct Observation {
    CCalendarDate date;
    CString code;
    CString rate;
};

// The key of a series, from its SeriesKey's Value elements: only what was
// asked for passes (daily, spot, average, against the euro).
struct SeriesKey {
    std::optional<CString> frequency, currency, denominator, type, suffix;

    void Set(std::string_view id, std::string_view value) {
        for (auto& [name, field] :
             {std::pair{"FREQ", &frequency}, std::pair{"CURRENCY", &currency},
              std::pair{"CURRENCY_DENOM", &denominator}, std::pair{"EXR_TYPE", &type},
              std::pair{"EXR_SUFFIX", &suffix}}) {
            if (id == name) {
                *field = CString(value);
            }
        }
    }

    bool Asked(std::span<const CString> codes, SeriesFrequency asked) const {
        return frequency == (asked == SeriesFrequency::Daily ? "D" : "M") && denominator == "EUR" &&
               type == "SP00" && suffix == "A" && currency &&
               std::find(codes.begin(), codes.end(), *currency) != codes.end();
    }
};

// Depth 1 GenericData, 2 DataSet, 3 Series, 4 SeriesKey or Obs, 5 their
// Value, ObsDimension and ObsValue. Elements of other names or namespaces
// are passed over with all they hold (the Header, Attributes). After the
// first problem the rest of the document is only read through.
class SeriesHandler final : public CXmlHandler {
public:
    SeriesHandler(std::span<const CString> codes, SeriesFrequency frequency)
        : m_codes(codes), m_frequency(frequency) {}

    void StartElement(std::string_view namespaceUri, std::string_view localName,
                      std::span<const XmlAttribute> attributes) override {
        ++m_depth;
        if (m_skipFrom != 0 || problem != RatesProblem::None) {
            return;
        }
        const bool generic = namespaceUri == kGenericNamespace;
        switch (m_depth) {
        case 1:
            if (localName == "html") {
                problem = RatesProblem::WebPage;
            } else if (namespaceUri != kMessageNamespace || localName != "GenericData") {
                problem = RatesProblem::NotReferenceRates;
            }
            break;
        case 2:
            Enter(namespaceUri == kMessageNamespace && localName == "DataSet");
            break;
        case 3:
            if (Enter(generic && localName == "Series")) {
                m_key = SeriesKey();
                m_currency.reset();
            }
            break;
        case 4:
            m_part = !generic                   ? Part::Other
                     : localName == "SeriesKey" ? Part::Key
                     : localName == "Obs"       ? Part::Observation
                                                : Part::Other;
            if (m_part == Part::Other) {
                m_skipFrom = m_depth;
            } else if (m_part == Part::Observation && !m_currency) {
                problem = RatesProblem::OtherSeries; // an observation of no known series
            }
            m_date.reset();
            m_value.reset();
            break;
        case 5:
            Read(generic ? localName : std::string_view(), attributes);
            break;
        default:
            m_skipFrom = m_depth;
        }
    }

    void EndElement() override {
        if (m_depth == m_skipFrom) {
            m_skipFrom = 0;
        } else if (m_skipFrom == 0 && problem == RatesProblem::None) {
            if (m_depth == 4 && m_part == Part::Key) {
                EndKey();
            } else if (m_depth == 4 && m_part == Part::Observation) {
                EndObservation();
            } else if (m_depth == 3 && !m_currency) {
                problem = RatesProblem::OtherSeries; // a series without its key
            }
        }
        --m_depth;
    }

    RatesProblem problem = RatesProblem::None;
    std::vector<Observation> observations;

private:
    enum class Part { Other, Key, Observation };

    bool Enter(bool known) {
        if (!known) {
            m_skipFrom = m_depth;
        }
        return known;
    }

    void Read(std::string_view name, std::span<const XmlAttribute> attributes) {
        const std::optional<std::string_view> value = AttributeOf(attributes, "value");
        if (m_part == Part::Key && name == "Value") {
            const std::optional<std::string_view> id = AttributeOf(attributes, "id");
            if (id && value) {
                m_key.Set(*id, *value);
            }
        } else if (m_part == Part::Observation && name == "ObsDimension") {
            m_date = value.value_or("");
        } else if (m_part == Part::Observation && name == "ObsValue") {
            m_value = value.value_or("");
        } else {
            m_skipFrom = m_depth;
        }
    }

    // One series per currency: a second one of the same currency could
    // only contradict the first.
    void EndKey() {
        if (!m_key.Asked(m_codes, m_frequency)) {
            problem = RatesProblem::OtherSeries;
        } else if (std::find(m_seen.begin(), m_seen.end(), *m_key.currency) != m_seen.end()) {
            problem = RatesProblem::CurrencyTwice;
        } else {
            m_currency = *m_key.currency;
            m_seen.push_back(*m_currency);
        }
    }

    // A bad rate spoils the whole answer, since its other rates may be as wrong.
    void EndObservation() {
        const std::optional<CCalendarDate> date = m_date ? PeriodStart(*m_date) : std::nullopt;
        if (!date) {
            problem = RatesProblem::BadDate;
        } else if (m_value == kMissingValue) {
            return;
        } else if (!m_value || !CCrossRate::IsPlainPositiveDecimal(*m_value)) {
            problem = RatesProblem::BadRate;
        } else {
            observations.push_back({*date, *m_currency, *m_value});
        }
    }

    // A day ("2020-11-27") or a month ("2020-11", its first day), as asked.
    std::optional<CCalendarDate> PeriodStart(std::string_view period) const {
        if (m_frequency == SeriesFrequency::Daily) {
            return CCalendarDate::FromIso(period);
        }
        return period.size() == 7 ? CCalendarDate::FromIso(CString(period) + "-01") : std::nullopt;
    }

    std::span<const CString> m_codes;
    const SeriesFrequency m_frequency;
    int m_depth = 0;
    int m_skipFrom = 0; // depth of the element being passed over, or 0
    Part m_part = Part::Other;
    SeriesKey m_key;
    std::optional<CString> m_currency; // of the series being read, once its key passed
    std::vector<CString> m_seen;       // the currencies of the series read
    std::optional<CString> m_date;
    std::optional<CString> m_value;
};

// The observations as days, each day's rates sorted by code; nothing when
// a series names a day twice.
std::optional<std::vector<RatesDay>> Days(std::vector<Observation> observations) {
    std::sort(observations.begin(), observations.end(), [](const auto& a, const auto& b) {
        return std::tie(a.date, a.code) < std::tie(b.date, b.code);
    });
    const auto sameDayOfOneSeries = [](const Observation& a, const Observation& b) {
        return a.date == b.date && a.code == b.code;
    };
    if (std::adjacent_find(observations.begin(), observations.end(), sameDayOfOneSeries) !=
        observations.end()) {
        return std::nullopt;
    }
    std::vector<RatesDay> days;
    for (Observation& observation : observations) {
        if (days.empty() || days.back().date != observation.date) {
            days.push_back({observation.date, {}});
        }
        days.back().rates.push_back({std::move(observation.code), std::move(observation.rate)});
    }
    return days;
}

} // namespace

CReferenceRates ReadRateSeries(std::string_view document, std::span<const CString> codes,
                               SeriesFrequency frequency, RatesProblem& problem) {
    SeriesHandler handler(codes, frequency);
    problem = ReadRatesDocument(document, handler);
    if (problem == RatesProblem::None) {
        problem = handler.problem;
    }
    if (problem != RatesProblem::None) {
        return {};
    }
    std::optional<std::vector<RatesDay>> days = Days(std::move(handler.observations));
    if (!days) {
        problem = RatesProblem::DayTwice;
        return {};
    }
    if (days->empty()) {
        problem = RatesProblem::NoRates;
        return {};
    }
    return CReferenceRates::FromDays(std::move(*days));
}

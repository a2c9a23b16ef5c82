#include "rates/RateChart.h"

#include "core/CrossRate.h"
#include "rates/Currencies.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// More places than those of four significant digits, at most, to tell the
// highest and the lowest rate apart.
constexpr int kMorePlaces = 3;

double ToDouble(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The published texts of one day's two rates.
struct DayTexts {
    std::string_view base;
    std::string_view value;
};

// The places that show four significant digits of a rate: 4 for 0,9410, 3
// for 1,043, none for 17044.
int PlacesForFourDigits(double rate) {
    return std::max(0, 3 - static_cast<int>(std::floor(std::log10(rate))));
}

// A currency's rate on a day: its fixed rate from its euro day on, else
// the published one.
std::optional<std::string_view> RateOn(const RatesDay& day, std::string_view code) {
    const std::optional<std::string_view> fixed = FixedRate(code, day.date);
    return fixed ? fixed : day.RateOf(code);
}

} // namespace

CRateChart::CRateChart(const CReferenceRates& rates, std::string_view base, std::string_view value,
                       std::optional<CCalendarDate> chosen, SeriesFrequency frequency) {
    const CString pair = CString(base) + "/" + CString(value);
    DayTexts highest;
    DayTexts lowest;
    DayTexts chosenTexts;
    // A fixed rate against the euro: a flat line from the euro day to the
    // day chosen.
    std::optional<CCalendarDate> fixedSince;
    if (chosen) {
        const std::optional<std::string_view> fixedBase = FixedRate(base, *chosen);
        const std::optional<std::string_view> fixedValue = FixedRate(value, *chosen);
        if ((fixedBase && value == kEuro) || (fixedValue && base == kEuro)) {
            fixedSince = EuroDay(fixedBase ? base : value);
            highest = lowest = chosenTexts = {fixedBase.value_or("1"), fixedValue.value_or("1")};
            m_highest = m_lowest = ToDouble(highest.base) / ToDouble(highest.value);
            m_days = {{fixedSince->DayNumber(), m_highest}, {chosen->DayNumber(), m_highest}};
            m_chosen = 1;
        }
    }
    for (auto day = rates.Days().rbegin(); !fixedSince && day != rates.Days().rend(); ++day) {
        // Two currencies with fixed rates have no rate between them: the law
        // converts through the euro amount.
        if (base != value && FixedRate(base, day->date) && FixedRate(value, day->date)) {
            continue;
        }
        // A currency that took the euro has its fixed rate from that day on.
        const std::optional<std::string_view> baseRate = RateOn(*day, base);
        const std::optional<std::string_view> valueRate = RateOn(*day, value);
        if (!baseRate || !valueRate || !CCrossRate::IsPlainPositiveDecimal(*baseRate) ||
            !CCrossRate::IsPlainPositiveDecimal(*valueRate)) {
            continue;
        }
        const double rate = ToDouble(*baseRate) / ToDouble(*valueRate);
        if (m_days.empty() || rate > m_highest) {
            m_highest = rate;
            highest = {*baseRate, *valueRate};
        }
        if (m_days.empty() || rate < m_lowest) {
            m_lowest = rate;
            lowest = {*baseRate, *valueRate};
        }
        if (chosen == day->date) {
            m_chosen = m_days.size();
            chosenTexts = {*baseRate, *valueRate};
        }
        m_days.push_back({day->date.DayNumber(), rate});
    }
    if (m_days.empty()) { // also where a currency is not chosen: no code has a rate
        m_strDescription =
            base.empty() || value.empty() ? CString("Kein Verlauf") : "Kein Verlauf für " + pair;
        return;
    }
    const int places = PlacesForFourDigits(m_highest);
    for (int more = 0; more <= kMorePlaces; ++more) {
        m_strHighest = *CCrossRate::Rounded(highest.base, highest.value, places + more);
        m_strLowest = *CCrossRate::Rounded(lowest.base, lowest.value, places + more);
        if (m_strHighest != m_strLowest || m_highest == m_lowest) {
            break;
        }
    }
    const CCalendarDate first = CCalendarDate::FromDayNumber(m_days.front().number);
    const CCalendarDate last = CCalendarDate::FromDayNumber(m_days.back().number);
    m_strFirstDay = first.German();
    m_strLastDay = last.German();
    const CString chosenRate =
        m_chosen ? CCrossRate::Of(chosenTexts.base, chosenTexts.value)->Text() : CString();
    if (fixedSince) {
        m_strDescription = "Fester Kurs " + pair + " seit " + m_strFirstDay + ": " + chosenRate;
        return;
    }
    const CString between = ", zwischen " + m_strLowest + " und " + m_strHighest;
    if (frequency == SeriesFrequency::Monthly) {
        m_strFirstDay = m_strFirstDay.substr(3); // "12.2019"
        m_strLastDay = m_strLastDay.substr(3);
        m_strDescription = "Monatsdurchschnitte " + pair + " von " + first.GermanMonth() + " bis " +
                           last.GermanMonth() + between;
        if (m_chosen) {
            m_strDescription += "; gewählt " + chosen->GermanMonth() + ": " + chosenRate;
        }
        return;
    }
    m_strDescription =
        "Verlauf " + pair + " vom " + m_strFirstDay + " bis " + m_strLastDay + between;
    if (m_chosen) {
        m_strDescription += "; gewählt " + chosen->German() + ": " + chosenRate;
    }
}

ChartPicture CRateChart::Layout(const ChartArea& area) const {
    ChartPicture picture;
    const double lineHeight = area.lineHeight;
    if (m_days.empty()) {
        picture.labels.push_back({m_strDescription, {0, (area.height - lineHeight) / 2}});
        return picture;
    }
    // The rates' column at the left, its texts centred on the line's top and
    // bottom; the days' row under the lowest rate's text; the mark's dot
    // stays inside the control at either end.
    const double gap = lineHeight / 3;
    picture.markRadius = lineHeight / 4;
    const double rateColumn = std::max(area.textWidth(m_strHighest), area.textWidth(m_strLowest));
    const double left = rateColumn + gap;
    const double right = area.width - 1 - picture.markRadius;
    const double dayRow = area.height - lineHeight;
    picture.plotTop = lineHeight / 2;
    picture.plotBottom = dayRow - lineHeight / 2;
    const double middle = (picture.plotTop + picture.plotBottom) / 2;

    const long long first = m_days.front().number;
    const long long span = m_days.back().number - first;
    const double range = m_highest - m_lowest;
    for (const Day& day : m_days) {
        const double x = span == 0 ? (left + right) / 2
                                   : left + static_cast<double>(day.number - first) *
                                                (right - left) / static_cast<double>(span);
        const double y = range <= 0 ? middle
                                    : picture.plotTop + (m_highest - day.rate) / range *
                                                            (picture.plotBottom - picture.plotTop);
        picture.line.push_back({x, y});
    }
    if (m_chosen) {
        picture.mark = picture.line[*m_chosen];
    }

    const auto rateLabel = [&](const CString& text, double centreY) {
        picture.labels.push_back(
            {text, {rateColumn - area.textWidth(text), centreY - lineHeight / 2}});
    };
    if (m_strHighest == m_strLowest) {
        rateLabel(m_strHighest, middle);
    } else {
        rateLabel(m_strHighest, picture.plotTop);
        rateLabel(m_strLowest, picture.plotBottom);
    }
    if (span == 0) {
        picture.labels.push_back(
            {m_strFirstDay, {(left + right - area.textWidth(m_strFirstDay)) / 2, dayRow}});
    } else {
        picture.labels.push_back({m_strFirstDay, {left, dayRow}});
        picture.labels.push_back({m_strLastDay, {right - area.textWidth(m_strLastDay), dayRow}});
    }
    return picture;
}

#include "core/RateCalculator.h"

namespace {

// The record's texts in slot order.
constexpr CString CCalcRecord::*kSlotText[] = {
    &CCalcRecord::m_strKbBasis,   &CCalcRecord::m_strKbKurs,   &CCalcRecord::m_strKbEntspricht,
    &CCalcRecord::m_strWertBasis, &CCalcRecord::m_strWertKurs, &CCalcRecord::m_strWertUmgerechnet,
};

// Decimal places of the fixed slots; the conversion amounts use the record's counts.
constexpr std::int32_t kAmountPlaces = 5;
constexpr std::int32_t kRatePlaces = 7;

} // namespace

CRateCalculator::CRateCalculator(std::int32_t nMaxNk) : CNumberText(nMaxNk) {}

double CRateCalculator::ParseValue(const CString& text) {
    Parse(text);
    return GetValue();
}

CString CRateCalculator::FormatValue(double dValue, std::int32_t nNk) {
    SetValue(dValue);
    return CString(Format(nNk));
}

std::int32_t CRateCalculator::DecimalCount(Slot slot) const {
    switch (slot) {
    case KbBasis:
    case KbEntspricht:
        return kAmountPlaces;
    case WertBasis:
        return m_nNkBasis;
    case WertUmgerechnet:
        return m_nNkWert;
    default:
        return kRatePlaces;
    }
}

CCalcRecord CRateCalculator::Calculate(CCalcRecord record) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_dCurrent[slot] = ParseValue(record.*kSlotText[slot]);
    }
    m_nNkBasis = record.m_nNkBasis;
    m_nNkWert = record.m_nNkWert;
    ReconcileRate();
    ReconcileConversion();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        record.*kSlotText[slot] = FormatValue(m_dCurrent[slot], DecimalCount(Slot(slot)));
    }
    record.m_nNkBasis = m_nNkBasis;
    record.m_nNkWert = m_nNkWert;
    // Remember the numbers the texts show, not the unrounded results.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_dShown[slot] = ParseValue(record.*kSlotText[slot]);
    }
    return record;
}

// Base amount / equivalent amount = rate. With neither amount changed (or none
// shown yet) the group is reset to rate / 1 = rate, so a typed rate stands;
// otherwise the rate is the quotient of two non-zero amounts.
void CRateCalculator::ReconcileRate() {
    const bool noAmountShown = m_dShown[KbBasis] == 0.0 && m_dShown[KbEntspricht] == 0.0;
    if ((!Changed(KbEntspricht) && !Changed(KbBasis)) || noAmountShown) {
        m_dCurrent[KbEntspricht] = 1.0;
        m_dCurrent[KbBasis] = m_dCurrent[KbEntspricht] * m_dCurrent[KbKurs];
    } else if (m_dCurrent[KbBasis] != 0.0 && m_dCurrent[KbEntspricht] != 0.0) {
        m_dCurrent[KbKurs] = m_dCurrent[KbBasis] / m_dCurrent[KbEntspricht];
    }
}

// Base amount / rate = converted amount. A changed converted amount wins and
// gives the base amount; the rate is never written.
void CRateCalculator::ReconcileConversion() {
    if (!Changed(WertUmgerechnet) && (Changed(WertBasis) || Changed(WertKurs)) &&
        m_dCurrent[WertKurs] != 0.0) {
        m_dCurrent[WertUmgerechnet] = m_dCurrent[WertBasis] / m_dCurrent[WertKurs];
    } else if (Changed(WertUmgerechnet)) {
        m_dCurrent[WertBasis] = m_dCurrent[WertKurs] * m_dCurrent[WertUmgerechnet];
    }
}

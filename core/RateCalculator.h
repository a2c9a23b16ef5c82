#pragma once

#include "core/CalcRecord.h"
#include "core/NumberText.h"

#include <array>
#include <cstdint>

// One calculation over both groups of the dialog:
//   rate calculation  KbBasis / KbEntspricht = KbKurs
//   conversion        WertBasis / WertKurs = WertUmgerechnet
// The calculator remembers the numbers its last result showed; the fields the
// user changed since then decide what is computed. Not re-entrant: the
// calculation in progress lives in the members and the base's buffer.
class CRateCalculator : public CNumberText {
public:
    explicit CRateCalculator(std::int32_t nMaxNk);

    double ParseValue(const CString& text);
    CString FormatValue(double dValue, std::int32_t nNk);

    CCalcRecord Calculate(CCalcRecord record);

private:
    // Slots follow the record's six texts.
    enum Slot { KbBasis, KbKurs, KbEntspricht, WertBasis, WertKurs, WertUmgerechnet, kSlotCount };

    void ReconcileRate();
    void ReconcileConversion();
    bool Changed(Slot slot) const { return m_dCurrent[slot] != m_dShown[slot]; }
    std::int32_t DecimalCount(Slot slot) const;

    std::array<double, kSlotCount> m_dShown{};   // what the last returned texts parse to
    std::array<double, kSlotCount> m_dCurrent{}; // the calculation in progress
    std::int32_t m_nNkBasis = 0;
    std::int32_t m_nNkWert = 0;
};

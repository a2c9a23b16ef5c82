#pragma once

#include "base/String.h"

#include <cstdint>

// One rate preset, passed by value between the dialog and the preset store.
// It checks nothing: it holds any index and any counts.
struct CRateSet {
    std::int32_t m_nIndex = 0; // 0, 1, 2 for "Kurs 1" to "Kurs 3"
    CString m_strKurs;         // the rate as a number text, e.g. "1,95955"
    CString m_strBezBasis;     // base currency name
    CString m_strBezWert;      // value currency name
    std::int32_t m_nNkBasis = 0;
    std::int32_t m_nNkWert = 0;

    bool operator==(const CRateSet&) const = default;
};

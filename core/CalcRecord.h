#pragma once

#include "base/String.h"

#include <cstdint>

// The fields of one calculation, passed by value between the dialog and the
// calculator. The rate-calculation group's rate comes before its equivalent
// amount, unlike the dialog's left-to-right layout.
struct CCalcRecord {
    CString m_strKbBasis;
    CString m_strKbKurs;
    CString m_strKbEntspricht;
    CString m_strWertBasis;
    CString m_strWertKurs;
    CString m_strWertUmgerechnet;
    std::int32_t m_nNkBasis = 0;
    std::int32_t m_nNkWert = 0;

    bool operator==(const CCalcRecord&) const = default;
};

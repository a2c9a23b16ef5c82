/*
 * Tracks typing by the time of the last edit. Due fires once after the pause and then marks the
 * question settled, so it stays false until the next Edited. The object starts settled, so nothing
 * is due before an edit.
 */
#include "rates/QuestionPause.h"

#include <algorithm>

CQuestionPause::CQuestionPause(const CRatesClock& clock)
    : m_clock(clock), m_lastEdit(clock.Now()) {}

void CQuestionPause::Edited() {
    m_lastEdit = m_clock.Now();
    m_settled = false;
}

void CQuestionPause::Settle() {
    m_settled = true;
}

bool CQuestionPause::Due() {
    if (m_settled || m_clock.Now() - m_lastEdit < kPause) {
        return false;
    }
    m_settled = true;
    return true;
}

std::optional<std::chrono::milliseconds> CQuestionPause::Left() const {
    if (m_settled) {
        return std::nullopt;
    }
    const auto passed =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.Now() - m_lastEdit);
    // Clamped at zero, so a late poll made before Due has run gets 0 ms, not a negative wait.
    return std::max(kPause - passed, std::chrono::milliseconds(0));
}

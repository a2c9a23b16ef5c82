#pragma once

#include "rates/RatesClock.h"

#include <chrono>
#include <optional>

// When a question typed into fields is complete: once the user paused for
// kPause after the last edit, pressed Enter or left the field (Settle).
// Until then nothing of it is asked, and its typing is not judged.
class CQuestionPause {
public:
    static constexpr std::chrono::milliseconds kPause{400};

    explicit CQuestionPause(const CRatesClock& clock);

    void Edited();
    void Settle();
    // True when the pause after the last edit passed just now: the question
    // is complete from now on.
    bool Due();
    bool Settled() const { return m_settled; }
    // How long until the pause after the last edit has passed; nothing when
    // the question is complete.
    std::optional<std::chrono::milliseconds> Left() const;

private:
    const CRatesClock& m_clock;
    std::chrono::steady_clock::time_point m_lastEdit;
    bool m_settled = true;
};

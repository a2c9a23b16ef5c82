// When a question is complete: the pause after the last edit, or Settle.
#include "rates/QuestionPause.h"

#include "tests/rates/FakeNetwork.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(QuestionPause, CompleteAfterThePauseOrWhenSettled) {
    FakeClock clock(*CCalendarDate::FromIso("2026-11-28"));
    CQuestionPause pause(clock);
    EXPECT_TRUE(pause.Settled()) << "nothing typed yet";
    EXPECT_EQ(pause.Left(), std::nullopt);
    pause.Edited();
    EXPECT_FALSE(pause.Settled());
    EXPECT_EQ(pause.Left(), CQuestionPause::kPause);
    clock.Advance(CQuestionPause::kPause - 1ms);
    EXPECT_FALSE(pause.Due());
    EXPECT_EQ(pause.Left(), 1ms);
    pause.Edited(); // another key: the pause starts again
    clock.Advance(CQuestionPause::kPause - 1ms);
    EXPECT_FALSE(pause.Due());
    clock.Advance(1ms);
    EXPECT_TRUE(pause.Due());
    EXPECT_TRUE(pause.Settled());
    EXPECT_FALSE(pause.Due()) << "due once";
    clock.Advance(1s);
    EXPECT_EQ(pause.Left(), std::nullopt);

    pause.Edited();
    pause.Settle(); // Enter, or the field left
    EXPECT_TRUE(pause.Settled());
    clock.Advance(1s);
    EXPECT_FALSE(pause.Due()) << "already complete";
}

} // namespace

/*
 * Exercises CRateCalculator::Calculate the way the dialog uses it: each step applies a user's edit
 * to the record the previous call returned and then calculates again on the same calculator. The
 * expectations show that Calculate compares each number with what it returned last to see what the
 * user changed, comparing by value and not by text. The rate group (KbBasis, KbKurs, KbEntspricht)
 * and the conversion group (WertBasis, WertKurs, WertUmgerechnet) are each resolved from their own
 * fields, and the decimal counts pass through unchanged.
 */
#include "core/RateCalculator.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The dialog's texts at start when the settings file holds nothing.
CCalcRecord StartRecord() {
    CCalcRecord record;
    record.m_strKbKurs = "1,95955";
    record.m_strWertKurs = "1,95955";
    record.m_nNkBasis = 2;
    record.m_nNkWert = 2;
    return record;
}

// The six texts in record order, for readable expectations.
struct Texts {
    const char* kbBasis;
    const char* kbKurs;
    const char* kbEntspricht;
    const char* wertBasis;
    const char* wertKurs;
    const char* wertUmgerechnet;
};

void ExpectTexts(const CCalcRecord& record, const Texts& texts) {
    EXPECT_EQ(record.m_strKbBasis, texts.kbBasis);
    EXPECT_EQ(record.m_strKbKurs, texts.kbKurs);
    EXPECT_EQ(record.m_strKbEntspricht, texts.kbEntspricht);
    EXPECT_EQ(record.m_strWertBasis, texts.wertBasis);
    EXPECT_EQ(record.m_strWertKurs, texts.wertKurs);
    EXPECT_EQ(record.m_strWertUmgerechnet, texts.wertUmgerechnet);
}

using Edit = std::function<void(CCalcRecord&)>;

struct Step {
    const char* change;
    Edit edit;
    Texts expected;
};

// Runs a sequence of calculations on a fresh calculator, each on the returned
// texts of the step before with the user's change applied.
void RunSteps(const std::vector<Step>& steps) {
    // One calculator serves the whole sequence, so each step's result depends on the steps before
    // it.
    CRateCalculator calculator(7);
    CCalcRecord record = StartRecord();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        if (step.edit) {
            step.edit(record);
        }
        // The input is copied first so the test can check that Calculate returns the decimal
        // counts it was given.
        const CCalcRecord input = record;
        record = calculator.Calculate(input);
        ExpectTexts(record, step.expected);
        EXPECT_EQ(record.m_nNkBasis, input.m_nNkBasis);
        EXPECT_EQ(record.m_nNkWert, input.m_nNkWert);
    }
}

// After the first calculation the rate group becomes rate / 1, with 5 places on the amounts and
// the cap of 7 on the rate; the empty amounts show as 0,00.
const Texts kFirst = {"1,95955", "1,9595500", "1,00000", "0,00", "1,9595500", "0,00"};
// 100 / 1,95955 = 51,0321…, which rounds to 51,03.
const Texts kAfter100 = {"1,95955", "1,9595500", "1,00000", "100,00", "1,9595500", "51,03"};

TEST(RateCalculator, WorkedExample) {
    // A converted amount of 250 gives the base 250 × 1,95955 = 489,8875, shown as 489,89. Two
    // typed amounts give the rate 195,583 / 100 = 1,95583, and a typed rate of 2,5 resets the
    // amounts to 2,5 and 1.
    RunSteps({
        {"first calculation resets the rate group", nullptr, kFirst},
        {"base amount 100", [](CCalcRecord& r) { r.m_strWertBasis = "100"; }, kAfter100},
        {"converted amount 250",
         [](CCalcRecord& r) { r.m_strWertUmgerechnet = "250"; },
         {"1,95955", "1,9595500", "1,00000", "489,89", "1,9595500", "250,00"}},
        {"rate from two amounts",
         [](CCalcRecord& r) {
             r.m_strKbBasis = "195,583";
             r.m_strKbEntspricht = "100";
         },
         {"195,58300", "1,9558300", "100,00000", "489,89", "1,9595500", "250,00"}},
        {"typed rate stands",
         [](CCalcRecord& r) { r.m_strKbKurs = "2,5"; },
         {"2,50000", "2,5000000", "1,00000", "489,89", "1,9595500", "250,00"}},
    });
}

TEST(RateCalculator, RateGroup) {
    const Edit amounts = [](CCalcRecord& r) {
        r.m_strKbBasis = "195,583";
        r.m_strKbEntspricht = "100";
    };
    RunSteps({
        {"start", nullptr, kFirst},
        {"amounts", amounts, {"195,58300", "1,9558300", "100,00000", "0,00", "1,9595500", "0,00"}},
        {"no change resets to rate / 1",
         nullptr,
         {"1,95583", "1,9558300", "1,00000", "0,00", "1,9595500", "0,00"}},
        {"a rate typed with a changed amount is replaced by the quotient",
         [](CCalcRecord& r) {
             // Here both the rate and an amount changed; the amounts win, so 4 / 1 = 4 replaces
             // the typed 3.
             r.m_strKbKurs = "3";
             r.m_strKbBasis = "4";
         },
         {"4,00000", "4,0000000", "1,00000", "0,00", "1,9595500", "0,00"}},
        {"an amount typed as 0 computes no rate",
         [](CCalcRecord& r) { r.m_strKbBasis = "0"; },
         {"0,00000", "4,0000000", "1,00000", "0,00", "1,9595500", "0,00"}},
        {"other amount 0 too",
         [](CCalcRecord& r) { r.m_strKbEntspricht = "0"; },
         {"0,00000", "4,0000000", "0,00000", "0,00", "1,9595500", "0,00"}},
        {"both amounts shown as 0: new amounts are ignored, the group resets",
         [](CCalcRecord& r) {
             // Both amounts were last shown as 0; the new amounts are ignored and the group falls
             // back to the rate over 1.
             r.m_strKbBasis = "10";
             r.m_strKbEntspricht = "5";
         },
         {"4,00000", "4,0000000", "1,00000", "0,00", "1,9595500", "0,00"}},
        {"same numbers in another form count as unchanged",
         [](CCalcRecord& r) {
             // 4 equals the shown 4,00000 and 4,0 equals the shown 4,0000000, so nothing counts as
             // changed.
             r.m_strKbBasis = "4";
             r.m_strKbKurs = "4,0";
         },
         {"4,00000", "4,0000000", "1,00000", "0,00", "1,9595500", "0,00"}},
    });
}

TEST(RateCalculator, ConversionGroup) {
    const Edit type100 = [](CCalcRecord& r) { r.m_strWertBasis = "100"; };
    RunSteps({
        {"start", nullptr, kFirst},
        {"base amount 100", type100, kAfter100},
        {"the same numbers in another form",
         [](CCalcRecord& r) {
             // These texts read as the numbers already shown, so the result stays kAfter100.
             r.m_strWertBasis = "100,0";
             r.m_strWertKurs = "1,95955";
             r.m_strWertUmgerechnet = "51,030";
         },
         kAfter100},
        {"only a decimal count changed",
         [](CCalcRecord& r) { r.m_nNkWert = 4; },
         {"1,95955", "1,9595500", "1,00000", "100,00", "1,9595500", "51,0300"}},
        {"count above the cap and count 0",
         [](CCalcRecord& r) {
             // In the previous step only NkWert changed to 4, and the result was 51,0300: the
             // shown 51,03 was reformatted rather than 51,0321 being recomputed. Here a count of 9
             // is above the cap and shows 7 places, and a count of 0 shows none.
             r.m_nNkBasis = 9;
             r.m_nNkWert = 0;
         },
         {"1,95955", "1,9595500", "1,00000", "100,0000000", "1,9595500", "51"}},
        {"changed rate with unchanged converted amount",
         [](CCalcRecord& r) {
             r.m_nNkBasis = 2;
             r.m_nNkWert = 2;
             // A changed rate with an unchanged converted amount recomputes from the base: 100 / 2
             // = 50.
             r.m_strWertKurs = "2";
         },
         {"1,95955", "1,9595500", "1,00000", "100,00", "2,0000000", "50,00"}},
        {"rate 0 with a changed base amount computes nothing",
         [](CCalcRecord& r) {
             // A rate of 0 computes nothing: the new base is shown, but the converted amount keeps
             // 50,00.
             r.m_strWertKurs = "0";
             r.m_strWertBasis = "300";
         },
         {"1,95955", "1,9595500", "1,00000", "300,00", "0,0000000", "50,00"}},
        {"both amounts typed: the converted amount wins",
         [](CCalcRecord& r) {
             r.m_strWertKurs = "1,95955";
             r.m_strWertBasis = "100";
             // When both amounts change, the base follows the converted amount: 10 × 1,95955 =
             // 19,5955, shown as 19,60.
             r.m_strWertUmgerechnet = "10";
         },
         {"1,95955", "1,9595500", "1,00000", "19,60", "1,9595500", "10,00"}},
        {"trailing characters are dropped",
         [](CCalcRecord& r) { r.m_strWertBasis = "12abc"; },
         {"1,95955", "1,9595500", "1,00000", "12,00", "1,9595500", "6,12"}},
        // Rounded once at the places: a rest below half a cent goes down
        // (48,8249… and 1,2349 were a cent up by the earlier cascade).
        {"1 000 000 rupiah at 20481,3435078 for one pound",
         [](CCalcRecord& r) {
             // 1000000 / 20481,3435078 = 48,8249…; the rest below half a cent rounds down to
             // 48,82.
             r.m_strWertKurs = "20481,3435078";
             r.m_strWertBasis = "1000000";
         },
         {"1,95955", "1,9595500", "1,00000", "1000000,00", "20481,3435078", "48,82"}},
        {"an amount typed with more places",
         [](CCalcRecord& r) {
             r.m_strWertKurs = "1";
             // At rate 1 the converted amount 1,2349 is rounded once at two places, giving 1,23.
             r.m_strWertBasis = "1,2349";
         },
         {"1,95955", "1,9595500", "1,00000", "1,23", "1,0000000", "1,23"}},
    });
}

// Numbers whose text would not fit a dialog field show "Überlauf", which
// reads back as 0.
TEST(RateCalculator, OutOfRangeResultsStayReadable) {
    // Any text longer than a field is replaced by this one: 1e308 with 7 places fills both the
    // rate and the base amount derived from it.
    constexpr const char* overflow = CNumberText::kOverflowText;
    RunSteps({
        {"start", nullptr, kFirst},
        {"a rate too long for its field",
         [](CCalcRecord& r) { r.m_strKbKurs = "1e308"; },
         {overflow, overflow, "1,00000", "0,00", "1,9595500", "0,00"}},
        {"overflowing product",
         [](CCalcRecord& r) {
             // 1e300 × 1e300 overflows the double for the base amount, and 1e300 written with 7
             // places is too long for the rate and converted fields.
             r.m_strKbKurs = "2";
             r.m_strWertKurs = "1e300";
             r.m_strWertUmgerechnet = "1e300";
         },
         {"2,00000", "2,0000000", "1,00000", overflow, overflow, overflow}},
        {"overflow reads back as 0",
         [](CCalcRecord& r) {
             // The overflow texts left in the record read back as 0, so the new rate and converted
             // amount give 3 × 2 = 6.
             r.m_strWertKurs = "2";
             r.m_strWertUmgerechnet = "3";
         },
         {"2,00000", "2,0000000", "1,00000", "6,00", "2,0000000", "3,00"}},
    });
}

} // namespace

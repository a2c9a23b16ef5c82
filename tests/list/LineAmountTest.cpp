// An amount as its field writes it, and what it shows of the file's
// decimal mark.
#include "list/LineAmount.h"

#include <gtest/gtest.h>

namespace {

// Cases trace the reading. The other mark groups thousands in threes and is dropped, and the
// magnitude always uses a point. A sign may trail ("62,30-" gives -62.30), and leading zeros go
// ("007,5" gives 7.5). "1.234" is 1234 with a comma mark but 1.234 with a point.
TEST(LineAmount, AmountsWithTheFilesDecimalMark) {
    using Mark = DecimalMark;
    const struct {
        const char* field;
        Mark mark;
        // Only a minus is kept as a sign, so "+5,00" expects "5.00".
        const char* amount; // a sign and the magnitude; null: no amount
    } cases[] = {
        {"1.234,56", Mark::Comma, "1234.56"},
        {"1,234.56", Mark::Point, "1234.56"},
        {"-62,3", Mark::Comma, "-62.3"},
        {"200", Mark::Comma, "200"},
        {"62,30-", Mark::Comma, "-62.30"},
        {"+5,00", Mark::Comma, "5.00"},
        {" 1.000.000,00 ", Mark::Comma, "1000000.00"},
        {"0,00", Mark::Comma, "0.00"},
        {"007,5", Mark::Comma, "7.5"},
        {"12.50", Mark::Point, "12.50"},
        {"1.234", Mark::Comma, "1234"},
        {"1.234", Mark::Point, "1.234"},
        // Not with this mark, or not at all.
        {"12.5", Mark::Comma, nullptr},
        {"1,234.56", Mark::Comma, nullptr},
        {"1.23.456", Mark::Comma, nullptr},
        {"12,34,5", Mark::Point, nullptr},
        {"1234.567,8", Mark::Comma, nullptr},
        {",5", Mark::Comma, nullptr},
        {"5,", Mark::Comma, nullptr},
        {"zw\xC3\xB6lf", Mark::Comma, nullptr},
        {"=1+1", Mark::Comma, nullptr},
        {"--5", Mark::Comma, nullptr},
        {"1 234,00", Mark::Comma, nullptr},
        {"", Mark::Comma, nullptr},
        {"1234567890123456789", Mark::Comma, nullptr}, // more digits than a rate holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.field << '"');
        const std::optional<LineAmount> amount = ReadLineAmount(c.field, c.mark);
        // ASSERT stops the case before an absent amount would be dereferenced.
        ASSERT_EQ(amount.has_value(), c.amount != nullptr);
        if (amount) {
            EXPECT_EQ((amount->negative ? "-" : "") + amount->magnitude, c.amount);
        }
    }
}

TEST(LineAmount, TheDecimalMarkAnAmountShows) {
    const struct {
        const char* field;
        // A mark is shown only when the field settles it: both marks, or one mark repeated as
        // grouping ("1,234,567"). A single separator before three digits, as in "1.234", fits
        // either mark, so it gives nullopt.
        std::optional<DecimalMark> shown;
    } cases[] = {
        {"1.234,56", DecimalMark::Comma},
        {"1,234.56", DecimalMark::Point},
        {"-62,3", DecimalMark::Comma},
        {"12.50", DecimalMark::Point},
        {"1,234,567", DecimalMark::Point}, // commas that group
        {"1.234.567", DecimalMark::Comma},
        {"1.234", std::nullopt},
        {"1,234", std::nullopt},
        {"200", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(DecimalMarkShown(c.field), c.shown);
    }
    // HoldsAmount accepts a field that reads with either mark, as "12.5" does with a point. Text
    // after the number, as in "4.321,00 EUR", makes it false.
    EXPECT_TRUE(HoldsAmount("1.234,56"));
    EXPECT_TRUE(HoldsAmount("12.5"));
    EXPECT_FALSE(HoldsAmount("4.321,00 EUR"));
}

} // namespace

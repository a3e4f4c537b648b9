#include "host/reference_text.h"

#include <gtest/gtest.h>

namespace {

using namespace host::reference;

TEST(ReferenceText, ColumnLettersAndNumbersRoundTrip) {
    struct Case {
        long number;
        const char* letters;
    } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (auto& c : cases) {
        EXPECT_EQ(ColumnLetters(c.number), c.letters);
        EXPECT_EQ(ColumnNumber(c.letters), c.number);
    }
    EXPECT_EQ(ColumnNumber("xfd"), 16384);
    EXPECT_EQ(ColumnLetters(0), "");
    for (const char* bad : {"", "A1", "ABCD", "Ａ", "$A"}) EXPECT_EQ(ColumnNumber(bad), 0) << bad;
}

TEST(ReferenceText, SheetNamesAreQuotedAsTheHostQuotesThem) {
    struct Case {
        const char* sheet;
        const char* prefix;
    } cases[] = {
        {"Sheet1", "Sheet1!"},
        {"売上", "売上!"},
        {"データ_2024.v1", "データ_2024.v1!"},
        {"ｶﾀｶﾅ", "ｶﾀｶﾅ!"},
        {"ＡＢＣ１２", "ＡＢＣ１２!"},
        {"O'Brien", "'O''Brien'!"},
        {"My Sheet", "'My Sheet'!"},
        {"全角　空白", "'全角　空白'!"},
        {"「売上」", "'「売上」'!"},
        {"売上（月）", "'売上（月）'!"},
        {"【集計】", "'【集計】'!"},
        {"比率％", "'比率％'!"},
        {"A・B", "'A・B'!"},
        {"1st", "'1st'!"},
        {".hidden", "'.hidden'!"},
        {"A1", "'A1'!"},
        {"xfd1048576", "'xfd1048576'!"},
        {"R", "'R'!"},
        {"rc", "'rc'!"},
        {"R2C3", "'R2C3'!"},
        {"TRUE", "'TRUE'!"},
        {"ABCD1", "ABCD1!"},
        {"Sheet-1", "'Sheet-1'!"},
        {"bad\xC3", "'bad\xC3'!"},
    };
    for (auto& c : cases) EXPECT_EQ(SheetPrefix(c.sheet), c.prefix) << c.sheet;
    EXPECT_EQ(QuotedSheet("O'Brien"), "'O''Brien'");
    EXPECT_EQ(QuotedSheet("売上"), "売上");
}

TEST(ReferenceText, BookAndSheetAreQuotedTogether) {
    EXPECT_EQ(SheetPrefix("Sheet1", "Book1.xlsx"), "[Book1.xlsx]Sheet1!");
    EXPECT_EQ(SheetPrefix("O'Brien", "Book1.xlsx"), "'[Book1.xlsx]O''Brien'!");
    EXPECT_EQ(SheetPrefix("Sheet1", "Bob's book.xlsx"), "'[Bob''s book.xlsx]Sheet1'!");
    EXPECT_EQ(SheetPrefix("売上", "売上表.xlsx"), "[売上表.xlsx]売上!");
    // A run of sheets is quoted as a whole when any name needs it.
    EXPECT_EQ(SheetRangePrefix("一月", "二月"), "一月:二月!");
    EXPECT_EQ(SheetRangePrefix("Jan", "Mar 2"), "'Jan:Mar 2'!");
    EXPECT_EQ(SheetRangePrefix("「売上」", "Mar", "Book1.xlsx"), "'[Book1.xlsx]「売上」:Mar'!");
}

}  // namespace

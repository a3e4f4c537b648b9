#include <gtest/gtest.h>

#include "host/text.h"
#include "host/value.h"

using namespace host;

TEST(Text, CountsAndCutsInUtf16Units) {
    EXPECT_EQ(text::Length("⇔V(内_"), 5);
    EXPECT_EQ(text::Length("a😀b"), 4);  // outside the BMP counts two
    EXPECT_EQ(text::Left("⇔V(内_Sheet1", 7), "⇔V(内_Sh");
    EXPECT_EQ(text::Left("a😀b", 2), "a");  // the pair does not fit: dropped, never split
    EXPECT_EQ(text::Mid("シート名前", 2, 2), "ート");
    EXPECT_EQ(text::Mid("シート名前", 4), "名前");
    EXPECT_EQ(text::Right("Book1:12", 3), ":12");
    EXPECT_EQ(text::InStr("[ZVK]　比較", "比較"), 7);
    EXPECT_EQ(text::InStr("abc", "B"), 0);
    EXPECT_EQ(text::InStr("abc", "B", 1, true), 2);
    EXPECT_EQ(text::InStrRev("C:\\a\\b.xls", "\\"), 5);
}

// Malformed UTF-8 is one U+FFFD per bad sequence and never swallows the valid byte after it; lengths agree
// with the UTF-16 conversion.
TEST(Text, DecodesUtf8Strictly) {
    struct Case {
        std::string bytes;
        std::u16string utf16;
        long first_invalid;
    };
    const Case cases[] = {
        {"\xC3"
         "A",
         u"\uFFFDA", 0},  // a lead byte without its continuation
        {"a\x80"
         "b",
         u"a\uFFFDb", 1},                                      // a stray continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD", 0},                      // an overlong "/"
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", 0},            // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0},  // above U+10FFFF
        {"\xE3\x81"
         "A",
         u"\uFFFDA", 0},  // a truncated three-byte sequence is one U+FFFD
        {"ab\xFF", u"ab\uFFFD", 2},
        {"名前😀", u"名前😀", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(text::ToUtf16(c.bytes), c.utf16);
        EXPECT_EQ(text::Length(c.bytes), static_cast<long>(c.utf16.size()));
        EXPECT_EQ(text::FirstInvalidUtf8(c.bytes), c.first_invalid);
        EXPECT_EQ(text::IsValidUtf8(c.bytes), c.first_invalid < 0);
        EXPECT_TRUE(text::IsValidUtf8(text::ToValidUtf8(c.bytes)));
    }
}

TEST(Text, ComparesWithoutRegardToCase) {
    EXPECT_TRUE(text::EqualsIgnoreCase("Sheet1", "SHEET1"));
    EXPECT_TRUE(text::EqualsIgnoreCase("ＡＢＣ", "ａｂｃ"));
    EXPECT_FALSE(text::EqualsIgnoreCase("シート", "シ一ト"));
    EXPECT_LT(text::CompareIgnoreCase("apple", "Banana"), 0);
}

TEST(Value, DisplaysAsGeneralFormat) {
    EXPECT_EQ(Value(1.5).ToDisplayText(), "1.5");
    EXPECT_EQ(Value(100.0).ToDisplayText(), "100");
    EXPECT_EQ(Value(0.1 + 0.2).ToDisplayText(), "0.3");
    EXPECT_EQ(Value(true).ToDisplayText(), "TRUE");
    EXPECT_EQ(Value(ErrorValue::NA).ToDisplayText(), "#N/A");
    EXPECT_EQ(ParseErrorText("#div/0!"), ErrorValue::Div0);
    EXPECT_FALSE(ParseErrorText("#FOO").has_value());
}

#include <gtest/gtest.h>

#include "cli/session_script.h"

using cli::ParseSessionScript;
using cli::ScriptError;

TEST(SessionScript, SplitsStepsAndKeepsQuotedBlanks) {
    auto steps = ParseSessionScript("# compare two sheets\n"
                                    "open \"/tmp/a b.xlsx\"\n"
                                    "\n"
                                    "click \"比較\" \"[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ\" \"□ \"   # trailing blank kept\n"
                                    "set A1 \"say \\\"hi\\\" \\\\ bye\"\n"
                                    "answer OK\r\n");
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].verb, "open");
    EXPECT_EQ(steps[0].args, std::vector<std::string>{"/tmp/a b.xlsx"});
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[1].args.back(), "□ ");
    EXPECT_EQ(steps[2].args[1], "say \"hi\" \\ bye");
    EXPECT_EQ(steps[3].args, std::vector<std::string>{"OK"});
}

TEST(SessionScript, ReportsTheLineOfABadStep) {
    try {
        ParseSessionScript("new\nopen \"unterminated\n");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 2);
    }
    EXPECT_THROW(ParseSessionScript("set A1 \"bad \\n escape\""), ScriptError);
}

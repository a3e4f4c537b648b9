// Session scripts of `quorlex run`: one step per line, '#' starts a comment, arguments in double quotes where
// they hold blanks (a quoted argument keeps its blanks exactly; \" and \\ escape inside quotes).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct ScriptStep {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::vector<bool> quoted;  // per argument: written in double quotes (so "TRUE" is a text, TRUE a logical)
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Splits a script into steps; throws ScriptError for an unterminated quote or a bad escape.
std::vector<ScriptStep> ParseSessionScript(std::string_view text);

}  // namespace cli

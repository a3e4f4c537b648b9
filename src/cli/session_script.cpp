#include "cli/session_script.h"

#include "host/text.h"

namespace cli {

namespace {

// Splits one line into words; a '#' outside quotes ends the line.
struct Word {
    std::string text;
    bool quoted = false;
};

std::vector<Word> SplitLine(std::string_view line, int line_number) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i];
                if (d == '\\') {
                    if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\'))
                        throw ScriptError(line_number, "only \\\" and \\\\ may follow a backslash in quotes");
                    word.push_back(line[i + 1]);
                    i += 2;
                    continue;
                }
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                word.push_back(d);
                ++i;
            }
            if (!closed) throw ScriptError(line_number, "unterminated quote");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.push_back(line[i++]);
        }
        words.push_back({std::move(word), c == '"'});
    }
    return words;
}

}  // namespace

std::vector<ScriptStep> ParseSessionScript(std::string_view text) {
    std::vector<ScriptStep> steps;
    // A byte-order mark at the start is how some editors mark UTF-8: not part of the first step.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int line_number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++line_number;
        const std::string_view line = text.substr(start, end - start);
        // Texts go into workbooks, which hold UTF-8 only: text in another encoding is refused here.
        if (long bad = host::text::FirstInvalidUtf8(line); bad >= 0)
            throw ScriptError(line_number, "not UTF-8 text (byte " + std::to_string(bad + 1) +
                                               " of the line); save the script as UTF-8");
        auto words = SplitLine(line, line_number);
        if (!words.empty()) {
            ScriptStep step;
            step.line = line_number;
            step.verb = std::move(words.front().text);
            for (size_t i = 1; i < words.size(); ++i) {
                step.args.push_back(std::move(words[i].text));
                step.quoted.push_back(words[i].quoted);
            }
            steps.push_back(std::move(step));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return steps;
}

}  // namespace cli

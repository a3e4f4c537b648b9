#include "sim/book/number_format_local.h"

#include <array>
#include <utility>

#include "host/text.h"

namespace sim {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;  // English, Japanese

constexpr std::array<Pair, 9> kWords = {{
    {"General", "G/標準"},
    {"[Black]", "[黒]"},
    {"[Blue]", "[青]"},
    {"[Cyan]", "[水]"},
    {"[Green]", "[緑]"},
    {"[Magenta]", "[紫]"},
    {"[Red]", "[赤]"},
    {"[White]", "[白]"},
    {"[Yellow]", "[黄]"},
}};

// Rewrites the words outside quoted texts and escaped characters; `to_local` picks the direction.
std::string Translate(std::string_view in, bool to_local) {
    std::string out;
    size_t i = 0;
    while (i < in.size()) {
        char ch = in[i];
        if (ch == '"') {
            size_t end = in.find('"', i + 1);
            end = end == std::string_view::npos ? in.size() : end + 1;
            out.append(in.substr(i, end - i));
            i = end;
            continue;
        }
        if (ch == '\\' && i + 1 < in.size()) {
            out.append(in.substr(i, 2));
            i += 2;
            continue;
        }
        bool matched = false;
        for (const auto& [english, japanese] : kWords) {
            std::string_view from = to_local ? english : japanese;
            std::string_view to = to_local ? japanese : english;
            if (in.size() - i >= from.size() && host::text::EqualsIgnoreCase(in.substr(i, from.size()), from)) {
                out.append(to);
                i += from.size();
                matched = true;
                break;
            }
        }
        if (!matched) out.push_back(in[i++]);
    }
    return out;
}

}  // namespace

std::string NumberFormatToLocal(std::string_view format) { return Translate(format, true); }

std::string NumberFormatFromLocal(std::string_view local) { return Translate(local, false); }

}  // namespace sim

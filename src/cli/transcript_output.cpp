#include "cli/transcript_output.h"

#include <nlohmann/json.hpp>

#include <string>

#include "sim/ui/script.h"

namespace cli {

namespace {

std::string OneLine(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else if (text[i] == '\n' || text[i] == '\r') {
            out += "\\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string ButtonsName(long buttons) {
    switch (buttons & 7) {
    case 0:
        return "OK";
    case 1:
        return "OKCancel";
    case 2:
        return "AbortRetryIgnore";
    case 3:
        return "YesNoCancel";
    case 4:
        return "YesNo";
    case 5:
        return "RetryCancel";
    default:
        return std::to_string(buttons & 7);
    }
}

}  // namespace

void PrintInteraction(std::ostream& out, const sim::Interaction& i) {
    out << i.kind;
    if (!i.form.empty()) out << " " << i.form;
    if (!i.title.empty()) out << " [" << OneLine(i.title) << "]";
    if (!i.control.empty()) out << " " << i.control;
    if (!i.text.empty()) out << " " << OneLine(i.text);
    if (!i.answer.empty()) out << " -> " << OneLine(i.answer);
    out << "\n";
}

void PrintInteractionJson(std::ostream& out, const sim::Interaction& i) {
    nlohmann::ordered_json j;
    j["kind"] = i.kind;
    j["title"] = i.title;
    j["text"] = i.text;
    if (i.kind == "MsgBox") j["buttons"] = ButtonsName(i.buttons);
    j["answer"] = i.answer;
    if (!i.form.empty()) {
        j["form"] = i.form;
        j["form_title"] = i.tag;
    }
    if (!i.control.empty()) j["control"] = i.control;
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace cli

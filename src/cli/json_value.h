// A cell value in JSON output: a number, a logical, a text, null for the empty cell, and an error value as the
// host writes it ("#N/A").
#pragma once

#include <nlohmann/json.hpp>

#include "host/value.h"

namespace cli {

inline nlohmann::ordered_json JsonValue(const host::Value& v) {
    if (v.IsEmpty()) return nullptr;
    if (v.IsNumber()) return v.Number();
    if (v.IsLogical()) return v.Logical();
    if (v.IsText()) return v.Text();
    return v.ToDisplayText();
}

}  // namespace cli

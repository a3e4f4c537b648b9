#include "cli/session_script.h"
#include "entries.h"

namespace fuzz {

void SessionScriptInput(std::string_view bytes) {
    try {
        auto steps = cli::ParseSessionScript(bytes);
        for (const auto& step : steps)
            if (step.args.size() != step.quoted.size()) __builtin_trap();  // every argument says how it was written
    } catch (const cli::ScriptError&) {
        // A script the runner refuses, with its line.
    }
}

}  // namespace fuzz

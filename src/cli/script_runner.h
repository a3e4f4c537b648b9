// Runs a session script in a connected host, step by step, the way a user would work.
#pragma once

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/connected_host.h"
#include "cli/session_script.h"

namespace cli {

class ScriptRunner {
public:
    explicit ScriptRunner(ConnectedHost& host) : host_(host) {}

    // Runs every step; throws ScriptError naming the line of the step that failed.
    void Run(const std::vector<ScriptStep>& steps);
    void RunStep(const ScriptStep& step);

    // Files opened as inputs: never written over.
    const std::set<std::filesystem::path>& Inputs() const { return inputs_; }

private:
    void Open(const std::string& path);
    void Save(const std::string& book, const std::string& path);
    void Set(const ScriptStep& step);
    void QueueFormAction(const ScriptStep& step);

    ConnectedHost& host_;
    std::set<std::filesystem::path> inputs_;
};

// The absolute, normalised form of a path, for comparing files.
std::filesystem::path NormalPath(const std::string& path);

}  // namespace cli

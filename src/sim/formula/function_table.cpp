#include <unordered_map>

#include "sim/formula/functions.h"

namespace sim::formula {

namespace {

struct Table {
    std::vector<const FunctionSpec*> specs;
    std::unordered_map<std::string_view, int> by_name;

    Table() {
        for (const auto* family : {&LogicalFunctions(), &MathFunctions(), &LookupFunctions(), &TextFunctions(),
                                   &InfoFunctions(), &DateFunctions()}) {
            for (const FunctionSpec& entry_def : *family) {
                by_name.emplace(entry_def.name, static_cast<int>(specs.size()));
                specs.push_back(&entry_def);
            }
        }
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

}  // namespace

int FindFunction(std::string_view upper_name) {
    const Table& t = TheTable();
    auto it = t.by_name.find(upper_name);
    return it == t.by_name.end() ? -1 : it->second;
}

const std::vector<const FunctionSpec*>& FunctionTable() { return TheTable().specs; }

}  // namespace sim::formula

#include "addin/shell/compare_state.h"

namespace addin {

namespace {
const std::string kNothing;
}

const std::string& CompareSlots::Get(int slot) const {
    if (slot < 1 || slot > kCount) return kNothing;
    return slots_[static_cast<size_t>(slot)];
}

void CompareSlots::Set(int slot, std::string text) {
    if (slot < 1 || slot > kCount) return;
    slots_[static_cast<size_t>(slot)] = std::move(text);
}

void CompareSlots::Clear() {
    for (auto& s : slots_) s.clear();
}

}  // namespace addin

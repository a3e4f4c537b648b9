// What one comparison passes between dialogs, book opening, marking and window arrangement:
// thirty numbered text slots and the dialogs' module variables.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace addin {

// Module flags are 16-bit integers holding -1 for true and 0 for false.
using Flag16 = std::int16_t;
inline constexpr Flag16 kTrue = -1;
inline constexpr Flag16 kFalse = 0;

class CompareSlots {
public:
    static constexpr int kCount = 30;

    // Slots are numbered 1 to 30. Reading a slot outside that range gives the empty text; writing one is ignored.
    const std::string& Get(int slot) const;
    void Set(int slot, std::string text);
    void Clear();

private:
    std::array<std::string, kCount + 1> slots_{};  // index 0 unused
};

// Slot numbers by meaning, for readable call sites.
namespace slot {
inline constexpr int kStartFullName = 1;
inline constexpr int kStartFileName = 2;
inline constexpr int kStartSheet = 3;
inline constexpr int kOpenedStartFullName = 4;
inline constexpr int kOpenedStartName = 5;
inline constexpr int kOpenedStartSheet = 6;
inline constexpr int kThirdFullName = 7;
inline constexpr int kThirdName = 8;
inline constexpr int kThirdFirstSheet = 9;
inline constexpr int kThirdSecondSheet = 10;
inline constexpr int kPartnerFullName = 11;
inline constexpr int kPartnerFileName = 12;
inline constexpr int kPartnerSheet = 13;
inline constexpr int kOpenedPartnerFullName = 14;
inline constexpr int kOpenedPartnerName = 15;
inline constexpr int kOpenedPartnerSheet = 16;
inline constexpr int kResultBook = 18;
inline constexpr int kResultSheet = 19;
inline constexpr int kCopySheet = 20;
inline constexpr int kMarkTarget = 21;
inline constexpr int kDirection = 22;
inline constexpr int kCompareKind = 23;
inline constexpr int kFixedOrReport = 24;
inline constexpr int kPairByName = 25;
inline constexpr int kWorkingCopies = 26;
inline constexpr int kPairStartSheet = 27;
inline constexpr int kPairPartnerSheet = 28;
inline constexpr int kJumpMarkOn = 29;
inline constexpr int kModeCode = 30;
}  // namespace slot

// The comparison context of the add-in: one at a time, alive while the add-in is loaded.
struct CompareState {
    CompareSlots slots;
    Flag16 SheetDialogDone = kFalse;
    Flag16 SheetDialogCancelled = kFalse;
    std::string DialogPositionText;
    std::int16_t PartnerChoice = 0;
    std::int16_t SheetMode = 0;
    Flag16 BookDialogDone = kFalse;
    Flag16 BookDialogCancelled = kFalse;

    // A dialog counts as cancelled exactly when both its done flag and its cancelled flag are true.
    bool SheetDialogWasCancelled() const { return SheetDialogDone == kTrue && SheetDialogCancelled == kTrue; }
    bool BookDialogWasCancelled() const { return BookDialogDone == kTrue && BookDialogCancelled == kTrue; }
};

}  // namespace addin

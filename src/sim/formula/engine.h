// Evaluates formulas on demand over a workspace. Results of formula cells are cached in the cells and stay
// valid until the workspace's generation moves on (any change of a cell, name, sheet or book).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim/formula/function_ref.h"
#include "sim/formula/operand.h"
#include "sim/formula/workspace.h"

namespace sim::formula {

// Where a formula is evaluated: its sheet and the cell its relative references count from.
struct Place {
    SheetId sheet;
    long row = 1;
    long col = 1;
    bool wrap = false;  // relative references wrap around the grid (conditional formats, names)
};

// The slots of calls that several formulas evaluated at one place share (see SharedCalls): the slot of each
// node of the formula being evaluated, and where the region of slots starts on the engine's memo stack.
struct SharedSlots {
    const std::vector<int>* slots = nullptr;
    size_t base = 0;
};

class Engine {
public:
    explicit Engine(Workspace& workspace);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Workspace& workspace() { return ws_; }
    // The grid, read once per outermost call: it cannot change while a formula is computed, and the workspace
    // reads it from the settings each time.
    GridSize Grid() const { return stack_base_ ? grid_ : ws_.Grid(); }

    // The value a cell shows: constants as stored, formulas computed (with what they depend on). An empty
    // cell gives an empty value.
    host::Value CellValue(SheetId sheet, long row, long col);
    // The same where it lies: a constant or a formula computed in this generation in the cell (neither changes
    // while a formula is computed), anything else in `scratch`. nullptr for a cell that holds nothing.
    const host::Value* CellValueIn(SheetId sheet, long row, long col, host::Value& scratch);
    host::Value ContentValue(const CellContent& content, SheetId sheet, long row, long col);

    // A formula's result at a place; a reference stays a reference. In array mode (an array formula) ranges are
    // read as arrays by operators and by the arguments that take single values.
    Operand Evaluate(const Formula& formula, const Place& place, bool array_mode = false);
    // The same made a single value (a reference gives its cell by implicit intersection; empty stays empty).
    // With `shared`, calls it shares with other formulas evaluated at the same place are computed once.
    host::Value EvaluateValue(const Formula& formula, const Place& place, const SharedSlots* shared = nullptr);

    // A region of slots for the calls several formulas share while they are evaluated at one place; the slots
    // are empty when the scope starts and go when it ends. Scopes nest with evaluations.
    class SharedCallScope {
    public:
        SharedCallScope(Engine& engine, int slot_count);
        ~SharedCallScope();
        SharedCallScope(const SharedCallScope&) = delete;
        SharedCallScope& operator=(const SharedCallScope&) = delete;
        // The slots of one of the formulas, for EvaluateValue.
        SharedSlots For(const std::vector<int>& slots) const { return SharedSlots{&slots, base_}; }

    private:
        Engine& engine_;
        size_t base_;
    };

    // A single value of an operand as an operator or a value argument takes it: a one-cell reference gives the
    // cell, a row or column range the cell in the place's row or column, anything else #VALUE!.
    host::Value ToScalar(const Operand& operand, const Place& place);
    // The same, taking a value operand's value over instead of copying it (inline: most operands are values).
    host::Value ToScalar(Operand&& operand, const Place& place) {
        if (auto* v = std::get_if<host::Value>(&operand)) return std::move(*v);
        return ToScalar(static_cast<const Operand&>(operand), place);
    }
    // The same without a copy where the value already lies: in the operand, a constant cell or a formula cell
    // computed in this generation (none of which change while a formula is computed); `scratch` holds it
    // otherwise. Inline for a value, which most operands are.
    const host::Value& ScalarOf(const Operand& operand, const Place& place, host::Value& scratch) {
        if (const auto* v = std::get_if<host::Value>(&operand)) return *v;
        return ScalarOfRangeOrArray(operand, place, scratch);
    }

    // The values of a one-area reference as an array: dense up to kDenseArrayLimit cells, sparse beyond (its
    // empty cells the background); #VALUE! for a reference of several areas.
    Operand ArrayOf(const Reference& reference);

    // Calls visit for every non-empty cell of the areas, with its computed value, row by row.
    void ForEachValue(const Area& area, FunctionRef<void(long row, long col, const host::Value&)> visit);

    // The reference a text names, as INDIRECT reads it: A1 or R1C1, with sheet and book prefixes, or a
    // defined name. nullopt (#REF!) for anything else or a book that is not open.
    std::optional<Reference> ReferenceFromText(std::string_view text, bool a1, const Place& place);
    // What ReferenceFromText(prefix + the A1 address of (row, col), true, place) gives, without writing the address
    // out and reading it back: `prefix` is empty or a sheet prefix ending in '!'. False when the joined text needs
    // the general reading (a prefix of another form, a cell outside the grid); `out` is then left alone.
    bool ReferenceAfterPrefix(std::string_view prefix, long row, long col, const Place& place,
                              std::optional<Reference>& out);

    // The sheet a reference's prefix names, seen from `from`; an empty id when no such book or sheet is open.
    SheetId ResolveSheet(const RefSpec& ref, SheetId from);
    // A name node's definition seen from `from`, or nullptr.
    const NameDefinition* ResolveName(const std::string& name, const RefSpec& qualifier, SheetId from);

    // Operand of a reference written at a place: a Reference, or #REF!.
    Operand ReferenceOperand(const RefSpec& ref, const Place& place);

    // An engine computing cells on another thread beside the host's own engine (see ComputeAhead in
    // book_engine.h) is restricted: it computes only the cells it is asked to settle, and gives a cell up instead
    // of reading anything another thread may write meanwhile or a cache it shares with other engines: a formula
    // cell it would have to compute first, any formula cell of `area` on `sheet` (the cells being settled), a
    // defined name. A formula too deep for its smaller stack budget is given up too. A cell given up is left
    // as it was, for the usual computation.
    struct Restriction {
        SheetId sheet;
        Rect area;
    };
    void Restrict(const Restriction& restriction);
    // Computes a formula cell under the restriction; false when it was given up.
    bool SettleRestricted(FormulaCell& cell, SheetId sheet, long row, long col);

    // Whether the stack the engine has used since its outermost call has reached the hard limit, past which a
    // computation gives #NUM! instead of overflowing (chains of cells are deferred long before; see Settle).
    // Inline and one comparison: every node of a formula asks.
    bool StackExhausted() const { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < stack_floor_; }

private:
    friend class Evaluation;
    // Marks the outermost engine call's stack position while it runs.
    class StackScope {
    public:
        explicit StackScope(Engine& engine);
        ~StackScope();
        StackScope(const StackScope&) = delete;
        StackScope& operator=(const StackScope&) = delete;

    private:
        Engine& engine_;
        bool outermost_;
    };
    size_t StackUsed() const;
    // A formula cell on the chain of cells being computed, for as long as it is computed.
    class ChainEntry {
    public:
        ChainEntry(Engine& engine, FormulaCell& cell);
        ~ChainEntry();
        ChainEntry(const ChainEntry&) = delete;
        ChainEntry& operator=(const ChainEntry&) = delete;

    private:
        Engine& engine_;
        FormulaCell& cell_;
    };

    struct Deferred {
        SheetId sheet;
        long row, col;
    };
    struct PrefixEntry {
        std::string book, sheet;
        bool valid = false;
        std::uint64_t generation = 0;
        SheetId from, resolved;
    };

    host::Value FormulaValue(FormulaCell& cell, SheetId sheet, long row, long col);
    // Whether a restricted engine may read a formula cell's result where it lies: computed, and not one of the
    // cells being settled.
    bool RestrictedReadable(const FormulaCell& cell, SheetId sheet, long row, long col) const;
    // FormulaValue of a cell read while a restricted engine computes another: its result when it may be read,
    // else the attempt is given up.
    host::Value RestrictedRead(FormulaCell& cell, SheetId sheet, long row, long col);
    // A restricted engine met something it must not read: the cell being settled is given up.
    void GiveUp() { aborted_ = true; }
    // ScalarOf for a reference or an array.
    const host::Value& ScalarOfRangeOrArray(const Operand& operand, const Place& place, host::Value& scratch);
    bool KeepsLinkedValue(const FormulaCell& cell);
    host::Value Compute(FormulaCell& cell, SheetId sheet, long row, long col);
    // A cell of an array formula: the formula is computed once, at the block's first cell (whose slot marks it
    // as being computed), and every cell of the block takes its element.
    host::Value ComputeArray(FormulaCell& cell, SheetId sheet, long row, long col);
    host::Value ArrayElement(const Operand& result, long row, long col, bool dynamic);
    // A formula cell met again while it is computed: the cells from it on sit on a circle.
    void MarkCycle(FormulaCell& cell);
    host::Value Settle(FormulaCell& cell, SheetId sheet, long row, long col);
    // The entry of a prefix text (up to and with its '!') seen from `from`, made on first sight.
    PrefixEntry& Prefix(std::string_view prefix, SheetId from);
    Operand EvaluateName(const NameDefinition& def, const Place& place);
    // ReferenceOperand of a 3-D reference ("Jan:Mar!A1").
    Operand SheetRunOperand(const RefSpec& ref, const Place& place);

    Workspace& ws_;
    const char* stack_base_ = nullptr;  // the outermost call's frame; the stack grows down from it
    GridSize grid_;                     // the grid while stack_base_ is set
    size_t hard_stack_budget_;          // see StackExhausted
    std::uintptr_t stack_floor_ = 0;    // the frame address the budget ends at while stack_base_ is set; else 0
    int depth_ = 0;                     // formula cells being computed, nested
    bool aborted_ = false;              // the chain went too deep; the attempt is abandoned for deferred_
    Deferred deferred_{};
    int name_depth_ = 0;  // names being evaluated, nested
    std::vector<FormulaCell*> chain_;
    size_t cycle_from_;  // chain_ index from which cells sit on a circular reference
    struct TransparentHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    using PrefixMap = std::unordered_map<std::string, PrefixEntry, TransparentHash, std::equal_to<>>;
    PrefixMap prefixes_;
    // The prefixes used last: a grid of formulas reads through the same two or three again and again, and
    // comparing a short text costs less than hashing it.
    std::array<PrefixMap::value_type*, 4> recent_prefixes_{};
    // The entry of a prefix text read before (the last few are recognised by comparing, without hashing), or null.
    // Every entry's text ends at the '!' that ends its prefix.
    PrefixMap::value_type* KnownPrefix(std::string_view prefix);
    // The entry with its sheet looked up again when the store or the place changed since.
    PrefixEntry& Refreshed(PrefixEntry& e, SheetId from);
    size_t next_recent_prefix_ = 0;
    // Texts INDIRECT read last that named a defined name standing for fixed cells (a range name, as the live
    // marks' conditions read one for every cell): the name is found and its cells worked out once per generation.
    struct NameTextEntry {
        std::string text;
        bool a1 = true;
        SheetId from;
        std::uint64_t generation = 0;
        Reference reference;
    };
    std::array<NameTextEntry, 4> recent_name_texts_{};
    size_t next_recent_name_text_ = 0;
    // The memo slots of the evaluations in progress, innermost last (see Evaluation): the first memo_top_ are in
    // use. The slots above stay in the vector, empty, for the next evaluation: none is made or destroyed per
    // evaluation.
    std::optional<Restriction> restricted_;
    // A restricted engine's own memory of the sheets references name (RefSpec::cache is the host engine's).
    struct RestrictedSheet {
        const RefSpec* ref = nullptr;
        SheetId from, resolved;
    };
    std::array<RestrictedSheet, 8> restricted_sheets_{};
    size_t next_restricted_sheet_ = 0;
    SheetId ResolveSheetRestricted(const RefSpec& ref, SheetId from);
    std::vector<std::optional<Operand>> memo_stack_;
    size_t memo_top_ = 0;
    // Hands out `count` empty slots above those in use; returns where they start.
    size_t PushMemoSlots(size_t count) {
        size_t base = memo_top_;
        memo_top_ += count;
        if (memo_stack_.size() < memo_top_) memo_stack_.resize(memo_top_);
        return base;
    }
    // Empties the slots from `base` on and gives them back.
    void PopMemoSlots(size_t base) {
        for (size_t i = base; i < memo_top_; ++i) memo_stack_[i].reset();
        memo_top_ = base;
    }
};

}  // namespace sim::formula

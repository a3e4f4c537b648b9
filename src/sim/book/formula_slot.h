// What a formula cell keeps: its formula and the state of its result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "host/value.h"
#include "sim/book/area.h"

namespace sim::formula {
class Formula;  // the formula engine's compiled form
}

namespace sim {

// An array formula: one formula over a block of cells, entered as an array ({=SUM(B1:B3*C1:C3)} in one cell,
// or {=B1:B3*2} over C1:C3), or a dynamic array formula of newer hosts (spilling from its first cell). Every cell
// of the block has its own FormulaSlot pointing at the same ArrayFormula. The slot of the block's first (top-left)
// cell is the formula's home: its text and compiled form belong to that cell, and the other cells' slots share
// the compiled form with the same origin. Each slot caches its own element of the array's result. The host
// refuses to change part of an array; Insert and Delete move the block as a whole.
struct ArrayFormula {
    Area area;             // the block, in cells of the formula's sheet
    bool dynamic = false;  // a dynamic (spilling) array formula; false for one entered as an array
};

// What every cell of a block written with one formula shares (and the cells its slots were copied to): a block
// of a million cells holds one of these, not a million. Never changed once slots share it; a slot that needs
// another one gets a copy (see FormulaSlot's setters).
// `text` is the A1 text as entered at (origin_row, origin_column): the cell itself, or the first cell of the
// block it was written with. The compiled form serves all cells of the block; the engine renders the text for
// each cell from it.
struct FormulaSource {
    std::string text;  // "=A1+1"
    int32_t origin_row = 1;
    int32_t origin_column = 1;
    std::shared_ptr<const formula::Formula> compiled;  // null until an engine compiles it
    // Set on every cell of an array formula; the origin is then the block's first cell. Null for other formulas.
    std::shared_ptr<ArrayFormula> array;
    mutable uint32_t refs = 0;  // slots holding it (counted by hand: a shared_ptr would double the slot's pointer)
};

// One per formula cell, at an address that stays put while the grid moves cells about (the engine keeps
// pointers to the cells it is computing). 64 bytes: the cell's own result state and a pointer to the formula it
// shares with its block.
class FormulaSlot {
public:
    host::Value cached;       // the last result, or the result a file gave
    uint64_t generation = 0;  // the store generation `cached` was computed in; 0: not computed here

private:
    friend class FormulaRef;
    FormulaSource* source_ = nullptr;
    uint32_t refs_ = 0;  // FormulaRefs holding this slot

public:
    bool evaluating = false;  // set while the engine computes it (a circular reference meets it)

    FormulaSlot() = default;
    FormulaSlot(std::string text, int32_t origin_row, int32_t origin_column,
                std::shared_ptr<const formula::Formula> compiled);
    // A copy shows the same result and shares the formula.
    FormulaSlot(const FormulaSlot& from);
    FormulaSlot& operator=(const FormulaSlot& from);
    FormulaSlot(FormulaSlot&& from) noexcept;
    FormulaSlot& operator=(FormulaSlot&& from) noexcept;
    ~FormulaSlot() { Drop(); }

    const std::string& text() const { return source_ ? source_->text : Empty().text; }
    int32_t origin_row() const { return source_ ? source_->origin_row : 1; }
    int32_t origin_column() const { return source_ ? source_->origin_column : 1; }
    const std::shared_ptr<const formula::Formula>& compiled() const {
        return source_ ? source_->compiled : Empty().compiled;
    }
    const std::shared_ptr<ArrayFormula>& array() const { return source_ ? source_->array : Empty().array; }

    // Each changes this slot's formula only: a source other slots share is copied first.
    void set_compiled(std::shared_ptr<const formula::Formula> compiled);
    void set_array(std::shared_ptr<ArrayFormula> array);

private:
    static const FormulaSource& Empty();
    FormulaSource& Own();  // the source, made this slot's alone
    void Hold(FormulaSource* source) {
        source_ = source;
        if (source_) ++source_->refs;
    }
    void Drop();
};
static_assert(sizeof(FormulaSlot) <= 64);

// A counted reference to a slot; the slots come from a pool of fixed-size blocks, so a formula cell costs its
// 64 bytes without the allocator's header and the shared_ptr's control block.
class FormulaRef {
public:
    FormulaRef() = default;
    FormulaRef(std::nullptr_t) {}
    FormulaRef(const FormulaRef& from) : slot_(from.slot_) {
        if (slot_) ++slot_->refs_;
    }
    FormulaRef(FormulaRef&& from) noexcept : slot_(std::exchange(from.slot_, nullptr)) {}
    FormulaRef& operator=(const FormulaRef& from) {
        FormulaRef copy(from);
        std::swap(slot_, copy.slot_);
        return *this;
    }
    FormulaRef& operator=(FormulaRef&& from) noexcept {
        FormulaRef moved(std::move(from));
        std::swap(slot_, moved.slot_);
        return *this;
    }
    ~FormulaRef() {
        if (slot_) reset();  // most references that go are null (moved from)
    }

    // A new slot holding `slot`'s contents.
    static FormulaRef Make(FormulaSlot slot);
    // A new slot for another cell of `first`'s block: the same formula (shared, without the array link), no
    // result yet. Made in place: a block of a million cells makes a million of these.
    static FormulaRef MakeShared(const FormulaSlot& first);

    void reset();
    FormulaSlot* get() const { return slot_; }
    FormulaSlot& operator*() const { return *slot_; }
    FormulaSlot* operator->() const { return slot_; }
    explicit operator bool() const { return slot_ != nullptr; }
    bool operator==(const FormulaRef& other) const { return slot_ == other.slot_; }
    bool operator==(std::nullptr_t) const { return slot_ == nullptr; }

private:
    FormulaSlot* slot_ = nullptr;
};

}  // namespace sim

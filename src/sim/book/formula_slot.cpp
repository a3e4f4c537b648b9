#include "sim/book/formula_slot.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace sim {

namespace {

// Fixed-size blocks for slots, taken from chunks and kept on a free list when given back. A sheet of formulas
// allocates its slots one by one; a pool costs no allocator header per slot and keeps them close together.
// Chunks are kept for reuse once allocated; a new chunk is handed out from its start, untouched until then.
// Any thread may make and drop slots, but each call holds the pool for a few instructions only: a spin on a flag
// costs a fraction of a mutex's lock and unlock, which a block of a million formula cells pays a million times.
class SlotPool {
public:
    void* Get() {
        Hold hold(busy_);
        if (Free* block = free_) {
            free_ = block->next;
            return block;
        }
        if (unused_ == end_) Grow();
        return unused_++;
    }
    void Put(void* p) {
        Hold hold(busy_);
        auto* block = static_cast<Free*>(p);
        block->next = free_;
        free_ = block;
    }

private:
    union Free {
        Free* next;
        alignas(FormulaSlot) std::byte bytes[sizeof(FormulaSlot)];
    };
    class Hold {
    public:
        explicit Hold(std::atomic_flag& busy) : busy_(busy) {
            while (busy_.test_and_set(std::memory_order_acquire))
                while (busy_.test(std::memory_order_relaxed)) std::this_thread::yield();
        }
        ~Hold() { busy_.clear(std::memory_order_release); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        std::atomic_flag& busy_;
    };
    void Grow() {
        // Chunks grow with the pool, from 256 slots to 64 K (4 MB), so small books stay small.
        size_t count = std::min<size_t>(size_t{256} << std::min<size_t>(chunks_.size(), 8), size_t{1} << 16);
        chunks_.push_back(std::make_unique_for_overwrite<Free[]>(count));
        unused_ = chunks_.back().get();
        end_ = unused_ + count;
    }

    std::atomic_flag busy_;  // set while a thread works on the pool
    Free* free_ = nullptr;
    Free* unused_ = nullptr;  // the part of the newest chunk never handed out: [unused_, end_)
    Free* end_ = nullptr;
    std::vector<std::unique_ptr<Free[]>> chunks_;
};

SlotPool& Pool() {
    static SlotPool* pool = new SlotPool;  // never destroyed: slots may outlive static destruction order
    return *pool;
}

}  // namespace

FormulaSlot::FormulaSlot(std::string text, int32_t origin_row, int32_t origin_column,
                         std::shared_ptr<const formula::Formula> compiled) {
    auto* source = new FormulaSource;
    source->text = std::move(text);
    source->origin_row = origin_row;
    source->origin_column = origin_column;
    source->compiled = std::move(compiled);
    Hold(source);
}

FormulaSlot::FormulaSlot(const FormulaSlot& from)
    : cached(from.cached), generation(from.generation), evaluating(from.evaluating) {
    Hold(from.source_);
}

FormulaSlot& FormulaSlot::operator=(const FormulaSlot& from) {
    if (this == &from) return *this;
    cached = from.cached;
    generation = from.generation;
    evaluating = from.evaluating;
    FormulaSource* old = source_;
    Hold(from.source_);
    if (old && --old->refs == 0) delete old;
    return *this;
}

FormulaSlot::FormulaSlot(FormulaSlot&& from) noexcept
    : cached(std::move(from.cached)), generation(from.generation), evaluating(from.evaluating) {
    source_ = std::exchange(from.source_, nullptr);
}

FormulaSlot& FormulaSlot::operator=(FormulaSlot&& from) noexcept {
    if (this == &from) return *this;
    cached = std::move(from.cached);
    generation = from.generation;
    evaluating = from.evaluating;
    Drop();
    source_ = std::exchange(from.source_, nullptr);
    return *this;
}

void FormulaSlot::Drop() {
    if (source_ && --source_->refs == 0) delete source_;
    source_ = nullptr;
}

const FormulaSource& FormulaSlot::Empty() {
    static const FormulaSource empty;
    return empty;
}

FormulaSource& FormulaSlot::Own() {
    if (!source_) {
        Hold(new FormulaSource);
    } else if (source_->refs > 1) {
        auto* copy = new FormulaSource(*source_);
        copy->refs = 0;
        Drop();
        Hold(copy);
    }
    return *source_;
}

void FormulaSlot::set_compiled(std::shared_ptr<const formula::Formula> compiled) {
    if (compiled == this->compiled()) return;
    Own().compiled = std::move(compiled);
}

void FormulaSlot::set_array(std::shared_ptr<ArrayFormula> array) {
    if (array == this->array()) return;
    Own().array = std::move(array);
}

FormulaRef FormulaRef::Make(FormulaSlot slot) {
    FormulaRef ref;
    ref.slot_ = new (Pool().Get()) FormulaSlot(std::move(slot));
    ref.slot_->refs_ = 1;
    return ref;
}

FormulaRef FormulaRef::MakeShared(const FormulaSlot& first) {
    FormulaRef ref;
    ref.slot_ = new (Pool().Get()) FormulaSlot;
    ref.slot_->refs_ = 1;
    ref.slot_->Hold(first.source_);
    if (first.array()) ref.slot_->set_array(nullptr);
    return ref;
}

void FormulaRef::reset() {
    FormulaSlot* slot = std::exchange(slot_, nullptr);
    if (!slot || --slot->refs_ > 0) return;
    slot->~FormulaSlot();
    Pool().Put(slot);
}

}  // namespace sim

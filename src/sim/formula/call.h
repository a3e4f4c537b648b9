// One call of a worksheet function: its arguments, already coerced by the kinds the function table gives,
// and access to the engine for lazy arguments and for reading references.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <new>
#include <vector>

#include "sim/formula/engine.h"
#include "sim/formula/formula.h"

namespace sim::formula {

class Evaluation;

// The arguments of one call; the usual handful live inline, so a call costs no heap allocation, and only as
// many as the call has are constructed (most calls have one to three).
class ArgumentList {
public:
    ArgumentList() {}
    ~ArgumentList() {
        // Most arguments are numbers, logicals or errors, which own nothing: the variant's destructor is only
        // called for the others.
        for (size_t i = 0; i < std::min(size_, kInline); ++i)
            if (!OwnsNothing(inline_[i])) inline_[i].~Operand();
    }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    // Sizes the list once, with empty arguments.
    void Resize(size_t n) {
        // Default-initialised, not value-initialised: `Operand()` would zero the whole operand before constructing.
        for (size_t i = std::min(size_, kInline); i < std::min(n, kInline); ++i) new (&inline_[i]) Operand;
        size_ = n;
        if (n > kInline) overflow_.resize(n - kInline);
    }
    // Constructs the next argument from `x`, for a list filled in order: no empty argument is made and then
    // replaced.
    template <class T> void Append(T&& x) {
        if (size_ < kInline)
            new (&inline_[size_]) Operand(std::forward<T>(x));
        else
            overflow_.emplace_back(std::forward<T>(x));
        ++size_;
    }
    // The same with what `make` returns, built in its place (an evaluated argument is not moved in).
    template <class Make> void AppendMade(Make&& make) {
        if (size_ < kInline)
            new (&inline_[size_]) Operand(make());
        else
            overflow_.push_back(make());
        ++size_;
    }
    size_t size() const { return size_; }
    Operand& operator[](size_t i) { return i < kInline ? inline_[i] : overflow_[i - kInline]; }
    const Operand& operator[](size_t i) const { return i < kInline ? inline_[i] : overflow_[i - kInline]; }

private:
    static bool OwnsNothing(const Operand& o) {
        const auto* v = std::get_if<host::Value>(&o);
        return v && !v->IsText();
    }

    static constexpr size_t kInline = 6;
    union {
        Operand inline_[kInline];  // the first min(size_, kInline) are constructed
    };
    std::vector<Operand> overflow_;
    size_t size_ = 0;
};

class Call {
public:
    Call(Evaluation& evaluation, const Node& node, const Place& place) : ev_(evaluation), node_(node), place_(place) {}

    size_t Count() const { return args_.size(); }
    bool Missing(size_t i) const { return flags_[i] & kMissing; }

    // Arguments of kinds N, S, B, V, E and C as values (N holds a finite number, S a text, B a logical).
    const host::Value& Value(size_t i) const { return std::get<host::Value>(Raw(i)); }
    double Number(size_t i) const { return Value(i).Number(); }
    const std::string& Text(size_t i) const { return Value(i).Text(); }
    bool Logical(size_t i) const { return Value(i).Logical(); }
    // Arguments of kinds R and A as evaluated.
    const Operand& Raw(size_t i) const { return flags_[i] & kBorrowed ? (*parent_)[i] : args_[i]; }
    // Arguments of kind L, evaluated when asked.
    Operand Lazy(size_t i);

    Engine& engine();
    const Place& place() const { return place_; }
    // Whether the call is evaluated in array mode (an array formula, or inside an array argument).
    bool ArrayMode() const;
    host::Value Scalar(const Operand& o);

    // Every value an aggregate sees in argument i, each with the number of times it occurs: the non-empty cells
    // of a reference (from_reference true), the elements of an array, or the value itself. A value and a one-cell
    // reference (most arguments) are handed over here, without the walk over areas.
    template <class Visit>  // void(const host::Value&, bool from_reference, size_t times)
    void ForEachValue(size_t i, Visit&& visit) {
        const Operand& o = Raw(i);
        if (const auto* v = std::get_if<host::Value>(&o)) {
            visit(*v, false, size_t{1});
            return;
        }
        if (const auto* r = std::get_if<Reference>(&o); r && r->Count() == 1) {
            const Area& a = r->first;
            if (a.rect.top == a.rect.bottom && a.rect.left == a.rect.right) {
                host::Value scratch;
                if (const host::Value* v = engine().CellValueIn(a.sheet, a.rect.top, a.rect.left, scratch))
                    visit(*v, true, size_t{1});
                return;
            }
        }
        ForEachValueOf(o, visit);
    }

private:
    // The areas of a reference and the elements of an array, for ForEachValue.
    void ForEachValueOf(const Operand& o, FunctionRef<void(const host::Value&, bool, size_t)> visit);

    friend class Evaluation;

    // What an argument is besides its operand.
    enum : std::uint8_t {
        kMissing = 1,   // left out: the operand is the kind's default
        kPending = 2,   // lazy and not evaluated yet
        kBorrowed = 4,  // raw, read from the call this element call was made for
    };
    // Adds the next argument with its flags.
    template <class T> void Add(T&& x, std::uint8_t flags) {
        flags_[args_.size()] = flags;
        args_.Append(std::forward<T>(x));
    }
    // The same with what `make` returns, built in its place.
    template <class Make> void AddMade(Make&& make, std::uint8_t flags) {
        flags_[args_.size()] = flags;
        args_.AppendMade(make);
    }

    Evaluation& ev_;
    const Node& node_;
    const Place& place_;
    ArgumentList args_;
    // The flags of the first Count() arguments (the host allows at most 255); each is set as its argument is
    // added, so a call clears nothing for the arguments it does not have.
    std::array<std::uint8_t, 256> flags_;
    const ArgumentList* parent_ = nullptr;
};

}  // namespace sim::formula

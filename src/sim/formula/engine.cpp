#include "sim/formula/engine.h"

#include <algorithm>
#include <cstdint>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include "sim/formula/array_ops.h"
#include "sim/formula/evaluation.h"
#include "sim/formula/tokenizer.h"

namespace sim::formula {

namespace {

// Formula cells computed inside one another before the rest of a chain is deferred; keeps the C++ stack
// bounded however long a chain of references is.
constexpr int kMaxDepth = 200;
constexpr int kMaxNameDepth = 32;
constexpr size_t kNoCycle = static_cast<size_t>(-1);
// The stack a restricted engine may use: well inside any worker thread's stack.
constexpr size_t kRestrictedStackBudget = size_t{256} << 10;

// Stack the engine may use: half the thread's stack, at most 4 MB. Nested formula cells are deferred once a
// quarter of it is used, so only a single formula's own brackets and names can come near the whole of it.
size_t HardStackBudget() {
    static const size_t budget = [] {
        size_t stack = size_t{1} << 20;  // Windows' default thread stack
#if !defined(_WIN32)
        stack = size_t{8} << 20;
        rlimit limit{};
        if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            stack = static_cast<size_t>(limit.rlim_cur);
#endif
        return std::min(stack / 2, size_t{4} << 20);
    }();
    return budget;
}

size_t CellStackBudget() { return HardStackBudget() / 4; }

const char* FrameAddress() { return static_cast<const char*>(__builtin_frame_address(0)); }

// Where the sheet prefix of a reference text ends (the index of its "!"), or npos.
size_t PrefixEnd(std::string_view text) {
    if (!text.empty() && text[0] == '\'') {
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] != '\'') continue;
            if (i + 1 < text.size() && text[i + 1] == '\'') {
                ++i;
                continue;
            }
            return i + 1 < text.size() && text[i + 1] == '!' ? i + 1 : std::string_view::npos;
        }
        return std::string_view::npos;
    }
    return text.find('!');
}

}  // namespace

Engine::Engine(Workspace& workspace) : ws_(workspace), hard_stack_budget_(HardStackBudget()), cycle_from_(kNoCycle) {}
Engine::~Engine() = default;

Engine::StackScope::StackScope(Engine& engine) : engine_(engine), outermost_(engine.stack_base_ == nullptr) {
    if (outermost_) {
        engine_.stack_base_ = FrameAddress();
        const auto base = reinterpret_cast<std::uintptr_t>(engine_.stack_base_);
        engine_.stack_floor_ = base > engine_.hard_stack_budget_ ? base - engine_.hard_stack_budget_ : 0;
        engine_.grid_ = engine_.ws_.Grid();
    }
}

Engine::StackScope::~StackScope() {
    if (outermost_) {
        engine_.stack_base_ = nullptr;
        engine_.stack_floor_ = 0;
    }
}

size_t Engine::StackUsed() const {
    if (!stack_base_) return 0;
    const char* here = FrameAddress();
    return here < stack_base_ ? static_cast<size_t>(stack_base_ - here) : 0;
}

Engine::ChainEntry::ChainEntry(Engine& engine, FormulaCell& cell) : engine_(engine), cell_(cell) {
    cell_.evaluating = true;
    engine_.chain_.push_back(&cell_);
    ++engine_.depth_;
}

Engine::ChainEntry::~ChainEntry() {
    cell_.evaluating = false;
    engine_.chain_.pop_back();
    --engine_.depth_;
    if (engine_.cycle_from_ >= engine_.chain_.size()) engine_.cycle_from_ = kNoCycle;
}

host::Value Engine::CellValue(SheetId sheet, long row, long col) {
    return ContentValue(ws_.Cell(sheet, row, col), sheet, row, col);
}

const host::Value* Engine::CellValueIn(SheetId sheet, long row, long col, host::Value& scratch) {
    CellContent content = ws_.Cell(sheet, row, col);
    switch (content.kind) {
    case CellContent::Kind::Empty:
        return nullptr;
    case CellContent::Kind::Constant:
        return content.constant;
    case CellContent::Kind::Formula:
        if (restricted_ ? RestrictedReadable(*content.formula, sheet, row, col)
                        : content.formula->generation == ws_.Generation())
            return &content.formula->cached;
        scratch = FormulaValue(*content.formula, sheet, row, col);
        return &scratch;
    }
    return nullptr;
}

host::Value Engine::ContentValue(const CellContent& content, SheetId sheet, long row, long col) {
    switch (content.kind) {
    case CellContent::Kind::Empty:
        return host::Value();
    case CellContent::Kind::Constant:
        return *content.constant;
    case CellContent::Kind::Formula:
        return FormulaValue(*content.formula, sheet, row, col);
    }
    return host::Value();
}

host::Value Engine::FormulaValue(FormulaCell& cell, SheetId sheet, long row, long col) {
    if (restricted_ && depth_ > 0) return RestrictedRead(cell, sheet, row, col);
    std::uint64_t generation = ws_.Generation();
    if (cell.generation == generation) return cell.cached;
    if (!cell.compiled() || cell.compiled()->HasMissingFunctions() || KeepsLinkedValue(cell)) {
        // The engine cannot compute it: the cell keeps the result it was loaded with (or last computed).
        cell.generation = generation;
        return cell.cached;
    }
    if (cell.evaluating) {
        // A circular reference: the host gives 0 for every cell on the circle.
        MarkCycle(cell);
        return 0.0;
    }
    if (depth_ == 0) return Settle(cell, sheet, row, col);
    if (aborted_) return host::Value();
    if (depth_ >= kMaxDepth || StackUsed() > CellStackBudget()) {
        // Too deep: give up this attempt; Settle computes this cell first and tries again.
        aborted_ = true;
        deferred_ = Deferred{sheet, row, col};
        return host::Value();
    }
    return Compute(cell, sheet, row, col);
}

bool Engine::RestrictedReadable(const FormulaCell& cell, SheetId sheet, long row, long col) const {
    // The cells being settled are written by their threads: not even their state is looked at.
    return !aborted_ && !(sheet == restricted_->sheet && restricted_->area.Contains(row, col)) &&
           cell.generation == ws_.Generation();
}

host::Value Engine::RestrictedRead(FormulaCell& cell, SheetId sheet, long row, long col) {
    if (RestrictedReadable(cell, sheet, row, col)) return cell.cached;
    GiveUp();
    return host::Value();
}

void Engine::Restrict(const Restriction& restriction) {
    restricted_ = restriction;
    // Its thread's stack may be smaller than the host's; a formula that needs more is given up, not cut short.
    hard_stack_budget_ = std::min(hard_stack_budget_, kRestrictedStackBudget);
}

bool Engine::SettleRestricted(FormulaCell& cell, SheetId sheet, long row, long col) {
    if (cell.array() || cell.evaluating) return false;
    FormulaValue(cell, sheet, row, col);
    return cell.generation == ws_.Generation();
}

void Engine::MarkCycle(FormulaCell& cell) {
    auto at = std::find(chain_.begin(), chain_.end(), &cell);
    cycle_from_ = std::min(cycle_from_, static_cast<size_t>(at - chain_.begin()));
}

bool Engine::KeepsLinkedValue(const FormulaCell& cell) {
    // A reference into a book that is not open shows the value it had, as the host shows it until the user
    // updates the links; a formula without a value yet computes (and gives #REF!).
    if (cell.cached.IsEmpty()) return false;
    for (const std::string& book : cell.compiled()->external_books)
        if (!ws_.BookOpen(book)) return true;
    return false;
}

host::Value Engine::Compute(FormulaCell& cell, SheetId sheet, long row, long col) {
    if (cell.array()) return ComputeArray(cell, sheet, row, col);
    ChainEntry entry(*this, cell);
    size_t position = chain_.size() - 1;
    Place place{sheet, row, col, false};
    host::Value v = ToScalar(Evaluate(*cell.compiled(), place), place);
    if (aborted_) return host::Value();  // computed from placeholders: not a result
    if (v.IsEmpty()) v = 0.0;            // a formula that points at an empty cell shows 0
    if (cycle_from_ != kNoCycle && position >= cycle_from_) v = 0.0;
    cell.cached = v;
    cell.generation = ws_.Generation();
    return v;
}

host::Value Engine::Settle(FormulaCell& cell, SheetId sheet, long row, long col) {
    // Computes the cell; a chain deeper than kMaxDepth is settled from its far end, one stretch at a time.
    StackScope scope(*this);
    aborted_ = false;
    Compute(cell, sheet, row, col);
    if (!aborted_) return cell.cached;
    if (restricted_) return host::Value();  // given up: left for the usual computation
    std::vector<Deferred> pending{{sheet, row, col}};
    bool deferred = true;  // the attempt at the top of `pending` was abandoned at deferred_
    while (!pending.empty()) {
        if (!deferred) {
            Deferred d = pending.back();
            CellContent content = ws_.Cell(d.sheet, d.row, d.col);
            FormulaCell* target = content.kind == CellContent::Kind::Formula ? content.formula : nullptr;
            if (!target || target->generation == ws_.Generation()) {
                pending.pop_back();
                continue;
            }
            aborted_ = false;
            Compute(*target, d.sheet, d.row, d.col);
            if (!aborted_) {
                pending.pop_back();
                continue;
            }
        }
        deferred = false;
        aborted_ = false;
        Deferred next = deferred_;
        bool seen = std::any_of(pending.begin(), pending.end(), [&](const Deferred& p) {
            return p.sheet == next.sheet && p.row == next.row && p.col == next.col;
        });
        if (seen) {
            // A long circle of references: its cells take the host's 0.
            CellContent c = ws_.Cell(next.sheet, next.row, next.col);
            if (c.kind == CellContent::Kind::Formula) {
                c.formula->cached = 0.0;
                c.formula->generation = ws_.Generation();
            }
        } else {
            pending.push_back(next);
        }
    }
    return cell.cached;
}

Operand Engine::Evaluate(const Formula& formula, const Place& place, bool array_mode) {
    StackScope scope(*this);
    Evaluation ev(*this, formula, array_mode);
    return ev.Eval(formula.root, place);
}

host::Value Engine::ComputeArray(FormulaCell& cell, SheetId sheet, long row, long col) {
    const std::shared_ptr<sim::ArrayFormula> array = cell.array();
    const sim::Area block = array->area;
    FormulaCell* home = &cell;
    if (row != block.top || col != block.left) {
        CellContent first = ws_.Cell(sheet, block.top, block.left);
        if (first.kind != CellContent::Kind::Formula || first.formula->array() != array || !first.formula->compiled()) {
            // A block without its first cell keeps what it showed.
            cell.generation = ws_.Generation();
            return cell.cached;
        }
        home = first.formula;
        if (home->evaluating) {
            // The block reads itself while it is computed.
            MarkCycle(*home);
            return 0.0;
        }
    }
    ChainEntry entry(*this, *home);
    size_t position = chain_.size() - 1;
    Operand result = Evaluate(*home->compiled(), Place{sheet, block.top, block.left, false}, true);
    if (aborted_) return host::Value();  // computed from placeholders: not a result
    bool circular = cycle_from_ != kNoCycle && position >= cycle_from_;
    std::uint64_t generation = ws_.Generation();
    ws_.ForEachCell(sheet, Rect{block.top, block.left, block.bottom, block.right},
                    [&](long r, long c, const CellContent& content) {
                        if (content.kind != CellContent::Kind::Formula || content.formula->array() != array) return;
                        FormulaCell& slot = *content.formula;
                        slot.cached = circular ? host::Value(0.0)
                                               : ArrayElement(result, r - block.top, c - block.left, array->dynamic);
                        slot.generation = generation;
                    });
    return cell.cached;
}

host::Value Engine::ArrayElement(const Operand& result, long row, long col, bool dynamic) {
    // A legacy array formula repeats a single value over its block, a single row down it and a single column
    // across it, and gives #N/A beyond its result; a dynamic one shows nothing beyond its result.
    long rows = 1, columns = 1;
    const auto* ref = std::get_if<Reference>(&result);
    const auto* array = ArrayIn(result);
    if (ref) {
        if (ref->Count() > 1) return host::ErrorValue::Value;
        rows = ref->first.rect.Rows();
        columns = ref->first.rect.Columns();
    } else if (array) {
        rows = array->rows;
        columns = array->columns;
        if (array->Size() == 0) return host::ErrorValue::Value;
    }
    if (!dynamic) {
        if (rows == 1) row = 0;
        if (columns == 1) col = 0;
    }
    if (row >= rows || col >= columns) return dynamic ? host::Value() : host::Value(host::ErrorValue::NA);
    host::Value v = ref     ? CellValue(ref->first.sheet, ref->first.rect.top + row, ref->first.rect.left + col)
                    : array ? array->At(row, col)
                            : std::get<host::Value>(result);
    if (v.IsEmpty()) v = 0.0;  // an empty cell shows 0
    return v;
}

host::Value Engine::EvaluateValue(const Formula& formula, const Place& place, const SharedSlots* shared) {
    if (!shared || !shared->slots) return ToScalar(Evaluate(formula, place), place);
    StackScope scope(*this);
    Evaluation ev(*this, formula, false, shared);
    return ToScalar(ev.Eval(formula.root, place), place);
}

Engine::SharedCallScope::SharedCallScope(Engine& engine, int slot_count)
    : engine_(engine), base_(engine.PushMemoSlots(static_cast<size_t>(slot_count) * 2)) {}

Engine::SharedCallScope::~SharedCallScope() { engine_.PopMemoSlots(base_); }

const host::Value& Engine::ScalarOfRangeOrArray(const Operand& operand, const Place& place, host::Value& scratch) {
    if (const auto* r = std::get_if<Reference>(&operand); r && r->Count() == 1) {
        const Rect& rect = r->first.rect;
        if (rect.top == rect.bottom && rect.left == rect.right) {
            if (const host::Value* v = CellValueIn(r->first.sheet, rect.top, rect.left, scratch)) return *v;
            scratch = host::Value();
            return scratch;
        }
    }
    scratch = ToScalar(operand, place);
    return scratch;
}

host::Value Engine::ToScalar(const Operand& operand, const Place& place) {
    if (const auto* v = std::get_if<host::Value>(&operand)) return *v;
    if (const auto* a = ArrayIn(operand)) {
        if (a->Size() == 0) return host::ErrorValue::Value;
        return a->At(0, 0);
    }
    const Reference& r = std::get<Reference>(operand);
    if (r.Count() > 1) return host::ErrorValue::Value;
    const Rect& rect = r.first.rect;
    if (rect.top == rect.bottom && rect.left == rect.right) return CellValue(r.first.sheet, rect.top, rect.left);
    // Implicit intersection: the cell of a one-column range in the formula's row, or of a one-row range in
    // its column.
    if (rect.left == rect.right && place.row >= rect.top && place.row <= rect.bottom)
        return CellValue(r.first.sheet, place.row, rect.left);
    if (rect.top == rect.bottom && place.col >= rect.left && place.col <= rect.right)
        return CellValue(r.first.sheet, rect.top, place.col);
    return host::ErrorValue::Value;
}

Operand Engine::ArrayOf(const Reference& reference) {
    if (reference.Count() > 1) return host::Value(host::ErrorValue::Value);
    const Area& area = reference.first;
    Array out;
    out.rows = area.rect.Rows();
    out.columns = area.rect.Columns();
    if (out.Size() <= kDenseArrayLimit) {
        out.cells.resize(out.Size());
        ForEachValue(area, [&](long row, long col, const host::Value& v) {
            out.cells[static_cast<size_t>(row - area.rect.top) * static_cast<size_t>(out.columns) +
                      static_cast<size_t>(col - area.rect.left)] = v;
        });
    } else {
        out.sparse = true;
        ForEachValue(area, [&](long row, long col, const host::Value& v) {
            out.entries.emplace_back(static_cast<size_t>(row - area.rect.top) * static_cast<size_t>(out.columns) +
                                         static_cast<size_t>(col - area.rect.left),
                                     v);
        });
    }
    return Share(std::move(out));
}

void Engine::ForEachValue(const Area& area, FunctionRef<void(long, long, const host::Value&)> visit) {
    if (area.rect.top == area.rect.bottom && area.rect.left == area.rect.right) {
        // One cell (COUNTA(INDIRECT(...)) and the like): a direct lookup instead of a walk over the rows.
        host::Value scratch;
        if (const host::Value* v = CellValueIn(area.sheet, area.rect.top, area.rect.left, scratch))
            visit(area.rect.top, area.rect.left, *v);
        return;
    }
    ws_.ForEachCell(area.sheet, area.rect, [&](long row, long col, const CellContent& content) {
        host::Value v = ContentValue(content, area.sheet, row, col);
        visit(row, col, v);
    });
}

SheetId Engine::ResolveSheetRestricted(const RefSpec& ref, SheetId from) {
    // Nothing changes while a restricted engine computes: an entry never goes stale.
    for (const RestrictedSheet& e : restricted_sheets_)
        if (e.ref == &ref && e.from == from) return e.resolved;
    RestrictedSheet& e = restricted_sheets_[next_restricted_sheet_];
    next_restricted_sheet_ = (next_restricted_sheet_ + 1) % restricted_sheets_.size();
    e = RestrictedSheet{&ref, from, ws_.FindSheet(from, ref.book, ref.sheet)};
    return e.resolved;
}

SheetId Engine::ResolveSheet(const RefSpec& ref, SheetId from) {
    if (restricted_) return ResolveSheetRestricted(ref, from);
    std::uint64_t generation = ws_.Generation();
    RefSpec::SheetCache& e = ref.cache;
    if (e.engine != this || e.generation != generation || !(e.from == from)) {
        e.engine = this;
        e.generation = generation;
        e.from = from;
        e.resolved = ws_.FindSheet(from, ref.book, ref.sheet);
    }
    return e.resolved;
}

const NameDefinition* Engine::ResolveName(const std::string& name, const RefSpec& qualifier, SheetId from) {
    // The workspace works a name's definition out once per generation and keeps it: a write to share.
    if (restricted_) {
        GiveUp();
        return nullptr;
    }
    return ws_.FindName(from, qualifier.book, qualifier.has_sheet ? std::string_view(qualifier.sheet) : "", name);
}

Operand Engine::EvaluateName(const NameDefinition& def, const Place& place) {
    if (!def.formula || name_depth_ >= kMaxNameDepth) return host::Value(host::ErrorValue::Name);
    ++name_depth_;
    struct Done {
        int& d;
        ~Done() { --d; }
    } done{name_depth_};
    // Sheet prefixes inside the name are read in the name's own book; relative references count from the
    // cell that uses the name.
    Place at = place;
    if (def.home) at.sheet = def.home;
    at.wrap = true;
    return Evaluate(*def.formula, at);
}

namespace {

// The cells a reference written at a place covers, or nullopt (#REF!) when they leave the grid.
std::optional<Rect> RectOf(const RefSpec& ref, const Place& place, const GridSize& grid) {
    auto row = [&](const Coord& c) { return Resolve(c, place.row, grid.rows, place.wrap); };
    auto col = [&](const Coord& c) { return Resolve(c, place.col, grid.columns, place.wrap); };
    if (ref.shape == RefShape::Cell) {
        // One cell (most references): no corners to put in order.
        std::optional<long> r = row(ref.row1), c = col(ref.col1);
        if (!r || !c) return std::nullopt;
        return Rect{*r, *c, *r, *c};
    }
    std::optional<long> r1, r2, c1, c2;
    switch (ref.shape) {
    case RefShape::Cell:
    case RefShape::Area:
        r1 = row(ref.row1), r2 = row(ref.row2), c1 = col(ref.col1), c2 = col(ref.col2);
        break;
    case RefShape::Rows:
        r1 = row(ref.row1), r2 = row(ref.row2), c1 = 1, c2 = grid.columns;
        break;
    case RefShape::Columns:
        r1 = 1, r2 = grid.rows, c1 = col(ref.col1), c2 = col(ref.col2);
        break;
    }
    if (!r1 || !r2 || !c1 || !c2) return std::nullopt;
    return Rect{std::min(*r1, *r2), std::min(*c1, *c2), std::max(*r1, *r2), std::max(*c1, *c2)};
}

}  // namespace

Operand Engine::ReferenceOperand(const RefSpec& ref, const Place& place) {
    if (ref.invalid) return host::Value(host::ErrorValue::Ref);
    if (!place.sheet && !ref.has_sheet) return host::Value(host::ErrorValue::Ref);
    if (!ref.last_sheet.empty()) return SheetRunOperand(ref, place);
    SheetId sheet = ref.has_sheet ? ResolveSheet(ref, place.sheet) : place.sheet;
    if (!sheet) return host::Value(host::ErrorValue::Ref);
    std::optional<Rect> rect = RectOf(ref, place, Grid());
    if (!rect) return host::Value(host::ErrorValue::Ref);
    return Operand(std::in_place_type<Reference>, Area{sheet, *rect});
}

Operand Engine::SheetRunOperand(const RefSpec& ref, const Place& place) {
    // The same cells on every sheet from the first to the last, in tab order.
    std::vector<SheetId> run = ws_.SheetRun(place.sheet, ref.book, ref.sheet, ref.last_sheet);
    if (run.empty()) return host::Value(host::ErrorValue::Ref);
    std::optional<Rect> rect = RectOf(ref, place, Grid());
    if (!rect) return host::Value(host::ErrorValue::Ref);
    Reference out(Area{run.front(), *rect});
    for (size_t k = 1; k < run.size(); ++k) out.Add(Area{run[k], *rect});
    return out;
}

Engine::PrefixMap::value_type* Engine::KnownPrefix(std::string_view prefix) {
    for (PrefixMap::value_type* recent : recent_prefixes_)
        if (recent && recent->first == prefix) return recent;
    auto it = prefixes_.find(prefix);
    if (it == prefixes_.end()) return nullptr;
    PrefixMap::value_type* known = &*it;  // nodes stay put however the map grows
    recent_prefixes_[next_recent_prefix_++ % recent_prefixes_.size()] = known;
    return known;
}

Engine::PrefixEntry& Engine::Refreshed(PrefixEntry& e, SheetId from) {
    std::uint64_t generation = ws_.Generation();
    if (e.valid && (e.generation != generation || !(e.from == from))) {
        e.generation = generation;
        e.from = from;
        e.resolved = ws_.FindSheet(from, e.book, e.sheet);
    }
    return e;
}

Engine::PrefixEntry& Engine::Prefix(std::string_view prefix, SheetId from) {
    PrefixMap::value_type* known = KnownPrefix(prefix);
    if (!known) {
        PrefixEntry e;
        ParseOptions o;
        o.grid = Grid();
        auto r = ReadReferenceText(std::string(prefix) + "A1", o);
        if (r && r->name.empty() && r->ref.has_sheet && r->ref.last_sheet.empty()) {  // no 3-D in INDIRECT
            e.valid = true;
            e.book = r->ref.book;
            e.sheet = r->ref.sheet;
        }
        known = &*prefixes_.emplace(std::string(prefix), std::move(e)).first;
        recent_prefixes_[next_recent_prefix_++ % recent_prefixes_.size()] = known;
    }
    return Refreshed(known->second, from);
}

namespace {

// A name whose definition is one reference with every coordinate fixed ("=Sheet1!$A$1:$J$9"): it stands for the
// same cells wherever it is used.
bool IsFixedReference(const Formula& formula) {
    if (formula.root < 0) return false;
    const Node& node = formula.nodes[static_cast<size_t>(formula.root)];
    if (node.kind != NodeKind::Reference || node.ref < 0) return false;
    const RefSpec& ref = formula.refs[static_cast<size_t>(node.ref)];
    if (ref.invalid || !ref.last_sheet.empty()) return false;
    const bool rows_fixed = ref.row1.absolute && (ref.shape == RefShape::Cell || ref.row2.absolute);
    const bool columns_fixed = ref.col1.absolute && (ref.shape == RefShape::Cell || ref.col2.absolute);
    switch (ref.shape) {
    case RefShape::Cell:
    case RefShape::Area:
        return rows_fixed && columns_fixed;
    case RefShape::Rows:
        return rows_fixed;
    case RefShape::Columns:
        return columns_fixed;
    }
    return false;
}

}  // namespace

bool Engine::ReferenceAfterPrefix(std::string_view prefix, long row, long col, const Place& place,
                                  std::optional<Reference>& out) {
    const GridSize grid = Grid();
    if (row < 1 || col < 1 || row > grid.rows || col > grid.columns) return false;
    // An address holds no quote and no '!', so the joined text's prefix ends where the prefix alone says; a text
    // that names no cell ("Sheet1!A", "x") is left to the general reading. The joined text cannot be a name's
    // text: ReferenceFromText reads a prefix and a cell address as a cell before it looks for names.
    SheetId target = place.sheet;
    if (!prefix.empty()) {
        PrefixMap::value_type* known = KnownPrefix(prefix);
        if (!known && PrefixEnd(prefix) != prefix.size() - 1) return false;
        const PrefixEntry& e = known ? Refreshed(known->second, place.sheet) : Prefix(prefix, place.sheet);
        if (!e.valid) {
            out.reset();
            return true;
        }
        target = e.resolved;
    }
    if (target)
        out = Reference(Area{target, Rect{row, col, row, col}});
    else
        out.reset();
    return true;
}

std::optional<Reference> Engine::ReferenceFromText(std::string_view text, bool a1, const Place& place) {
    if (text.empty()) return std::nullopt;
    const std::uint64_t generation = ws_.Generation();
    for (const NameTextEntry& e : recent_name_texts_)
        if (e.generation == generation && e.a1 == a1 && e.from == place.sheet && e.text == text) return e.reference;
    SheetId sheet = place.sheet;
    std::string_view rest = text;
    const PrefixEntry* prefix = nullptr;
    size_t bang = PrefixEnd(text);
    if (bang != std::string_view::npos) {
        prefix = &Prefix(text.substr(0, bang + 1), place.sheet);
        if (!prefix->valid) return std::nullopt;
        rest = text.substr(bang + 1);
    }
    ParseOptions o;
    o.style = a1 ? RefStyle::A1 : RefStyle::R1C1;
    o.grid = Grid();
    if (a1) {
        // Most texts name one cell ("$B$2", a prefix and "C3", what CELL("address") gives): read without tokens.
        Coord r, c;
        o.base_row = o.base_col = 0;  // the coordinates come back as the numbers written
        if (ReadCellA1(rest, o, r, c)) {
            SheetId target = prefix ? prefix->resolved : sheet;
            if (!target) return std::nullopt;
            return Reference(Area{target, Rect{r.value, c.value, r.value, c.value}});
        }
    }
    o.base_row = place.row;
    o.base_col = place.col;
    auto r = ReadReferenceText(rest, o);
    if (!r || r->ref.has_sheet) return std::nullopt;
    if (!r->name.empty()) {
        RefSpec qualifier;
        if (prefix) {
            qualifier.book = prefix->book;
            qualifier.sheet = prefix->sheet;
            qualifier.has_sheet = true;
        }
        const NameDefinition* def = ResolveName(r->name, qualifier, place.sheet);
        if (!def) return std::nullopt;
        Operand o2 = EvaluateName(*def, place);
        if (!IsReference(o2)) return std::nullopt;
        if (def->formula && IsFixedReference(*def->formula)) {
            NameTextEntry& e = recent_name_texts_[next_recent_name_text_++ % recent_name_texts_.size()];
            e.text.assign(text);
            e.a1 = a1;
            e.from = place.sheet;
            e.generation = generation;
            e.reference = std::get<Reference>(o2);
        }
        return std::get<Reference>(std::move(o2));
    }
    if (prefix) {
        sheet = prefix->resolved;
        if (!sheet) return std::nullopt;
    }
    Place at{sheet, place.row, place.col, false};
    Operand o2 = ReferenceOperand(r->ref, at);
    if (!IsReference(o2)) return std::nullopt;
    return std::get<Reference>(std::move(o2));
}

}  // namespace sim::formula

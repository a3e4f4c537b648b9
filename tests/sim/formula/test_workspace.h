// A small in-memory workspace for the engine's tests: books of sheets of cells, names, a generation counter.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "host/reference_text.h"
#include "host/text.h"
#include "sim/formula/engine.h"
#include "sim/formula/parser.h"
#include "sim/formula/tokenizer.h"
#include "sim/formula/workspace.h"

namespace host {
// Readable values in test failures.
inline void PrintTo(const Value& v, std::ostream* os) {
    if (v.IsText())
        *os << '"' << v.Text() << '"';
    else if (v.IsEmpty())
        *os << "(empty)";
    else
        *os << v.ToDisplayText();
}
}  // namespace host

namespace sim::formula::testing {

class TestWorkspace : public Workspace {
public:
    struct Sheet {
        std::string book, name;
        std::map<std::pair<long, long>, std::variant<host::Value, FormulaCell>> cells;
        std::map<std::string, NameDefinition> names;
    };

    GridSize grid;

    SheetId AddSheet(const std::string& book, const std::string& name) {
        sheets_.push_back(std::make_unique<Sheet>(Sheet{book, name, {}, {}}));
        ++generation_;
        return Id(*sheets_.back());
    }
    void CloseBook(const std::string& book) {
        std::erase_if(sheets_, [&](const auto& s) { return s->book == book; });
        ++generation_;
    }

    void Set(SheetId sheet, const std::string& a1, host::Value v) {
        auto [r, c] = Cell(a1);
        S(sheet).cells[{r, c}] = std::move(v);
        ++generation_;
    }
    // A formula in A1 (or R1C1) style, written for its own cell.
    void SetFormula(SheetId sheet, const std::string& a1, const std::string& text, RefStyle style = RefStyle::A1) {
        auto [r, c] = Cell(a1);
        FormulaCell f;
        f.set_compiled(ParseFormula(text, ParseOptions{style, r, c, grid}));
        S(sheet).cells[{r, c}] = std::move(f);
        ++generation_;
    }
    // One compiled formula shared by a block, as a block assignment stores it.
    void FillFormula(SheetId sheet, long top, long left, long bottom, long right, const std::string& text) {
        FormulaPtr f = ParseFormula(text, ParseOptions{RefStyle::A1, top, left, grid});
        for (long r = top; r <= bottom; ++r)
            for (long c = left; c <= right; ++c) {
                FormulaCell cell;
                cell.set_compiled(f);
                S(sheet).cells[{r, c}] = std::move(cell);
            }
        ++generation_;
    }
    void SetLoaded(SheetId sheet, const std::string& a1, const std::string& text, host::Value loaded) {
        SetFormula(sheet, a1, text);
        auto [r, c] = Cell(a1);
        std::get<FormulaCell>(S(sheet).cells[{r, c}]).cached = std::move(loaded);
    }
    void Clear(SheetId sheet, const std::string& a1) {
        S(sheet).cells.erase(Cell(a1));
        ++generation_;
    }
    // A book-level name (sheet empty) or a sheet-level one, referring to `refers_to` ("=Sheet1!$A$1:$B$2").
    void DefineName(SheetId home, const std::string& name, const std::string& refers_to, bool sheet_level = false) {
        NameDefinition def{ParseFormula(refers_to, ParseOptions{RefStyle::A1, 1, 1, grid}), home};
        if (sheet_level)
            S(home).names[host::text::ToUpper(name)] = def;
        else
            book_names_[host::text::ToUpper(S(home).book)][host::text::ToUpper(name)] = def;
        ++generation_;
    }
    void Touch() { ++generation_; }

    static std::pair<long, long> Cell(const std::string& a1) {
        size_t i = 0;
        while (i < a1.size() && std::isalpha(static_cast<unsigned char>(a1[i]))) ++i;
        return {std::stol(a1.substr(i)), host::reference::ColumnNumber(a1.substr(0, i))};
    }

    // Workspace
    GridSize Grid() const override { return grid; }
    std::uint64_t Generation() const override { return generation_; }
    CellContent Cell(SheetId sheet, long row, long col) override {
        auto& cells = S(sheet).cells;
        auto it = cells.find({row, col});
        if (it == cells.end()) return CellContent::Empty();
        if (auto* f = std::get_if<FormulaCell>(&it->second)) return CellContent::Of(*f);
        return CellContent::Of(std::get<host::Value>(it->second));
    }
    void ForEachCell(SheetId sheet, const Rect& rect,
                     const std::function<void(long, long, const CellContent&)>& visit) override {
        auto& cells = S(sheet).cells;
        for (auto it = cells.lower_bound({rect.top, 0}); it != cells.end() && it->first.first <= rect.bottom; ++it) {
            if (it->first.second < rect.left || it->first.second > rect.right) continue;
            visit(it->first.first, it->first.second, Cell(sheet, it->first.first, it->first.second));
        }
    }
    SheetId FindSheet(SheetId from, std::string_view book, std::string_view sheet) override {
        std::string b = book.empty() ? S(from).book : std::string(book);
        for (auto& s : sheets_)
            if (host::text::EqualsIgnoreCase(s->book, b) && host::text::EqualsIgnoreCase(s->name, sheet)) return Id(*s);
        return {};
    }
    bool BookOpen(std::string_view book) override {
        for (auto& s : sheets_)
            if (host::text::EqualsIgnoreCase(s->book, book)) return true;
        return false;
    }
    std::vector<SheetId> SheetRun(SheetId from, std::string_view book, std::string_view first,
                                  std::string_view last) override {
        SheetId a = FindSheet(from, book, first), b = FindSheet(from, book, last);
        if (!a || !b || S(a).book != S(b).book) return {};
        std::vector<SheetId> run;
        bool inside = false;
        for (auto& s : sheets_) {
            bool end = Id(*s) == a || Id(*s) == b;
            if (end || inside) run.push_back(Id(*s));
            if (end) {
                if (inside || a == b) break;
                inside = true;
            }
        }
        return run;
    }
    const NameDefinition* FindName(SheetId from, std::string_view book, std::string_view sheet,
                                   std::string_view name) override {
        SheetId where = from;
        if (!sheet.empty()) where = FindSheet(from, book, sheet);
        if (!where) return nullptr;
        std::string key = host::text::ToUpper(name);
        auto& local = S(where).names;
        if (auto it = local.find(key); it != local.end()) return &it->second;
        auto& books = book_names_[host::text::ToUpper(S(where).book)];
        if (auto it = books.find(key); it != books.end()) return &it->second;
        return nullptr;
    }
    std::string SheetName(SheetId sheet) override { return S(sheet).name; }
    std::string BookName(SheetId sheet) override { return S(sheet).book; }

private:
    static SheetId Id(Sheet& s) { return SheetId{&s}; }
    static Sheet& S(SheetId id) { return *static_cast<Sheet*>(const_cast<void*>(id.handle)); }

    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::map<std::string, std::map<std::string, NameDefinition>> book_names_;
    std::uint64_t generation_ = 1;
};

}  // namespace sim::formula::testing

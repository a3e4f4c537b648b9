// Range members that search the sheet or its book: SpecialCells and the range's defined name.
#include "host/error.h"
#include "sim/book/a1_reference.h"
#include "sim/book/book_objects.h"
#include "sim/book/defined_names.h"
#include "sim/book/range_object.h"
#include "sim/book/special_cells.h"

namespace sim {

host::Ref<host::Range> SimRange::SpecialCells(long type, std::optional<long> value) {
    SheetData& sheet = Sheet();
    return MakeRange(services_, sheet_, sim::SpecialCells(*services_, sheet, areas_, type, value));
}

host::Ref<host::Name> SimRange::Name() {
    SheetData& sheet = Sheet();
    auto book = BookOf(*services_, sheet);
    for (const auto& n : SortedNames(*book))
        if (n->target == sheet_ && n->areas == areas_) return MakeName(services_, book, n);
    throw host::ObjectDefined();
}

void SimRange::SetName(const std::string& text) {
    SheetData& sheet = Sheet();
    auto book = BookOf(*services_, sheet);
    auto parts = SplitReference(text);
    std::shared_ptr<SheetData> scope;
    if (parts && parts->sheet) {
        scope = book->FindSheet(*parts->sheet);
        if (!scope || parts->book) throw host::MethodFailed("Application-defined or object-defined error");
    }
    std::string bare = parts ? parts->local : text;
    if (!IsValidDefinedName(bare)) throw host::MethodFailed("Application-defined or object-defined error");
    DefineName(*book, bare, scope, sheet_, areas_);
}

}  // namespace sim

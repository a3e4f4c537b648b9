#include "sim/book/name_objects.h"

#include "host/error.h"
#include "host/reference_text.h"
#include "host/text.h"
#include "sim/book/a1_reference.h"
#include "sim/book/book_objects.h"
#include "sim/book/book_operations.h"
#include "sim/book/defined_names.h"

namespace sim {

namespace {

host::Error NameFailed() { return host::MethodFailed("Application-defined or object-defined error"); }

}  // namespace

void AssignReference(Services& services, BookData& book, NameData& name, const std::string& refers_to) {
    GridSize grid = services.settings.Grid();
    std::string text = !refers_to.empty() && refers_to[0] == '=' ? refers_to : "=" + refers_to;
    if (auto ref = ParseSheetReference(text, book, services.books, grid, ActiveSheetOf(services, book))) {
        name.target = ref->sheet;
        name.areas = ref->areas;
        name.formula.clear();
    } else {
        name.target = nullptr;
        name.areas.clear();
        name.formula = text;
    }
    book.MarkChanged();
}

SimName::SimName(ServicesRef services, std::shared_ptr<BookData> book, std::shared_ptr<NameData> name)
    : services_(std::move(services)), book_(std::move(book)), name_(std::move(name)) {}

NameData& SimName::Data() const {
    CheckAlive(*book_);
    if (!name_->alive) throw host::ObjectRequired();
    return *name_;
}

std::string SimName::GetName() { return QualifiedName(Data()); }

void SimName::SetName(const std::string& name) {
    NameData& data = Data();
    if (!IsValidDefinedName(name)) throw NameFailed();
    for (const auto& n : book_->names)
        if (n != name_ && n->scope == data.scope && host::text::EqualsIgnoreCase(n->name, name)) throw NameFailed();
    data.name = name;
    book_->MarkChanged();
}

std::string SimName::Value() { return ReferenceText(Data(), *book_, services_->settings.Grid()); }

std::string SimName::RefersTo() { return Value(); }

void SimName::SetRefersTo(const std::string& formula) { AssignReference(*services_, *book_, Data(), formula); }

std::string SimName::RefersToR1C1() {
    NameData& data = Data();
    if (!data.IsRange()) return data.formula;
    AddressStyle style;
    style.r1c1 = true;
    std::string out = "=";
    for (size_t i = 0; i < data.areas.size(); ++i) {
        if (i) out += ",";
        if (!data.target->alive)
            out += "#REF!";
        else
            out += data.target->book == book_.get()
                       ? host::reference::SheetPrefix(data.target->name)
                       : host::reference::SheetPrefix(data.target->name, data.target->book->name);
        out += FormatArea(data.areas[i], services_->settings.Grid(), style);
    }
    return out;
}

host::Ref<host::Range> SimName::RefersToRange() {
    NameData& data = Data();
    if (!data.IsRange() || !data.target->alive) throw NameFailed();
    return MakeRange(services_, data.target, data.areas);
}

bool SimName::Visible() { return Data().visible; }

void SimName::Delete() { DeleteName(*book_, Data()); }

SimNames::SimNames(ServicesRef services, std::shared_ptr<BookData> book, std::shared_ptr<SheetData> scope)
    : services_(std::move(services)), book_(std::move(book)), scope_(std::move(scope)) {}

std::vector<std::shared_ptr<NameData>> SimNames::List() const {
    CheckAlive(*book_);
    if (scope_) CheckAlive(*scope_);
    auto all = SortedNames(*book_);
    if (scope_) std::erase_if(all, [&](const auto& n) { return n->scope != scope_; });
    return all;
}

long SimNames::Count() { return static_cast<long>(List().size()); }

host::Ref<host::Name> SimNames::Item(long index) {
    auto list = List();
    if (index < 1 || index > static_cast<long>(list.size())) throw NameFailed();
    return MakeName(services_, book_, list[static_cast<size_t>(index - 1)]);
}

host::Ref<host::Name> SimNames::Item(const std::string& name) {
    auto list = List();
    for (const auto& n : list)
        if (host::text::EqualsIgnoreCase(QualifiedName(*n), name)) return MakeName(services_, book_, n);
    // A bare name also finds a sheet-level name of the collection's sheet.
    if (scope_)
        for (const auto& n : list)
            if (host::text::EqualsIgnoreCase(n->name, name)) return MakeName(services_, book_, n);
    throw NameFailed();
}

host::Ref<host::Name> SimNames::Add(const std::string& name, const std::string& refers_to) {
    List();
    std::shared_ptr<SheetData> scope = scope_;
    std::string bare = name;
    if (auto parts = SplitReference(name); parts && parts->sheet) {
        scope = book_->FindSheet(*parts->sheet);
        if (!scope || parts->book) throw NameFailed();
        bare = parts->local;
    }
    if (!IsValidDefinedName(bare)) throw NameFailed();
    auto data = DefineName(*book_, bare, scope, nullptr, {});
    AssignReference(*services_, *book_, *data, refers_to);
    return MakeName(services_, book_, data);
}

}  // namespace sim

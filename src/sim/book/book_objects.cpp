#include "sim/book/book_objects.h"

#include "sim/book/book_operations.h"
#include "sim/book/name_objects.h"
#include "sim/book/range_object.h"
#include "sim/book/sheets_object.h"
#include "sim/book/workbook_objects.h"
#include "sim/book/worksheet_function_object.h"
#include "sim/book/worksheet_object.h"

namespace sim {

host::Ref<host::Range> MakeRange(const ServicesRef& services, std::shared_ptr<SheetData> sheet,
                                 std::vector<Area> areas) {
    return std::make_shared<SimRange>(services, std::move(sheet), std::move(areas));
}

host::Ref<host::Worksheet> MakeWorksheet(const ServicesRef& services, std::shared_ptr<SheetData> sheet) {
    return std::make_shared<SimWorksheet>(services, std::move(sheet));
}

host::Ref<host::Sheets> MakeSheets(const ServicesRef& services, std::shared_ptr<BookData> book) {
    return std::make_shared<SimSheets>(services, std::move(book));
}

host::Ref<host::Workbook> MakeWorkbook(const ServicesRef& services, std::shared_ptr<BookData> book) {
    return std::make_shared<SimWorkbook>(services, std::move(book));
}

host::Ref<host::Workbooks> MakeWorkbooks(const ServicesRef& services) {
    return std::make_shared<SimWorkbooks>(services);
}

host::Ref<host::Names> MakeNames(const ServicesRef& services, std::shared_ptr<BookData> book,
                                 std::shared_ptr<SheetData> scope) {
    return std::make_shared<SimNames>(services, std::move(book), std::move(scope));
}

host::Ref<host::Name> MakeName(const ServicesRef& services, std::shared_ptr<BookData> book,
                               std::shared_ptr<NameData> name) {
    return std::make_shared<SimName>(services, std::move(book), std::move(name));
}

host::Ref<host::WorksheetFunction> MakeWorksheetFunction(const ServicesRef& services) {
    return std::make_shared<SimWorksheetFunction>(services);
}

std::shared_ptr<BookData> BookOf(Services& services, const SheetData& sheet) {
    CheckAlive(sheet);
    auto book = services.books.Owner(sheet);
    if (!book) throw host::ObjectRequired();
    return book;
}

}  // namespace sim

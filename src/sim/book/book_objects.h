// Makers of the host objects that stand for books, sheets, ranges and names. Each object is a handle onto the
// data in the book store; it holds no data of its own.
#pragma once

#include <memory>
#include <vector>

#include "host/application.h"
#include "host/range.h"
#include "host/workbook.h"
#include "host/worksheet.h"
#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

host::Ref<host::Range> MakeRange(const ServicesRef& services, std::shared_ptr<SheetData> sheet,
                                 std::vector<Area> areas);
host::Ref<host::Worksheet> MakeWorksheet(const ServicesRef& services, std::shared_ptr<SheetData> sheet);
host::Ref<host::Sheets> MakeSheets(const ServicesRef& services, std::shared_ptr<BookData> book);
host::Ref<host::Workbook> MakeWorkbook(const ServicesRef& services, std::shared_ptr<BookData> book);
host::Ref<host::Workbooks> MakeWorkbooks(const ServicesRef& services);
// The names of a book; with `scope`, only the names of that sheet (Worksheet.Names).
host::Ref<host::Names> MakeNames(const ServicesRef& services, std::shared_ptr<BookData> book,
                                 std::shared_ptr<SheetData> scope = nullptr);
host::Ref<host::Name> MakeName(const ServicesRef& services, std::shared_ptr<BookData> book,
                               std::shared_ptr<NameData> name);
host::Ref<host::WorksheetFunction> MakeWorksheetFunction(const ServicesRef& services);

// The book that owns a sheet, as a shared handle; raises 424 when it is closed.
std::shared_ptr<BookData> BookOf(Services& services, const SheetData& sheet);

}  // namespace sim

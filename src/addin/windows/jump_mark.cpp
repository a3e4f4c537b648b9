#include "addin/windows/jump_mark.h"

#include <string>
#include <vector>

#include "addin/shell/guard.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/drawing.h"
#include "host/range.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

void DeleteMarks(const host::Ref<host::Worksheet>& sheet) {
    if (!sheet) return;
    bool protected_sheet = true;
    Quietly([&] { protected_sheet = sheet->ProtectContents(); });
    if (protected_sheet) return;
    host::Ref<host::Shapes> shapes;
    if (!Quietly([&] { shapes = Obj(sheet->Shapes()); })) return;
    long count = 0;
    Quietly([&] { count = shapes->Count(); });
    for (long i = count; i >= 1; --i)
        Quietly([&] {
            auto shape = Obj(shapes->Item(i));
            if (shape->Name() == kJumpMarkName) shape->Delete();
        });
}

// The sheets the marks are removed from: every window's active sheet (from the last window to the first),
// or the active window's only.
std::vector<host::Ref<host::Worksheet>> SheetsToClear(Context& ctx, bool every_window) {
    std::vector<host::Ref<host::Worksheet>> sheets;
    if (!every_window) {
        Quietly([&] { sheets.push_back(Obj(Obj(ctx.xlApp->ActiveWindow())->ActiveSheet())); });
        return sheets;
    }
    Quietly([&] {
        auto windows = ctx.xlApp->Windows();
        for (long i = windows->Count(); i >= 1; --i)
            Quietly([&] { sheets.push_back(Obj(Obj(windows->Item(i))->ActiveSheet())); });
    });
    return sheets;
}

void DrawMark(Context& ctx) {
    auto& app = ctx.xlApp;
    Quietly([&] { app->SetScreenUpdating(true); });
    long row = 0, column = 0;
    Quietly([&] {
        auto cell = Obj(app->ActiveCell());
        cell->Select();
        row = cell->Row();
        column = cell->Column();
    });
    // From here the first failure ends the drawing.
    Quietly([&] {
        auto sheet = Obj(app->ActiveSheet());
        auto cell = Obj(app->ActiveCell());
        auto shape =
            Obj(Obj(sheet->Shapes())
                    ->AddShape(host::msoShapeRectangle, cell->Left(), cell->Top(), cell->Width(), cell->Height()));
        shape->Select();
        host::ShapeFill fill;
        fill.visible = false;
        fill.solid = true;
        fill.transparency = 1.0;
        shape->SetFill(fill);
        shape->SetShadowVisible(true);
        host::ShapeLine line;
        line.weight = 2.0;
        line.dash_style = 1;
        line.style = 1;
        line.transparency = 0;
        line.visible = true;
        line.fore_color_scheme = 10;
        line.back_color_rgb = 0xFFFFFF;
        shape->SetLine(line);
        shape->SetPlacement(host::xlMoveAndSize);
        shape->SetPrintObject(false);
        shape->SetName(kJumpMarkName);
        Obj(sheet->Cells(row, column))->Select();
    });
    Quietly([&] { app->SetScreenUpdating(false); });
}

}  // namespace

void PlaceJumpMark(Context& ctx, std::int16_t mode) {
    auto& app = ctx.xlApp;
    std::string caption, sheet_name;
    Quietly([&] { caption = Obj(app->ActiveWindow())->Caption(); });
    Quietly([&] { sheet_name = Obj(app->ActiveSheet())->Name(); });
    if (mode == 0 || mode == 2 || mode == 3)
        for (auto& sheet : SheetsToClear(ctx, mode == 3)) DeleteMarks(sheet);
    Quietly([&] { Obj(app->Windows()->Item(caption))->Activate(); });
    Quietly([&] { Obj(Obj(app->ActiveWorkbook())->Sheets()->Item(sheet_name))->Select(); });
    if (mode != 1 && mode != 2) return;
    bool protected_sheet = true;
    Quietly([&] { protected_sheet = Obj(app->ActiveSheet())->ProtectContents(); });
    if (!protected_sheet) DrawMark(ctx);
}

}  // namespace addin

// SEAM: stand-ins for steps of subsystems that are not built yet. The builders build nothing and answer like a
// refusal without a message; the window alignment leaves the windows as they are. Delete each stand-in when
// its real definition lands.
#include "addin/live/later_parts.h"

#include "addin/shell/guard.h"
#include "host/application.h"
#include "host/drawing.h"
#include "host/windows.h"
#include "host/worksheet.h"

namespace addin {

bool BuildThreeTableSheet(Context& ctx, const std::string& start_sheet, const std::string& partner_sheet) {
    (void)ctx;
    (void)start_sheet;
    (void)partner_sheet;
    return false;
}

std::int16_t AlignWindowSplits(Context& ctx) {
    (void)ctx;
    return 0;
}

// Removes the marks (modes 0, 2 and 3) as the jump tools do; drawing one joins with the jump tools.
void PlaceJumpMark(Context& ctx, std::int16_t mode) {
    if (mode != 0 && mode != 2 && mode != 3) return;
    auto remove_marks = [](const host::Ref<host::Worksheet>& sheet) {
        if (!sheet || sheet->ProtectContents()) return;
        auto shapes = sheet->Shapes();
        for (long i = shapes->Count(); i >= 1; --i)
            Quietly([&] {
                auto shape = shapes->Item(i);
                if (shape->Name() == "quorlex_shape") shape->Delete();
            });
    };
    if (mode == 3) {
        long count = 0;
        Quietly([&] { count = ctx.xlApp->Windows()->Count(); });
        for (long i = count; i >= 1; --i) Quietly([&] { remove_marks(ctx.xlApp->Windows()->Item(i)->ActiveSheet()); });
    } else {
        Quietly([&] { remove_marks(Obj(ctx.xlApp->ActiveWindow())->ActiveSheet()); });
    }
}

} // namespace addin

#include "sim/book/clipboard_paste.h"

#include "host/error.h"
#include "sim/book/copy_paste.h"

namespace sim {

Area PasteClipboard(Services& services, SheetData& sheet, const std::vector<Area>& destination, long paste,
                    bool skip_blanks, const char* member) {
    const Clipboard& clip = services.clipboard;
    if (services.settings.cut_copy_mode == 0 || !clip.sheet || !clip.sheet->alive || destination.empty())
        throw host::MethodFailed(std::string(member) + " failed");
    CopiedBlock block = ReadBlock(services, *clip.sheet, clip.area);
    Area area = PasteArea(services, block, destination.front());
    PasteBlock(services, sheet, area, block, paste, skip_blanks);
    return area;
}

}  // namespace sim

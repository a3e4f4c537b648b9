#include "addin/utilities/unsaved_books.h"

#include <vector>

#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "host/constants.h"
#include "host/windows.h"
#include "host/workbook.h"

namespace addin {

namespace {

// Names of the open books whose Path (looked up again by name) is empty, in the host's order.
std::vector<std::string> UnsavedBookNames(Context& ctx) {
    std::vector<std::string> names;
    ErrorState err;
    auto books = TryGet(err, [&] { return Obj(ctx.xlApp->Workbooks()); });
    if (!books) return names;
    long count = TryGet(err, [&] { return (*books)->Count(); }).value_or(0);
    for (long i = 1; i <= count; ++i) {
        auto name = TryGet(err, [&] { return Obj((*books)->Item(i))->Name(); });
        if (!name) continue;
        auto path = TryGet(err, [&] { return Obj((*books)->Item(*name))->Path(); });
        if (path && path->empty()) names.push_back(*name);
    }
    return names;
}

}  // namespace

void CloseUnsavedBooks(Context& ctx) {
    RunInFrame(ctx, [&] {
        auto names = UnsavedBookNames(ctx);
        std::string list;
        for (const auto& name : names) list = name + "\n" + list;  // the last one found comes first
        if (!names.empty()) {
            long answer = ShowMessage(ctx, "以下のファイルを全て閉じます　\r\n\r\n" + list, host::vbOKCancel,
                                      "[ZVK]　現在 開いている 「未保存ファイル 」 ");
            if (answer == host::vbOK) {
                // Each book is looked up again by name and closed only while it still has no file: a book saved
                // in the meantime is the user's, and a book that refuses to close leaves the others to close.
                for (const auto& name : names) {
                    Quietly([&] {
                        auto book = Obj(ctx.xlApp->Workbooks()->Item(name));
                        if (book->Path().empty()) book->Close(false);
                    });
                }
            }
        } else {
            ShowMessage(ctx, "現在「 開いている未保存ファイル 」はありません　", host::vbOKOnly,
                        "[ZVK]　未保存ファイル削除");
        }
        // The host may be left without any window; a minimised one is brought back to normal.
        Quietly([&] {
            auto window = ctx.xlApp->ActiveWindow();
            if (window && window->WindowState() == host::xlMinimized) window->SetWindowState(host::xlNormal);
        });
    });
}

}  // namespace addin

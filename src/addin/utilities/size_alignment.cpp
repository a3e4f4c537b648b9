#include "addin/utilities/size_alignment.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/range.h"
#include "host/windows.h"
#include "host/worksheet.h"

namespace addin {

namespace {

const std::string kWindowCountText = JoinLines({
    "表示中のウィンドウを揃えたい２個にしてから実行してください",
    "",
    "（例１） 【日】 をクリック　",
    "",
    "（例２） 表示中のウィンドウの２個をクリックし→ 【日】をクリック　",
    "",
    "（例３） 【□】→【品】で表示のウィンドウの２個をクリックし→【日】をクリック　",
    "",
    "（例４） 【□】→【田】で表示のウィンドウの２個をクリックし→【日】をクリック　",
    "",
    "★ 揃えたい範囲（セル・行・列）をアクティブシート上で選択して実行してください　",
});

// The one other window that is not minimised (the last met in the host's order), or nullptr unless exactly one.
host::Ref<host::Window> TargetWindow(Context& ctx, const std::string& source_caption) {
    host::Ref<host::Window> target;
    long found = 0;
    long count = 0;
    Quietly([&] { count = ctx.xlApp->Windows()->Count(); });
    for (long i = 1; i <= count; ++i) {
        Quietly([&] {
            auto window = ctx.xlApp->Windows()->Item(i);
            if (window->Caption() == source_caption || window->WindowState() == host::xlMinimized) return;
            target = window;
            ++found;
        });
    }
    return found == 1 ? target : nullptr;
}

// Last used row and column of a sheet; a value that cannot be read counts as 1.
struct Extent {
    long row = 1, column = 1;
};

Extent UsedExtent(const host::Ref<host::Worksheet>& sheet) {
    Extent e;
    Quietly([&] {
        auto used = sheet->UsedRange();
        Quietly([&] { e.row = used->Row() + used->RowsCount() - 1; });
        Quietly([&] { e.column = used->Column() + used->ColumnsCount() - 1; });
    });
    return e;
}

std::optional<long> WholeNumber(const host::Value& size) {
    if (!size.IsNumber()) return std::nullopt;
    return static_cast<long>(std::nearbyint(size.Number()));
}

std::optional<bool> Flag(const host::Value& hidden) {
    if (!hidden.IsLogical()) return std::nullopt;
    return hidden.Logical();
}

// Sizes and hidden states of one line (a column or a row) on both sheets, read before anything is written.
struct Line {
    std::optional<long> source_size, target_size;
    std::optional<bool> source_hidden, target_hidden;
};

template <class ReadSize, class ReadHidden>
std::vector<Line> ReadLines(long first, long last, const host::Ref<host::Worksheet>& source,
                            const host::Ref<host::Worksheet>& target, ReadSize size, ReadHidden hidden) {
    std::vector<Line> lines(static_cast<size_t>(std::max(0L, last - first + 1)));
    for (long i = first; i <= last; ++i) {
        Line& line = lines[static_cast<size_t>(i - first)];
        Quietly([&] { line.source_size = WholeNumber(size(source, i)); });
        Quietly([&] { line.source_hidden = Flag(hidden(source, i)); });
    }
    for (long i = first; i <= last; ++i) {
        Line& line = lines[static_cast<size_t>(i - first)];
        Quietly([&] { line.target_size = WholeNumber(size(target, i)); });
        Quietly([&] { line.target_hidden = Flag(hidden(target, i)); });
    }
    return lines;
}

template <class WriteSize, class WriteHidden>
void WriteLines(long first, const std::vector<Line>& lines, const host::Ref<host::Worksheet>& target,
                WriteSize write_size, WriteHidden write_hidden) {
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        const long i = first + static_cast<long>(k);
        if (line.source_size && line.source_size != line.target_size)
            Quietly([&] { write_size(target, i, static_cast<double>(*line.source_size)); });
        if (line.source_hidden && line.source_hidden != line.target_hidden)
            Quietly([&] { write_hidden(target, i, *line.source_hidden); });
    }
}

}  // namespace

void AlignRowHeightsColumnWidths(Context& ctx) {
    RunInFrame(ctx, [&] {
        std::string source_caption;
        Quietly([&] { source_caption = Obj(ctx.xlApp->ActiveWindow())->Caption(); });
        auto target_window = TargetWindow(ctx, source_caption);
        if (!target_window) {
            ShowMessage(ctx, kWindowCountText, host::vbOKOnly, "[ZVK]　２シート行高列幅・表示非表示 揃え");
            return;
        }
        ErrorState err;
        auto source_window = TryGet(err, [&] { return Obj(ctx.xlApp->ActiveWindow()); });
        auto source = TryGet(err, [&] { return Obj(ctx.xlApp->ActiveSheet()); });
        auto back_to_source = [&] { Quietly([&] { ctx.xlApp->Windows()->Item(source_caption)->Activate(); }); };
        Quietly([&] { target_window->Activate(); });
        auto target = TryGet(err, [&] { return Obj(target_window->ActiveSheet()); });
        std::int16_t unprotect = ConfirmUnprotect(ctx);
        if (unprotect == kUnprotectDeclined) return back_to_source();
        if (unprotect == kStillProtected) {
            ShowMessage(ctx, " 対象シートが保護されています。処理を中止します。 ", host::vbOKOnly,
                        "[ZVK]　２シート行高列幅揃え");
            return back_to_source();
        }
        if (!source_window || !source || !target) return back_to_source();
        const Extent target_used = UsedExtent(*target);
        back_to_source();
        const Extent source_used = UsedExtent(*source);

        // The work range: the selection cut to the used areas of both sheets (and the selection's own extent
        // unless whole rows or columns were selected); only its first area counts.
        host::Ref<host::Range> work;
        Quietly([&] {
            auto selection = Obj(ctx.xlApp->Selection());
            auto cells = (*source)->Cells();
            const long total_rows = cells->RowsCount(), total_columns = cells->ColumnsCount();
            const long rows = selection->RowsCount(), columns = selection->ColumnsCount();
            const long selection_row = selection->Row() + rows - 1;
            const long selection_column = selection->Column() + columns - 1;
            long last_row = std::max(source_used.row, target_used.row);
            long last_column = std::max(source_used.column, target_used.column);
            if (columns != total_columns) last_row = std::max(last_row, selection_row);
            if (rows != total_rows) last_column = std::max(last_column, selection_column);
            auto box = (*source)->Range((*source)->Cells(1, 1), (*source)->Cells(last_row, last_column));
            work = Obj(ctx.xlApp->Intersect({selection, box}))->Areas().at(0);
        });
        if (!work) return back_to_source();
        long top = 0, left = 0, bottom = -1, right = -1;
        Quietly([&] {
            top = work->Row();
            left = work->Column();
            bottom = top + work->RowsCount() - 1;
            right = left + work->ColumnsCount() - 1;
        });

        auto column_width = [](const host::Ref<host::Worksheet>& s, long c) { return s->Cells(1, c)->ColumnWidth(); };
        auto column_hidden = [](const host::Ref<host::Worksheet>& s, long c) { return s->Columns(c)->Hidden(); };
        auto columns = ReadLines(left, right, *source, *target, column_width, column_hidden);
        WriteLines(
            left, columns, *target,
            [](const host::Ref<host::Worksheet>& s, long c, double w) { s->Columns(c)->SetColumnWidth(w); },
            [](const host::Ref<host::Worksheet>& s, long c, bool h) { s->Columns(c)->SetHidden(h); });

        auto row_height = [](const host::Ref<host::Worksheet>& s, long r) { return s->Cells(r, 1)->RowHeight(); };
        auto row_hidden = [](const host::Ref<host::Worksheet>& s, long r) { return s->Rows(r)->Hidden(); };
        auto rows = ReadLines(top, bottom, *source, *target, row_height, row_hidden);
        WriteLines(
            top, rows, *target,
            [](const host::Ref<host::Worksheet>& s, long r, double h) { s->Rows(r)->SetRowHeight(h); },
            [](const host::Ref<host::Worksheet>& s, long r, bool h) { s->Rows(r)->SetHidden(h); });
        back_to_source();
    });
}

}  // namespace addin

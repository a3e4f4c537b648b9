#include "addin/live/range_pair_mode.h"

#include "addin/live/format_builder.h"
#include "addin/live/host_steps.h"
#include "addin/live/range_differences.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/text.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr const char* kRangeTitle = "[ZVK] 比較範囲の指定";

std::string TitleSuffix(const std::string& code) {
    if (code == "31") return " [ ﾘｱﾙﾀｲﾑ ] 一方向";
    if (code == "32") return " [ ﾘｱﾙﾀｲﾑ ] 双方向";
    if (code == "26") return " [ 確定 ] 一方向";
    if (code == "36") return " [ 確定 ] 双方向";
    if (code == "37") return " [ ｾﾙ反転 ] 双方向";
    return {};
}

std::string PromptText(int side) {
    if (side == 1)
        return JoinLines({"《１》　最初に 【◆スタート範囲】 を選択してください　", "",
                          " 選択した範囲に、比較の条件付き書式が設定されます　"});
    return JoinLines({"《２》　次に 【◇比較対象範囲】 を選択してください　", "",
                      " 選択した範囲に、比較の条件付き書式が設定されます　", "",
                      " 重複する範囲の条件付き書式設定は《１》が優先します"});
}

// The current selection as the default answer, in the host's reference style.
std::string SelectionDefault(Context& ctx) {
    std::string address;
    Quietly([&] {
        host::AddressOptions options;
        options.reference_style = static_cast<int>(ctx.xlApp->ReferenceStyle());
        address = "=" + Obj(ctx.xlApp->Selection())->Address(options);
    });
    return address;
}

// One side of the pair as the later steps need it.
struct RangeSide {
    host::Ref<host::Range> range;
    std::string book;
    std::string full_name;
    std::string sheet;
};

// The book's name is the text between the first "[" and the first "]" of the range's external address.
std::string BookOfExternalAddress(const std::string& external) {
    auto open = external.find('[');
    auto close = external.find(']');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return external.substr(open + 1, close - open - 1);
}

RangeSide Describe(Context& ctx, host::Ref<host::Range> range) {
    RangeSide side;
    side.range = range;
    host::AddressOptions external;
    external.row_absolute = false;
    external.column_absolute = false;
    external.external = true;
    Quietly([&] { side.book = BookOfExternalAddress(range->Address(external)); });
    ActivateWorkbook(ctx, side.book);
    side.full_name = ActiveWorkbookFullName(ctx);
    Quietly([&] { side.sheet = Obj(range->Worksheet())->Name(); });
    ActivateWorkbook(ctx, side.book);
    SelectSheet(ctx, side.sheet);
    SelectRange(range);
    return side;
}

}  // namespace

host::Ref<host::Range> PromptForRange(Context& ctx, int side) {
    const std::string code = ctx.state.slots.Get(slot::kModeCode);
    host::InputBoxOptions options;
    options.prompt = PromptText(side);
    options.title = (side == 1 ? " １次範囲 " : " ２次範囲 ") + TitleSuffix(code);
    if (side == 1) options.default_text = SelectionDefault(ctx);
    options.type = 0;

    Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
    host::Value answer = false;
    Quietly([&] { answer = ctx.xlApp->InputBox(options); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
    if (!answer.IsText()) return nullptr;  // cancelled: the logical False

    host::Ref<host::Range> range;
    Quietly([&] {
        std::string a1 = ctx.xlApp->ConvertFormula(answer.Text(), host::xlR1C1, host::xlA1, host::xlRelative);
        auto equals = a1.find('=');
        if (equals != std::string::npos) a1.erase(equals, 1);
        range = ctx.xlApp->Range(a1);
    });
    if (!range) return nullptr;

    bool is_protected = false;
    Quietly([&] { is_protected = Obj(range->Worksheet())->ProtectContents(); });
    // Selecting the differences changes nothing, so it works on protected sheets as well.
    if (is_protected && code != "37") {
        ShowMessage(ctx, "シートが保護されています （解除して再度実行してください） ", host::vbOKOnly, kRangeTitle);
        return nullptr;
    }
    size_t areas = 1;
    Quietly([&] { areas = range->Areas().size(); });
    if (areas > 1) {
        ShowMessage(ctx, " １範囲のみ選択してください　", host::vbOKOnly, kRangeTitle);
        return nullptr;
    }
    return range;
}

void RunRangePairMode(Context& ctx, const std::string& code) {
    auto& slots = ctx.state.slots;
    slots.Clear();
    slots.Set(slot::kModeCode, code);
    std::string window_caption;
    Quietly([&] { window_caption = Obj(ctx.xlApp->ActiveWindow())->Caption(); });
    const std::string sheet_name = ActiveSheetName(ctx);
    {
        A1ReferenceStyle a1(ctx);
        if (auto start_range = PromptForRange(ctx, 1)) {
            RangeSide start = Describe(ctx, start_range);
            if (auto partner_range = PromptForRange(ctx, 2)) {
                RangeSide partner = Describe(ctx, partner_range);
                const char* direction = (code == "31" || code == "26") ? kOneWay : kTwoWay;
                if (code == "31" || code == "32") {
                    ActivateWorkbook(ctx, start.book);
                    SelectSheet(ctx, start.sheet);
                    if (start.book != partner.book)
                        BuildCrossBookFormats(ctx, direction, start.full_name, start.book, start.sheet,
                                              partner.full_name, partner.book, partner.sheet, start.range,
                                              partner.range);
                    else
                        BuildSameBookFormats(ctx, direction, start.book, start.sheet, partner.sheet, start.range,
                                             partner.range);
                } else {
                    MarkRangeDifferences(ctx, direction, start.full_name, start.book, start.sheet, partner.full_name,
                                         partner.book, partner.sheet, start.range, partner.range);
                }
            }
        }
    }
    Quietly([&] { Obj(ctx.xlApp->Windows()->Item(window_caption))->Activate(); });
    SelectSheet(ctx, sheet_name);
    slots.Clear();
}

}  // namespace addin

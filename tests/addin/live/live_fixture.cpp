#include "live_fixture.h"

namespace live_test {

const std::vector<std::string> kSheetOneWay = {"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向"};
const std::vector<std::string> kSheetTwoWay = {"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向"};
const std::vector<std::string> kCopySheet = {"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[ copyｼｰﾄｲﾝｻｰﾄ ] 双方向"};

std::vector<std::string> RangeCommand(const std::string& code) {
    if (code == "31")
        return {"比較", "[2] [ ﾘｱﾙﾀｲﾑ ] 範囲間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] 範囲間 一方向"};
    if (code == "32")
        return {"比較", "[2] [ ﾘｱﾙﾀｲﾑ ] 範囲間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] 範囲間 双方向"};
    if (code == "26")
        return {"比較", "[6] [確定] 範囲間 ﾏｰｷﾝｸﾞ", "[確定ﾏｰｷﾝｸﾞ] 範囲間 一方向"};
    if (code == "36")
        return {"比較", "[6] [確定] 範囲間 ﾏｰｷﾝｸﾞ", "[確定ﾏｰｷﾝｸﾞ] 範囲間 双方向"};
    return {"比較", "[6] [確定] 範囲間 ﾏｰｷﾝｸﾞ", "☆ 範囲間 差異セル反転 only"};
}

bool Lacks(const std::function<void()>& call) {
    try {
        call();
    } catch (const host::Error& e) {
        return e.Number() == host::kErrUnsupported;
    }
    return false;
}

void LiveTest::SetUp() {
    addin.OnConnection(app, host.Platform());
}

void LiveTest::TearDown() {
    // Every scripted answer must have been asked for, and no prompt may have gone unanswered.
    EXPECT_TRUE(user().Pending().empty()) << "unused script steps: " << user().Pending().size();
    EXPECT_FALSE(user().Failure().has_value()) << user().Failure().value_or("");
}

void LiveTest::Click(const std::vector<std::string>& path) {
    try {
        host.app().Bars()->ClickPath(path);
    } catch (const sim::ScriptError& e) {
        ADD_FAILURE() << "script: " << e.what();
    }
}

host::Ref<host::Worksheet> LiveTest::Sheet(const std::string& book, const std::string& sheet) {
    return app->Workbooks()->Item(book)->Sheets()->Item(sheet);
}

long LiveTest::Shown(const host::Ref<host::Worksheet>& sheet, const std::string& cell) {
    auto interior = sheet->Range(cell)->DisplayFormat()->Interior();
    auto pattern = interior->Pattern();
    if (pattern.IsNumber() && pattern.Number() == host::xlNone)
        return host::xlNone;
    auto color = interior->ColorIndex();
    return color.IsNumber() ? static_cast<long>(color.Number()) : host::xlNone;
}

namespace {
std::vector<std::string> CellsWhere(const host::Ref<host::Worksheet>& sheet, const std::string& block,
                                    const std::function<bool(const host::Ref<host::Range>&)>& test) {
    std::vector<std::string> cells;
    auto range = sheet->Range(block);
    host::AddressOptions relative;
    relative.row_absolute = false;
    relative.column_absolute = false;
    for (long r = 1; r <= range->RowsCount(); ++r)
        for (long c = 1; c <= range->ColumnsCount(); ++c) {
            auto cell = range->Cells(r, c);
            if (test(cell))
                cells.push_back(cell->Address(relative));
        }
    return cells;
}
} // namespace

std::vector<std::string> LiveTest::CellsShowing(const host::Ref<host::Worksheet>& sheet, const std::string& block,
                                                long color) {
    host::AddressOptions relative;
    relative.row_absolute = false;
    relative.column_absolute = false;
    return CellsWhere(sheet, block, [&](const host::Ref<host::Range>& cell) {
        return Shown(sheet, cell->Address(relative)) == color;
    });
}

std::vector<std::string> LiveTest::CellsFilled(const host::Ref<host::Worksheet>& sheet, const std::string& block,
                                               long color) {
    return CellsWhere(sheet, block, [&](const host::Ref<host::Range>& cell) {
        auto index = cell->Interior()->ColorIndex();
        return index.IsNumber() && index.Number() == color;
    });
}

std::vector<sim::Interaction> LiveTest::Messages() {
    std::vector<sim::Interaction> boxes;
    for (const auto& i : user().GetTranscript())
        if (i.kind == "MsgBox")
            boxes.push_back(i);
    return boxes;
}

std::vector<std::string> LiveTest::NamesOf(const host::Ref<host::Workbook>& book) {
    std::vector<std::string> names;
    auto all = book->Names();
    for (long i = 1; i <= all->Count(); ++i)
        names.push_back(all->Item(i)->GetName());
    return names;
}

} // namespace live_test

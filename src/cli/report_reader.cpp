#include "cli/report_reader.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "cli/json_value.h"

namespace cli {

namespace {

constexpr const char* kAddressHeading = "[Address]";
constexpr const char* kNoDifference = "[差異ナシ]";
constexpr const char* kSkipNoticeStart = "[差異セル数が ";
constexpr const char* kVisible = "Visible";

std::string Text(const host::Matrix& rows, long r, long c) {
    if (r > rows.Rows() || c > rows.Columns()) return {};
    const host::Value& v = rows.At(r, c);
    return v.IsEmpty() ? std::string() : v.ToDisplayText();
}

}  // namespace

bool ReportBlocks::Differs() const {
    for (const auto& pair : pairs)
        if (!pair.cells.empty() || pair.skipped) return true;
    for (const auto& sheet : unpaired)
        if (sheet.facing.empty()) return true;
    return false;
}

ReportBlocks ReadReportBlocks(const host::Ref<host::Worksheet>& report) {
    ReportBlocks blocks;
    auto used = report->UsedRange();
    const long last_row = used->Row() + used->RowsCount() - 1;
    if (last_row < 4) return blocks;
    // One read of A4:E<last> (rows are 1-based from row 4 in the matrix).
    const host::Matrix rows = report->Range("A4:E" + std::to_string(last_row))->Values();
    const long n = rows.Rows();
    long r = 1;
    while (r <= n) {
        if (Text(rows, r, 1) != kAddressHeading) {
            ++r;
            continue;
        }
        const std::string sheet1 = Text(rows, r, 2), sheet2 = Text(rows, r, 3);
        const std::string first = Text(rows, r + 1, 1);
        if (first.empty()) {
            // A sheet (or two sheets side by side) that was not compared.
            const bool visible1 = Text(rows, r + 1, 2) == kVisible, visible2 = Text(rows, r + 1, 3) == kVisible;
            if (!sheet1.empty()) blocks.unpaired.push_back({1, sheet1, visible1, sheet2});
            if (!sheet2.empty()) blocks.unpaired.push_back({2, sheet2, visible2, sheet1});
            r += 3;
            continue;
        }
        ReportedPair pair{sheet1, sheet2, {}, std::nullopt};
        long k = r + 1;
        if (first == kNoDifference) {
            k += 1;
        } else if (first.rfind(kSkipNoticeStart, 0) == 0) {
            pair.skipped = std::atol(first.c_str() + std::string(kSkipNoticeStart).size());
            k += 1;
        } else {
            for (; k <= n && !Text(rows, k, 1).empty(); ++k)
                pair.cells.push_back({Text(rows, k, 1), rows.At(k, 2), rows.At(k, 3)});
        }
        blocks.pairs.push_back(std::move(pair));
        r = k + 1;
    }
    return blocks;
}

void PrintReportSummary(std::ostream& out, const ReportBlocks& blocks) {
    for (const auto& pair : blocks.pairs) {
        out << pair.sheet1 << " <> " << pair.sheet2 << ": ";
        if (pair.skipped)
            out << *pair.skipped << " differing cell(s), too many to list on one sheet\n";
        else if (pair.cells.empty())
            out << "no difference\n";
        else
            out << pair.cells.size() << " differing cell(s)\n";
    }
    for (const auto& sheet : blocks.unpaired) {
        out << sheet.sheet << " (book " << sheet.book << (sheet.visible ? "" : ", hidden") << "): ";
        if (sheet.facing.empty())
            out << "no partner\n";
        else
            out << "not compared (hidden sheets are not compared)\n";
    }
}

void PrintReportJson(std::ostream& out, const ReportBlocks& blocks) {
    for (const auto& pair : blocks.pairs) {
        if (pair.skipped) {
            out << nlohmann::json{{"book1_sheet", pair.sheet1},
                                  {"book2_sheet", pair.sheet2},
                                  {"skipped", *pair.skipped}}
                       .dump()
                << "\n";
        }
        for (const auto& cell : pair.cells) {
            nlohmann::json line = {{"book1_sheet", pair.sheet1},
                                   {"book2_sheet", pair.sheet2},
                                   {"address", cell.address},
                                   {"value1", JsonValue(cell.value1)},
                                   {"value2", JsonValue(cell.value2)}};
            out << line.dump() << "\n";
        }
    }
    for (const auto& sheet : blocks.unpaired) {
        nlohmann::json line = {{"unpaired_sheet", sheet.sheet}, {"book", sheet.book}, {"visible", sheet.visible}};
        if (!sheet.facing.empty()) line["facing"] = sheet.facing;
        out << line.dump() << "\n";
    }
}

}  // namespace cli

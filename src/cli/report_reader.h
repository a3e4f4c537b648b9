// Reads a difference report sheet back into its blocks: each compared pair with its differing cells (or "no
// difference", or a list too long for the sheet), and each sheet that was not compared. The command line
// prints and exits from what the report says, never from a second comparison of its own.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.h"

namespace cli {

struct ReportedCell {
    std::string address;
    host::Value value1;
    host::Value value2;
};

struct ReportedPair {
    std::string sheet1;
    std::string sheet2;
    std::vector<ReportedCell> cells;
    std::optional<long> skipped;  // the count of differing cells when the list did not fit
};

// A sheet without a compared partner: from book 1 or 2, visible or hidden; `facing` is the hidden or visible
// sheet it stood beside without being compared (empty when it stood alone).
struct ReportedUnpaired {
    int book = 1;
    std::string sheet;
    bool visible = true;
    std::string facing;
};

struct ReportBlocks {
    std::vector<ReportedPair> pairs;
    std::vector<ReportedUnpaired> unpaired;

    // Something differs: a listed cell, a list too long to write, or a sheet that only one book has.
    bool Differs() const;
};

// Blocks from row 4 of the sheet down to its last used row.
ReportBlocks ReadReportBlocks(const host::Ref<host::Worksheet>& report);

// "売上 <> 売上: 4 differing cell(s)", "隠し (book 1, hidden): no partner" ... one line per block.
void PrintReportSummary(std::ostream& out, const ReportBlocks& blocks);
// One JSON object per differing cell ({"book1_sheet","book2_sheet","address","value1","value2"}), per list too
// long to write ({"book1_sheet","book2_sheet","skipped"}) and per sheet without partner
// ({"unpaired_sheet","book","visible"}).
void PrintReportJson(std::ostream& out, const ReportBlocks& blocks);

}  // namespace cli

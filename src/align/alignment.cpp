#include "align/alignment.h"

#include "align/columns.h"
#include "align/rows.h"

namespace align {

namespace {

struct Rows {
    SequenceAlignment alignment;
    std::vector<std::uint32_t> keys_used;
};

Rows AlignRows(const Grid& a, const Grid& b, const std::vector<Pair>& columns, const Options& options) {
    // Key columns are given on the first sheet; they key the rows through their column pair.
    Rows out;
    std::vector<std::uint32_t> keys;
    for (std::uint32_t key : options.key_columns)
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (columns[k].a == key && columns[k].b != kNone) {
                keys.push_back(static_cast<std::uint32_t>(k));
                out.keys_used.push_back(key);
            }
    RowEvidence evidence(a, b, columns, keys, options.row_threshold);
    SequenceOptions sequence;
    sequence.threshold = options.row_threshold;
    sequence.gap_budget = options.gap_budget;
    out.alignment = AlignSequences(evidence, sequence);
    return out;
}

SequenceAlignment AlignColumns(const ColumnEvidence& evidence, const Options& options) {
    SequenceOptions sequence;
    sequence.threshold = options.column_threshold;
    sequence.gap_budget = options.gap_budget;
    return AlignSequences(evidence, sequence);
}

}  // namespace

Alignment Align(const Grid& a, const Grid& b, const Options& options) {
    SequenceAlignment columns = AlignColumns(ColumnEvidence::ByContent(a, b, options.column_threshold), options);
    Rows rows = AlignRows(a, b, columns.steps, options);
    // A column paired wrongly spoils every row's fingerprint, and rows paired show which columns agree: each is
    // refined from the other until the columns stay as they are.
    for (int round = 1; round < options.max_rounds; ++round) {
        SequenceAlignment refined = AlignColumns(ColumnEvidence::ByRows(a, b, rows.alignment.steps, options.column_threshold), options);
        if (refined.steps == columns.steps) break;
        columns = std::move(refined);
        rows = AlignRows(a, b, columns.steps, options);
    }
    Alignment out;
    out.rows = std::move(rows.alignment.steps);
    out.columns = std::move(columns.steps);
    out.rows_by_position = rows.alignment.by_position;
    out.columns_by_position = columns.by_position;
    out.keys_used = std::move(rows.keys_used);
    return out;
}

Alignment AlignByPosition(const Grid& a, const Grid& b) {
    Alignment out;
    out.rows = PairByPosition(a.Rows(), b.Rows());
    out.columns = PairByPosition(a.Columns(), b.Columns());
    out.by_position = true;
    return out;
}

}  // namespace align

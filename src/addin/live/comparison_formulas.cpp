#include "addin/live/comparison_formulas.h"

namespace addin {

std::string CellPositionPart(const std::string& other_first_cell, bool blank_before_comma) {
    return "CELL(\"row\"," + other_first_cell + (blank_before_comma ? ") ," : "),") + "CELL(\"col\"," +
           other_first_cell + ")";
}

ComparisonFormulas MakeComparisonFormulas(const std::string& self_first_cell, const std::string& lookup,
                                          const std::string& cell_position) {
    const std::string other = "INDEX(" + lookup + "," + cell_position + ")";
    ComparisonFormulas f;
    f.not_equal = "=" + other;
    f.differs = "=OR(ISERROR(" + self_first_cell + ")=TRUE,ISERROR(" + other + ")=TRUE,COUNTA(" + self_first_cell +
                ")<>COUNTA(" + other + "))";
    f.equal = "=" + self_first_cell;
    return f;
}

std::string IndirectLookup(const std::string& marker_address) { return "INDIRECT(" + marker_address + ")"; }

}  // namespace addin

// The add-in on an embedded host for the three-row edit form: builds the form from two sheets by the command
// bar as a user does, and reads back what the sheet shows, triple by triple.
#pragma once

#include <string>
#include <vector>

#include "addin/live/live_fixture.h"

namespace three_row_test {

// Captions of the three-row pop-up of the command bar.
std::vector<std::string> ThreeRowCommand(const std::string& caption);

class ThreeRowTest : public live_test::LiveTest {
protected:
    // Builds the three-row sheet of the active sheet against a sheet of the same book, answering the summary.
    // Returns the result sheet (the active sheet afterwards).
    host::Ref<host::Worksheet> BuildAgainst(const std::string& partner_sheet);
    // A book holding a start sheet and a partner sheet filled with the given rows; the start sheet is active.
    host::Ref<host::Workbook> BookWithVersions(std::vector<std::vector<host::Value>> start,
                                               std::vector<std::vector<host::Value>> partner);
    // Builds the three-row sheet of two tables in one book.
    host::Ref<host::Worksheet> BuildFrom(std::vector<std::vector<host::Value>> start,
                                         std::vector<std::vector<host::Value>> partner);

    // The values of the sheet's block as the host shows them in General format, row by row ("" for empty).
    static std::vector<std::vector<std::string>> Shown(const host::Ref<host::Worksheet>& sheet,
                                                       const std::string& block);
    // The cells of the block whose displayed fill is the start mark (yellow) or the partner mark (green).
    std::vector<std::string> Marked(const host::Ref<host::Worksheet>& sheet, const std::string& block);
    // Selects a cell of the active sheet and clicks a caption of the three-row pop-up.
    void ClickAt(const std::string& cell, const std::string& caption);
};

}  // namespace three_row_test

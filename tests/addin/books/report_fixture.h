// Book comparisons as the user runs them: books saved in a folder of their own, the add-in connected, the
// working folder under a documents folder of the test, and readers for the difference report.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "addin/live/live_fixture.h"

namespace report_test {

// Caption paths of the book comparison and report commands.
extern const std::vector<std::string> kLiveBooks;
extern const std::vector<std::string> kFixedBooks;
extern const std::vector<std::string> kTestBooks;
extern const std::vector<std::string> kBookReport;
extern const std::vector<std::string> kSheetReport;
extern const std::vector<std::string> kFixedSheetsOneWay;
extern const std::vector<std::string> kFixedSheetsTwoWay;

class ReportTest : public live_test::LiveTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new book with the given sheets, saved under its file name in the test's folder and left open.
    host::Ref<host::Workbook> SavedBook(const std::string& file_name, std::vector<std::string> sheets);

    // The open report book (D1 of its first sheet holds the marker); null when none was made.
    host::Ref<host::Workbook> ReportBook();
    // Columns A to E of the report sheet from row `from` to `to`, each cell as the host displays its value
    // (empty cells as ""), one text per row with the cells joined by " | ".
    std::vector<std::string> ReportRows(long from, long to);
    // The cells of the block that hold a fill of their own in that colour.
    std::vector<std::string> Filled(const host::Ref<host::Worksheet>& sheet, const std::string& block, long color = 38);
    // The address of the selection of a sheet, as shown in the book's first window.
    std::string SelectionOf(const std::string& book, const std::string& sheet);
    std::vector<std::string> OpenBookNames();

    std::filesystem::path root_;
};

}  // namespace report_test

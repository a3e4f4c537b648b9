// A second opinion on the comparison formulas: the same sheets are saved as .xlsx, LibreOffice recalculates
// them (a fresh profile that always recalculates, reads INDIRECT texts as Excel A1 and, as the host does, refuses
// to compute with the empty text "") and exports the formula
// sheet as CSV, and every cell must show what the engine computes. Skips when LibreOffice is not installed.
// LibreOffice cannot read the "⇔" of the add-in's names, so the whole-sheet name is an ASCII stand-in here; and
// it finds a logical equal to a number, which the host never does, so that pair is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "sim/io/xlsx_file_service.h"
#include "support/sim_fixture.h"

namespace {

namespace fs = std::filesystem;
using host::Value;

std::vector<std::vector<std::string>> ReadCsv(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            if (c == '"') {
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    fields.back() += '"';
                    ++i;
                } else {
                    quoted = !quoted;
                }
            } else if (c == ',' && !quoted) {
                fields.emplace_back();
            } else if (c != '\r') {
                fields.back() += c;
            }
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

const char* kProfile = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Syntax"><prop oor:name="StringRefAddressSyntax" oor:op="fuse"><value>1</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Syntax"><prop oor:name="EmptyStringAsZero" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

TEST(LibreOfficeCheck, ComparisonFormulasAgreeWithLibreOffice) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the cross-check did not run";

    test::SimFixture f;
    sim::io::InstallXlsxFiles(f.host.services());
    auto book = f.AddBook({"Grid", "Data1", "Data2"});
    auto grid = book->Sheets()->Item("Grid");
    auto d1 = book->Sheets()->Item("Data1");
    auto d2 = book->Sheets()->Item("Data2");
    // One pair per row: equal and unequal numbers, letter case, empty against 0 and "", errors and #N/A on
    // either side, a number against a text, Japanese texts, and the three-table examples.
    const std::vector<std::pair<Value, Value>> pairs = {
        {1, 1},      {1, 2},         {"abc", "ABC"}, {Value(), 0}, {Value(), "=\"\""}, {Value(), Value()},
        {"=1/0", 1}, {1, "#REF!"},   {"#N/A", 1},    {1, "#N/A"},  {1, "'1"},          {"日本", "日本"},
        {7, 4},      {"abc", "abd"}, {2.5, "=2.5"},
    };
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::string cell = "A" + std::to_string(i + 1);
        if (!pairs[i].first.IsEmpty()) d1->Range(cell)->SetFormula(pairs[i].first.ToDisplayText());
        if (!pairs[i].second.IsEmpty()) d2->Range(cell)->SetFormula(pairs[i].second.ToDisplayText());
    }
    d2->Cells()->SetName("zvkX");
    grid->Range("H1")->SetValue("'Data1'!");
    grid->Range("I1")->SetValue("'Data2'!");
    const long n = static_cast<long>(pairs.size());
    const std::vector<std::string> formulas = {
        // The report grid, through prefix texts and INDIRECT.
        R"(=IF(OR(ISERR(INDIRECT(Grid!$H$1& CELL("ADDRESS",A1)))=TRUE,ISERR(INDIRECT(Grid!$I$1& CELL("ADDRESS",A1)))=TRUE),1,IF(OR(INDIRECT(Grid!$H$1& CELL("ADDRESS",A1))<>INDIRECT(Grid!$I$1& CELL("ADDRESS",A1)),COUNTA(INDIRECT(Grid!$H$1& CELL("ADDRESS",A1)))<>COUNTA(INDIRECT(Grid!$I$1& CELL("ADDRESS",A1)))),1,"")))",
        // The same-book live marking: its expression condition, and its cell-value condition written out.
        R"(=OR(ISERR(Data1!A1)=TRUE,ISERR(INDEX(zvkX,CELL("row",A1),CELL("col",A1)))=TRUE,COUNTA(Data1!A1)<>COUNTA(INDEX(zvkX,CELL("row",A1),CELL("col",A1)))))",
        R"(=Data1!A1<>INDEX(zvkX,CELL("row",A1) ,CELL("col",A1)))",
        // The range block formula.
        R"(=IF(OR(ISERR(Data1!A1)=TRUE,ISERR(Data2!A1)=TRUE),1,IF(OR(Data1!A1<>Data2!A1,COUNTA(Data1!A1)<>COUNTA(Data2!A1)),1,"")))",
        // The three-row difference row and the three-table difference block with its first condition.
        R"(=IF(ISERR(Data1!A1-Data2!A1)=FALSE,IF(Data1!A1=Data2!A1,"",Data1!A1-Data2!A1),""))",
        R"(=IF(ISERR(Data1!A1-Data2!A1)=FALSE,IF(Data1!A1=Data2!A1,"",Data1!A1-Data2!A1),Data1!A1))",
        R"(=F1<>IF(ISERR(Data1!A1-Data2!A1)=FALSE,IF(Data1!A1=Data2!A1,"",0),Data2!A1))",
    };
    for (size_t c = 0; c < formulas.size(); ++c)
        grid->Cells(1, static_cast<long>(c) + 1)->Resize(n, 1)->SetFormula(formulas[c]);

    fs::path dir = fs::temp_directory_path() / ("quorlex_lo_check_" + std::to_string(::getpid()));
    fs::create_directories(dir / "profile" / "user");
    std::ofstream(dir / "profile" / "user" / "registrymodifications.xcu") << kProfile;
    fs::path file = dir / "check.xlsx";
    book->SaveAs(file.string());
    std::string command = "cd '" + dir.string() + "' && soffice --headless -env:UserInstallation=file://" +
                          (dir / "profile").string() +
                          " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir '" + dir.string() +
                          "' '" + file.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto rows = ReadCsv(dir / "check.csv");
    ASSERT_GE(rows.size(), pairs.size());

    // Where LibreOffice is known to differ from the host. A formula that points at an empty cell shows 0 in the
    // host and compares as the number 0; LibreOffice passes the emptiness on, so 0<>"" is false there.
    struct Known {
        long row, col;
        const char* host_shows;
    };
    const Known known[] = {{5, 7, "TRUE"}};
    for (long r = 1; r <= n; ++r) {
        for (long c = 1; c <= static_cast<long>(formulas.size()); ++c) {
            auto k = std::find_if(std::begin(known), std::end(known),
                                  [&](const Known& x) { return x.row == r && x.col == c; });
            if (k != std::end(known)) {
                EXPECT_EQ(grid->Cells(r, c)->Value().ToDisplayText(), k->host_shows);
                continue;
            }
            std::string ours = grid->Cells(r, c)->Value().ToDisplayText();
            const auto& row = rows[static_cast<size_t>(r - 1)];
            std::string theirs = static_cast<size_t>(c - 1) < row.size() ? row[static_cast<size_t>(c - 1)] : "";
            EXPECT_EQ(ours, theirs) << "row " << r << " column " << c << ": " << formulas[static_cast<size_t>(c - 1)];
        }
    }
    fs::remove_all(dir);
}

}  // namespace

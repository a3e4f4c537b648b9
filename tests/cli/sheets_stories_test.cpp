// `quorlex sheets` as a user runs it on workbooks written by another program: the count of differing cells,
// the exit status and the refusals must tell the truth.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/compare_commands.h"
#include "support/addin_host.h"

namespace fs = std::filesystem;

namespace {

std::string Story(const std::string& name) {
    return std::string(QUORLEX_SOURCE_DIR) + "/tests/fixtures/stories/" + name;
}

struct Outcome {
    int status = 0;
    std::string out, err;
};

class SheetsStories : public test::AddInTest {
protected:
    Outcome Ranges(const std::string& first, const std::string& second, const std::string& mode) {
        cli::CompareOptions options;
        options.first = first;
        options.second = second;
        options.mode = mode;
        options.output_dir = (Folder() / "out").string();
        options.documents_dir = (Folder() / "Documents").string();
        std::ostringstream out, err;
        Outcome run;
        run.status = cli::RunRangesCommand(options, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
    Outcome Sheets(const std::string& first, const std::string& second, const std::string& mode, bool unprotect = false,
                   std::string documents = {}) {
        cli::CompareOptions options;
        options.first = first;
        options.second = second;
        options.mode = mode;
        options.output_dir = (Folder() / "out").string();
        options.documents_dir = documents.empty() ? (Folder() / "Documents").string() : documents;
        options.unprotect = unprotect;
        std::ostringstream out, err;
        Outcome run;
        run.status = cli::RunSheetsCommand(options, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
};

TEST_F(SheetsStories, CountsTheCellsThatDifferOnBothSheetsAndExitsByThem) {
    struct Case {
        const char* what;
        std::string first, second, mode;
        int status;
        std::string count;
    };
    const Case cases[] = {
        // The quoted reference of a sheet named with an apostrophe reaches the other book.
        {"apostrophe", Story("obrien_v1.xlsx") + ":O'Brien", Story("obrien_v2.xlsx") + ":O'Brien", "two-way", 1,
         "2 differing cell(s) on the start sheet, 2 on the partner sheet O'Brien"},
        // Identical books: the marker cell is the add-in's, not a difference.
        {"identical", Story("same_a.xlsx"), Story("same_b.xlsx"), "two-way", 0,
         "0 differing cell(s) on the start sheet, 0 on the partner sheet Sheet1"},
        // Cells beyond the smaller start sheet differ too, and a differing cell filled yellow by its owner counts.
        {"smaller start", Story("small.xlsx"), Story("large.xlsx"), "one-way", 1,
         "3 differing cell(s) on the start sheet\n"},
        // #N/A is an error like any other.
        {"#N/A", Story("na_v1.xlsx"), Story("na_v2.xlsx"), "two-way", 1,
         "1 differing cell(s) on the start sheet, 1 on the partner sheet Sheet1"},
        // Two filled cells a million rows apart cost two cells, not the area between them.
        {"far apart", Story("far_v1.xlsx"), Story("far_v2.xlsx"), "one-way", 1,
         "1 differing cell(s) on the start sheet\n"},
        {"the grid's last cell", Story("xfd_v1.xlsx"), Story("xfd_v2.xlsx"), "two-way", 0,
         "0 differing cell(s) on the start sheet, 0 on the partner sheet Sheet1"},
        {"#N/A, three rows", Story("na_v1.xlsx"), Story("na_v2.xlsx"), "three-row", 1,
         "1 start cell(s) marked as differing"},
        // A merged cell reaching below the start sheet's data does not keep the partner out of the form.
        {"merged below the data", Story("merged_v1.xlsx"), Story("merged_v2.xlsx"), "three-table", 1,
         "1 cell(s) of the difference table marked as differing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder() / "out");
        Outcome run = Sheets(c.first, c.second, c.mode);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.out.find(c.count), std::string::npos) << run.out;
    }
}

// The apostrophe story again, on what the host shows: the partner's reference is valid, so only the cells that
// differ are marked, and a second run finds its sheet range name again instead of defining another.
TEST_F(SheetsStories, ASheetNamedWithAnApostropheIsMarkedThroughAValidReference) {
    auto partner = app->Workbooks()->Open(Story("obrien_v2.xlsx"));
    auto start = app->Workbooks()->Open(Story("obrien_v1.xlsx"));
    for (int run = 0; run < 2; ++run) {
        user().Click("UserForm1", "Label2").ChooseFile(Story("obrien_v2.xlsx")).Pick("O'Brien").Press(host::vbOK);
        start->Activate();
        Click("[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向");
    }
    auto sheet = start->Sheets()->Item("O'Brien");
    EXPECT_EQ(CellsShowing(sheet, "A1:C3", 44), (std::vector<std::string>{"B1", "A3"}));
    EXPECT_EQ(CellsShowing(partner->Sheets()->Item("O'Brien"), "A1:C3", 24), (std::vector<std::string>{"B1", "A3"}));
    EXPECT_EQ(sheet->Range("D1")->Value(), host::Value("'[obrien_v2.xlsx]O''Brien'!zvk⇔"));
    EXPECT_EQ(NamesOf(start), (std::vector<std::string>{"zvk⇔"}));
    EXPECT_EQ(NamesOf(partner), (std::vector<std::string>{"zvk⇔"}));
}

// A marker never lands in the user's table: on a sheet wider than 256 columns it goes right of the data.
TEST_F(SheetsStories, TheMarkerOfAWideSheetGoesRightOfItsData) {
    Outcome run = Sheets(Story("wide_v1.xlsx"), Story("wide_v2.xlsx"), "one-way");
    ASSERT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("1 differing cell(s) on the start sheet"), std::string::npos) << run.out;

    auto saved = app->Workbooks()->Open((Folder() / "out" / "wide_v1.xlsx").string())->Sheets()->Item("広い");
    ASSERT_NE(saved->Range("KP1")->Comment(), nullptr);
    EXPECT_EQ(saved->Range("KP1")->Comment()->Text(), "quorlex-" + Story(""));
    EXPECT_TRUE(saved->Range("B2")->Value().IsEmpty());
    EXPECT_EQ(saved->Range("B2")->Comment(), nullptr);
}

// The add-in's refusals end the command with exit 2 and its message; nothing is written.
TEST_F(SheetsStories, RefusalsExitWithTheAddInsMessage) {
    struct Case {
        const char* what;
        std::string first, second;
        bool unprotect;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"same sheet", Story("same_a.xlsx") + ":Sheet1", Story("same_a.xlsx") + ":Sheet1", false, 2,
         "同一シートを選んでいます。比較対象シートを変更してください。"},
        {"protected", Story("protected.xlsx") + ":Sheet1", Story("protected.xlsx") + ":Partner", false, 2,
         "run again with --unprotect"},
        {"protected, --unprotect", Story("protected.xlsx") + ":Sheet1", Story("protected.xlsx") + ":Partner", true, 1,
         ""},
        {"no free marker cell", Story("nomarker.xlsx"), Story("same_a.xlsx"), false, 2,
         "比較用のマーカーセルを置けません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder() / "out");
        Outcome run = Sheets(c.first, c.second, "two-way", c.unprotect);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(fs::exists(Folder() / "out"), c.status != 2);
    }
}

// The comparison forms of a protected sheet: without --unprotect a refusal, with it a form. The answer for the
// question about a big sheet is for that question only (4,167 rows ask it), never taken for the unprotect one.
TEST_F(SheetsStories, TheFormsOfAProtectedSheetNeedUnprotect) {
    struct Case {
        std::string book, mode;
        bool unprotect;
        int status;
        std::string err, out;
    };
    const std::string tall = Story("protected_tall.xlsx"), small = Story("protected.xlsx");
    const Case cases[] = {
        {small, "three-row", false, 2, "run again with --unprotect", ""},
        {small, "three-table", false, 2, "run again with --unprotect", ""},
        {tall, "three-row", false, 2, "run again with --unprotect", ""},
        {small, "three-row", true, 1, "", "1 start cell(s) marked"},
        {tall, "three-row", true, 1, "", "1 start cell(s) marked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book + " " + c.mode + (c.unprotect ? " --unprotect" : ""));
        fs::remove_all(Folder() / "out");
        Outcome run = Sheets(c.book + ":Sheet1", c.book + ":Partner", c.mode, c.unprotect);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_EQ(fs::exists(Folder() / "out"), c.status != 2);
    }
}

// `quorlex ranges` exits by whether cells differ in every mode: identical ranges are 0, live ones included.
TEST_F(SheetsStories, RangesExitByTheCellsThatDiffer) {
    struct Case {
        std::string mode, first, second;
        int status;
        std::string out;
    };
    const std::string same_a = Story("same_a.xlsx") + ":Sheet1!A1:B2", same_b = Story("same_b.xlsx") + ":Sheet1!A1:B2";
    const std::string obrien_1 = Story("obrien_v1.xlsx") + ":O'Brien!A1:B3";
    const std::string obrien_2 = Story("obrien_v2.xlsx") + ":O'Brien!A1:B3";
    const Case cases[] = {
        {"live-one-way", same_a, same_b, 0, "0 differing cell(s) marked"},
        {"live-two-way", same_a, same_b, 0, "0 differing cell(s) marked"},
        {"fixed-two-way", same_a, same_b, 0, ""},
        {"live-one-way", obrien_1, obrien_2, 1, "2 differing cell(s) marked"},
        {"live-two-way", obrien_1, obrien_2, 1, "4 differing cell(s) marked"},
        {"fixed-one-way", obrien_1, obrien_2, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode + " " + c.first);
        fs::remove_all(Folder() / "out");
        Outcome run = Ranges(c.first, c.second, c.mode);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    }
}

// A machine without a documents folder: the working folder is made with its parents.
TEST_F(SheetsStories, WorkingCopiesNeedNoDocumentsFolderBeforehand) {
    const fs::path documents = Folder() / "no" / "such" / "Documents";
    Outcome run = Sheets(Story("ns/A/book.xlsx"), Story("ns/B/book.xlsx"), "copy-sheet", false, documents.string());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(fs::exists(documents / "tmp_quorlex" / "tmp2_quorlex.xls"));
}

}  // namespace

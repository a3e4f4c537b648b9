// Workbooks written by other programs read as the host would show them, and what we do not model survives a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "minimal_package.h"
#include "sim/io/palette.h"
#include "sim/io/xlsx_reader.h"
#include "sim/io/xlsx_writer.h"
#include "sim/io/zip_archive.h"

using namespace sim::io;

namespace {

const Cell* At(const Worksheet& s, long row, long column) {
    for (const auto& c : s.cells)
        if (c.row == row && c.column == column) return &c;
    return nullptr;
}

const Worksheet* Sheet(const Document& d, const std::string& name) {
    for (const auto& s : d.sheets)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

// Both fixtures hold the same book: openpyxl wrote one, LibreOffice re-saved it as the other. LibreOffice saves
// very hidden sheets as hidden and pattern fills as solid blends, and its headless conversion writes default views.
struct Writer {
    const char* file;
    bool faithful;  // keeps very hidden sheets, patterns and views
};

class ForeignFeatures : public ::testing::TestWithParam<Writer> {};

TEST_P(ForeignFeatures, ReadsWhatTheHostShows) {
    const bool faithful = GetParam().faithful;
    Document doc = ReadWorkbookFile(io_test::FixturePath(GetParam().file));
    ASSERT_EQ(doc.sheets.size(), 3u);
    const Worksheet& s = *Sheet(doc, "売上");
    EXPECT_EQ(Sheet(doc, "Sheet2")->state, "hidden");
    EXPECT_EQ(Sheet(doc, "秘密")->state, faithful ? "veryHidden" : "hidden");

    EXPECT_EQ(At(s, 1, 1)->value, host::Value("品名"));
    EXPECT_EQ(At(s, 2, 3)->value, host::Value(120.5));
    EXPECT_EQ(At(s, 2, 5)->value, host::Value(true));
    EXPECT_EQ(At(s, 2, 6)->value, host::Value("  blanks kept  "));
    EXPECT_EQ(At(s, 3, 6)->value, host::Value("line1\nline2"));
    const Cell* d2 = At(s, 2, 4);
    ASSERT_TRUE(d2 && d2->formula >= 0);
    EXPECT_EQ(s.formulas[d2->formula].text, "B2*C2");

    const StyleTable& st = doc.styles;
    const Font& a1 = st.fonts[st.cell_xfs[At(s, 1, 1)->style].font];
    EXPECT_TRUE(a1.bold && a1.italic);
    EXPECT_EQ(a1.size, 12);
    const Fill& b1 = st.fills[st.cell_xfs[At(s, 1, 2)->style].fill];
    EXPECT_EQ(b1.pattern, "solid");
    ASSERT_TRUE(b1.fg);
    EXPECT_EQ(ResolveRgb(*b1.fg, st.custom_palette, doc.theme, 0), 0xFFFF00u);
    const Fill& c1 = st.fills[st.cell_xfs[At(s, 1, 3)->style].fill];
    if (faithful) {
        EXPECT_EQ(c1.pattern, "mediumGray");
        EXPECT_EQ(ResolveRgb(*c1.fg, st.custom_palette, doc.theme, 0), 0xFF0000u);
        EXPECT_EQ(ResolveRgb(*c1.bg, st.custom_palette, doc.theme, 0), 0xFFFFFFu);
    }
    const Border& d1 = st.borders[st.cell_xfs[At(s, 1, 4)->style].border];
    EXPECT_EQ(d1.left.style, "thin");
    EXPECT_EQ(d1.bottom.style, "double");
    const Alignment& f3 = st.cell_xfs[At(s, 3, 6)->style].alignment;
    EXPECT_TRUE(f3.wrap);
    EXPECT_EQ(f3.horizontal, "center");
    EXPECT_EQ(st.cell_xfs[At(s, 2, 6)->style].alignment.rotation, 90);

    ASSERT_FALSE(s.columns.empty());
    EXPECT_EQ(s.columns.front().first, 1);
    EXPECT_NEAR(s.columns.front().width, 20, 1);
    bool g_hidden = false, row5_hidden = false, row3_tall = false;
    for (const auto& c : s.columns) g_hidden = g_hidden || (c.first <= 7 && c.last >= 7 && c.hidden);
    for (const auto& r : s.rows) {
        row5_hidden = row5_hidden || (r.row == 5 && r.hidden);
        row3_tall = row3_tall || (r.row == 3 && r.height == 30);
    }
    EXPECT_TRUE(g_hidden && row5_hidden && row3_tall);
    EXPECT_EQ(s.merged, (std::vector<RangeRef>{{{7, 1}, {8, 3}}}));
    ASSERT_EQ(s.comments.size(), 1u);
    EXPECT_EQ(s.comments[0].row, 2);
    EXPECT_NE(s.comments[0].text.find("確認済み"), std::string::npos);

    std::vector<std::string> types;
    for (const auto& cf : s.conditional_formats) {
        for (const auto& r : cf.rules) {
            types.push_back(r.type);
            ASSERT_TRUE(r.dxf.has_value());
            EXPECT_LT(static_cast<std::size_t>(*r.dxf), st.dxfs.size());
            if (r.type == "expression") {
                EXPECT_EQ(r.formulas, std::vector<std::string>{"$B2<>Sheet2!B2"});
            } else {
                EXPECT_EQ(r.op, "greaterThan");
            }
        }
    }
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"cellIs", "expression"}));

    ASSERT_FALSE(s.views.empty());
    if (faithful) {
        EXPECT_EQ(s.views[0].zoom, 85);
        ASSERT_TRUE(s.views[0].pane);
        EXPECT_EQ(s.views[0].pane->state, "frozen");
        EXPECT_EQ(s.views[0].pane->top_left, (CellRef{2, 2}));
    }
    EXPECT_TRUE(s.protection.sheet);

    bool global = false, local = false;
    for (const auto& n : doc.names) {
        // LibreOffice leaves out the quotes a name that needs none may carry.
        bool target = n.refers_to == "'売上'!$D$2:$D$4" || n.refers_to == "売上!$D$2:$D$4";
        global = global || (n.name == "合計範囲" && !n.local_sheet && target);
        local = local || (n.name == "local" && n.local_sheet == 1);
    }
    EXPECT_TRUE(global && local);
}

TEST_P(ForeignFeatures, SurvivesOurSave) {
    Document doc = ReadWorkbookFile(io_test::FixturePath(GetParam().file));
    Document back = ReadWorkbookBytes(WriteWorkbookBytes(doc));
    ASSERT_EQ(back.sheets.size(), doc.sheets.size());
    for (std::size_t i = 0; i < doc.sheets.size(); ++i) {
        EXPECT_EQ(back.sheets[i].cells.size(), doc.sheets[i].cells.size());
        EXPECT_EQ(back.sheets[i].conditional_formats, doc.sheets[i].conditional_formats);
        EXPECT_EQ(back.sheets[i].kept.size(), doc.sheets[i].kept.size());
    }
    EXPECT_EQ(back.names, doc.names);
    EXPECT_EQ(back.styles.dxfs, doc.styles.dxfs);
}

INSTANTIATE_TEST_SUITE_P(Writers, ForeignFeatures,
                         ::testing::Values(Writer{"openpyxl_features.xlsx", true},
                                           Writer{"libreoffice_features.xlsx", false}));

TEST(PassThrough, ChartsAndTheirPartsSurviveASave) {
    Document doc = ReadWorkbookFile(io_test::FixturePath("openpyxl_chart.xlsx"));
    ASSERT_EQ(doc.sheets.size(), 1u);
    EXPECT_EQ(doc.sheets[0].kept_anchors.size(), 1u);
    std::string saved = WriteWorkbookBytes(doc);
    auto zip = ZipReader::OpenBuffer(saved);
    std::string chart;
    for (const auto& n : zip.Names())
        if (n.find("charts/chart") != std::string::npos && n.find("_rels") == std::string::npos) chart = n;
    ASSERT_FALSE(chart.empty());
    auto original = ZipReader::OpenBuffer([&] {
        std::ifstream in(io_test::FixturePath("openpyxl_chart.xlsx"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    EXPECT_EQ(zip.Read(chart), original.Read(chart));
    Document back = ReadWorkbookBytes(saved);
    EXPECT_EQ(back.sheets[0].kept_anchors, doc.sheets[0].kept_anchors);
    EXPECT_EQ(back.sheets[0].cells.size(), doc.sheets[0].cells.size());
}

TEST(PassThrough, PartsNothingRefersToAnyMoreAreLeftOut) {
    Document doc = ReadWorkbookFile(io_test::FixturePath("openpyxl_chart.xlsx"));
    doc.sheets[0].kept_anchors.clear();
    doc.sheets[0].drawing_relationships.clear();
    auto zip = ZipReader::OpenBuffer(WriteWorkbookBytes(doc));
    for (const auto& n : zip.Names()) EXPECT_EQ(n.find("chart"), std::string::npos) << n;
}

#include <algorithm>

#include "sim/io/package_writers.h"
#include "sim/io/xml_writer.h"

namespace sim::io {

namespace {

int WorkbookRank(std::string_view n) {
    static const char* const kOrder[] = {"fileVersion",    "fileSharing",
                                         "workbookPr",     "workbookProtection",
                                         "bookViews",      "sheets",
                                         "functionGroups", "externalReferences",
                                         "definedNames",   "calcPr",
                                         "oleSize",        "customWorkbookViews",
                                         "pivotCaches",    "smartTagPr",
                                         "smartTagTypes",  "webPublishing",
                                         "fileRecoveryPr", "webPublishObjects",
                                         "extLst"};
    for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i)
        if (n == kOrder[i]) return i;
    return 17;
}

}  // namespace

std::string WriteWorkbookPart(const Document& doc, const std::vector<std::string>& sheet_ids,
                              const std::vector<std::string>& kept_sheet_ids) {
    // Tab order: worksheets in their order with the kept sheets put back at their positions.
    struct Tab {
        const std::string* name;
        const std::string* state;
        const std::string* id;
    };
    std::vector<Tab> tabs;
    std::vector<int> position_of_sheet;
    for (std::size_t i = 0; i < doc.sheets.size(); ++i) {
        position_of_sheet.push_back(static_cast<int>(tabs.size()));
        tabs.push_back({&doc.sheets[i].name, &doc.sheets[i].state, &sheet_ids[i]});
    }
    for (std::size_t k = 0; k < doc.kept_sheets.size(); ++k) {
        const KeptSheet& ks = doc.kept_sheets[k];
        std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(ks.position, 0)), tabs.size());
        tabs.insert(tabs.begin() + static_cast<long>(at), Tab{&ks.name, &ks.state, &kept_sheet_ids[k]});
        for (auto& p : position_of_sheet)
            if (p >= static_cast<int>(at)) ++p;
    }
    auto position = [&](int sheet) {
        return sheet >= 0 && static_cast<std::size_t>(sheet) < position_of_sheet.size() ? position_of_sheet[sheet] : 0;
    };

    std::vector<const KeptElement*> kept;
    for (const auto& k : doc.workbook_kept) kept.push_back(&k);
    std::stable_sort(kept.begin(), kept.end(),
                     [](auto* a, auto* b) { return WorkbookRank(a->name) < WorkbookRank(b->name); });
    std::size_t next = 0;
    XmlWriter w;
    auto flush_until = [&](int rank) {
        while (next < kept.size() && WorkbookRank(kept[next]->name) <= rank) w.Raw(kept[next++]->xml);
    };

    w.Start("workbook");
    w.RootAttributes({{"xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main"},
                      {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}},
                     doc.workbook_namespaces);
    flush_until(WorkbookRank("fileSharing"));
    w.Start("workbookPr");
    if (doc.date1904) w.Attribute("date1904", "1");
    w.Buffer() += doc.workbook_pr_attributes;
    w.End();
    flush_until(WorkbookRank("workbookProtection"));
    w.Start("bookViews");
    std::vector<BookView> views = doc.views;
    if (views.empty()) views.emplace_back();
    for (const auto& v : views) {
        w.Start("workbookView");
        if (!v.visibility.empty() && v.visibility != "visible") w.Attribute("visibility", v.visibility);
        if (v.minimized) w.Attribute("minimized", "1");
        if (v.x) w.Attribute("xWindow", v.x);
        if (v.y) w.Attribute("yWindow", v.y);
        if (v.width) w.Attribute("windowWidth", v.width);
        if (v.height) w.Attribute("windowHeight", v.height);
        if (position(v.first_sheet)) w.Attribute("firstSheet", static_cast<long>(position(v.first_sheet)));
        if (position(v.active_tab)) w.Attribute("activeTab", static_cast<long>(position(v.active_tab)));
        w.Buffer() += v.other_attributes;
        w.End();
    }
    w.End();
    w.Start("sheets");
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        w.Start("sheet");
        w.Attribute("name", *tabs[i].name);
        w.Attribute("sheetId", static_cast<long>(i + 1));
        if (*tabs[i].state != "visible" && !tabs[i].state->empty()) w.Attribute("state", *tabs[i].state);
        w.Attribute("r:id", *tabs[i].id);
        w.End();
    }
    w.End();
    flush_until(WorkbookRank("externalReferences"));
    if (!doc.names.empty()) {
        w.Start("definedNames");
        for (const auto& n : doc.names) {
            w.Start("definedName");
            w.Attribute("name", n.name);
            if (!n.comment.empty()) w.Attribute("comment", n.comment);
            if (n.local_sheet) w.Attribute("localSheetId", static_cast<long>(position(*n.local_sheet)));
            if (n.hidden) w.Attribute("hidden", "1");
            w.Buffer() += n.other_attributes;
            w.Text(n.refers_to);
            w.End();
        }
        w.End();
    }
    if (!doc.calc_pr_xml.empty()) w.Raw(doc.calc_pr_xml);
    flush_until(1000);
    w.End();
    return w.Take();
}

}  // namespace sim::io

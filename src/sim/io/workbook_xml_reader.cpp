#include <cstring>

#include "sim/io/package_readers.h"
#include "sim/io/style_xml.h"
#include "sim/io/xml_reader.h"

namespace sim::io {

namespace {

// Workbook markup that carries nothing to keep: the writer's own version stamps and absolute paths.
bool Dropped(std::string_view n) { return n == "fileVersion" || n == "AlternateContent" || n == "revisionPtr"; }

class WorkbookHandler : public XmlHandler {
public:
    WorkbookHandler(XmlParser& parser, std::string_view doc) : parser_(parser), doc_(doc) {}
    WorkbookListing out;

    void StartElement(const char* name, const XmlAttributes& a) override {
        std::string_view n(name);
        ++depth_;
        if (keep_depth_ || skip_depth_) return;
        if (depth_ == 1) {
            out.namespaces = AttributesText(a, {});
            return;
        }
        if (depth_ == 2) {
            if (n == "workbookPr") {
                out.date1904 = AttributeBool(a.Get("date1904"), false);
                out.workbook_pr_attributes = AttributesText(a, {"date1904"});
            } else if (n == "calcPr") {
                keep_start_ = parser_.CurrentStart();
                keep_depth_ = depth_;
            } else if (n == "bookViews" || n == "sheets" || n == "definedNames") {
            } else if (Dropped(n)) {
                skip_depth_ = depth_;
            } else {
                keep_start_ = parser_.CurrentStart();
                keep_depth_ = depth_;
            }
            return;
        }
        if (n == "workbookView") {
            BookView v;
            v.x = AttributeLong(a.Get("xWindow"), 0);
            v.y = AttributeLong(a.Get("yWindow"), 0);
            v.width = AttributeLong(a.Get("windowWidth"), 0);
            v.height = AttributeLong(a.Get("windowHeight"), 0);
            v.active_tab = static_cast<int>(AttributeLong(a.Get("activeTab"), 0));
            v.first_sheet = static_cast<int>(AttributeLong(a.Get("firstSheet"), 0));
            v.minimized = AttributeBool(a.Get("minimized"), false);
            v.visibility = a.Value("visibility");
            v.other_attributes = AttributesText(a, {"xWindow", "yWindow", "windowWidth", "windowHeight", "activeTab",
                                                    "firstSheet", "minimized", "visibility"});
            out.views.push_back(std::move(v));
        } else if (n == "sheet") {
            WorkbookListing::SheetEntry s;
            s.name = a.Value("name");
            s.state = a.Value("state", "visible");
            const char* id = a.GetQualified("r:id");
            if (!id) id = a.Get("id");
            s.relationship_id = id ? id : "";
            out.sheets.push_back(std::move(s));
        } else if (n == "definedName") {
            DefinedName d;
            d.name = a.Value("name");
            if (const char* local = a.Get("localSheetId")) d.local_sheet = static_cast<int>(AttributeLong(local, 0));
            d.hidden = AttributeBool(a.Get("hidden"), false);
            d.comment = a.Value("comment");
            d.other_attributes = AttributesText(a, {"name", "localSheetId", "hidden", "comment"});
            out.names.push_back(std::move(d));
        }
    }

    void EndElement(const char* name, std::string_view text) override {
        std::string_view n(name);
        if (keep_depth_ == depth_) {
            std::string xml(doc_.substr(keep_start_, parser_.CurrentEnd() - keep_start_));
            if (n == "calcPr")
                out.calc_pr_xml = std::move(xml);
            else
                out.kept.push_back({std::string(n), std::move(xml)});
            keep_depth_ = 0;
        } else if (skip_depth_ == depth_) {
            skip_depth_ = 0;
        } else if (!keep_depth_ && !skip_depth_ && n == "definedName" && !out.names.empty()) {
            out.names.back().refers_to = std::string(text);
        }
        --depth_;
    }

private:
    XmlParser& parser_;
    std::string_view doc_;
    int depth_ = 0;
    int keep_depth_ = 0;
    int skip_depth_ = 0;
    std::size_t keep_start_ = 0;
};

}  // namespace

WorkbookListing ReadWorkbookPart(const std::string& xml, const std::string& part_name) {
    XmlParser parser(part_name);
    WorkbookHandler handler(parser, xml);
    parser.Parse(xml, handler);
    return std::move(handler.out);
}

}  // namespace sim::io

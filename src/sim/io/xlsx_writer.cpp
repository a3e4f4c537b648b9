#include "sim/io/xlsx_writer.h"

#include <deque>
#include <set>

#include "sim/io/package.h"
#include "sim/io/package_readers.h"
#include "sim/io/package_writers.h"
#include "sim/io/xml_writer.h"
#include "sim/io/zip_archive.h"

namespace sim::io {

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Relationship ids: fresh ones never collide with the ids kept markup refers to.
class IdPool {
public:
    explicit IdPool(const std::vector<Relationship>& kept) {
        for (const auto& r : kept) taken_.insert(r.id);
    }
    std::string Next() {
        std::string id;
        do id = "rId" + std::to_string(++n_);
        while (taken_.count(id));
        taken_.insert(id);
        return id;
    }

private:
    std::set<std::string> taken_;
    int n_ = 0;
};

class Writer {
public:
    explicit Writer(const Document& doc) : doc_(doc) {
        for (const auto& [name, part] : doc.parts) taken_.insert(Lower(name));
    }

    ZipWriter Build(WriteReport& report) {
        SharedStringTable strings;
        std::string workbook_part = Claim("/xl/workbook.xml");
        std::vector<Relationship> workbook_rels = doc_.workbook_relationships;
        IdPool workbook_ids(workbook_rels);
        std::vector<std::string> sheet_ids, kept_sheet_ids;

        for (std::size_t i = 0; i < doc_.sheets.size(); ++i) {
            const Worksheet& sheet = doc_.sheets[i];
            std::string part = ClaimNumbered("/xl/worksheets/sheet", ".xml", static_cast<int>(i + 1));
            std::vector<Relationship> rels = sheet.relationships;
            IdPool ids(rels);
            SheetPartLinksOut links;
            if (!sheet.shapes.empty() || !sheet.kept_anchors.empty()) {
                std::string drawing = ClaimNumbered("/xl/drawings/drawing", ".xml", ++drawings_);
                links.drawing_id = ids.Next();
                rels.push_back({links.drawing_id, std::string(rel::kBase) + "drawing", drawing, false});
                Add(drawing, WriteDrawing(sheet), content_type::kDrawing);
                if (!sheet.drawing_relationships.empty()) {
                    Add(RelationshipsPartOf(drawing), WriteRelationships(sheet.drawing_relationships), "");
                    Follow(sheet.drawing_relationships, report);
                }
            }
            if (!sheet.comments.empty() || !sheet.comment_drawing_shapes.empty()) {
                ++comment_sets_;
                std::string vml = ClaimNumbered("/xl/drawings/vmlDrawing", ".vml", comment_sets_);
                links.legacy_drawing_id = ids.Next();
                if (!sheet.comments.empty()) {
                    std::string comments = ClaimNumbered("/xl/comments", ".xml", comment_sets_);
                    rels.push_back({ids.Next(), std::string(rel::kBase) + "comments", comments, false});
                    Add(comments, WriteComments(sheet.comments), content_type::kComments);
                }
                rels.push_back({links.legacy_drawing_id, std::string(rel::kBase) + "vmlDrawing", vml, false});
                Add(vml, WriteCommentDrawing(sheet, static_cast<int>(i + 1)), content_type::kVml);
            }
            AddPieces(
                part, [&](const auto& put) { WriteSheetPart(sheet, strings, links, put); }, content_type::kWorksheet);
            if (!rels.empty()) Add(RelationshipsPartOf(part), WriteRelationships(rels), "");
            Follow(sheet.relationships, report);
            sheet_ids.push_back(workbook_ids.Next());
            workbook_rels.push_back({sheet_ids.back(), std::string(rel::kBase) + "worksheet", part, false});
        }
        for (const auto& ks : doc_.kept_sheets) {
            kept_sheet_ids.push_back(workbook_ids.Next());
            Relationship r = ks.relationship;
            r.id = kept_sheet_ids.back();
            workbook_rels.push_back(r);
            Follow({r}, report);
        }
        std::string styles = Claim("/xl/styles.xml");
        Add(styles, WriteStyles(doc_.styles), content_type::kStyles);
        workbook_rels.push_back({workbook_ids.Next(), std::string(rel::kBase) + "styles", styles, false});
        if (!strings.Empty()) {
            std::string sst = Claim("/xl/sharedStrings.xml");
            Add(sst, strings.Write(), content_type::kSharedStrings);
            workbook_rels.push_back({workbook_ids.Next(), std::string(rel::kBase) + "sharedStrings", sst, false});
        }
        Follow(doc_.workbook_relationships, report);
        Add(workbook_part, WriteWorkbookPart(doc_, sheet_ids, kept_sheet_ids),
            doc_.main_content_type.empty() ? content_type::kWorkbook : doc_.main_content_type);
        Add(RelationshipsPartOf(workbook_part), WriteRelationships(workbook_rels), "");

        std::vector<Relationship> package_rels = doc_.package_relationships;
        IdPool package_ids(package_rels);
        package_rels.insert(package_rels.begin(), {package_ids.Next(), rel::kOfficeDocument, workbook_part, false});
        Follow(doc_.package_relationships, report);
        Add("/_rels/.rels", WriteRelationships(package_rels), "");

        zip_.AddFirst("[Content_Types].xml", ContentTypesXml());
        return std::move(zip_);
    }

private:
    std::string Claim(const std::string& name) {
        std::string candidate = name;
        int n = 1;
        while (taken_.count(Lower(candidate))) {
            auto dot = name.rfind('.');
            candidate = name.substr(0, dot) + "_" + std::to_string(++n) + name.substr(dot);
        }
        taken_.insert(Lower(candidate));
        return candidate;
    }

    std::string ClaimNumbered(const std::string& stem, const std::string& ext, int n) {
        std::string candidate = stem + std::to_string(n) + ext;
        while (taken_.count(Lower(candidate))) candidate = stem + std::to_string(++n) + ext;
        taken_.insert(Lower(candidate));
        return candidate;
    }

    void Add(const std::string& part, std::string bytes, const std::string& type) {
        zip_.Add(EntryOfPart(part), std::move(bytes));
        Listed(part, type);
    }

    // A part written a piece at a time (a sheet part): see ZipWriter::AddPieces.
    void AddPieces(const std::string& part, const PartWriter& write, const std::string& type) {
        zip_.AddPieces(EntryOfPart(part), write);
        Listed(part, type);
    }

    void Listed(const std::string& part, const std::string& type) {
        bool rels = part.size() > 5 && part.compare(part.size() - 5, 5, ".rels") == 0;
        if (!rels) overrides_.emplace_back(part, type.empty() ? std::string("application/octet-stream") : type);
    }

    // Writes the kept parts these relationships reach, and what those parts reach in turn.
    void Follow(const std::vector<Relationship>& rels, WriteReport& report) {
        std::deque<std::string> queue;
        for (const auto& r : rels)
            if (!r.external) queue.push_back(r.target);
        while (!queue.empty()) {
            std::string part = queue.front();
            queue.pop_front();
            if (written_.count(Lower(part))) continue;
            auto it = doc_.parts.find(part);
            if (it == doc_.parts.end()) {
                report.warnings.push_back("A link to the part '" + part + "', which the workbook lacks, was left out.");
                written_.insert(Lower(part));
                continue;
            }
            written_.insert(Lower(part));
            Add(part, it->second.bytes, it->second.content_type);
            std::string rels_part = RelationshipsPartOf(part);
            auto rels_it = doc_.parts.find(rels_part);
            if (rels_it == doc_.parts.end()) continue;
            written_.insert(Lower(rels_part));
            Add(rels_part, rels_it->second.bytes, "");
            for (const auto& r : ParseRelationships(rels_it->second.bytes, part))
                if (!r.external) queue.push_back(r.target);
        }
    }

    std::string ContentTypesXml() const {
        XmlWriter w;
        w.Start("Types");
        w.Attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
        w.Start("Default");
        w.Attribute("Extension", "rels");
        w.Attribute("ContentType", content_type::kRelationships);
        w.End();
        w.Start("Default");
        w.Attribute("Extension", "xml");
        w.Attribute("ContentType", "application/xml");
        w.End();
        for (const auto& [part, type] : overrides_) {
            w.Start("Override");
            w.Attribute("PartName", part);
            w.Attribute("ContentType", type);
            w.End();
        }
        w.End();
        return w.Take();
    }

    const Document& doc_;
    std::set<std::string> taken_;
    std::set<std::string> written_;
    ZipWriter zip_;
    std::vector<std::pair<std::string, std::string>> overrides_;
    int drawings_ = 0;
    int comment_sets_ = 0;
};

}  // namespace

std::string WriteWorkbookBytes(const Document& doc, WriteReport* report) {
    WriteReport local;
    return Writer(doc).Build(report ? *report : local).WriteBuffer();
}

WriteReport WriteWorkbookFile(const Document& doc, const std::string& path) {
    WriteReport report;
    Writer(doc).Build(report).WriteFile(path);
    return report;
}

}  // namespace sim::io

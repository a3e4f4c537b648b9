#include "sim/io/xlsx_reader.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "host/text.h"
#include "sim/book/sheet_naming.h"
#include "sim/io/file_error.h"
#include "sim/io/file_sniffer.h"
#include "sim/io/package.h"
#include "sim/io/package_readers.h"
#include "sim/io/palette.h"
#include "sim/io/read_ahead.h"
#include "sim/io/sheet_sink.h"

namespace sim::io {

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Parts of the archive by part name; lookups forgive a difference in letter case, as the format allows.
class PartStore {
public:
    explicit PartStore(const ZipReader& zip) : zip_(zip) {
        for (const auto& e : zip.Names()) by_lower_[Lower(PartOfEntry(e))] = e;
    }
    bool Has(const std::string& part) const { return by_lower_.count(Lower(part)) != 0; }
    std::string Read(const std::string& part) {
        auto it = by_lower_.find(Lower(part));
        if (it == by_lower_.end()) throw FileError(FileErrorKind::Damaged, "The part '" + part + "' is missing.");
        consumed_.insert(it->second);
        return zip_.Read(it->second);
    }
    // A part to read a piece at a time (a sheet part may be hundreds of megabytes when expanded).
    PartPieces Pieces(const std::string& part) {
        auto it = by_lower_.find(Lower(part));
        if (it == by_lower_.end()) throw FileError(FileErrorKind::Damaged, "The part '" + part + "' is missing.");
        consumed_.insert(it->second);
        const ZipReader& zip = zip_;
        std::string entry = it->second;
        PartPieces pieces;
        pieces.size = zip.OpenEntry(entry).Size();
        bool ahead = WorthReadingAhead(pieces.size);
        pieces.open = [&zip, entry, ahead]() -> XmlPieces {
            auto reader = std::make_shared<ZipEntryReader>(zip.OpenEntry(entry));
            XmlPieces read = [reader](char* into, std::size_t capacity) { return reader->Read(into, capacity); };
            // A big part is unzipped on a second thread while the parser works through what came before.
            return ahead ? ReadAhead(std::move(read)) : read;
        };
        return pieces;
    }
    // Reads a part if present ("" otherwise).
    std::string ReadIfPresent(const std::string& part) { return Has(part) ? Read(part) : std::string(); }
    // Reads a part without claiming it, so that it is still kept and written back as it was.
    std::string Peek(const std::string& part) const {
        auto it = by_lower_.find(Lower(part));
        return it == by_lower_.end() ? std::string() : zip_.Read(it->second);
    }
    void Consume(const std::string& part) {
        auto it = by_lower_.find(Lower(part));
        if (it != by_lower_.end()) consumed_.insert(it->second);
    }
    std::vector<std::string> Unconsumed() const {
        std::vector<std::string> out;
        for (const auto& e : zip_.Names())
            if (!consumed_.count(e)) out.push_back(e);
        return out;
    }

private:
    const ZipReader& zip_;
    std::map<std::string, std::string> by_lower_;
    std::set<std::string> consumed_;
};

const Relationship* FindById(const std::vector<Relationship>& rels, const std::string& id) {
    for (const auto& r : rels)
        if (r.id == id) return &r;
    return nullptr;
}

bool IsWorkbookType(const std::string& type) {
    return type == content_type::kWorkbook || type == content_type::kMacroWorkbook || type == content_type::kTemplate ||
           type == content_type::kMacroTemplate;
}

class Reader {
public:
    Reader(const ZipReader& zip, std::string name, SheetSink* sink = nullptr)
        : parts_(zip), name_(std::move(name)), sink_(sink) {}

    Document Read() {
        if (!parts_.Has("/[Content_Types].xml")) {
            if (parts_.Has("/mimetype") && parts_.Read("/mimetype").find("opendocument") != std::string::npos)
                throw FileError(FileErrorKind::NotWorkbook,
                                "'" + name_ + "' is an OpenDocument file; save it in the .xlsx format first.");
            throw FileError(FileErrorKind::NotWorkbook, "'" + name_ + "' is a zip archive, not a workbook.");
        }
        types_.Parse(parts_.Read("/[Content_Types].xml"));
        auto package_rels = ParseRelationships(parts_.ReadIfPresent("/_rels/.rels"), "/");
        std::string workbook_part;
        for (const auto& r : package_rels) {
            auto kind = RelationshipKind(r.type);
            if (kind == "officeDocument" && !r.external)
                workbook_part = r.target;
            else
                doc_.package_relationships.push_back(r);
        }
        if (workbook_part.empty() || !parts_.Has(workbook_part))
            throw FileError(FileErrorKind::NotWorkbook, "'" + name_ + "' holds no workbook.");
        doc_.main_content_type = types_.TypeOf(workbook_part);
        if (doc_.main_content_type == content_type::kBinaryWorkbook)
            throw FileError(FileErrorKind::Unsupported,
                            "'" + name_ +
                                "' is a binary workbook (.xlsb), which cannot be read here. "
                                "Save it in the .xlsx format and open that file.");
        if (!IsWorkbookType(doc_.main_content_type))
            throw FileError(FileErrorKind::NotWorkbook, "'" + name_ + "' is an office document but not a workbook.");
        ReadWorkbook(workbook_part);
        KeepTheRest();
        return std::move(doc_);
    }

private:
    void ReadWorkbook(const std::string& part) {
        WorkbookListing listing = ReadWorkbookPart(parts_.Read(part), part);
        auto rels = ParseRelationships(parts_.ReadIfPresent(RelationshipsPartOf(part)), part);
        std::vector<SharedString> strings;
        for (const auto& r : rels) {
            auto kind = RelationshipKind(r.type);
            if (r.external) {
                doc_.workbook_relationships.push_back(r);
            } else if (kind == "styles") {
                doc_.styles = ReadStyles(parts_.Read(r.target), r.target);
            } else if (kind == "sharedStrings") {
                strings = ReadSharedStrings(parts_.Pieces(r.target), r.target);
            } else if (kind == "calcChain") {
                parts_.Consume(r.target);  // a cache of calculation order; stale once anything changes
            } else if (kind == "worksheet" || kind == "chartsheet" || kind == "dialogsheet" || kind == "xlMacrosheet" ||
                       kind == "xlIntlMacrosheet") {
                // listed with the sheets below
            } else {
                // The theme's colours are read, and the part itself is kept for saving.
                if (kind == "theme" && parts_.Has(r.target)) doc_.theme = ParseThemeColors(parts_.Peek(r.target));
                doc_.workbook_relationships.push_back(r);
            }
        }
        doc_.date1904 = listing.date1904;
        doc_.workbook_pr_attributes = listing.workbook_pr_attributes;
        doc_.calc_pr_xml = listing.calc_pr_xml;
        doc_.workbook_kept = listing.kept;
        doc_.workbook_namespaces = listing.namespaces;

        RefuseForbiddenSheetNames(listing);
        std::vector<int> worksheet_of_position;  // tab position -> index into doc_.sheets, -1 for kept sheets
        for (std::size_t i = 0; i < listing.sheets.size(); ++i) {
            const auto& entry = listing.sheets[i];
            const Relationship* r = FindById(rels, entry.relationship_id);
            if (!r || r->external || !parts_.Has(r->target))
                throw FileError(FileErrorKind::Damaged,
                                "'" + name_ + "' is damaged: the sheet '" + entry.name + "' has no part.");
            if (RelationshipKind(r->type) != "worksheet") {
                doc_.kept_sheets.push_back({static_cast<int>(i), entry.name, entry.state, *r});
                worksheet_of_position.push_back(-1);
                continue;
            }
            worksheet_of_position.push_back(static_cast<int>(doc_.sheets.size()));
            doc_.sheets.emplace_back();
            Worksheet& sheet = doc_.sheets.back();
            sheet.name = entry.name;
            sheet.state = entry.state;
            if (sink_) sink_->BeginSheet(doc_, sheet);
            ReadSheet(r->target, strings, sheet);
        }
        auto worksheet_at = [&](int position) {
            // A position on a kept sheet moves to the nearest worksheet before it (or the first).
            for (int p = std::min(position, static_cast<int>(worksheet_of_position.size()) - 1); p >= 0; --p)
                if (worksheet_of_position[p] >= 0) return worksheet_of_position[p];
            return 0;
        };
        for (auto& name : listing.names) {
            if (name.local_sheet) {
                int p = *name.local_sheet;
                if (p < 0 || p >= static_cast<int>(worksheet_of_position.size()) || worksheet_of_position[p] < 0) {
                    doc_.warnings.push_back("The name '" + name.name +
                                            "' of a sheet that is not a worksheet was dropped.");
                    continue;
                }
                name.local_sheet = worksheet_of_position[p];
            }
            doc_.names.push_back(std::move(name));
        }
        for (auto& v : listing.views) {
            v.active_tab = worksheet_at(v.active_tab);
            v.first_sheet = worksheet_at(v.first_sheet);
            doc_.views.push_back(std::move(v));
        }
        if (doc_.sheets.empty()) throw FileError(FileErrorKind::Damaged, "'" + name_ + "' holds no worksheet.");
    }

    // The host refuses to open a book whose sheet names it would not let a user give: a partner sheet named
    // "'abc" could never be referred to, and two names differing only in case would be one sheet to formulas.
    void RefuseForbiddenSheetNames(const WorkbookListing& listing) const {
        for (std::size_t i = 0; i < listing.sheets.size(); ++i) {
            const std::string& name = listing.sheets[i].name;
            std::optional<std::string> fault = SheetNameFault(name);
            for (std::size_t j = 0; j < i && !fault; ++j)
                if (host::text::EqualsIgnoreCase(listing.sheets[j].name, name))
                    fault = "differs from the sheet name '" + listing.sheets[j].name + "' only in case";
            if (fault)
                throw FileError(FileErrorKind::Damaged,
                                "'" + name_ + "' is damaged: the sheet name '" + name + "' " + *fault + ".");
        }
    }

    void ReadSheet(const std::string& part, const std::vector<SharedString>& strings, Worksheet& sheet) {
        auto rels = ParseRelationships(parts_.ReadIfPresent(RelationshipsPartOf(part)), part);
        SheetPartLinks links =
            ReadSheetPart(parts_.Pieces(part), part, strings, doc_.date1904, sheet, doc_.warnings, sink_);
        std::string comment_drawing;
        for (const auto& r : rels) {
            if (!r.external && RelationshipKind(r.type) == "comments" && parts_.Has(r.target))
                sheet.comments = ReadComments(parts_.Read(r.target), r.target);
        }
        for (const auto& r : rels) {
            auto kind = RelationshipKind(r.type);
            if (r.external) {
                sheet.relationships.push_back(r);
            } else if (kind == "comments") {
            } else if (r.id == links.drawing_id && kind == "drawing" && parts_.Has(r.target)) {
                ReadDrawing(parts_.Read(r.target), r.target, sheet);
                auto drawing_rels = ParseRelationships(parts_.ReadIfPresent(RelationshipsPartOf(r.target)), r.target);
                if (!sheet.kept_anchors.empty()) sheet.drawing_relationships = std::move(drawing_rels);
            } else if (r.id == links.legacy_drawing_id && !sheet.comments.empty() && parts_.Has(r.target)) {
                ApplyCommentDrawing(parts_.Read(r.target), sheet);
            } else {
                if (r.id == links.legacy_drawing_id)
                    sheet.kept.push_back({"legacyDrawing", "<legacyDrawing r:id=\"" + r.id + "\"/>"});
                sheet.relationships.push_back(r);
            }
        }
    }

    // Everything not read into the model is kept as bytes with its content type.
    void KeepTheRest() {
        for (const auto& entry : parts_.Unconsumed()) {
            std::string part = PartOfEntry(entry);
            PassThroughPart p;
            p.content_type = types_.TypeOf(part);
            if (p.content_type.empty() && part.find("/_rels/") != std::string::npos)
                p.content_type = content_type::kRelationships;
            p.bytes = parts_.Read(part);
            doc_.parts.emplace(part, std::move(p));
        }
    }

    PartStore parts_;
    std::string name_;
    SheetSink* sink_;
    ContentTypes types_;
    Document doc_;
};

}  // namespace

Document ReadWorkbookBytes(std::string bytes, const std::string& display_name, const ZipLimits& limits) {
    FileKind kind = SniffFileKind(std::string_view(bytes).substr(0, 4096), bytes);
    if (kind != FileKind::Zip) RefuseFileKind(kind, display_name);
    ZipReader zip = ZipReader::OpenBuffer(std::move(bytes), limits);
    return Reader(zip, display_name).Read();
}

Document ReadWorkbookFile(const std::string& path, const ZipLimits& limits, SheetSink* sink) {
    FileKind kind = SniffFile(path);
    if (kind != FileKind::Zip) RefuseFileKind(kind, path);
    ZipReader zip = ZipReader::OpenFile(path, limits);
    return Reader(zip, path, sink).Read();
}

}  // namespace sim::io

#include "cli/html_page.h"

namespace cli {

namespace {

std::string Colour(std::uint32_t rgb) {
    static const char* hex = "0123456789ABCDEF";
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4) s += hex[(rgb >> shift) & 15];
    return s;
}

const char* MarkClass(Mark mark) {
    switch (mark) {
    case Mark::kInserted:
        return "ins";
    case Mark::kDeleted:
        return "del";
    case Mark::kChanged:
        return "chg";
    case Mark::kGap:
        return "gap";
    default:
        return "";
    }
}

// The fixed metrics: a cell is 96 x 20 pixels plus its right and bottom border.
std::string Style() {
    // Widths and heights include the right and bottom border (border-box).
    const std::string w = std::to_string(kPageCellWidth), h = std::to_string(kPageCellHeight);
    const std::string rw = std::to_string(kPageRowLabelWidth), line = std::to_string(kPageCellHeight - 1);
    return "*{box-sizing:content-box}body{margin:0;font:13px 'Noto Sans CJK JP','Noto Sans JP',sans-serif;"
           "background:#fff;color:#000}"
           "header{height:" +
           std::to_string(kPageHeaderHeight) +
           "px;overflow:hidden;background:#44546A;color:#fff;padding:0 8px;box-sizing:border-box}"
           "header h1{font-size:16px;margin:6px 0 2px}header p{margin:0}"
           "input.tab{display:none}nav{height:" +
           std::to_string(kPageTabsHeight) +
           "px;box-sizing:border-box;border-bottom:1px solid #999;padding:0 8px;white-space:nowrap;overflow:hidden}"
           "nav label{display:inline-block;height:" +
           std::to_string(kPageTabsHeight - 7) +
           "px;line-height:23px;margin:4px 4px 0 0;padding:0 10px;border:1px solid #999;border-bottom:none;"
           "background:#eee;cursor:pointer}"
           ".tabpanel{display:none;padding:" +
           std::to_string(kPagePadding) + "px}.summary{height:" + std::to_string(kPageSummaryHeight) +
           "px;line-height:18px;box-sizing:border-box;white-space:nowrap}"
           ".grids{display:flex;gap:" +
           std::to_string(kPageGridGap) +
           "px;align-items:flex-start}.pane{overflow:auto;max-height:calc(100vh - 140px);flex:none;max-width:100%}"
           "table{border-collapse:separate;border-spacing:0;table-layout:fixed}"
           "th,td{width:" +
           w + "px;min-width:" + w + "px;max-width:" + w + "px;height:" + h + "px;padding:0 3px;" +
           "box-sizing:border-box;border-right:1px solid #D0D0D0;border-bottom:1px solid #D0D0D0;overflow:hidden;"
           "white-space:nowrap;text-overflow:ellipsis;line-height:" +
           line +
           "px}"
           "th{background:#F0F0F0;font-weight:normal;color:#444;position:sticky;z-index:1}"
           "thead th{top:0;text-align:center;z-index:2}tbody th{left:0;text-align:right}"
           "th.corner{left:0;z-index:3}th.rowlabel,th.corner{width:" +
           rw + "px;min-width:" + rw + "px;max-width:" + rw +
           "px}"
           "caption{text-align:left;font-weight:bold;height:" + std::to_string(kPageCaptionHeight) +
           "px;line-height:" + std::to_string(kPageCaptionHeight) + "px;overflow:hidden;white-space:nowrap}"
           "td.cf{outline:1px dashed #555;outline-offset:-2px}"
           "th.ins{background:#2E9E4F;color:#fff}th.del{background:#D9423A;color:#fff}"
           "tr.ins td{background:#D8F3DC}tr.del td{background:#FAD4D2}td.ins{background:#D8F3DC}"
           "td.del{background:#FAD4D2}"
           "td.chg{box-shadow:inset 0 0 0 3px #FF8C00}"
           "tr.gap td,tr.gap th,td.gap,th.gap{background:repeating-linear-gradient(45deg,#E8E8E8 0 4px,#F8F8F8 4px "
           "8px)}";
}

void Cell(std::ostream& out, const PageCell& cell, Mark row_mark, Mark column_mark) {
    out << "<td";
    std::string classes;
    // A row's mark is on its row; a column's on each of its cells outside marked rows.
    Mark mark = cell.mark;
    if (mark == Mark::kNone && row_mark == Mark::kNone) mark = column_mark;
    if (mark != Mark::kNone) classes += MarkClass(mark);
    if (cell.conditional) classes += classes.empty() ? "cf" : " cf";
    if (!classes.empty()) out << " class=\"" << classes << "\"";
    std::string style;
    // A cell's own fill shows over the marking of its row or column; a changed cell keeps it inside its frame.
    if (cell.fill) style += "background:" + Colour(*cell.fill) + ";";
    if (cell.font) style += "color:" + Colour(*cell.font) + ";";
    if (cell.bold) style += "font-weight:bold;";
    if (cell.italic) style += "font-style:italic;";
    if (cell.number) style += "text-align:right;";
    if (!style.empty()) out << " style=\"" << style << "\"";
    if (!cell.formula.empty()) out << " title=\"" << HtmlEscape(cell.formula) << "\"";
    out << ">" << HtmlEscape(cell.text) << "</td>";
}

void Grid(std::ostream& out, const PageGrid& grid) {
    out << "<div class=\"pane\"><table>";
    if (!grid.caption.empty()) out << "<caption>" << HtmlEscape(grid.caption) << "</caption>";
    out << "<thead><tr><th class=\"corner\"></th>";
    for (std::size_t c = 0; c < grid.column_labels.size(); ++c) {
        const Mark mark = c < grid.column_marks.size() ? grid.column_marks[c] : Mark::kNone;
        out << "<th" << (mark != Mark::kNone ? std::string(" class=\"") + MarkClass(mark) + "\"" : "") << ">"
            << HtmlEscape(grid.column_labels[c]) << "</th>";
    }
    out << "</tr></thead><tbody>\n";
    const std::size_t columns = grid.column_labels.size();
    for (std::size_t r = 0; r < grid.row_labels.size(); ++r) {
        const Mark mark = r < grid.row_marks.size() ? grid.row_marks[r] : Mark::kNone;
        out << "<tr" << (mark != Mark::kNone ? std::string(" class=\"") + MarkClass(mark) + "\"" : "") << ">";
        out << "<th class=\"rowlabel" << (mark != Mark::kNone ? std::string(" ") + MarkClass(mark) : "") << "\">"
            << HtmlEscape(grid.row_labels[r]) << "</th>";
        for (std::size_t c = 0; c < columns; ++c)
            Cell(out, grid.cells[r * columns + c], mark,
                 c < grid.column_marks.size() ? grid.column_marks[c] : Mark::kNone);
        out << "</tr>\n";
    }
    out << "</tbody></table></div>";
}

}  // namespace

std::string HtmlEscape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void WritePage(std::ostream& out, const std::string& title, const std::string& counts,
               const std::vector<PageTab>& tabs) {
    out << "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>" << HtmlEscape(title)
        << "</title>\n<style>" << Style();
    // The checked tab shows its panel and looks raised.
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        const std::string n = std::to_string(t + 1);
        out << "#tab" << n << ":checked~.tabpanels>#panel" << n << "{display:block}#tab" << n
            << ":checked~nav>label[for=tab" << n << "]{background:#fff;font-weight:bold}";
    }
    out << "</style></head><body>\n<header><h1>" << HtmlEscape(title) << "</h1><p>" << HtmlEscape(counts)
        << "</p></header>\n";
    for (std::size_t t = 0; t < tabs.size(); ++t)
        out << "<input type=\"radio\" class=\"tab\" name=\"tab\" id=\"tab" << t + 1 << "\""
            << (t == 0 ? " checked" : "") << ">";
    out << "\n<nav>";
    for (std::size_t t = 0; t < tabs.size(); ++t)
        out << "<label for=\"tab" << t + 1 << "\">" << HtmlEscape(tabs[t].label) << "</label>";
    out << "</nav>\n<div class=\"tabpanels\">\n";
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        out << "<section class=\"tabpanel\" id=\"panel" << t + 1 << "\"><div class=\"summary\">"
            << HtmlEscape(tabs[t].summary) << "</div><div class=\"grids\">";
        for (const PageGrid& grid : tabs[t].grids) Grid(out, grid);
        out << "</div></section>\n";
    }
    // Two panes side by side scroll together; the body says when the script has run.
    out << "</div>\n<script>\n"
           "for (const grids of document.querySelectorAll('.grids')) {\n"
           "  const panes = grids.querySelectorAll('.pane');\n"
           "  for (const pane of panes) pane.addEventListener('scroll', () => {\n"
           "    for (const other of panes) if (other !== pane) {\n"
           "      other.scrollTop = pane.scrollTop; other.scrollLeft = pane.scrollLeft; }\n"
           "  });\n"
           "}\n"
           "document.body.dataset.ready = 'yes';\n"
           "</script>\n</body></html>\n";
}

}  // namespace cli

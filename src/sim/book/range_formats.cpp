// Range members that read and change cell formats: number format, interior, font, borders, characters and
// alignment. Reading over cells that differ gives Null, as the host does.
#include "host/constants.h"
#include "host/error.h"
#include "sim/book/cell_format_objects.h"
#include "sim/book/merges.h"
#include "sim/book/number_format_local.h"
#include "sim/book/range_object.h"
#include "sim/book/style_edit.h"

namespace sim {

namespace {

host::Error CannotSet(const std::string& what) {
    return host::MethodFailed("Unable to set the " + what + " property of the Range class");
}

}  // namespace

std::string SimRange::NumberFormat() {
    host::Value v = ReadStyleProperty(*services_, Sheet(), areas_,
                                      [](const StyleRecord& r) { return host::Value(r.number_format); });
    return v.IsText() ? v.Text() : "";  // cells that differ: no single format
}

void SimRange::SetNumberFormat(const std::string& format) {
    ChangeStyle(
        *services_, Sheet(), areas_, [&](StyleRecord& r) { r.number_format = format; },
        "NumberFormat property of the Range class");
}

std::string SimRange::NumberFormatLocal() { return NumberFormatToLocal(NumberFormat()); }

void SimRange::SetNumberFormatLocal(const std::string& format) {
    std::string universal = NumberFormatFromLocal(format);
    ChangeStyle(
        *services_, Sheet(), areas_, [&](StyleRecord& r) { r.number_format = universal; },
        "NumberFormatLocal property of the Range class");
}

host::Ref<host::Interior> SimRange::Interior() {
    Sheet();
    return std::make_shared<SimInterior>(services_, sheet_, areas_);
}

host::Ref<host::Font> SimRange::Font() {
    Sheet();
    return std::make_shared<SimFont>(RangeFontTarget(services_, sheet_, areas_));
}

host::Ref<host::Borders> SimRange::Borders() {
    Sheet();
    return std::make_shared<SimBorders>(services_, sheet_, areas_);
}

host::Ref<host::Characters> SimRange::Characters(long start, std::optional<long> length) {
    Sheet();
    return std::make_shared<SimCharacters>(services_, sheet_, CellPos{First().top, First().left}, start,
                                           length.value_or(-1));
}

// Alignment

namespace {

template <class T>
host::Value ReadField(const Services& services, const SheetData& sheet, const std::vector<Area>& areas,
                      T AlignmentRecord::*field) {
    return ReadStyleProperty(services, sheet, areas, [&](const StyleRecord& r) {
        if constexpr (std::is_same_v<T, bool>) {
            return host::Value(r.alignment.*field);
        } else {
            return host::Value(static_cast<long>(r.alignment.*field));
        }
    });
}

}  // namespace

host::Value SimRange::HorizontalAlignment() {
    return ReadField(*services_, Sheet(), areas_, &AlignmentRecord::horizontal);
}

void SimRange::SetHorizontalAlignment(long alignment) {
    switch (alignment) {
    case host::xlGeneral:
    case host::xlLeft:
    case host::xlCenter:
    case host::xlRight:
    case host::xlFill:
    case host::xlJustify:
    case host::xlCenterAcrossSelection:
    case host::xlDistributed:
        break;
    default:
        throw CannotSet("HorizontalAlignment");
    }
    ChangeStyle(
        *services_, Sheet(), areas_, [&](StyleRecord& r) { r.alignment.horizontal = static_cast<int32_t>(alignment); },
        "HorizontalAlignment property of the Range class");
}

host::Value SimRange::VerticalAlignment() { return ReadField(*services_, Sheet(), areas_, &AlignmentRecord::vertical); }

void SimRange::SetVerticalAlignment(long alignment) {
    switch (alignment) {
    case host::xlTop:
    case host::xlCenter:
    case host::xlBottom:
    case host::xlJustify:
    case host::xlDistributed:
        break;
    default:
        throw CannotSet("VerticalAlignment");
    }
    ChangeStyle(
        *services_, Sheet(), areas_, [&](StyleRecord& r) { r.alignment.vertical = static_cast<int32_t>(alignment); },
        "VerticalAlignment property of the Range class");
}

host::Value SimRange::WrapText() { return ReadField(*services_, Sheet(), areas_, &AlignmentRecord::wrap_text); }

void SimRange::SetWrapText(bool on) {
    ChangeStyle(
        *services_, Sheet(), areas_, [&](StyleRecord& r) { r.alignment.wrap_text = on; },
        "WrapText property of the Range class");
}

host::Value SimRange::Orientation() { return ReadField(*services_, Sheet(), areas_, &AlignmentRecord::orientation); }

void SimRange::SetOrientation(long degrees) {
    // Degrees as the host keeps them: 0 is xlHorizontal, 90 xlUpward, -90 xlDownward.
    long value = degrees;
    if (degrees == 0) value = host::xlHorizontal;
    if (degrees == 90) value = host::xlUpward;
    if (degrees == -90) value = host::xlDownward;
    bool named = value == host::xlHorizontal || value == host::xlUpward || value == host::xlDownward ||
                 value == host::xlVertical;
    if (!named && (value < -90 || value > 90)) throw CannotSet("Orientation");
    ChangeStyle(
        *services_, Sheet(), areas_, [&](StyleRecord& r) { r.alignment.orientation = static_cast<int32_t>(value); },
        "Orientation property of the Range class");
}

host::Value SimRange::IndentLevel() { return ReadField(*services_, Sheet(), areas_, &AlignmentRecord::indent_level); }

void SimRange::SetIndentLevel(long level) {
    long most = services_->settings.MajorVersion() < 12 ? 15 : 250;
    if (level < 0 || level > most) throw CannotSet("IndentLevel");
    ChangeStyle(
        *services_, Sheet(), areas_, [&](StyleRecord& r) { r.alignment.indent_level = static_cast<int32_t>(level); },
        "IndentLevel property of the Range class");
}

host::Value SimRange::ShrinkToFit() { return ReadField(*services_, Sheet(), areas_, &AlignmentRecord::shrink_to_fit); }

void SimRange::SetShrinkToFit(bool on) {
    ChangeStyle(
        *services_, Sheet(), areas_, [&](StyleRecord& r) { r.alignment.shrink_to_fit = on; },
        "ShrinkToFit property of the Range class");
}

void SimRange::ClearFormats() {
    SheetData& sheet = Sheet();
    const StyleRecord standard = sheet.book->styles.Get(kDefaultStyle);  // the book's Normal style
    ChangeStyle(
        *services_, sheet, areas_, [&](StyleRecord& r) { r = standard; }, "ClearFormats method of the Range class");
    for (const Area& a : areas_) {
        UnmergeWithin(sheet, a);
        for (auto it = sheet.rich_text.lower_bound({a.top, 0});
             it != sheet.rich_text.end() && it->first.row <= a.bottom;)
            it = a.Contains(it->first.row, it->first.column) ? sheet.rich_text.erase(it) : std::next(it);
    }
}

}  // namespace sim

// The embedded host's Interior, Font, Characters, Borders and Border: handles onto the formats of a range's
// cells (or part of one cell's text), reading and changing them through the book's style table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/cell_format.h"
#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

// Where a Font's properties live: the cells of a range, or some characters of one cell.
class FontTarget {
public:
    virtual ~FontTarget() = default;
    // The property when all the fonts agree, else Null.
    virtual host::Value Read(const std::function<host::Value(const FontRecord&)>& read) = 0;
    virtual void Change(const std::function<void(FontRecord&)>& change, const std::string& what) = 0;
    // Before version 12 the host keeps only palette colours: an RGB becomes its nearest palette entry.
    virtual bool PaletteOnly() = 0;
};

std::unique_ptr<FontTarget> RangeFontTarget(ServicesRef services, std::shared_ptr<SheetData> sheet,
                                            std::vector<Area> areas);
// Characters(start, length) of the cell at (row, column); start is 1-based, length < 0 runs to the end.
std::unique_ptr<FontTarget> CharactersFontTarget(ServicesRef services, std::shared_ptr<SheetData> sheet, CellPos cell,
                                                 long start, long length);

class SimFont : public host::Font {
public:
    explicit SimFont(std::unique_ptr<FontTarget> target) : target_(std::move(target)) {}

    host::Value Name() override;
    void SetName(const std::string& name) override;
    host::Value FontStyle() override;
    void SetFontStyle(const std::string& style) override;
    host::Value Size() override;
    void SetSize(double points) override;
    host::Value Bold() override;
    void SetBold(bool on) override;
    host::Value Italic() override;
    void SetItalic(bool on) override;
    host::Value Underline() override;
    void SetUnderline(long style) override;
    host::Value Strikethrough() override;
    void SetStrikethrough(bool on) override;
    host::Value ColorIndex() override;
    void SetColorIndex(long index) override;
    host::Value Color() override;
    void SetColor(long rgb) override;

private:
    std::unique_ptr<FontTarget> target_;
};

// A handle onto cells of one sheet; each member checks that the sheet still exists.
class CellsHandle {
public:
    CellsHandle(ServicesRef services, std::shared_ptr<SheetData> sheet, std::vector<Area> areas)
        : services_(std::move(services)), sheet_(std::move(sheet)), areas_(std::move(areas)) {}

protected:
    SheetData& Sheet() const;
    host::Value Read(const std::vector<Area>& areas, const std::function<host::Value(const StyleRecord&)>& read) const;
    void Change(const std::vector<Area>& areas, const std::function<void(StyleRecord&)>& change,
                const std::string& what) const;

    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
    std::vector<Area> areas_;
};

class SimInterior : public host::Interior, private CellsHandle {
public:
    using CellsHandle::CellsHandle;

    host::Value ColorIndex() override;
    void SetColorIndex(long index) override;
    host::Value Pattern() override;
    void SetPattern(long pattern) override;
    host::Value PatternColorIndex() override;
    void SetPatternColorIndex(long index) override;
    host::Value Color() override;
    void SetColor(long rgb) override;
};

class SimBorder : public host::Border, private CellsHandle {
public:
    SimBorder(ServicesRef services, std::shared_ptr<SheetData> sheet, std::vector<Area> areas, long index)
        : CellsHandle(std::move(services), std::move(sheet), std::move(areas)), index_(index) {}

    host::Value LineStyle() override;
    void SetLineStyle(long style) override;
    host::Value Weight() override;
    void SetWeight(long weight) override;
    host::Value ColorIndex() override;
    void SetColorIndex(long index) override;

private:
    host::Value ReadLine(const std::function<host::Value(const BorderLine&)>& read) const;
    void ChangeLine(const std::function<void(BorderLine&)>& change, const std::string& what) const;
    long index_;
};

class SimBorders : public host::Borders, private CellsHandle {
public:
    using CellsHandle::CellsHandle;

    host::Ref<host::Border> Item(long index) override;
    host::Value LineStyle() override;
    void SetLineStyle(long style) override;
    host::Value Weight() override;
    void SetWeight(long weight) override;
    host::Value ColorIndex() override;
    void SetColorIndex(long index) override;

private:
    host::Value ReadEdges(const std::function<host::Value(const BorderLine&)>& read) const;
    void ChangeEdges(const std::function<void(BorderLine&)>& change, const std::string& what) const;
};

class SimCharacters : public host::Characters {
public:
    SimCharacters(ServicesRef services, std::shared_ptr<SheetData> sheet, CellPos cell, long start, long length)
        : services_(std::move(services)), sheet_(std::move(sheet)), cell_(cell), start_(start), length_(length) {}

    std::string Text() override;
    host::Ref<host::Font> Font() override;

private:
    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
    CellPos cell_;
    long start_;
    long length_;
};

}  // namespace sim

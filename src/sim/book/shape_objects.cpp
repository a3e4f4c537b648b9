#include "sim/book/shape_objects.h"

#include <algorithm>

#include "host/constants.h"
#include "host/error.h"
#include "host/text.h"
#include "sim/book/book_data.h"
#include "sim/book/book_operations.h"

namespace sim {

namespace {

// The number the host's drawing layer answers for a bad index or name (E_INVALIDARG).

// New shapes are named as a Japanese-locale host names a rectangle: the type's name and a number counting the
// shapes ever added to the sheet.
constexpr const char* kRectangleName = "正方形/長方形 ";

host::Error Refused(const char* member) { return host::MethodFailed(std::string(member) + " failed"); }

}  // namespace

ShapeData& SimShape::Data() const {
    CheckAlive(*sheet_);
    if (!shape_->alive) throw host::ObjectRequired();
    return *shape_;
}

ShapeData& SimShape::Editable(const char* member) const {
    ShapeData& data = Data();
    if (sheet_->protect_contents) throw Refused(member);
    sheet_->book->MarkChanged();
    return data;
}

std::string SimShape::Name() { return Data().name; }

void SimShape::SetName(const std::string& name) {
    if (name.empty() || host::text::Length(name) > 255) throw Refused("Name property of Shape class");
    Editable("Name property of Shape class").name = name;
}

long SimShape::AutoShapeType() { return Data().type; }

double SimShape::Left() { return Data().left; }
void SimShape::SetLeft(double v) { Editable("Left property of Shape class").left = v; }
double SimShape::Top() { return Data().top; }
void SimShape::SetTop(double v) { Editable("Top property of Shape class").top = v; }
double SimShape::Width() { return Data().width; }

void SimShape::SetWidth(double v) {
    if (v < 0) throw Refused("Width property of Shape class");
    Editable("Width property of Shape class").width = v;
}

double SimShape::Height() { return Data().height; }

void SimShape::SetHeight(double v) {
    if (v < 0) throw Refused("Height property of Shape class");
    Editable("Height property of Shape class").height = v;
}

host::ShapeFill SimShape::Fill() { return Data().fill; }

void SimShape::SetFill(const host::ShapeFill& fill) {
    if (fill.transparency < 0 || fill.transparency > 1) throw Refused("Transparency property of FillFormat class");
    Editable("Fill property of Shape class").fill = fill;
}

host::ShapeLine SimShape::Line() { return Data().line; }

void SimShape::SetLine(const host::ShapeLine& line) {
    if (line.transparency < 0 || line.transparency > 1 || line.weight < 0)
        throw Refused("Line property of Shape class");
    Editable("Line property of Shape class").line = line;
}

bool SimShape::ShadowVisible() { return Data().shadow_visible; }
void SimShape::SetShadowVisible(bool on) { Editable("Visible property of ShadowFormat class").shadow_visible = on; }
long SimShape::Placement() { return Data().placement; }

void SimShape::SetPlacement(long placement) {
    if (placement != host::xlMove && placement != host::xlMoveAndSize && placement != host::xlFreeFloating)
        throw Refused("Placement property of Shape class");
    Editable("Placement property of Shape class").placement = placement;
}

bool SimShape::PrintObject() { return Data().print_object; }
void SimShape::SetPrintObject(bool on) { Editable("PrintObject property of Shape class").print_object = on; }

// A shape can be selected only on the active sheet of the active window.
void SimShape::Select() {
    Data();
    auto w = services_->windows.Active();
    if (!w || w->active_sheet != sheet_) throw Refused("Select method of Shape class");
}

void SimShape::Delete() {
    Editable("Delete method of Shape class");
    shape_->alive = false;
    std::erase(sheet_->shapes, shape_);
}

SheetData& SimShapes::Sheet() const {
    CheckAlive(*sheet_);
    return *sheet_;
}

long SimShapes::Count() { return static_cast<long>(Sheet().shapes.size()); }

host::Ref<host::Shape> SimShapes::Item(long index) {
    SheetData& sheet = Sheet();
    if (index < 1 || index > static_cast<long>(sheet.shapes.size()))
        throw host::Error(host::kErrInvalidArgument, "The index into the specified collection is out of bounds.");
    return std::make_shared<SimShape>(services_, sheet_, sheet.shapes[static_cast<size_t>(index - 1)]);
}

host::Ref<host::Shape> SimShapes::Item(const std::string& name) {
    SheetData& sheet = Sheet();
    for (const auto& s : sheet.shapes)
        if (host::text::EqualsIgnoreCase(s->name, name)) return std::make_shared<SimShape>(services_, sheet_, s);
    throw host::Error(host::kErrInvalidArgument, "The item with the specified name wasn't found.");
}

host::Ref<host::Shape> SimShapes::AddShape(long type, double left, double top, double width, double height) {
    SheetData& sheet = Sheet();
    if (type != host::msoShapeRectangle || width < 0 || height < 0 || sheet.protect_contents)
        throw Refused("AddShape method of Shapes class");
    auto shape = std::make_shared<ShapeData>();
    shape->id = ++sheet.shapes_added;
    shape->name = kRectangleName + std::to_string(shape->id);
    shape->type = type;
    shape->left = left;
    shape->top = top;
    shape->width = width;
    shape->height = height;
    sheet.shapes.push_back(shape);
    sheet.book->MarkChanged();
    return std::make_shared<SimShape>(services_, sheet_, shape);
}

}  // namespace sim

// Comments and shapes on a sheet.
#pragma once

#include <string>
#include <vector>

#include "host/fwd.h"
#include "host/value.h"

namespace host {

class Comment {
public:
    virtual ~Comment() = default;
    virtual std::string Text() HOST_UNSUPPORTED("Comment.Text");
    virtual void SetText(const std::string& text) HOST_UNSUPPORTED("Comment.Text");
    // Comment.Shape.TextFrame.AutoSize
    virtual bool AutoSize() HOST_UNSUPPORTED("Comment.Shape.TextFrame.AutoSize");
    virtual void SetAutoSize(bool on) HOST_UNSUPPORTED("Comment.Shape.TextFrame.AutoSize");
    virtual bool Visible() HOST_UNSUPPORTED("Comment.Visible");
    virtual void SetVisible(bool on) HOST_UNSUPPORTED("Comment.Visible");
    virtual void Delete() HOST_UNSUPPORTED("Comment.Delete");
};

// Fill and line of a shape, with the properties the add-in sets.
struct ShapeFill {
    bool visible = true;
    bool solid = true;
    long fore_color_scheme = -1;  // ForeColor.SchemeColor, -1 when set by RGB
    long fore_color_rgb = 0xFFFFFF;
    double transparency = 0;
};

struct ShapeLine {
    bool visible = true;
    double weight = 0.75;
    long dash_style = 1;  // msoLineSolid
    long style = 1;       // msoLineSingle
    long fore_color_scheme = -1;
    long fore_color_rgb = 0;
    long back_color_rgb = 0xFFFFFF;
    double transparency = 0;
};

class Shape {
public:
    virtual ~Shape() = default;
    virtual std::string Name() HOST_UNSUPPORTED("Shape.Name");
    virtual void SetName(const std::string& name) HOST_UNSUPPORTED("Shape.Name");
    virtual long AutoShapeType() HOST_UNSUPPORTED("Shape.AutoShapeType");
    virtual double Left() HOST_UNSUPPORTED("Shape.Left");
    virtual void SetLeft(double v) HOST_UNSUPPORTED("Shape.Left");
    virtual double Top() HOST_UNSUPPORTED("Shape.Top");
    virtual void SetTop(double v) HOST_UNSUPPORTED("Shape.Top");
    virtual double Width() HOST_UNSUPPORTED("Shape.Width");
    virtual void SetWidth(double v) HOST_UNSUPPORTED("Shape.Width");
    virtual double Height() HOST_UNSUPPORTED("Shape.Height");
    virtual void SetHeight(double v) HOST_UNSUPPORTED("Shape.Height");
    virtual ShapeFill Fill() HOST_UNSUPPORTED("Shape.Fill");
    virtual void SetFill(const ShapeFill& fill) HOST_UNSUPPORTED("Shape.Fill");
    virtual ShapeLine Line() HOST_UNSUPPORTED("Shape.Line");
    virtual void SetLine(const ShapeLine& line) HOST_UNSUPPORTED("Shape.Line");
    virtual bool ShadowVisible() HOST_UNSUPPORTED("Shape.Shadow.Visible");
    virtual void SetShadowVisible(bool on) HOST_UNSUPPORTED("Shape.Shadow.Visible");
    // xlMove, xlMoveAndSize or xlFreeFloating
    virtual long Placement() HOST_UNSUPPORTED("Shape.Placement");
    virtual void SetPlacement(long placement) HOST_UNSUPPORTED("Shape.Placement");
    // Whether the shape is printed with the sheet.
    virtual bool PrintObject() HOST_UNSUPPORTED("Shape.PrintObject");
    virtual void SetPrintObject(bool on) HOST_UNSUPPORTED("Shape.PrintObject");
    virtual void Select() HOST_UNSUPPORTED("Shape.Select");
    virtual void Delete() HOST_UNSUPPORTED("Shape.Delete");
};

class Shapes {
public:
    virtual ~Shapes() = default;
    virtual long Count() HOST_UNSUPPORTED("Shapes.Count");
    virtual Ref<host::Shape> Item(long index) HOST_UNSUPPORTED("Shapes.Item");
    // A missing name raises an error.
    virtual Ref<host::Shape> Item(const std::string& name) HOST_UNSUPPORTED("Shapes.Item");
    virtual Ref<host::Shape> AddShape(long type, double left, double top, double width, double height)
        HOST_UNSUPPORTED("Shapes.AddShape");
};

}  // namespace host

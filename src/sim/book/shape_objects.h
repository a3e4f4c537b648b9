// The embedded host's Shapes and Shape: drawing objects kept on a sheet.
#pragma once

#include <memory>

#include "host/drawing.h"
#include "sim/services.h"

namespace sim {

class SimShape : public host::Shape {
public:
    SimShape(ServicesRef services, std::shared_ptr<SheetData> sheet, std::shared_ptr<ShapeData> shape)
        : services_(std::move(services)), sheet_(std::move(sheet)), shape_(std::move(shape)) {}

    std::string Name() override;
    void SetName(const std::string& name) override;
    long AutoShapeType() override;
    double Left() override;
    void SetLeft(double v) override;
    double Top() override;
    void SetTop(double v) override;
    double Width() override;
    void SetWidth(double v) override;
    double Height() override;
    void SetHeight(double v) override;
    host::ShapeFill Fill() override;
    void SetFill(const host::ShapeFill& fill) override;
    host::ShapeLine Line() override;
    void SetLine(const host::ShapeLine& line) override;
    bool ShadowVisible() override;
    void SetShadowVisible(bool on) override;
    long Placement() override;
    void SetPlacement(long placement) override;
    bool PrintObject() override;
    void SetPrintObject(bool on) override;
    void Select() override;
    void Delete() override;

private:
    // The shape after checking that it and its sheet still exist.
    ShapeData& Data() const;
    // The same for a change, which a protected sheet refuses.
    ShapeData& Editable(const char* member) const;

    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
    std::shared_ptr<ShapeData> shape_;
};

class SimShapes : public host::Shapes {
public:
    SimShapes(ServicesRef services, std::shared_ptr<SheetData> sheet)
        : services_(std::move(services)), sheet_(std::move(sheet)) {}

    long Count() override;
    host::Ref<host::Shape> Item(long index) override;
    host::Ref<host::Shape> Item(const std::string& name) override;
    host::Ref<host::Shape> AddShape(long type, double left, double top, double width, double height) override;

private:
    SheetData& Sheet() const;

    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
};

}  // namespace sim

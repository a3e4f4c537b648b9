// Reading and writing the pieces of formatting that several parts share: colours, fonts, fills, borders.
#pragma once

#include <string>
#include <string_view>

#include "sim/io/document.h"
#include "sim/io/xml_reader.h"
#include "sim/io/xml_writer.h"

namespace sim::io {

// A colour element's attributes (rgb, indexed, theme, tint, auto).
Color ParseColor(const XmlAttributes& attributes);
void WriteColor(XmlWriter& w, std::string_view element, const Color& color);

// Applies one child element of a font (or run properties) to the font; false when it is not a font child.
// given, when not null, collects the names of the children seen.
bool ApplyFontElement(Font& font, std::string_view element, const XmlAttributes& attributes,
                      std::vector<std::string>* given = nullptr);
// Writes a <font> (or, with run = true, an <rPr>) element.
void WriteFont(XmlWriter& w, const Font& font, bool run = false);
// A differential font writes only the children it was given.
void WriteDifferentialFont(XmlWriter& w, const Font& font, const std::vector<std::string>& given);
void WriteFill(XmlWriter& w, const Fill& fill, bool differential = false);
void WriteBorder(XmlWriter& w, const Border& border);

// Re-writes the attributes of a start tag as XML text (' a="1" b="x"'), leaving out those named in skip.
std::string AttributesText(const XmlAttributes& attributes, std::initializer_list<std::string_view> skip);

}  // namespace sim::io

// Dates as workbook files may write them (ISO 8601 text in cells of type "d") turned into the host's serial numbers.
#pragma once

#include <optional>
#include <string_view>

namespace sim::io {

// "2024-03-01", "2024-03-01T12:30:00", "12:30:00" -> serial day number (1900 date system, with the host's
// phantom 29 February 1900, or the 1904 system). nullopt for text that is not such a date.
std::optional<double> IsoDateToSerial(std::string_view text, bool date1904);

}  // namespace sim::io

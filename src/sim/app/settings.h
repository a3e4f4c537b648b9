// The application settings of the embedded host, kept as plain values.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/constants.h"
#include "host/value.h"
#include "sim/book/area.h"

namespace sim {

struct Settings {
    std::string version = "16.0";
    bool screen_updating = true;
    bool enable_events = true;
    bool display_alerts = true;
    bool interactive = true;
    host::Value status_bar = false;  // False: the host shows its own texts
    // Told of every status-bar change (the command line shows progress with it).
    std::function<void(const host::Value&)> status_bar_observer;
    bool display_status_bar = true;
    long cut_copy_mode = 0;
    long reference_style = host::xlA1;
    // Unset: the host's default for the version (1 from version 15 on, 3 before).
    std::optional<long> sheets_in_new_workbook;
    long enable_cancel_key = host::xlInterrupt;
    std::string user_name = "user";
    std::string path_separator = "/";

    // The integer part of the version text ("9.0" gives 9), read as atoi reads it (leading blanks, a sign) but
    // without the C library's locale-aware conversion: the grid's size is asked for on every cell handle.
    int MajorVersion() const {
        size_t i = 0;
        while (i < version.size() && (version[i] == ' ' || (version[i] >= '\t' && version[i] <= '\r'))) ++i;
        bool negative = false;
        if (i < version.size() && (version[i] == '+' || version[i] == '-')) negative = version[i++] == '-';
        long value = 0;
        for (; i < version.size() && version[i] >= '0' && version[i] <= '9' && value < 100000000; ++i)
            value = value * 10 + (version[i] - '0');
        return static_cast<int>(negative ? -value : value);
    }
    long SheetsInNewWorkbook() const {
        if (sheets_in_new_workbook) return *sheets_in_new_workbook;
        return MajorVersion() >= 15 ? 1 : 3;
    }
    // Before version 12: 65,536 rows by 256 columns; from 12 on: 1,048,576 by 16,384.
    GridSize Grid() const { return MajorVersion() < 12 ? GridSize{65536, 256} : GridSize{1048576, 16384}; }
};

}  // namespace sim

// The one cell-value type of the host: empty, number, text, logical or error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

enum class ErrorValue : std::uint8_t { Null, Div0, Value, Ref, Name, Num, NA };

// "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"
std::string_view ErrorText(ErrorValue e);
std::optional<ErrorValue> ParseErrorText(std::string_view text);

struct Empty {
    bool operator==(const Empty&) const = default;
};

class Value {
public:
    Value() = default;
    Value(double n) : v_(n) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(long n) : v_(static_cast<double>(n)) {}
    Value(long long n) : v_(static_cast<double>(n)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(bool b) : v_(b) {}
    Value(ErrorValue e) : v_(e) {}

    bool IsEmpty() const { return std::holds_alternative<Empty>(v_); }
    bool IsNumber() const { return std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    bool IsLogical() const { return std::holds_alternative<bool>(v_); }
    bool IsError() const { return std::holds_alternative<ErrorValue>(v_); }

    double Number() const { return std::get<double>(v_); }
    const std::string& Text() const { return std::get<std::string>(v_); }
    bool Logical() const { return std::get<bool>(v_); }
    ErrorValue Error() const { return std::get<ErrorValue>(v_); }

    // The value as the host shows it in a cell with the General format ("TRUE", "#N/A", "1.5").
    std::string ToDisplayText() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<Empty, double, std::string, bool, ErrorValue> v_;
};

// A rectangular block of values, row-major, as block reads and writes of a range use it.
class Matrix {
public:
    Matrix() = default;
    Matrix(long rows, long columns) : rows_(rows), columns_(columns), cells_(static_cast<size_t>(rows * columns)) {}

    long Rows() const { return rows_; }
    long Columns() const { return columns_; }
    // 1-based, as the host indexes the arrays it hands out.
    Value& At(long row, long column) { return cells_[static_cast<size_t>((row - 1) * columns_ + (column - 1))]; }
    const Value& At(long row, long column) const {
        return cells_[static_cast<size_t>((row - 1) * columns_ + (column - 1))];
    }

private:
    long rows_ = 0;
    long columns_ = 0;
    std::vector<Value> cells_;
};

// Formats a number as the host's General format shows it (up to 15 significant digits, no trailing zeros).
std::string FormatGeneralNumber(double n);

}  // namespace host

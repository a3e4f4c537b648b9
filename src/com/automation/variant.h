// VARIANT values as the host's automation interface passes them, and their conversions to and from the host
// interface's types: host::Value (empty, number, text, logical, error), host::Matrix (2-D arrays of block reads
// and writes), texts, numbers, logicals and objects.
#pragma once

#include "com/automation/windows_api.h"

#include <oaidl.h>

#include <string>

#include "com/automation/com_ref.h"
#include "host/value.h"

namespace com {

// An owned VARIANT, cleared when it goes.
class Variant {
public:
    Variant() { VariantInit(&v_); }
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant other) noexcept;
    ~Variant() { VariantClear(&v_); }

    // Takes over the contents of a VARIANT the caller owned (it is left empty).
    static Variant Adopt(VARIANT& v);

    VARIANT& Raw() { return v_; }
    const VARIANT& Raw() const { return v_; }
    VARTYPE Type() const { return v_.vt; }
    // Hands the contents to an out parameter that the caller frees.
    void MoveTo(VARIANT* out);

private:
    VARIANT v_;
};

// The host's error values travel as VT_ERROR with the code 0x800A0000 plus the host's error number
// (xlErrDiv0 2007 ...); a left-out optional argument is VT_ERROR with DISP_E_PARAMNOTFOUND.
inline constexpr SCODE kHostErrorBase = static_cast<SCODE>(0x800A0000);
long HostErrorNumber(host::ErrorValue e);

Variant Missing();
bool IsMissing(const VARIANT& v);
Variant FromLong(long n);
Variant FromDouble(double n);
Variant FromBool(bool b);
Variant FromText(const std::string& text);
Variant FromObject(IDispatch* object);
Variant FromValue(const host::Value& value);
// A 2-D array of VARIANTs with 1-based bounds, as the host hands out block reads.
Variant FromMatrix(const host::Matrix& matrix);

// Conversions of what the host returned; a value that cannot be converted raises host::Error 13.
// Dates (VT_DATE) and currency become numbers: a date is its serial number, as the host counts days.
// Null (VT_NULL, the host's answer for a property that differs over a range) is the empty value.
host::Value ToValue(const VARIANT& v);
// A 2-D array (any lower bounds) as a matrix; a scalar as a 1 x 1 matrix; a 1-D array as one row.
host::Matrix ToMatrix(const VARIANT& v);
long ToLong(const VARIANT& v);
long long ToLongLong(const VARIANT& v);
double ToDouble(const VARIANT& v);
bool ToBool(const VARIANT& v);
std::string ToText(const VARIANT& v);
// The object a VARIANT holds; empty for Nothing, Empty or Null.
ComRef<IDispatch> ToObject(const VARIANT& v);

}  // namespace com

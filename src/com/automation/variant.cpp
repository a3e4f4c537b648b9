#include "com/automation/variant.h"

#include <cmath>
#include <utility>

#include "com/automation/wide_text.h"
#include "host/error.h"

namespace com {

namespace {

// Conversions between types follow the host's language in English (1033), whatever the machine's locale.
constexpr LCID kConversionLocale = 1033;

[[noreturn]] void TypeMismatch() { throw host::TypeMismatch(); }

struct ErrorCode {
    host::ErrorValue value;
    long number;
};
constexpr ErrorCode kErrorCodes[] = {
    {host::ErrorValue::Null, 2000}, {host::ErrorValue::Div0, 2007}, {host::ErrorValue::Value, 2015},
    {host::ErrorValue::Ref, 2023},  {host::ErrorValue::Name, 2029}, {host::ErrorValue::Num, 2036},
    {host::ErrorValue::NA, 2042},
};

const VARIANT& Deref(const VARIANT& v) {
    if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal) return *v.pvarVal;
    return v;
}

Variant Changed(const VARIANT& v, VARTYPE to) {
    Variant out;
    if (FAILED(VariantChangeTypeEx(&out.Raw(), const_cast<VARIANT*>(&v), kConversionLocale, 0, to))) TypeMismatch();
    return out;
}

}  // namespace

Variant::Variant(const Variant& other) : Variant() {
    if (FAILED(VariantCopy(&v_, const_cast<VARIANT*>(&other.v_)))) throw host::OutOfMemory();
}

Variant::Variant(Variant&& other) noexcept : v_(other.v_) { VariantInit(&other.v_); }

Variant& Variant::operator=(Variant other) noexcept {
    std::swap(v_, other.v_);
    return *this;
}

Variant Variant::Adopt(VARIANT& v) {
    Variant out;
    out.v_ = v;
    VariantInit(&v);
    return out;
}

void Variant::MoveTo(VARIANT* out) {
    *out = v_;
    VariantInit(&v_);
}

long HostErrorNumber(host::ErrorValue e) {
    for (const auto& c : kErrorCodes)
        if (c.value == e) return c.number;
    return 2042;
}

Variant Missing() {
    Variant v;
    v.Raw().vt = VT_ERROR;
    v.Raw().scode = DISP_E_PARAMNOTFOUND;
    return v;
}

bool IsMissing(const VARIANT& v) {
    const VARIANT& d = Deref(v);
    return d.vt == VT_EMPTY || (d.vt == VT_ERROR && d.scode == DISP_E_PARAMNOTFOUND);
}

Variant FromLong(long n) {
    Variant v;
    v.Raw().vt = VT_I4;
    v.Raw().lVal = n;
    return v;
}

Variant FromDouble(double n) {
    Variant v;
    v.Raw().vt = VT_R8;
    v.Raw().dblVal = n;
    return v;
}

Variant FromBool(bool b) {
    Variant v;
    v.Raw().vt = VT_BOOL;
    v.Raw().boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

Variant FromText(const std::string& text) {
    Variant v;
    v.Raw().vt = VT_BSTR;
    v.Raw().bstrVal = NewBstr(text);
    return v;
}

Variant FromObject(IDispatch* object) {
    Variant v;
    v.Raw().vt = VT_DISPATCH;
    v.Raw().pdispVal = object;
    if (object) object->AddRef();
    return v;
}

Variant FromValue(const host::Value& value) {
    if (value.IsNumber()) return FromDouble(value.Number());
    if (value.IsText()) return FromText(value.Text());
    if (value.IsLogical()) return FromBool(value.Logical());
    if (value.IsError()) {
        Variant v;
        v.Raw().vt = VT_ERROR;
        v.Raw().scode = kHostErrorBase | HostErrorNumber(value.Error());
        return v;
    }
    return Variant();
}

Variant FromMatrix(const host::Matrix& matrix) {
    SAFEARRAYBOUND bounds[2];
    bounds[0].lLbound = 1;
    bounds[0].cElements = static_cast<ULONG>(matrix.Rows());
    bounds[1].lLbound = 1;
    bounds[1].cElements = static_cast<ULONG>(matrix.Columns());
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
    if (!array) throw host::OutOfMemory();
    for (long r = 1; r <= matrix.Rows(); ++r)
        for (long c = 1; c <= matrix.Columns(); ++c) {
            LONG index[2] = {r, c};
            Variant cell = FromValue(matrix.At(r, c));
            SafeArrayPutElement(array, index, &cell.Raw());
        }
    Variant v;
    v.Raw().vt = VT_ARRAY | VT_VARIANT;
    v.Raw().parray = array;
    return v;
}

host::Value ToValue(const VARIANT& in) {
    const VARIANT& v = Deref(in);
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return host::Value();
    case VT_BSTR:
        return host::Value(FromBstr(v.bstrVal));
    case VT_BOOL:
        return host::Value(v.boolVal != VARIANT_FALSE);
    case VT_ERROR: {
        long number = static_cast<long>(static_cast<unsigned long>(v.scode) & 0xFFFF);
        for (const auto& c : kErrorCodes)
            if (c.number == number) return host::Value(c.value);
        return host::Value(host::ErrorValue::NA);
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // An object where a value is expected reads its default member.
        return v.pdispVal ? ToValue(Changed(v, VT_BSTR).Raw()) : host::Value();
    default:
        if (v.vt & VT_ARRAY) {
            host::Matrix m = ToMatrix(v);
            return m.Rows() > 0 && m.Columns() > 0 ? m.At(1, 1) : host::Value();
        }
        return host::Value(Changed(v, VT_R8).Raw().dblVal);
    }
}

host::Matrix ToMatrix(const VARIANT& in) {
    const VARIANT& v = Deref(in);
    if (!(v.vt & VT_ARRAY)) {
        host::Matrix one(1, 1);
        one.At(1, 1) = ToValue(v);
        return one;
    }
    SAFEARRAY* array = (v.vt & VT_BYREF) ? (v.pparray ? *v.pparray : nullptr) : v.parray;
    if (!array) return host::Matrix();
    const UINT dims = SafeArrayGetDim(array);
    if (dims < 1 || dims > 2) TypeMismatch();
    LONG lo1 = 0, hi1 = -1, lo2 = 0, hi2 = 0;
    SafeArrayGetLBound(array, 1, &lo1);
    SafeArrayGetUBound(array, 1, &hi1);
    if (dims == 2) {
        SafeArrayGetLBound(array, 2, &lo2);
        SafeArrayGetUBound(array, 2, &hi2);
    }
    const long rows = dims == 2 ? hi1 - lo1 + 1 : 1;
    const long columns = dims == 2 ? hi2 - lo2 + 1 : hi1 - lo1 + 1;
    host::Matrix m(rows, columns);
    VARTYPE element = VT_EMPTY;
    SafeArrayGetVartype(array, &element);
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < columns; ++c) {
            LONG index[2] = {dims == 2 ? lo1 + r : lo1 + c, lo2 + c};
            Variant cell;
            if (element == VT_VARIANT) {
                SafeArrayGetElement(array, index, &cell.Raw());
            } else {
                // A typed array (texts, numbers): read the element into a VARIANT of its type.
                cell.Raw().vt = element;
                if (FAILED(SafeArrayGetElement(array, index, &cell.Raw().lVal))) cell.Raw().vt = VT_EMPTY;
            }
            m.At(r + 1, c + 1) = ToValue(cell.Raw());
        }
    return m;
}

long ToLong(const VARIANT& in) {
    const VARIANT& v = Deref(in);
    if (v.vt == VT_EMPTY) return 0;
    if (v.vt == VT_I4) return v.lVal;
    double d = Changed(v, VT_R8).Raw().dblVal;
    // Whole-number conversions round halves to even, as the host's language does.
    double r = std::nearbyint(d);
    if (r < -2147483648.0 || r > 2147483647.0) throw host::Overflow();
    return static_cast<long>(r);
}

long long ToLongLong(const VARIANT& in) {
    const VARIANT& v = Deref(in);
    if (v.vt == VT_EMPTY) return 0;
    if (v.vt == VT_I8) return v.llVal;
    return static_cast<long long>(std::nearbyint(Changed(v, VT_R8).Raw().dblVal));
}

double ToDouble(const VARIANT& in) {
    const VARIANT& v = Deref(in);
    if (v.vt == VT_EMPTY) return 0;
    if (v.vt == VT_R8) return v.dblVal;
    return Changed(v, VT_R8).Raw().dblVal;
}

bool ToBool(const VARIANT& in) {
    const VARIANT& v = Deref(in);
    if (v.vt == VT_EMPTY) return false;
    if (v.vt == VT_BOOL) return v.boolVal != VARIANT_FALSE;
    return Changed(v, VT_BOOL).Raw().boolVal != VARIANT_FALSE;
}

std::string ToText(const VARIANT& in) {
    const VARIANT& v = Deref(in);
    if (v.vt == VT_EMPTY || v.vt == VT_NULL) return {};
    if (v.vt == VT_BSTR) return FromBstr(v.bstrVal);
    if (v.vt == VT_BOOL) return v.boolVal ? "True" : "False";
    return FromBstr(Changed(v, VT_BSTR).Raw().bstrVal);
}

ComRef<IDispatch> ToObject(const VARIANT& in) {
    const VARIANT& v = Deref(in);
    if (v.vt == VT_DISPATCH) return ComRef<IDispatch>(v.pdispVal);
    if (v.vt == (VT_DISPATCH | VT_BYREF) && v.ppdispVal) return ComRef<IDispatch>(*v.ppdispVal);
    if (v.vt == VT_UNKNOWN && v.punkVal) {
        ComRef<IDispatch> d;
        v.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(d.Put()));
        return d;
    }
    if (v.vt == VT_EMPTY || v.vt == VT_NULL || (v.vt == VT_DISPATCH && !v.pdispVal)) return {};
    TypeMismatch();
}

}  // namespace com

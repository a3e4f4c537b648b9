// The adapter's conversions between the host's VARIANTs and the host interface's values.
#include "com/automation/windows_api.h"

#include <string>
#include <vector>

#include "check.h"
#include "com/automation/late_binding.h"
#include "com/automation/variant.h"

namespace {

std::string Describe(const host::Value& v) {
    if (v.IsEmpty()) return "(empty)";
    if (v.IsText()) return "\"" + v.Text() + "\"";
    return v.ToDisplayText();
}

}  // namespace

// Every kind of value goes out as the host's VARIANT type and comes back unchanged; errors travel as the host's
// error codes (0x800A07D7 is #DIV/0!), texts as UTF-16 with characters beyond the BMP kept.
TEST_CASE(10, ValuesTravelAsTheHostsVariantsBothWays) {
    struct Case {
        host::Value value;
        VARTYPE vt;
    };
    const std::vector<Case> cases = {
        {host::Value(), VT_EMPTY},
        {host::Value(1.5), VT_R8},
        {host::Value("比較 'シート' 𠮷"), VT_BSTR},
        {host::Value(true), VT_BOOL},
        {host::Value(host::ErrorValue::Div0), VT_ERROR},
        {host::Value(host::ErrorValue::NA), VT_ERROR},
        {host::Value(host::ErrorValue::Name), VT_ERROR},
    };
    for (const auto& c : cases) {
        com::Variant v = com::FromValue(c.value);
        CHECK_EQ(static_cast<int>(v.Type()), static_cast<int>(c.vt));
        CHECK_EQ(Describe(com::ToValue(v.Raw())), Describe(c.value));
    }
    CHECK_EQ(static_cast<unsigned long>(com::FromValue(host::ErrorValue::Div0).Raw().scode), 0x800A07D7UL);
    CHECK_EQ(com::ToText(com::FromText("𠮷").Raw()), std::string("𠮷"));
    CHECK_EQ(SysStringLen(com::FromText("𠮷").Raw().bstrVal), 2u);
}

// Dates and currency come back as numbers (a date as its serial day number); Null reads as empty.
TEST_CASE(10, DatesCurrencyAndNullReadAsTheInterfaceExpects) {
    VARIANT date;
    VariantInit(&date);
    date.vt = VT_DATE;
    date.date = 45292.5;  // 2024-01-01 12:00
    CHECK_EQ(Describe(com::ToValue(date)), std::string("45292.5"));
    VARIANT money;
    VariantInit(&money);
    money.vt = VT_CY;
    money.cyVal.int64 = 12345;  // 1.2345
    CHECK_EQ(Describe(com::ToValue(money)), std::string("1.2345"));
    VARIANT null;
    VariantInit(&null);
    null.vt = VT_NULL;
    CHECK(com::ToValue(null).IsEmpty());
    CHECK_EQ(com::ToLong(com::FromDouble(2.5).Raw()), 2L);  // halves to even, as the host's language rounds
    bool mismatch = false;
    try {
        com::ToLong(com::FromText("abc").Raw());
    } catch (const host::Error& e) {
        mismatch = e.Number() == host::kErrTypeMismatch;
    }
    CHECK(mismatch);
}

// Block reads come as 2-D arrays with 1-based bounds (any bounds are read); a scalar is a 1 x 1 block.
TEST_CASE(10, MatricesAreTwoDimensionalArrays) {
    host::Matrix m(2, 3);
    m.At(1, 1) = 1.0;
    m.At(1, 3) = "右上";
    m.At(2, 2) = host::Value(host::ErrorValue::Ref);
    com::Variant v = com::FromMatrix(m);
    REQUIRE(v.Type() == (VT_ARRAY | VT_VARIANT));
    LONG lower = 0;
    SafeArrayGetLBound(v.Raw().parray, 1, &lower);
    CHECK_EQ(lower, 1L);
    host::Matrix back = com::ToMatrix(v.Raw());
    REQUIRE(back.Rows() == 2 && back.Columns() == 3);
    CHECK_EQ(Describe(back.At(1, 3)), std::string("\"右上\""));
    CHECK_EQ(Describe(back.At(2, 2)), std::string("#REF!"));
    CHECK(back.At(2, 3).IsEmpty());
    CHECK_EQ(Describe(com::ToValue(v.Raw())), std::string("1"));  // a block read as one value: its first cell
    host::Matrix one = com::ToMatrix(com::FromText("x").Raw());
    CHECK(one.Rows() == 1 && one.Columns() == 1);
}

// Failures of a call: the host's own errors keep their number and description; unknown members are 438.
TEST_CASE(10, HostErrorsKeepTheirNumberAndDescription) {
    EXCEPINFO info{};
    info.scode = static_cast<SCODE>(0x800A03EC);
    info.bstrDescription = SysAllocString(L"Unable to set the Zoom property of the Window class");
    host::Error e = com::ErrorFromInvoke(DISP_E_EXCEPTION, info, L"Zoom");
    CHECK_EQ(e.Number(), 1004L);
    CHECK_EQ(e.Description(), std::string("Unable to set the Zoom property of the Window class"));
    EXCEPINFO none{};
    CHECK_EQ(com::ErrorFromInvoke(DISP_E_UNKNOWNNAME, none, L"CountLarge").Number(), 438L);
    CHECK_EQ(com::ErrorFromInvoke(DISP_E_BADINDEX, none, L"Item").Number(), 9L);
}

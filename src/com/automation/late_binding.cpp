#include "com/automation/late_binding.h"

#include <cstdio>
#include <vector>

#include "com/automation/wide_text.h"
#include "host/error.h"

namespace com {

namespace {

// The locale of every call: the host reads texts and numbers as in English, as its macro language passes them.
constexpr LCID kCallLocale = 1033;

std::string MemberName(const wchar_t* member) { return Utf8(member ? member : L""); }

}  // namespace

host::Error ErrorFromInvoke(HRESULT hr, EXCEPINFO& info, const wchar_t* member) {
    if (hr == DISP_E_EXCEPTION) {
        if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
        std::string description = FromBstr(info.bstrDescription);
        // Errors of the host's own kind (facility "control", 0x800Axxxx) carry its number in the low word.
        long number = info.wCode;
        if (number == 0) {
            const auto scode = static_cast<unsigned long>(info.scode);
            number = (scode & 0xFFFF0000UL) == 0x800A0000UL ? static_cast<long>(scode & 0xFFFF)
                                                            : static_cast<long>(info.scode);
        }
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrHelpFile);
        info = EXCEPINFO{};
        if (description.empty()) description = host::kObjectDefinedText;
        return host::Error(number == 0 ? host::kErrMethodFailed : number, description);
    }
    const std::string name = MemberName(member);
    switch (hr) {
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME:
        return host::Unsupported(name);
    case DISP_E_TYPEMISMATCH:
        return host::TypeMismatch(name);
    case DISP_E_BADINDEX:
        return host::SubscriptOutOfRange(name);
    case DISP_E_PARAMNOTOPTIONAL:
    case DISP_E_PARAMNOTFOUND:
        return host::ArgumentNotOptional(name);
    case DISP_E_BADPARAMCOUNT:
        return host::WrongArguments(name);
    case DISP_E_OVERFLOW:
        return host::Overflow(name);
    case E_OUTOFMEMORY:
        return host::OutOfMemory();
    default: {
        char code[16];
        std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(hr));
        return host::Error(static_cast<long>(hr), "Automation error 0x" + std::string(code) + ": " + name);
    }
    }
}

bool HasMember(IDispatch* object, const wchar_t* member) {
    if (!object) return false;
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    return SUCCEEDED(object->GetIDsOfNames(IID_NULL, &name, 1, kCallLocale, &id));
}

Variant Invoke(IDispatch* object, Access access, const wchar_t* member, std::vector<Arg> args) {
    if (!object) throw host::ObjectNotSet();
    // Left-out optional arguments are not passed at all when named or at the end.
    std::erase_if(args, [](const Arg& a) { return !a.name.empty() && IsMissing(a.value.Raw()); });
    while (!args.empty() && args.back().name.empty() && IsMissing(args.back().value.Raw()) &&
           !(access == Access::Put && args.size() == 1))
        args.pop_back();

    // Names: the member first, then the named arguments.
    std::vector<LPOLESTR> names{const_cast<LPOLESTR>(member)};
    std::vector<size_t> named;  // positions in args of the named arguments
    for (size_t i = 0; i < args.size(); ++i)
        if (!args[i].name.empty()) {
            names.push_back(const_cast<LPOLESTR>(args[i].name.c_str()));
            named.push_back(i);
        }
    std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
    HRESULT hr =
        object->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()), kCallLocale, ids.data());
    EXCEPINFO info{};
    if (FAILED(hr))
        throw ErrorFromInvoke(hr == DISP_E_UNKNOWNNAME && ids[0] != DISPID_UNKNOWN ? DISP_E_PARAMNOTFOUND : hr, info,
                              member);

    // Invoke takes the arguments last to first: named ones (in any order) come first, then the positional
    // ones reversed. A property put names its value DISPID_PROPERTYPUT.
    std::vector<VARIANTARG> raw;
    std::vector<DISPID> raw_names;
    for (size_t k = 0; k < named.size(); ++k) {
        raw.push_back(args[named[k]].value.Raw());
        raw_names.push_back(ids[k + 1]);
    }
    std::vector<size_t> positional;
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i].name.empty()) positional.push_back(i);
    if (access == Access::Put) {
        if (positional.empty())
            throw host::WrongArguments("a property assignment without a value: " + MemberName(member));
        raw.insert(raw.begin(), args[positional.back()].value.Raw());
        raw_names.insert(raw_names.begin(), DISPID_PROPERTYPUT);
        positional.pop_back();
    }
    for (auto it = positional.rbegin(); it != positional.rend(); ++it) raw.push_back(args[*it].value.Raw());

    DISPPARAMS params{};
    params.cArgs = static_cast<UINT>(raw.size());
    params.rgvarg = raw.empty() ? nullptr : raw.data();
    params.cNamedArgs = static_cast<UINT>(raw_names.size());
    params.rgdispidNamedArgs = raw_names.empty() ? nullptr : raw_names.data();

    WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    if (access == Access::Put) {
        // An object is assigned by reference (Set), anything else by value.
        const VARTYPE vt = raw.front().vt;
        flags = (vt == VT_DISPATCH || vt == VT_UNKNOWN) ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    }
    Variant result;
    UINT bad_arg = 0;
    hr = object->Invoke(ids[0], IID_NULL, kCallLocale, flags, &params, access == Access::Put ? nullptr : &result.Raw(),
                        &info, &bad_arg);
    if (hr == DISP_E_MEMBERNOTFOUND && flags == DISPATCH_PROPERTYPUTREF)
        hr = object->Invoke(ids[0], IID_NULL, kCallLocale, DISPATCH_PROPERTYPUT, &params, nullptr, &info, &bad_arg);
    if (FAILED(hr)) throw ErrorFromInvoke(hr, info, member);
    return result;
}

}  // namespace com

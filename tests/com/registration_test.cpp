// Registration with regsvr32 for the current user, the values the host reads, creation by the programmatic
// identifier, the public methods' names, the version resource, and unregistration.
#include "com/automation/windows_api.h"

#include <string>

#include "addin/shell/registration.h"
#include "check.h"
#include "com/automation/com_ref.h"
#include "com/automation/wide_text.h"
#include "com/server/class_ids.h"
#include "com/server/extensibility.h"
#include "test_host.h"

namespace {

const std::wstring kAddInKey = L"Software\\Microsoft\\Office\\Excel\\Addins\\quorlex.AddInDesigner1";
const std::wstring kClassKey = L"Software\\Classes\\CLSID\\{B9CCBF3B-3B8F-482F-9CB1-B55B5B8D7143}";
const std::wstring kProgIdKey = L"Software\\Classes\\quorlex.AddInDesigner1";

bool KeyExists(const std::wstring& key) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

std::string FileVersionText(const std::wstring& dll, const wchar_t* field) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(dll.c_str(), &ignored);
    std::string data(size, '\0');
    if (!size || !GetFileVersionInfoW(dll.c_str(), 0, size, data.data())) return "(no version resource)";
    struct Translation {
        WORD language, code_page;
    }* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation))
        return "(no translation)";
    wchar_t path[128];
    wsprintfW(path, L"\\StringFileInfo\\%04x%04x\\%s", translations[0].language, translations[0].code_page, field);
    wchar_t* value = nullptr;
    if (!VerQueryValueW(data.data(), path, reinterpret_cast<void**>(&value), &length)) return "(missing)";
    return com::Utf8(value);
}

}  // namespace

TEST_CASE(1, RegisteringWritesTheClassAndTheHostsAddInEntryForTheCurrentUser) {
    REQUIRE(test::RunRegsvr32(false) == 0);
    CHECK_EQ(test::RegistryText(kAddInKey, L"FriendlyName"), std::string("ZVK比較"));
    CHECK_EQ(test::RegistryNumber(kAddInKey, L"LoadBehavior"), 3L);
    CHECK_EQ(test::RegistryText(kAddInKey, L"Description"), std::string("(missing)"));
    CHECK_EQ(test::RegistryText(kProgIdKey + L"\\Clsid", nullptr),
             std::string("{B9CCBF3B-3B8F-482F-9CB1-B55B5B8D7143}"));
    CHECK_EQ(test::RegistryText(kClassKey + L"\\InprocServer32", nullptr), check::DllPath());
    CHECK_EQ(test::RegistryText(kClassKey + L"\\InprocServer32", L"ThreadingModel"), std::string("Apartment"));
    CHECK_EQ(test::RegistryText(kClassKey + L"\\ProgID", nullptr), std::string(addin::registration::kProgId));
    test::MirrorUserClasses(kClassKey, true);
    test::MirrorUserClasses(kProgIdKey, true);
}

TEST_CASE(2, TheVersionResourceCarriesTheReleaseNumber) {
    const std::wstring dll = com::Wide(check::DllPath());
    CHECK_EQ(FileVersionText(dll, L"FileVersion"), std::string("1.00.3101"));
    CHECK_EQ(FileVersionText(dll, L"ProductVersion"), std::string("1.00.3101"));
    DWORD ignored = 0;
    std::string data(GetFileVersionInfoSizeW(dll.c_str(), &ignored), '\0');
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    REQUIRE(GetFileVersionInfoW(dll.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) &&
            VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    CHECK_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(0x00010000));
    CHECK_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(3101));
}

// The host creates the class by its programmatic identifier and asks for IDTExtensibility2; other programs reach
// the public methods by name through IDispatch.
TEST_CASE(3, TheClassIsCreatedByItsProgrammaticIdentifierAndNamesItsMembers) {
    CLSID clsid{};
    REQUIRE(SUCCEEDED(CLSIDFromProgID(L"quorlex.AddInDesigner1", &clsid)));
    CHECK(IsEqualCLSID(clsid, com::kAddInDesignerClassId));
    com::ComRef<com::IDTExtensibility2> addin;
    REQUIRE(SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, com::kIdtExtensibility2Id,
                                       reinterpret_cast<void**>(addin.Put()))));
    struct Expected {
        const wchar_t* name;
        DISPID id;
    };
    for (const Expected& e :
         {Expected{L"OnConnection", 1}, Expected{L"OnDisconnection", 2}, Expected{L"ssRst", com::kDispidSsRst},
          Expected{L"数式文字列化", com::kDispidFormulasToText}}) {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR name = const_cast<LPOLESTR>(e.name);
        CHECK(SUCCEEDED(addin->GetIDsOfNames(IID_NULL, &name, 1, 1033, &id)));
        CHECK_EQ(id, e.id);
    }
    com::ComRef<ITypeInfo> info;
    CHECK(SUCCEEDED(addin->GetTypeInfo(0, 1033, info.Put())) && info);

    // ssRst before any connection: an empty array, and no error.
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    CHECK(
        SUCCEEDED(addin->Invoke(com::kDispidSsRst, IID_NULL, 1033, DISPATCH_METHOD, &none, &result, nullptr, nullptr)));
    CHECK_EQ(static_cast<int>(result.vt), static_cast<int>(VT_ARRAY | VT_BSTR));
    if (result.vt == (VT_ARRAY | VT_BSTR)) CHECK_EQ(static_cast<long>(result.parray->rgsabound[0].cElements), 0L);
    VariantClear(&result);

    // A host that is not the spreadsheet host connects nothing and reports no error.
    com::ComRef<IDispatch> not_a_host = addin.As<IDispatch>(IID_IDispatch);
    CHECK(SUCCEEDED(addin->OnConnection(not_a_host.Get(), com::ext_cm_Startup, nullptr, nullptr)));
    CHECK(SUCCEEDED(addin->OnDisconnection(com::ext_dm_HostShutdown, nullptr)));
}

TEST_CASE(99, UnregisteringRemovesExactlyWhatRegisteringWrote) {
    test::MirrorUserClasses(kClassKey, false);
    test::MirrorUserClasses(kProgIdKey, false);
    REQUIRE(test::RunRegsvr32(true) == 0);
    CHECK(!KeyExists(kAddInKey));
    CHECK(!KeyExists(kClassKey));
    CHECK(!KeyExists(kProgIdKey));
    CHECK(KeyExists(L"Software\\Microsoft\\Office\\Excel\\Addins"));
}

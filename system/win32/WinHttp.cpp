/*
 * Loads winhttp.dll on the first call and fills one static table with its functions. Each entry is
 * looked up by its export name, which is the entry's name with "WinHttp" in front.
 */
#include "system/win32/WinHttp.h"

namespace {

template <class Function> void Bind(HMODULE library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

} // namespace

const WinHttpFunctions* WinHttp() {
    // The lambda runs only once. If the library or any one export is missing, this call and every
    // later one return null. The library is never freed, since the table points into it.
    static const WinHttpFunctions* const functions = []() -> const WinHttpFunctions* {
        static WinHttpFunctions loaded;
        const HMODULE library = ::LoadLibraryW(L"winhttp.dll");
        if (library == nullptr) {
            return nullptr;
        }
        bool complete = true;
#define RUVALO_WINHTTP_BIND(name)                                                                  \
    Bind(library, "WinHttp" #name, loaded.name);                                                   \
    complete = complete && loaded.name != nullptr;
        RUVALO_WINHTTP_FUNCTIONS(RUVALO_WINHTTP_BIND)
#undef RUVALO_WINHTTP_BIND
        return complete ? &loaded : nullptr;
    }();
    return functions;
}

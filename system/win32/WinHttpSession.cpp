/*
 * Opens an asynchronous session in up to two tries. The first try uses the automatic proxy; if
 * WinHTTP refuses that, the user's Internet settings are read. WinHttp() must already be non-null,
 * because it is dereferenced here without a check.
 */
#include "system/win32/WinHttpSession.h"

HINTERNET OpenSession(const std::wstring& userAgent) {
    if (HINTERNET session =
            WinHttp()->Open(userAgent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                            WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC)) {
        return session;
    }
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG settings{};
    HINTERNET session = nullptr;
    // A named proxy is used only when the settings name one. A failed query, or settings without a
    // proxy, give a direct session.
    if (WinHttp()->GetIEProxyConfigForCurrentUser(&settings) && settings.lpszProxy != nullptr) {
        session =
            WinHttp()->Open(userAgent.c_str(), WINHTTP_ACCESS_TYPE_NAMED_PROXY, settings.lpszProxy,
                            settings.lpszProxyBypass != nullptr ? settings.lpszProxyBypass
                                                                : WINHTTP_NO_PROXY_BYPASS,
                            WINHTTP_FLAG_ASYNC);
    } else {
        session =
            WinHttp()->Open(userAgent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                            WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
    }
    // The caller must free the settings' strings with GlobalFree, whether or not a session opened.
    // Unset strings stay null.
    for (LPWSTR text : {settings.lpszAutoConfigUrl, settings.lpszProxy, settings.lpszProxyBypass}) {
        if (text != nullptr) {
            ::GlobalFree(text);
        }
    }
    return session;
}

// Downloads with WinHTTP: the user's proxy settings and the system's
// certificate store. A worker thread runs each request with WinHTTP's
// blocking calls and posts the answer to a message-only window of the window
// thread, so the dialog manager's modal loop delivers it between messages.
// WinHTTP is loaded on the first request: the program's start does not pay
// for it and its own libraries.
#include "platform/Download.h"

#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

#include <winhttp.h>

#include <atomic>
#include <thread>

void DeliverDownloadAnswer(std::intptr_t posted);

// Shared through shared_ptr by the CDownload, the worker and the posted message, so it lives until
// the last of them lets go. The worker only writes response and never reads owner. The window
// thread reads response only after the posted message arrives, so the post orders the write before
// the read.
struct CDownload::Request {
    CDownload* owner = nullptr; // window thread only; null once abandoned
    Done done;
    DownloadResponse response; // written by the worker before it posts
};

namespace {

// The message's lParam carries a heap-allocated shared_ptr<Request>* that the receiver must
// delete.
constexpr UINT kAnswerMessage = WM_APP + 1;

using Clock = std::chrono::steady_clock;

// The functions of winhttp.dll this file calls, by the names it exports.
struct WinHttpFunctions {
    decltype(&::WinHttpOpen) Open = nullptr;
    decltype(&::WinHttpGetIEProxyConfigForCurrentUser) GetIEProxyConfigForCurrentUser = nullptr;
    decltype(&::WinHttpCrackUrl) CrackUrl = nullptr;
    decltype(&::WinHttpConnect) Connect = nullptr;
    decltype(&::WinHttpOpenRequest) OpenRequest = nullptr;
    decltype(&::WinHttpSetOption) SetOption = nullptr;
    decltype(&::WinHttpSendRequest) SendRequest = nullptr;
    decltype(&::WinHttpReceiveResponse) ReceiveResponse = nullptr;
    decltype(&::WinHttpQueryHeaders) QueryHeaders = nullptr;
    decltype(&::WinHttpReadData) ReadData = nullptr;
    decltype(&::WinHttpSetTimeouts) SetTimeouts = nullptr;
    decltype(&::WinHttpCloseHandle) CloseHandle = nullptr;
};

// Leaves function null when the export is missing, which WinHttp() checks. The cast goes through
// void* to turn GetProcAddress's generic pointer into the typed one.
template <class Function> void Bind(HMODULE library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// Null when the library or one of its functions is missing. Loaded once,
// by the first worker; a static's initialisation is thread-safe.
const WinHttpFunctions* WinHttp() {
    // Runs once. loaded is static so the returned pointer stays valid, and the library is never
    // freed, so the bound functions stay callable for the process's life.
    static const WinHttpFunctions* const functions = []() -> const WinHttpFunctions* {
        static WinHttpFunctions loaded;
        const HMODULE library = ::LoadLibraryW(L"winhttp.dll");
        if (library == nullptr) {
            return nullptr;
        }
        Bind(library, "WinHttpOpen", loaded.Open);
        Bind(library, "WinHttpGetIEProxyConfigForCurrentUser",
             loaded.GetIEProxyConfigForCurrentUser);
        Bind(library, "WinHttpCrackUrl", loaded.CrackUrl);
        Bind(library, "WinHttpConnect", loaded.Connect);
        Bind(library, "WinHttpOpenRequest", loaded.OpenRequest);
        Bind(library, "WinHttpSetOption", loaded.SetOption);
        Bind(library, "WinHttpSendRequest", loaded.SendRequest);
        Bind(library, "WinHttpReceiveResponse", loaded.ReceiveResponse);
        Bind(library, "WinHttpQueryHeaders", loaded.QueryHeaders);
        Bind(library, "WinHttpReadData", loaded.ReadData);
        Bind(library, "WinHttpSetTimeouts", loaded.SetTimeouts);
        Bind(library, "WinHttpCloseHandle", loaded.CloseHandle);
        const bool complete = loaded.Open && loaded.GetIEProxyConfigForCurrentUser &&
                              loaded.CrackUrl && loaded.Connect && loaded.OpenRequest &&
                              loaded.SetOption && loaded.SendRequest && loaded.ReceiveResponse &&
                              loaded.QueryHeaders && loaded.ReadData && loaded.SetTimeouts &&
                              loaded.CloseHandle;
        // A partly bound table is never handed out: callers test only for null, then call any
        // member.
        return complete ? &loaded : nullptr;
    }();
    return functions;
}

// Closes a WinHTTP handle when it goes out of scope.
class InternetHandle {
public:
    // May hold null, as Fetch passes when a step fails; the destructor then closes nothing. Only
    // built after Fetch has checked that WinHttp() is not null.
    explicit InternetHandle(HINTERNET handle) : m_handle(handle) {}
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    ~InternetHandle() {
        if (m_handle != nullptr) {
            WinHttp()->CloseHandle(m_handle);
        }
    }
    HINTERNET get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    HINTERNET m_handle;
};

// The session with the user's proxy settings: Windows 8.1 and later find
// them themselves; before, the user's Internet settings name a proxy or none.
HINTERNET OpenSession(const std::wstring& userAgent) {
    if (HINTERNET session = WinHttp()->Open(userAgent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                            WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)) {
        return session;
    }
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG settings{};
    HINTERNET session = nullptr;
    // A named proxy is used only when the settings could be read and actually name one; a failed
    // read or no proxy falls through to a direct session.
    if (WinHttp()->GetIEProxyConfigForCurrentUser(&settings) && settings.lpszProxy != nullptr) {
        session =
            WinHttp()->Open(userAgent.c_str(), WINHTTP_ACCESS_TYPE_NAMED_PROXY, settings.lpszProxy,
                            settings.lpszProxyBypass != nullptr ? settings.lpszProxyBypass
                                                                : WINHTTP_NO_PROXY_BYPASS,
                            0);
    } else {
        session = WinHttp()->Open(userAgent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY,
                                  WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    }
    // Frees the strings that GetIEProxyConfigForCurrentUser allocated, including the unused
    // auto-config URL. settings was zero-initialised, so fields the call did not fill are null and
    // skipped.
    for (LPWSTR text : {settings.lpszAutoConfigUrl, settings.lpszProxy, settings.lpszProxyBypass}) {
        if (text != nullptr) {
            ::GlobalFree(text);
        }
    }
    return session;
}

// answered tells apart failures before any response (NoConnection) from those after headers
// arrived (Broken). Example: an error code not listed here during ReadData gives Broken, but
// NoConnection during SendRequest.
DownloadResponse::Outcome OutcomeOf(DWORD error, bool answered) {
    using Outcome = DownloadResponse::Outcome;
    switch (error) {
    case ERROR_WINHTTP_TIMEOUT:
        return Outcome::TimedOut;
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
        return Outcome::SecureChannel;
    default:
        return answered ? Outcome::Broken : Outcome::NoConnection;
    }
}

// The time left until the deadline, for WinHTTP's per-call time limits.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Clamped to at least 1 ms, so a deadline already passed still gives a positive limit instead
    // of zero or a negative value. Example: 30 ms late gives -30, then 1.
    return static_cast<int>(std::max<long long>(left.count(), 1));
}

void LimitTime(HINTERNET handle, Clock::time_point deadline) {
    const int left = MillisecondsLeft(deadline);
    // Resolve, connect, send and receive all get the same remaining time. Callers reapply it
    // before each phase, so the total stays within the one deadline.
    WinHttp()->SetTimeouts(handle, left, left, left, left);
}

std::wstring QueryText(HINTERNET request, DWORD what) {
    DWORD size = 0;
    // A first call with no buffer asks only for the size in bytes. A missing header fails with
    // another error than ERROR_INSUFFICIENT_BUFFER and yields empty text.
    WinHttp()->QueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                            WINHTTP_NO_HEADER_INDEX);
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) {
        return {};
    }
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (!WinHttp()->QueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                                 WINHTTP_NO_HEADER_INDEX)) {
        return {};
    }
    // On success size holds the bytes written without the terminator, so this drops the extra wide
    // char allocated for it.
    text.resize(size / sizeof(wchar_t));
    return text;
}

DownloadResponse Fetch(const std::wstring& url, const std::wstring& userAgent,
                       std::chrono::milliseconds timeLimit) {
    using Outcome = DownloadResponse::Outcome;
    // One deadline covers the whole request, from session to last read.
    const Clock::time_point deadline = Clock::now() + timeLimit;
    DownloadResponse response;
    // Early failures return the response with its default outcome. Only a missing library is
    // marked Unavailable.
    if (WinHttp() == nullptr) {
        response.outcome = Outcome::Unavailable;
        return response;
    }
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // Nonzero lengths with null pointers make CrackUrl point into url itself, so host and path are
    // copied out by pointer and length while url is alive.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttp()->CrackUrl(url.c_str(), 0, 0, &parts)) {
        return response;
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    // The extra info (query string) is appended so it stays part of the requested path.
    const std::wstring path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                              std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    const InternetHandle session(OpenSession(userAgent));
    if (!session) {
        return response;
    }
    LimitTime(session.get(), deadline);
    // If Connect fails, a null request results and the single check below handles both failures.
    // The handles close in reverse order: request, connection, session.
    const InternetHandle connection(
        WinHttp()->Connect(session.get(), host.c_str(), parts.nPort, 0));
    // parts.nPort already holds the scheme's default port when the URL names none.
    const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    const InternetHandle request(
        connection
            ? WinHttp()->OpenRequest(connection.get(), L"GET", path.c_str(), nullptr,
                                     WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, secure)
            : nullptr);
    if (!request) {
        return response;
    }
    // Redirects are not followed, so a 3xx comes back with its status and location for the caller.
    // SetOption's result is ignored.
    DWORD features = WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES;
    WinHttp()->SetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &features, sizeof features);
    if (!WinHttp()->SendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        (LimitTime(request.get(), deadline), !WinHttp()->ReceiveResponse(request.get(), nullptr))) {
        response.outcome = OutcomeOf(::GetLastError(), false);
        return response;
    }
    DWORD status = 0;
    DWORD size = sizeof status;
    // The result is unchecked; status stays 0 if the query fails.
    WinHttp()->QueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                            WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
    response.status = static_cast<int>(status);
    response.location = Narrow(QueryText(request.get(), WINHTTP_QUERY_LOCATION));
    DWORD announced = 0;
    size = sizeof announced;
    // False when there is no Content-Length header, such as a chunked body; a short body then
    // cannot be detected.
    const bool lengthKnown = WinHttp()->QueryHeaders(
        request.get(), WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
        WINHTTP_HEADER_NAME_BY_INDEX, &announced, &size, WINHTTP_NO_HEADER_INDEX);
    char buffer[16384];
    for (;;) {
        // Checked before each read, while LimitTime also bounds the single read itself.
        if (Clock::now() >= deadline) {
            response.outcome = Outcome::TimedOut;
            return response;
        }
        LimitTime(request.get(), deadline);
        DWORD count = 0;
        if (!WinHttp()->ReadData(request.get(), buffer, sizeof buffer, &count)) {
            response.outcome = OutcomeOf(::GetLastError(), true);
            return response;
        }
        // A successful read of zero bytes marks the end of the body.
        if (count == 0) {
            break;
        }
        response.body.append(buffer, count);
        // Checked after appending, so the body may exceed kMaxBytes by less than one buffer before
        // the download stops.
        if (response.body.size() > CDownload::kMaxBytes) {
            response.outcome = Outcome::TooLarge;
            return response;
        }
    }
    // A connection that closes early may look like the end of the body.
    response.outcome =
        lengthKnown && response.body.size() < announced ? Outcome::Broken : Outcome::Answered;
    return response;
}

// Declared ahead so AnswerWindow can register it.
LRESULT CALLBACK AnswerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window that the workers post their answers to; on the window thread.
HWND AnswerWindow() {
    // Created on the first Start, which runs on the window thread, so the window belongs to that
    // thread. Any loop there, the dialog manager's included, dispatches its messages. HWND_MESSAGE
    // makes it message-only and never visible.
    static const HWND window = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = AnswerWindowProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"RuvaloDownloadAnswers";
        ::RegisterClassW(&windowClass);
        return ::CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 nullptr, windowClass.hInstance, nullptr);
    }();
    return window;
}

LRESULT CALLBACK AnswerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kAnswerMessage) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    DeliverDownloadAnswer(lParam);
    return 0;
}

} // namespace

// The answer of a request that is still wanted goes to its Done.
void DeliverDownloadAnswer(std::intptr_t posted) {
    // Takes over the worker's heap copy; moving it into a local before the delete keeps the
    // Request alive for this whole call.
    auto* holder = reinterpret_cast<std::shared_ptr<CDownload::Request>*>(posted);
    const std::shared_ptr<CDownload::Request> request = std::move(*holder);
    delete holder;
    CDownload* owner = request->owner;
    // Cancel or the destructor cleared owner. The answer is dropped and the Request is freed with
    // the last shared_ptr.
    if (owner == nullptr) {
        return; // abandoned
    }
    // Cleared first, so this request counts as delivered before Done runs.
    request->owner = nullptr;
    // Moved into a local so it survives the reset below and any new Start made from inside Done.
    const CDownload::Done done = std::move(request->done);
    owner->m_request.reset(); // the owner may start the next request in Done
    if (done) {
        // The response is read through the local request, which stays alive even if Done starts
        // another download.
        done(request->response);
    }
}

CDownload::CDownload(std::chrono::milliseconds timeLimit) : m_timeLimit(timeLimit) {}

CDownload::~CDownload() {
    // A late answer then finds owner null and never reaches a destroyed object.
    Cancel();
}

void CDownload::Start(const CString& url, const CString& userAgent, Done done) {
    // Any earlier request is abandoned. Its worker keeps running, but its answer will be dropped.
    Cancel();
    // Called here on the caller's thread, never in the worker, so the window is created on the
    // window thread.
    const HWND answers = AnswerWindow();
    auto request = std::make_shared<Request>();
    request->owner = this;
    request->done = std::move(done);
    m_request = request;
    // The worker is not waited for: an abandoned request ends by its own
    // time limit, and the process's end ends it too.
    std::thread([request, answers, url = Widen(url), agent = Widen(userAgent),
                 limit = m_timeLimit]() mutable {
        // The lambda owns copies of everything it uses, and never this, so the worker is
        // unaffected when the CDownload is destroyed.
        request->response = Fetch(url, agent, limit);
        auto* posted = new std::shared_ptr<Request>(std::move(request));
        // If the post fails, the heap copy is freed here, since no receiver will delete it.
        if (!::PostMessageW(answers, kAnswerMessage, 0, reinterpret_cast<LPARAM>(posted))) {
            delete posted;
        }
    }).detach();
}

void CDownload::Cancel() {
    if (m_request) {
        // Clearing owner is what abandons the request; reset drops only this object's reference,
        // and the worker keeps its own.
        m_request->owner = nullptr;
        m_request.reset();
    }
}

bool CDownload::Running() const {
    // True from Start until the answer is delivered or Cancel runs.
    return m_request != nullptr;
}

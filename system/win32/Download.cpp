// Downloads with WinHTTP in its asynchronous mode: the user's proxy settings
// and the system's certificate store. WinHTTP's own threads run a request
// and call back; the answer is posted to a message-only window of the window
// thread, so the dialog manager's modal loop delivers it between messages.
// The whole request has a time limit, kept by a timer of that window:
// WinHTTP's own limits are per phase and per receive, which a server that
// sends a byte a second never trips. Ending a request, for any reason,
// closes its handles at once, and with them its connection.
// WinHTTP is loaded with the first request (WinHttp.h): the program's
// start does not pay for it and its own libraries.
#include "system/Download.h"

#include "system/win32/WideText.h"
#include "system/win32/WinHttp.h"
#include "system/win32/WinHttpSession.h"
#include "system/win32/WindowsApi.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

struct Request;

struct Answer {
    std::weak_ptr<Request> request;
    DownloadResponse response;
};

void DeliverAnswer(Answer* answer);

constexpr UINT kAnswerMessage = WM_APP + 1;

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

std::wstring QueryText(HINTERNET request, DWORD what) {
    DWORD size = 0;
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
    text.resize(size / sizeof(wchar_t));
    return text;
}

// A number of the answer's headers, or nothing.
bool QueryNumber(HINTERNET request, DWORD what, DWORD& number) {
    DWORD size = sizeof number;
    return WinHttp()->QueryHeaders(request, what | WINHTTP_QUERY_FLAG_NUMBER,
                                   WINHTTP_HEADER_NAME_BY_INDEX, &number, &size,
                                   WINHTTP_NO_HEADER_INDEX) != FALSE;
}

// One request in WinHTTP, from its callbacks' side. Its handles are closed
// once, by whichever comes first: the end of the answer, a failure, the time
// limit or the caller abandoning it. Every WinHTTP call on them is made under
// the lock after a look at `closed`, and the closer sets `closed` under the
// lock before it closes: so no call is ever made on a closed handle (whose
// value WinHTTP may already have given to another request). The calls made
// under the lock return at once: WinHTTP runs asynchronously, but may call
// back on the calling thread from inside a call, so the lock is recursive.
class Transfer {
public:
    Transfer(std::weak_ptr<Request> owner, HWND answers)
        : m_owner(std::move(owner)), m_answers(answers) {}

    // On the window thread: the handles, opened; the request is then sent.
    void Open(HINTERNET session, HINTERNET connection, HINTERNET request) {
        m_session = session;
        m_connection = connection;
        m_request = request;
    }
    HINTERNET RequestHandle() const { return m_request; }

    // A WinHTTP call that starts the next step; its failure ends the request.
    template <class Call> void Step(Call call) {
        std::unique_lock<std::recursive_mutex> guard(m_lock);
        if (m_closed) {
            return;
        }
        if (!call()) {
            const DownloadResponse::Outcome outcome = OutcomeOf(::GetLastError(), m_answered);
            guard.unlock();
            Finish(outcome);
        }
    }

    // The status line and headers are there: the body is read next.
    void HeadersArrived() {
        Step([this] {
            DWORD status = 0;
            QueryNumber(m_request, WINHTTP_QUERY_STATUS_CODE, status);
            m_response.status = static_cast<int>(status);
            m_response.location = Narrow(QueryText(m_request, WINHTTP_QUERY_LOCATION));
            m_lengthKnown = QueryNumber(m_request, WINHTTP_QUERY_CONTENT_LENGTH, m_announced);
            m_answered = true;
            return WaitForData();
        });
    }

    // So many bytes of the body can be read at once; none is its end.
    void DataAvailable(DWORD count) {
        if (count == 0) {
            const bool cutShort = m_lengthKnown && m_response.body.size() < m_announced;
            // A connection that closed early looks like an end.
            Finish(cutShort ? DownloadResponse::Outcome::Broken
                            : DownloadResponse::Outcome::Answered);
            return;
        }
        Step([&] {
            return WinHttp()->ReadData(m_request, m_buffer, std::min<DWORD>(count, sizeof m_buffer),
                                       nullptr) != FALSE;
        });
    }

    // A read brought count bytes.
    void Received(DWORD count) {
        std::unique_lock<std::recursive_mutex> guard(m_lock);
        if (m_closed) {
            return;
        }
        m_response.body.append(m_buffer, count);
        if (m_response.body.size() > CDownload::kMaxBytes) {
            guard.unlock();
            Finish(DownloadResponse::Outcome::TooLarge);
            return;
        }
        guard.unlock();
        Step([this] { return WaitForData(); });
    }

    void Failed(DWORD error) {
        std::unique_lock<std::recursive_mutex> guard(m_lock);
        const DownloadResponse::Outcome outcome = OutcomeOf(error, m_answered);
        guard.unlock();
        Finish(outcome);
    }

    // On a WinHTTP thread: the request ends with this outcome and its answer
    // is posted to the window thread, unless it was ended before.
    void Finish(DownloadResponse::Outcome outcome) {
        auto* answer = new Answer{m_owner, {}};
        {
            const std::lock_guard<std::recursive_mutex> guard(m_lock);
            if (m_closed) {
                delete answer;
                return;
            }
            m_closed = true;
            answer->response = std::move(m_response);
        }
        answer->response.outcome = outcome;
        if (outcome != DownloadResponse::Outcome::Answered) {
            answer->response.body.clear();
        }
        CloseHandles();
        if (!::PostMessageW(m_answers, kAnswerMessage, 0, reinterpret_cast<LPARAM>(answer))) {
            delete answer;
        }
    }

    // On the window thread: ends the request unless it has ended; true when
    // this call ended it.
    bool Abandon() {
        {
            const std::lock_guard<std::recursive_mutex> guard(m_lock);
            if (m_closed) {
                return false;
            }
            m_closed = true;
        }
        CloseHandles();
        return true;
    }

private:
    // Asks for the next part of the body. Only data that has come is read,
    // so that no call waits for the network with the lock held: Wine's
    // WinHttpReadData would wait for its whole buffer.
    bool WaitForData() { return WinHttp()->QueryDataAvailable(m_request, nullptr) != FALSE; }

    // Outside the lock: closing may call back on this thread, and must not
    // wait for a callback that waits for the lock. The request handle goes
    // first; its last callback lets go of this object.
    void CloseHandles() {
        for (HINTERNET handle : {m_request, m_connection, m_session}) {
            if (handle != nullptr) {
                WinHttp()->CloseHandle(handle);
            }
        }
    }

    const std::weak_ptr<Request> m_owner;
    const HWND m_answers;
    std::recursive_mutex m_lock;
    bool m_closed = false;
    HINTERNET m_session = nullptr;
    HINTERNET m_connection = nullptr;
    HINTERNET m_request = nullptr;
    DownloadResponse m_response;
    bool m_answered = false;
    bool m_lengthKnown = false;
    DWORD m_announced = 0;
    char m_buffer[16384];
};

// WinHTTP's calls for a request, on its threads. The request handle's
// context holds the transfer until the handle's last callback.
void CALLBACK OnRequestStatus(HINTERNET /*handle*/, DWORD_PTR context, DWORD status, LPVOID info,
                              DWORD length) {
    auto* holder = reinterpret_cast<std::shared_ptr<Transfer>*>(context);
    if (holder == nullptr) {
        return; // the session's or the connection's
    }
    if (status == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) {
        delete holder;
        return;
    }
    const std::shared_ptr<Transfer> transfer = *holder; // alive while this call runs
    switch (status) {
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        transfer->Step(
            [&] { return WinHttp()->ReceiveResponse(transfer->RequestHandle(), nullptr); });
        break;
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
        transfer->HeadersArrived();
        break;
    case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
        transfer->DataAvailable(*static_cast<const DWORD*>(info));
        break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
        transfer->Received(length);
        break;
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
        transfer->Failed(static_cast<const WINHTTP_ASYNC_RESULT*>(info)->dwError);
        break;
    default:
        break;
    }
}

LRESULT CALLBACK AnswerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window that answers are posted to and whose timers keep the time
// limits; on the window thread.
HWND AnswerWindow() {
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

// The requests whose time limit runs, by their timer's id; window thread only.
std::map<UINT_PTR, std::weak_ptr<Request>>& TimeLimits() {
    static std::map<UINT_PTR, std::weak_ptr<Request>> running;
    return running;
}

struct Request {
    CDownload* owner = nullptr; // window thread only; null once abandoned
    CDownload::Done done;
    std::shared_ptr<Transfer> transfer;
    UINT_PTR timer = 0;
};

void StopTimeLimit(Request& request) {
    if (request.timer != 0) {
        ::KillTimer(AnswerWindow(), request.timer);
        TimeLimits().erase(request.timer);
        request.timer = 0;
    }
}

void PostAnswer(const std::shared_ptr<Request>& request, DownloadResponse::Outcome outcome) {
    auto* answer = new Answer{request, {}};
    answer->response.outcome = outcome;
    if (!::PostMessageW(AnswerWindow(), kAnswerMessage, 0, reinterpret_cast<LPARAM>(answer))) {
        delete answer;
    }
}

// The time limit ran out: the request ends now, unless its answer is
// already on its way.
void OnTimeLimit(UINT_PTR timer) {
    ::KillTimer(AnswerWindow(), timer);
    const auto found = TimeLimits().find(timer);
    if (found == TimeLimits().end()) {
        return; // a tick that was under way when the limit was stopped
    }
    const std::shared_ptr<Request> request = found->second.lock();
    TimeLimits().erase(found);
    if (request != nullptr && request->transfer->Abandon()) {
        request->timer = 0;
        auto* answer = new Answer{request, {}};
        answer->response.outcome = DownloadResponse::Outcome::TimedOut;
        DeliverAnswer(answer);
    }
}

LRESULT CALLBACK AnswerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kAnswerMessage) {
        DeliverAnswer(reinterpret_cast<Answer*>(lParam));
        return 0;
    }
    if (message == WM_TIMER) {
        OnTimeLimit(wParam);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Opens the request's handles and sends it; false when WinHTTP is missing or
// the address is not one it takes.
bool SendRequest(Request& request, const std::shared_ptr<Transfer>& transfer,
                 const std::wstring& url, const std::wstring& userAgent,
                 std::chrono::milliseconds timeLimit) {
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttp()->CrackUrl(url.c_str(), 0, 0, &parts)) {
        return false;
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const std::wstring path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                              std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    const HINTERNET session = OpenSession(userAgent);
    if (session == nullptr) {
        return false;
    }
    // Set before the other handles are made, which take it over.
    WinHttp()->SetStatusCallback(
        session, OnRequestStatus,
        WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES, 0);
    const HINTERNET connection = WinHttp()->Connect(session, host.c_str(), parts.nPort, 0);
    const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    const HINTERNET handle =
        connection != nullptr
            ? WinHttp()->OpenRequest(connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                     WINHTTP_DEFAULT_ACCEPT_TYPES, secure)
            : nullptr;
    transfer->Open(session, connection, handle);
    auto* holder = new std::shared_ptr<Transfer>(transfer);
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(holder);
    if (handle == nullptr ||
        !WinHttp()->SetOption(handle, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context)) {
        delete holder;
        transfer->Abandon();
        return false;
    }
    DWORD features = WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES;
    WinHttp()->SetOption(handle, WINHTTP_OPTION_DISABLE_FEATURE, &features, sizeof features);
    request.timer = reinterpret_cast<UINT_PTR>(&request);
    ::SetTimer(AnswerWindow(), request.timer, static_cast<UINT>(timeLimit.count()), nullptr);
    transfer->Step([&] {
        return WinHttp()->SendRequest(handle, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                      WINHTTP_NO_REQUEST_DATA, 0, 0, context);
    });
    return true;
}

// The answer of a request that is still wanted goes to its Done, once the
// owner let go of the request: it may start the next one in Done.
void DeliverAnswer(Answer* posted) {
    const std::unique_ptr<Answer> answer(posted);
    const std::shared_ptr<Request> request = answer->request.lock();
    if (request == nullptr || request->owner == nullptr) {
        return; // abandoned
    }
    const CDownload::Done done = std::move(request->done);
    request->owner->Cancel();
    if (done) {
        done(answer->response);
    }
}

class WinHttpDownload final : public CDownload {
public:
    explicit WinHttpDownload(std::chrono::milliseconds timeLimit) : m_timeLimit(timeLimit) {}
    ~WinHttpDownload() override { Cancel(); }

    void Start(const CString& url, const CString& userAgent, Done done) override;
    void Cancel() override;
    bool Running() const override { return m_request != nullptr; }

private:
    const std::chrono::milliseconds m_timeLimit;
    std::shared_ptr<Request> m_request;
};

void WinHttpDownload::Start(const CString& url, const CString& userAgent, Done done) {
    Cancel();
    auto request = std::make_shared<Request>();
    request->owner = this;
    request->done = std::move(done);
    m_request = request;
    if (WinHttp() == nullptr) {
        PostAnswer(request, DownloadResponse::Outcome::Unavailable);
        return;
    }
    request->transfer = std::make_shared<Transfer>(request, AnswerWindow());
    if (!SendRequest(*request, request->transfer, Widen(url), Widen(userAgent), m_timeLimit)) {
        PostAnswer(request, DownloadResponse::Outcome::NoConnection);
    } else {
        TimeLimits()[request->timer] = request;
    }
}

void WinHttpDownload::Cancel() {
    if (m_request) {
        StopTimeLimit(*m_request);
        if (m_request->transfer) {
            m_request->transfer->Abandon();
        }
        m_request->owner = nullptr;
        m_request.reset();
    }
}

} // namespace

std::unique_ptr<CDownload> CDownload::Create(std::chrono::milliseconds timeLimit) {
    return std::make_unique<WinHttpDownload>(timeLimit);
}

// Downloads on Linux: the network module does them (see NetworkModule.h);
// this side loads it with the first download and keeps the request.
#include "system/Download.h"

#include "system/qt/NetworkModule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTimer>

namespace {

// Loaded once, from the program's private folder, where the executable is;
// null when the module is missing or does not load. The library stays
// loaded for the rest of the process.
StartNetworkRequest NetworkModule() {
    static const StartNetworkRequest start = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                        QLatin1String(kNetworkModuleFile));
        return reinterpret_cast<StartNetworkRequest>(module.resolve(kStartNetworkRequestSymbol));
    }();
    return start;
}

class ModuleDownload final : public CDownload {
public:
    explicit ModuleDownload(std::chrono::milliseconds timeLimit) : m_timeLimit(timeLimit) {}

    void Start(const CString& url, const CString& userAgent, Done done) override;
    void Cancel() override { m_request.reset(); }
    bool Running() const override { return m_request != nullptr; }

private:
    struct Request {
        std::unique_ptr<CNetworkRequest> inModule;
    };

    const std::chrono::milliseconds m_timeLimit;
    std::shared_ptr<Request> m_request;
};

void ModuleDownload::Start(const CString& url, const CString& userAgent, Done done) {
    Cancel();
    auto request = std::make_shared<Request>();
    m_request = request;
    const StartNetworkRequest start = NetworkModule();
    if (start == nullptr) {
        // Told by a later turn of the event loop, as every answer is; a
        // request abandoned meanwhile is gone from the weak pointer.
        QTimer::singleShot(0, qApp, [this, weak = std::weak_ptr<Request>(request), done] {
            if (weak.lock() != nullptr) {
                m_request.reset();
                done(DownloadResponse{DownloadResponse::Outcome::Unavailable, 0, {}, {}});
            }
        });
        return;
    }
    request->inModule.reset(
        start(url, userAgent, m_timeLimit, kMaxBytes, [this, done](const DownloadResponse& answer) {
            const Done callback = done; // this lambda goes with the request
            m_request.reset();          // the owner may start the next request in Done
            callback(answer);
        }));
}

} // namespace

std::unique_ptr<CDownload> CDownload::Create(std::chrono::milliseconds timeLimit) {
    return std::make_unique<ModuleDownload>(timeLimit);
}

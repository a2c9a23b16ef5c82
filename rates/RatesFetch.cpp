#include "rates/RatesFetch.h"

#include "res/Version.h"

namespace {

FetchFailure FailureOf(DownloadResponse::Outcome outcome) {
    using Outcome = DownloadResponse::Outcome;
    switch (outcome) {
    case Outcome::Answered:
        return FetchFailure::None;
    case Outcome::TimedOut:
        return FetchFailure::TimedOut;
    case Outcome::TooLarge:
        return FetchFailure::TooLarge;
    case Outcome::NoConnection:
        return FetchFailure::NoConnection;
    case Outcome::SecureChannel:
        return FetchFailure::SecureChannel;
    case Outcome::Broken:
        return FetchFailure::Broken;
    case Outcome::Unavailable:
        return FetchFailure::Unavailable;
    }
    return FetchFailure::NoConnection;
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

CRatesFetch::CRatesFetch(std::chrono::milliseconds timeLimit) : m_download(timeLimit) {}

CString CRatesFetch::UserAgent() {
    return "Ruvalo/" RUVALO_VERSION_DOTTED_TEXT;
}

void CRatesFetch::Start(const CSourceAddress& address, Done done, Reader read) {
    m_done = std::move(done);
    m_read = std::move(read);
    Request(address, kMaxRedirects);
}

void CRatesFetch::Cancel() {
    m_download.Cancel();
    m_done = nullptr;
}

void CRatesFetch::Request(const CSourceAddress& address, int redirectsLeft) {
    m_download.Start(
        address.Text(), UserAgent(),
        [this, address, redirectsLeft](const DownloadResponse& response) {
            FetchResult result;
            result.failure = FailureOf(response.outcome);
            result.status = response.status;
            if (result.failure == FetchFailure::None && IsRedirect(response.status)) {
                const std::optional<CSourceAddress> next = address.Resolve(response.location);
                if (next && redirectsLeft > 0) {
                    Request(*next, redirectsLeft - 1);
                    return;
                }
                result.failure = FetchFailure::Redirect;
            } else if (result.failure == FetchFailure::None && response.status != 200) {
                result.failure = FetchFailure::Status;
            } else if (result.failure == FetchFailure::None) {
                result.rates = m_read(response.body, result.problem);
                if (result.problem != RatesProblem::None) {
                    result.failure = FetchFailure::Content;
                } else {
                    result.document = response.body;
                }
            }
            Finish(std::move(result));
        });
}

void CRatesFetch::Finish(FetchResult result) {
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done) {
        done(std::move(result));
    }
}

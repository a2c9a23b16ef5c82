#pragma once

#include "platform/Download.h"
#include "rates/ReferenceRates.h"
#include "rates/SourceAddress.h"

#include <functional>

// Why a file could not be had.
enum class FetchFailure {
    None,
    Redirect, // a redirect to an address that is not allowed, or too many
    Status,   // an answer other than 200 OK
    TimedOut, // see CDownload
    TooLarge,
    NoConnection,
    SecureChannel,
    Broken,
    Unavailable, // the network library could not be loaded
    Content,     // the body is no reference rates file (see problem)
};

struct FetchResult {
    FetchFailure failure = FetchFailure::None;
    int status = 0;                            // for Status
    RatesProblem problem = RatesProblem::None; // for Content
    CString document;                          // the file as it came, when it passed
    CReferenceRates rates;
};

// Fetches one document of reference rates: follows up to kMaxRedirects
// redirects to allowed addresses and accepts only a 200 answer that the
// reader given takes (by default a published file). Done runs on the window
// thread, never from inside Start.
class CRatesFetch {
public:
    static constexpr int kMaxRedirects = 5;
    using Done = std::function<void(FetchResult)>;
    using Reader = std::function<CReferenceRates(std::string_view document, RatesProblem&)>;

    explicit CRatesFetch(std::chrono::milliseconds timeLimit = CDownload::kTimeLimit);

    void Start(const CSourceAddress& address, Done done, Reader read = &CReferenceRates::FromXml);
    void Cancel(); // Done never runs for the fetch that was running
    bool Running() const { return m_download.Running(); }

    // "Ruvalo/<version>"
    static CString UserAgent();

private:
    void Request(const CSourceAddress& address, int redirectsLeft);
    void Finish(FetchResult result);

    CDownload m_download;
    Done m_done;
    Reader m_read;
};

#pragma once

#include "rates/ReferenceRates.h"
#include "rates/SourceAddress.h"
#include "system/Download.h"

#include <functional>
#include <memory>
#include <optional>

// Why a document of reference rates could not be had.
struct FetchFault {
    enum class Kind {
        Address,          // the configured address is not allowed (see address)
        Download,         // no complete answer came (see outcome)
        Redirect,         // a redirect to an address that is not allowed
        TooManyRedirects, // more than kMaxRedirects in a row
        Status,           // an answer other than 200 OK (see status)
        NotFound,         // 404 from an address that should be the data service's (see address)
        Content,          // the body is no document of reference rates (see problem)
    };
    // The address of the settings that is not allowed.
    static FetchFault NotAllowed(const CString& address);

    Kind kind = Kind::Download;
    DownloadResponse::Outcome outcome = DownloadResponse::Outcome::Answered;
    int status = 0;
    RatesProblem problem = RatesProblem::None;
    CString address;

    friend bool operator==(const FetchFault&, const FetchFault&) = default;
};

struct FetchResult {
    std::optional<FetchFault> fault; // none: the document passed
    CString body;                    // the answer's body as it came
    CReferenceRates rates;           // what the reader took from it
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

    // The user agent names the program and its version ("Ruvalo/1.0.0.1").
    CRatesFetch(std::unique_ptr<CDownload> download, CString userAgent);

    void Start(const CSourceAddress& address, Done done, Reader read = &CReferenceRates::FromXml);
    void Cancel(); // Done never runs for the fetch that was running
    bool Running() const { return m_download->Running(); }

private:
    void Request(const CSourceAddress& address, int redirectsLeft);
    void OnResponse(const CSourceAddress& address, int redirectsLeft,
                    const DownloadResponse& response);
    void Finish(FetchResult result);

    std::unique_ptr<CDownload> m_download;
    const CString m_strUserAgent;
    Done m_done;
    Reader m_read;
};

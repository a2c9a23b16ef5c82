/*
 * Runs one fetch of a rates document through the download it owns. Start stores the completion and
 * the reader, and Request starts the download with the user agent. OnResponse then sorts the
 * answer: it either calls Request again for a redirect, with one redirect fewer left, or builds a
 * FetchResult. Finish hands that result to the stored completion once and clears it; Cancel clears
 * it too, so an answer that comes late reaches no one.
 */
#include "rates/RatesFetch.h"

namespace {

bool IsRedirect(int status) {
    // Only these five statuses are followed as redirects; any other status but 200, a 304 for one,
    // ends as a Status fault.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

FetchFault Fault(FetchFault::Kind kind) {
    FetchFault fault;
    fault.kind = kind;
    return fault;
}

} // namespace

FetchFault FetchFault::NotAllowed(const CString& address) {
    FetchFault fault = Fault(Kind::Address);
    fault.address = address;
    return fault;
}

CRatesFetch::CRatesFetch(std::unique_ptr<CDownload> download, CString userAgent)
    : m_download(std::move(download)), m_strUserAgent(std::move(userAgent)) {}

void CRatesFetch::Start(const CSourceAddress& address, Done done, Reader read) {
    m_done = std::move(done);
    m_read = std::move(read);
    // Example with kMaxRedirects 5: redirects are followed from budgets 5, 4, 3, 2 and 1, and a
    // sixth redirect in a row finds 0 left and ends as TooManyRedirects.
    Request(address, kMaxRedirects);
}

void CRatesFetch::Cancel() {
    m_download->Cancel();
    // The completion is cleared as well, so that Finish finds none if a response still arrives
    // after the download was cancelled.
    m_done = nullptr;
}

void CRatesFetch::Request(const CSourceAddress& address, int redirectsLeft) {
    m_download->Start(address.Text(), m_strUserAgent,
                      [this, address, redirectsLeft](const DownloadResponse& response) {
                          OnResponse(address, redirectsLeft, response);
                      });
}

// A redirect to an allowed address is followed while the limit allows;
// anything but a 200 answer the reader takes is a fault.
void CRatesFetch::OnResponse(const CSourceAddress& address, int redirectsLeft,
                             const DownloadResponse& response) {
    FetchResult result;
    result.body = response.body;
    if (response.outcome != DownloadResponse::Outcome::Answered) {
        result.fault = Fault(FetchFault::Kind::Download);
        result.fault->outcome = response.outcome;
    } else if (IsRedirect(response.status)) {
        // Resolve returning nothing ends as a Redirect fault; a resolved address with no budget
        // left ends as TooManyRedirects.
        const std::optional<CSourceAddress> next = address.Resolve(response.location);
        if (next && redirectsLeft > 0) {
            Request(*next, redirectsLeft - 1);
            return;
        }
        result.fault =
            Fault(next ? FetchFault::Kind::TooManyRedirects : FetchFault::Kind::Redirect);
    } else if (response.status != 200) {
        result.fault = Fault(FetchFault::Kind::Status);
        result.fault->status = response.status;
    } else {
        RatesProblem problem = RatesProblem::None;
        // Whatever rates the reader returns stay in the result, even when it also sets a problem.
        result.rates = m_read(response.body, problem);
        if (problem != RatesProblem::None) {
            result.fault = Fault(FetchFault::Kind::Content);
            result.fault->problem = problem;
        }
    }
    Finish(std::move(result));
}

void CRatesFetch::Finish(FetchResult result) {
    // The member is cleared before the call, so a completion that starts a new fetch keeps the new
    // completion that Start stores.
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done) {
        done(std::move(result));
    }
}

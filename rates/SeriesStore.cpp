#include "rates/SeriesStore.h"

#include "rates/CacheFile.h"
#include "rates/RateSeries.h"
#include "rates/SourceAddress.h"

#include <algorithm>

namespace {

// The data service says "no results" for a window without any observation
// of the series asked: status 404 with this short text, a line end after it
// or not. Any other 404 (a web page of a wrong address or of a proxy) is
// not that answer.
bool IsNoResults(const FetchResult& result) {
    std::string_view body = result.body;
    const std::size_t end = body.find_last_not_of(" \t\r\n");
    body = body.substr(0, end == std::string_view::npos ? 0 : end + 1);
    return result.fault && result.fault->kind == FetchFault::Kind::Status &&
           result.fault->status == 404 && body == "No results found.";
}

constexpr std::string_view kCachePrefix = "EXR-";

} // namespace

CSeriesStore::CSeriesStore(const CRatesClock& clock, const Downloads& downloads,
                           const CString& userAgent)
    : m_clock(clock), m_fetch(downloads(), userAgent) {}

void CSeriesStore::SetFlow(const CString& flow) {
    m_flow = flow;
}

CString CSeriesStore::FlowAddress() const {
    return m_flow.empty() || m_flow.back() == '/' ? m_flow : m_flow + '/';
}

std::shared_ptr<const HeldSeries> CSeriesStore::Held(const CSeriesRequest& needed) const {
    const auto held = std::find_if(m_held.begin(), m_held.end(), [&](const auto& series) {
        return series->window.Contains(needed);
    });
    return held != m_held.end() ? *held : nullptr;
}

std::shared_ptr<const HeldSeries> CSeriesStore::Load(const CSeriesRequest& needed) {
    std::shared_ptr<const HeldSeries> held = Held(needed);
    return held ? held : FromCache(needed);
}

// A cached window that contains the one needed, read with its own
// currencies; one that no longer reads is passed over.
std::shared_ptr<const HeldSeries> CSeriesStore::FromCache(const CSeriesRequest& needed) {
    if (!m_cached) {
        m_cached.emplace();
        for (const CString& name : CCacheFile::Names(kCachePrefix)) {
            if (std::optional<CSeriesRequest> window = CSeriesRequest::FromCacheName(name)) {
                m_cached->push_back(std::move(*window));
            }
        }
    }
    for (auto window = m_cached->begin(); window != m_cached->end(); ++window) {
        if (!window->Contains(needed)) {
            continue;
        }
        RatesProblem problem = RatesProblem::None;
        const std::optional<CString> cached = CCacheFile(window->CacheName()).Read();
        CReferenceRates days =
            cached ? ReadRateSeries(*cached, window->Codes(), window->Frequency(), problem)
                   : CReferenceRates();
        const CSeriesRequest found = *window;
        m_cached->erase(window); // held from now on, or unreadable
        if (!days.Empty()) {
            m_held.push_back(std::make_shared<HeldSeries>(HeldSeries{found, std::move(days)}));
            return m_held.back();
        }
        return FromCache(needed);
    }
    return nullptr;
}

std::optional<FetchFault> CSeriesStore::Fault(const CSeriesRequest& request) const {
    const auto fault = std::find_if(m_faults.begin(), m_faults.end(), [&](const auto& remembered) {
        return remembered.first == request;
    });
    return fault != m_faults.end() ? std::optional(fault->second) : std::nullopt;
}

bool CSeriesStore::Fetch(const CSeriesRequest& request, Done done) {
    std::erase_if(m_faults, [&](const auto& remembered) { return remembered.first == request; });
    const std::optional<CSourceAddress> address =
        CSourceAddress::Parse(FlowAddress() + request.Query());
    if (!address) {
        m_fetch.Cancel();
        m_fetching.reset();
        m_faults.emplace_back(request, FetchFault::NotAllowed(FlowAddress()));
        return false;
    }
    m_fetching = request;
    m_fetch.Start(
        *address,
        [this, request, done = std::move(done)](FetchResult result) {
            OnFetched(request, std::move(result), done);
        },
        [codes = request.Codes(), frequency = request.Frequency()](std::string_view document,
                                                                   RatesProblem& problem) {
            return ReadRateSeries(document, codes, frequency, problem);
        });
    return true;
}

bool CSeriesStore::Fetching(const CSeriesRequest& request) const {
    return m_fetch.Running() && m_fetching == request;
}

void CSeriesStore::Cancel() {
    m_fetch.Cancel();
    m_fetching.reset();
}

// A series that passed every check is held, and cached once its window has
// ended; the service's "no results" is held for the run; a fault is
// remembered. Another 404 at this address is named with the address.
void CSeriesStore::OnFetched(const CSeriesRequest& request, FetchResult result, const Done& done) {
    m_fetching.reset();
    if (!result.fault) {
        if (request.Complete(m_clock.Today())) {
            CCacheFile(request.CacheName()).Replace(result.body);
        }
        m_held.push_back(
            std::make_shared<HeldSeries>(HeldSeries{request, std::move(result.rates)}));
    } else if (IsNoResults(result)) {
        m_held.push_back(std::make_shared<HeldSeries>(HeldSeries{request, CReferenceRates()}));
    } else {
        if (result.fault->kind == FetchFault::Kind::Status && result.fault->status == 404) {
            result.fault->kind = FetchFault::Kind::NotFound;
            result.fault->address = FlowAddress();
        }
        m_faults.emplace_back(request, *result.fault);
    }
    done();
}

void CSeriesStore::ForgetFaults() {
    m_faults.clear();
}

void CSeriesStore::ForgetNoResults() {
    std::erase_if(m_held, [](const auto& series) { return series->days.Empty(); });
}

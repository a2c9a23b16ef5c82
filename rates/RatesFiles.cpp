/*
 * Keeps one merged set of reference-rate days built from two sources, the daily file and the
 * history, each with its own CRatesFetch, cache file and last fault. Open reads both caches and
 * then fetches. Each finished fetch passes through OnFetched, which records the fault and, on
 * success, replaces the cache and merges the days through Take before Changed runs. HistoryWanted
 * and m_historyAsked decide when the history is fetched.
 */
#include "rates/RatesFiles.h"

#include "rates/CacheFile.h"
#include "rates/RateChoice.h"
#include "rates/SourceAddress.h"

namespace {

const char* CacheName(bool history) {
    return history ? "eurofxref-hist-90d.xml" : "eurofxref-daily.xml";
}

} // namespace

CRatesFiles::CRatesFiles(const Downloads& downloads, const CString& userAgent, Changed changed)
    : m_changed(std::move(changed)), m_dailyFetch(downloads(), userAgent),
      m_historyFetch(downloads(), userAgent), m_rates(std::make_shared<CReferenceRates>()) {}

void CRatesFiles::Open(const CString& dailyAddress, const CString& historyAddress) {
    m_dailyAddress = dailyAddress;
    m_historyAddress = historyAddress;
    // The history is taken first: Take lets later days replace earlier ones of the same date, so
    // for a date both caches hold, the daily cache's day wins.
    ReadCache(File::History);
    ReadCache(File::Daily);
    Fetch(File::Daily);
    if (HistoryWanted()) {
        Fetch(File::History);
    }
}

void CRatesFiles::Reload(const CString& dailyAddress, const CString& historyAddress) {
    m_dailyAddress = dailyAddress;
    m_historyAddress = historyAddress;
    Fetch(File::Daily);
    if (m_historyAsked || HistoryWanted()) {
        Fetch(File::History);
    }
}

void CRatesFiles::Cancel() {
    m_dailyFetch.Cancel();
    m_historyFetch.Cancel();
}

// A cache that no longer reads as reference rates is passed over.
void CRatesFiles::ReadCache(File file) {
    const std::optional<CString> document = CCacheFile(CacheName(file == File::History)).Read();
    RatesProblem problem = RatesProblem::None;
    if (document) {
        Take(file, CReferenceRates::FromXml(*document, problem));
    }
}

// The history is wanted until one is held that reaches the newest
// publication held.
bool CRatesFiles::HistoryWanted() const {
    // Example: if the history taken ends three days before the newest day held, the history is
    // wanted; it is also wanted if nothing is held or no history was taken.
    return !m_historyNewest || m_rates->Empty() || *m_historyNewest < m_rates->Newest().date;
}

void CRatesFiles::Take(File file, const CReferenceRates& rates) {
    if (rates.Empty()) {
        return;
    }
    // A new set is built and swapped in rather than changed in place, so a pointer handed out
    // earlier by Rates keeps the days it had.
    auto merged = std::make_shared<CReferenceRates>(*m_rates);
    merged->Merge(rates);
    m_rates = std::move(merged);
    if (file == File::History) {
        // These bounds describe the last history taken on its own, not the merged set; Cover and
        // HistoryMayHold rely on that.
        m_historyOldest = rates.Oldest().date;
        m_historyNewest = rates.Newest().date;
    }
}

void CRatesFiles::Fetch(File file) {
    const bool history = file == File::History;
    const CString& url = history ? m_historyAddress : m_dailyAddress;
    CRatesFetch& fetch = history ? m_historyFetch : m_dailyFetch;
    std::optional<FetchFault>& fault = history ? m_historyFault : m_dailyFault;
    // The history counts as asked even when its address fails to parse, so Reload asks for it
    // again.
    m_historyAsked = m_historyAsked || history;
    const std::optional<CSourceAddress> address = CSourceAddress::Parse(url);
    if (!address) {
        // A fetch still running for this file is abandoned so its late answer cannot overwrite the
        // NotAllowed fault; Changed does not run on this path.
        fetch.Cancel();
        fault = FetchFault::NotAllowed(url);
        // A bad daily address clears the offline flag; a bad history address leaves it as it was.
        m_offline = m_offline && history;
        return;
    }
    fetch.Start(*address, [this, file](FetchResult result) { OnFetched(file, std::move(result)); });
}

// A file that passed every check replaces the cache; a failure keeps it. A
// daily file newer than the history held asks for the history.
void CRatesFiles::OnFetched(File file, FetchResult result) {
    const bool history = file == File::History;
    (history ? m_historyFault : m_dailyFault) = result.fault;
    if (!result.fault) {
        CCacheFile(CacheName(history)).Replace(result.body);
        Take(file, result.rates);
    }
    if (!history) {
        // Only the daily fetch sets the flag, and only for a download that ended with
        // NoConnection; any other result clears it.
        m_offline = result.fault && result.fault->kind == FetchFault::Kind::Download &&
                    result.fault->outcome == DownloadResponse::Outcome::NoConnection;
        // A successful daily fetch asks for the history only if it was not yet asked in this run.
        if (!result.fault && !m_historyAsked && HistoryWanted()) {
            Fetch(File::History);
        }
    }
    m_changed();
}

bool CRatesFiles::Cover(const CCalendarDate& day) const {
    // A day on or after the newest held is covered, since the newest publication answers for it.
    // Otherwise the day must fall inside the history's own bounds, so a day between the history's
    // end and a newer daily file is not covered.
    return !m_rates->Empty() &&
           (day >= m_rates->Newest().date ||
            (m_historyOldest && *m_historyOldest <= day && day <= *m_historyNewest));
}

bool CRatesFiles::HistoryMayHold(const CCalendarDate& day) const {
    // Before any history is taken, every day may be in it; once one is, a day older than its first
    // day is ruled out.
    return m_historyFetch.Running() && !(m_historyOldest && day < *m_historyOldest);
}

RatesStatus CRatesFiles::Status(const CCalendarDate& today) const {
    RatesStatus status;
    status.loading = m_dailyFetch.Running() || m_historyFetch.Running();
    status.daily = m_dailyFault;
    status.history = m_historyFault;
    status.offline = m_offline;
    if (!m_rates->Empty()) {
        status.newest = m_rates->Newest().date;
        // Stale means the newest day held lies more than RateChoice::kDaysBack days before today.
        status.stale = today.DayNumber() - status.newest->DayNumber() > RateChoice::kDaysBack;
    }
    return status;
}

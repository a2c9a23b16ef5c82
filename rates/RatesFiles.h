#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"
#include "rates/RatesFetch.h"
#include "rates/ReferenceRates.h"
#include "system/Download.h"

#include <functional>
#include <memory>
#include <optional>

// The state of the published files, for the dialog's status line.
struct RatesStatus {
    bool loading = false;                // a fetch runs
    std::optional<FetchFault> daily;     // why the last fetch of the daily file failed
    std::optional<FetchFault> history;   // the same for the history
    bool offline = false;                // the daily file's server was not reached
    std::optional<CCalendarDate> newest; // the newest publication held
    bool stale = false;                  // the newest is more than a week before today
};

// The published files: the daily reference rates and the 90-day history,
// merged into one set of days, read from the user's cache at once and
// fetched anew; a file that passed every check replaces its cache, a
// failure keeps it. It reaches the network only through the downloads it is
// given; Changed runs (on the window thread, never inside a call of the
// caller's) when a fetch ended.
class CRatesFiles {
public:
    using Downloads = std::function<std::unique_ptr<CDownload>()>;
    using Changed = std::function<void()>;

    CRatesFiles(const Downloads& downloads, const CString& userAgent, Changed changed);

    // The cached files, and the daily file fetched, and the history too
    // unless the cache holds one that reaches the newest publication (a
    // daily file newer than it asks for it once it came).
    void Open(const CString& dailyAddress, const CString& historyAddress);
    // Both files again ("Erneut laden"); the history when it was asked for
    // or is wanted.
    void Reload(const CString& dailyAddress, const CString& historyAddress);
    void Cancel(); // Changed does not run for the fetches abandoned

    // Every day held, newest first; never null. A new set once a file came.
    const std::shared_ptr<const CReferenceRates>& Rates() const { return m_rates; }
    // Whether the days held answer for the day: the newest publication or
    // later, or a day of the history. A day between the history and a newer
    // daily file is not: publications between them are not held.
    bool Cover(const CCalendarDate& day) const;
    // Whether the history on its way may hold the day.
    bool HistoryMayHold(const CCalendarDate& day) const;
    bool DailyRunning() const { return m_dailyFetch.Running(); }
    bool HistoryRunning() const { return m_historyFetch.Running(); }
    // Whether the daily file or the history failed on its last fetch.
    bool Failed() const { return m_dailyFault || m_historyFault; }
    // Stale against today: the newest publication more than a week before it.
    RatesStatus Status(const CCalendarDate& today) const;

private:
    enum class File { Daily, History };

    void ReadCache(File file);
    void Fetch(File file);
    void OnFetched(File file, FetchResult result);
    void Take(File file, const CReferenceRates& rates);
    bool HistoryWanted() const;

    Changed m_changed;
    CString m_dailyAddress;
    CString m_historyAddress;
    CRatesFetch m_dailyFetch;
    CRatesFetch m_historyFetch;
    std::shared_ptr<const CReferenceRates> m_rates;
    std::optional<CCalendarDate> m_historyOldest; // the days the history covers
    std::optional<CCalendarDate> m_historyNewest;
    std::optional<FetchFault> m_dailyFault;
    std::optional<FetchFault> m_historyFault;
    bool m_offline = false;
    bool m_historyAsked = false; // in this run
};

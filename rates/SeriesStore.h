#pragma once

#include "base/String.h"
#include "rates/RatesClock.h"
#include "rates/RatesFetch.h"
#include "rates/ReferenceRates.h"
#include "rates/SeriesRequest.h"
#include "system/Download.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A window of the data service's series that is held, and its days: all
// the service had for those currencies then; none where it answered that
// the window holds no rate.
struct HeldSeries {
    CSeriesRequest window;
    CReferenceRates days;
};

// The data service's series, as this run had them and as the user's cache
// keeps them: what is held answers every question whose window it
// contains, whichever question fetched it (the dialog's pair, a list's
// currencies and years). A window that passed every check is kept in the
// cache once it has ended (before today: later publications cannot change
// it); the service's own "no results" answer is held for the run; a fault is
// remembered until the caller forgets it. The requests go to the address of
// the flow ("Zeitreihen") followed by the series' key and window.
//
// Held series are shared and never change: what the store hands out stays
// valid whatever the store takes in later.
class CSeriesStore {
public:
    using Downloads = std::function<std::unique_ptr<CDownload>()>;
    using Done = std::function<void()>;

    CSeriesStore(const CRatesClock& clock, const Downloads& downloads, const CString& userAgent);

    void SetFlow(const CString& flow);
    // The series held in this run whose window contains the one given; null
    // when none does.
    std::shared_ptr<const HeldSeries> Held(const CSeriesRequest& needed) const;
    // The same, else a window of the cache that contains it, held from now
    // on; null when neither has one.
    std::shared_ptr<const HeldSeries> Load(const CSeriesRequest& needed);
    // The fault of the last fetch of this window, until forgotten.
    std::optional<FetchFault> Fault(const CSeriesRequest& request) const;

    // Fetches the window, abandoning a fetch that runs. Done runs on the
    // window thread once the answer is held or its fault remembered, never
    // inside Fetch. False, with the fault remembered, when the flow's
    // address is not allowed: nothing is asked.
    bool Fetch(const CSeriesRequest& request, Done done);
    bool Fetching(const CSeriesRequest& request) const;
    bool Running() const { return m_fetch.Running(); }
    void Cancel(); // Done does not run for the fetch abandoned

    void ForgetFaults();
    // "Erneut laden": a window without results is asked again.
    void ForgetNoResults();

private:
    CString FlowAddress() const; // the flow's address, ending in "/"
    void OnFetched(const CSeriesRequest& request, FetchResult result, const Done& done);
    std::shared_ptr<const HeldSeries> FromCache(const CSeriesRequest& needed);

    const CRatesClock& m_clock;
    CString m_flow;
    CRatesFetch m_fetch;
    std::optional<CSeriesRequest> m_fetching;
    std::vector<std::shared_ptr<const HeldSeries>> m_held;
    std::optional<std::vector<CSeriesRequest>> m_cached; // the cache's windows, once listed
    std::vector<std::pair<CSeriesRequest, FetchFault>> m_faults;
};

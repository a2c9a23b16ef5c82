#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"
#include "core/CrossRate.h"
#include "framework/Dialog.h"
#include "rates/RateChoice.h"
#include "rates/RatesFetch.h"
#include "rates/ReferenceRates.h"
#include "rates/SeriesRequest.h"

#include <optional>
#include <utility>
#include <vector>

// The dialog "EZB-Referenzkurs": the rate between two currencies from the
// euro reference rates, of the newest publication or of a chosen day. It
// shows the cached rates at once and fetches the newest when it opens (the
// 90-day history when a day is first asked for, and for a day before the
// history the pair's series from the data service), without blocking.
// After IDOK its members hold what the main dialog takes over.
class CReferenceRateDlg : public CDialog {
public:
    // The currencies preselected where the names are codes of the list. A
    // fetch has the time limit given, for the whole request.
    CReferenceRateDlg(const CString& baseName, const CString& valueName, CWnd* pParent = nullptr,
                      std::chrono::milliseconds timeLimit = CDownload::kTimeLimit);

    CString m_strBasis;         // base currency code
    CString m_strWert;          // value currency code
    CString m_strKurs;          // units of the base per unit of the value, 7 places
    std::uint32_t m_nNkBasis{}; // the currencies' minor units
    std::uint32_t m_nNkWert{};

    // The day the dialog counts from: the newest rates are for it, and later
    // days lie in the future. The machine's day unless set before DoModal.
    CCalendarDate m_today = CCalendarDate::Today();

protected:
    bool OnInitDialog() override;
    void OnOK() override; // "Übernehmen"
    void OnCancel() override;
    const MessageMap* GetMessageMap() const override;

    void OnChoiceChange();
    void OnErneutLaden();

private:
    enum class RatesFile { Daily, History };

    // What the current choice gives: a rate, or the reason why there is none.
    struct Choice : RateChoice {
        CString base;
        CString value;
        CString hint;                         // shown under the rate; for no rate, why
        std::optional<CSeriesRequest> series; // for a day before the history
        // The days the rate is chosen from, which the chart shows; null for
        // a day before the history without its series.
        const CReferenceRates* source = nullptr;
    };

    void ReadCache(RatesFile file);
    void Fetch(RatesFile file);
    void OnFetched(RatesFile file, FetchResult result);
    void TakeRates(const CReferenceRates& rates);
    void FillLists();
    void SelectCode(int nID, const CString& code);
    CString SelectedCode(int nID) const;
    Choice CurrentChoice();
    void ChooseFromSeries(Choice& choice, const CString& dateText);
    const CReferenceRates* SeriesFor(const CSeriesRequest& request);
    void FetchSeries(const CSeriesRequest& request);
    void OnSeriesFetched(const CSeriesRequest& request, FetchResult result);
    CString Hint(const Choice& choice) const;
    void ShowChoice();
    void ShowChart(const Choice& choice);
    void ShowStatus();
    CString Failures() const;
    // Asks before an old or an imprecise rate is taken; false: take nothing.
    bool ConfirmTaking(Choice& choice);
    void Take(const Choice& choice);

    CString m_strPreferredBase;
    CString m_strPreferredValue;
    CReferenceRates m_rates;
    std::vector<CString> m_codes; // the lists' entries, in order
    const std::chrono::milliseconds m_timeLimit;
    CRatesFetch m_dailyFetch;
    CRatesFetch m_historyFetch;
    CRatesFetch m_seriesFetch;
    // The series had in this run, each with its request; empty where the
    // service had no rates in the window.
    std::vector<std::pair<CSeriesRequest, CReferenceRates>> m_series;
    std::optional<CSeriesRequest> m_seriesAsked;  // of the last fetch
    std::optional<CSeriesRequest> m_seriesFailed; // the failed one, until asked again
    CString m_strSeriesFailure;
    bool m_bHistoryRequested = false;
    CString m_strDailyFailure; // why the last fetch of each file failed, or empty
    CString m_strHistoryFailure;
    bool m_bOffline = false; // the daily file's server was not reached
};

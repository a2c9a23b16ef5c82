#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"
#include "framework/Dialog.h"
#include "rates/RatesClock.h"
#include "rates/RatesSource.h"

#include <chrono>
#include <optional>
#include <vector>

// The dialog "EZB-Referenzkurs": the rate between two currencies from the
// euro reference rates, of the newest publication or of a chosen day. It
// presents what its rates source (CRatesSource) answers and forwards the
// user's keys to it: the source decides what is asked and when.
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

    void OnBasisChosen();
    void OnWertChosen();
    void OnFieldEdited();
    void OnFieldLeft();
    void OnPause();
    void OnErneutLaden();
    void OnMonat();
    void OnKopieren();

private:
    // The machine's steady clock, and the dialog's day.
    class Clock final : public CRatesClock {
    public:
        explicit Clock(const CCalendarDate& today) : m_today(today) {}
        std::chrono::steady_clock::time_point Now() const override;
        CCalendarDate Today() const override { return m_today; }

    private:
        const CCalendarDate& m_today;
    };

    // A currency of the pair with a fixed rate to the euro, and the other.
    struct Fixed {
        CString code;
        CString rate; // units per euro, with a decimal comma
        CCalendarDate euroDay;
        CString otherCode;
        CString otherRate;
    };

    RatesAddresses Addresses() const;
    void Chosen(int nID, CString RatesQuestion::*field);
    void Edited(RatesQuestion question);
    void WaitForThePause();
    void Show();
    void ShowLists();
    void ShowAnswer(const RatesAnswer& answer);
    void ShowChart(const RatesAnswer& answer);
    static CString Stand(const RatesAnswer& answer);
    static CString CopyLine(const RatesAnswer& answer);
    CString Hint(const RatesAnswer& answer) const;
    static std::optional<Fixed> FixedPart(const RatesAnswer& answer);
    CString StatusText(const RatesStatus& status) const;
    CString FailureText(const FetchFault& fault) const;
    // Asks before an old or an imprecise rate is taken; false: take nothing.
    bool ConfirmTaking(RatesAnswer& answer);
    void Take(const RatesAnswer& answer);

    CString m_strPreferredBase;
    CString m_strPreferredValue;
    const std::chrono::milliseconds m_timeLimit;
    Clock m_clock;
    CRatesSource m_source;
    std::vector<CString> m_listed;    // the codes the lists show, in order
    bool m_bShowing = false;          // the dialog itself changes the fields
    bool m_bTakeWhenAnswered = false; // Enter came while the answer was on its way
};

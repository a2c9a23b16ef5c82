#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"
#include "framework/Dialog.h"
#include "rates/MachineClock.h"
#include "rates/RatesSource.h"
#include "texts/RatesSentences.h"

#include <chrono>
#include <vector>

// The dialog "EZB-Referenzkurs": the rate between two currencies from the
// euro reference rates, of the newest publication or of a chosen day. It
// presents what its rates source (CRatesSource) answers in the lines of
// CRatesSentences and forwards the user's keys to the source, which decides
// what is asked and when. After IDOK its members hold what the main dialog
// takes over.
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
    void OnListeUmrechnen();

private:
    RatesAddresses Addresses() const;
    void OnAnswerCame();
    void Chosen(int nID, CString RatesQuestion::*field);
    void Edited(const RatesQuestion& question);
    void WaitForThePause();
    void Show();
    void ShowLists();
    void ShowChart(const RatesAnswer& answer);
    void TakeOrTell(RatesAnswer answer);
    // Asks before an old or an imprecise rate is taken; false: take nothing.
    bool ConfirmTaking(RatesAnswer& answer);
    void Take(const RatesAnswer& answer);

    CString m_strPreferredBase;
    CString m_strPreferredValue;
    const std::chrono::milliseconds m_timeLimit;
    CMachineClock m_clock;
    CRatesSentences m_sentences;
    CRatesSource m_source;
    std::vector<CString> m_listed; // the codes the lists show, in order
    bool m_bShowing = false;       // the dialog itself changes the fields
};

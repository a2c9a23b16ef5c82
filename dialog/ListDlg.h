#pragma once

#include "base/String.h"
#include "framework/Dialog.h"
#include "list/ListConversion.h"
#include "list/ListPreview.h"
#include "rates/MachineClock.h"
#include "rates/SeriesStore.h"
#include "texts/ListSentences.h"

#include <chrono>
#include <memory>

// The dialog "Liste umrechnen": a list of transactions converted into euro
// (CListConversion). It shows the file's first lines and the columns found,
// which the user may choose otherwise, converts by day or by month as the
// rates dialog's box says, asks for the output with the system's save
// dialog, shows the work's progress and its summary; "Abbrechen" stops the
// work with nothing left behind, and closes the dialog when none runs.
class CListDlg : public CDialog {
public:
    CListDlg(const CString& input, bool monthly, CWnd* pParent,
             std::chrono::milliseconds timeLimit = CDownload::kTimeLimit);

protected:
    bool OnInitDialog() override;
    void OnOK() override;     // "Umrechnen..."
    void OnCancel() override; // "Abbrechen"
    const MessageMap* GetMessageMap() const override;

    void OnStep();

private:
    ListOptions Options() const;
    void Working(bool working);
    void Step();

    CString m_input;
    bool m_monthly;
    CMachineClock m_clock;
    CListSentences m_sentences;
    CSeriesStore m_series;
    ListPreview m_preview;
    std::unique_ptr<CListConversion> m_conversion;
};

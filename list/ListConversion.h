#pragma once

#include "base/String.h"
#include "list/ExportColumns.h"
#include "list/ExportReader.h"
#include "list/LineAmount.h"
#include "rates/CurrencyRates.h"
#include "rates/RatesClock.h"
#include "rates/SeriesRequest.h"
#include "rates/SeriesStore.h"
#include "system/FileReader.h"
#include "system/FileReplacement.h"
#include "texts/ListSentences.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// How a list is converted.
struct ListOptions {
    bool monthly = false; // the month's averages (the VAT return), else the day's rates
    ColumnChoice columns;
    CString accountCurrency; // the currency of every amount where the file names none
};

// What a conversion did.
struct ListSummary {
    std::size_t converted = 0;         // transactions with their amount in euro
    std::size_t withoutRate = 0;       // transactions that say on their line why they have none
    std::vector<int> firstWithoutRate; // the first kListedLines of their line numbers
    int requests = 0;                  // of the data service
};

// The conversion of a whole export into euro: every line as it was, byte
// for byte, the header and each transaction with four fields appended
// ("Kurs", "Kurs vom", "Betrag EUR", "Quelle") in the file's own decimal
// mark, quoting and encoding. The book's currency is the euro; each line's
// rate is its currency's for the line's day (CurrencyRates), or its
// month's average. Amount ÷ rate is exact, rounded half up to cents once.
//
// It reads the file twice and holds no more than a line and a piece of it:
// first for its shape, its currencies and its days; then the series that
// the lines need are asked for, one request per part of the file's range
// for all its currencies together (the store's cache answers what it
// holds); then the output is written under a temporary name beside the
// output file and put in its place once whole. A failure, or Cancel, leaves
// nothing behind, and the input is never written.
//
// Step does a part of the work at a time, so that a window stays live and
// a command line can be stopped between steps; Changed runs (on the window
// thread) when a request ended while Step said Waiting.
class CListConversion {
public:
    static constexpr std::size_t kListedLines = 10;
    enum class State { Working, Waiting, Done, Failed };
    enum class Failure {
        None,
        Unreadable,
        Empty,
        Binary,
        TooLong,
        NoHeader,
        NotWritable,
        InputAsOutput,
        FetchFailed,
        Cancelled,
    };
    using Changed = std::function<void()>;

    // The sentences name each line's source and the run's end.
    CListConversion(const CString& input, const CString& output, const ListOptions& options,
                    CSeriesStore& series, const CRatesClock& clock, const CListSentences& sentences,
                    Changed changed);

    State Step();
    void Cancel();

    // How far the work is, from 0 to 1.
    double Progress() const;
    const ListSummary& Summary() const { return m_summary; }
    Failure Failed() const { return m_failure; }
    // The summary once done, or why nothing was written.
    CString Report() const;

    // Why the file is no export, seen at a line read before its header was
    // found (Binary, NoHeader), or None.
    static Failure BeforeHeader(const ExportLine& line);
    // Why the reading ended before the file's end (Unreadable, TooLong), or
    // None.
    static Failure EndFailure(const CExportReader& reader);

private:
    enum class Phase { Opening, Scanning, Fetching, Converting, Finished };

    // A line after the header as the conversion sees it.
    struct Question;
    Question Ask(const ExportLine& line) const;

    State Open();
    State Scan();
    State Fetch();
    State Convert();
    State Fail(Failure failure);
    void Plan();
    void NeedRate(const Question& question);
    CString Appended(const ExportLine& line);
    CString Fields(std::initializer_list<CString> values) const;
    CString Encoded(const CString& text) const;

    CString m_input;
    CString m_output;
    ListOptions m_options;
    CSeriesStore& m_series;
    const CListSentences& m_sentences;
    Changed m_changed;
    CCalendarDate m_today;

    Phase m_phase = Phase::Opening;
    Failure m_failure = Failure::None;
    std::optional<FetchFault> m_fault;
    std::unique_ptr<CFileReader> m_file;
    std::unique_ptr<CExportReader> m_reader;
    std::unique_ptr<CFileReplacement> m_written;
    ExportLine m_line;

    // What the first reading found.
    bool m_utf8 = true;       // every line is UTF-8
    bool m_multiByte = false; // and some has a character beyond ASCII
    int m_commaVotes = 0;
    int m_pointVotes = 0;
    DecimalMark m_mark = DecimalMark::Comma;
    std::vector<CString> m_codes; // that need published rates, sorted
    std::optional<CCalendarDate> m_firstDay;
    std::optional<CCalendarDate> m_lastDay;

    std::deque<CSeriesRequest> m_parts; // still to be held
    bool m_asked = false;               // the first part was asked for by this run
    CCurrencyRates m_rates;
    ListSummary m_summary;
};

// Why a list could not be converted, in a line.
CString ListFailureText(CListConversion::Failure failure, const CString& input,
                        const CString& output, const std::optional<FetchFault>& fault,
                        const CListSentences& sentences);

// The output of a list when the user names none: "umsaetze.csv" gives
// "umsaetze-EUR.csv" beside it.
CString ListOutputFor(const CString& input);

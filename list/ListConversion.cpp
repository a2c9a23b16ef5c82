#include "list/ListConversion.h"

#include "list/LineDay.h"
#include "profile/TextEncoding.h"
#include "rates/Currencies.h"
#include "rates/RateChoice.h"
#include "system/FileNames.h"

#include <algorithm>

namespace {

// Lines per step: a few milliseconds of work.
constexpr int kLinesPerStep = 2000;
// A request asks for this many observations at most (about 110 bytes each
// in the service's answer): well within a download's and a cached file's
// limit of 1 MiB.
constexpr long long kObservationsPerRequest = 4000;
// The reading's share of the work; the writing takes the rest.
constexpr double kReadingShare = 0.4;

constexpr std::string_view kHeaderNames[] = {"Kurs", "Kurs vom", "Betrag EUR", "Quelle"};

CString Capitals(std::string_view text) {
    CString upper(TrimmedBlanks(text));
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}

// "1,1752" or "1.1752": a number in the file's decimal mark.
CString InMark(CString number, DecimalMark mark) {
    std::replace(number.begin(), number.end(), mark == DecimalMark::Comma ? '.' : ',',
                 mark == DecimalMark::Comma ? ',' : '.');
    return number;
}

// The amount in euro: amount ÷ rate, exact, half up to cents by its
// magnitude; no sign for what rounds to zero.
CString EuroAmount(const LineAmount& amount, std::string_view rate, DecimalMark mark) {
    const bool zero = amount.magnitude.find_first_not_of("0.") == CString::npos;
    const CString magnitude =
        zero ? CString("0,00") : CCrossRate::Rounded(amount.magnitude, rate, 2).value_or("");
    const bool shownZero = magnitude.find_first_not_of("0,") == CString::npos;
    return InMark((amount.negative && !shownZero ? "-" : "") + magnitude, mark);
}

// The rate's day as the column "Kurs vom" writes it.
CString RateDay(const CurrencyRate& rate) {
    if (rate.euro) {
        return {};
    }
    return rate.monthly && !rate.fixed ? rate.day.German().substr(3) : rate.day.German();
}

} // namespace

// A transaction's questions: its day, amount and currency as the line writes
// them; Kept for a line that is no transaction.
struct CListConversion::Question {
    enum class Kind { Kept, FewerFields, NoDay, NoAmount, NoCurrency, Rate };
    Kind kind = Kind::Kept;
    CString dayText;
    CString amountText;
    std::optional<CCalendarDate> day;
    CString code;
};

CListConversion::CListConversion(const CString& input, const CString& output,
                                 const ListOptions& options, CSeriesStore& series,
                                 const CRatesClock& clock, const CListSentences& sentences,
                                 Changed changed)
    : m_input(input), m_output(output), m_options(options), m_series(series),
      m_sentences(sentences), m_changed(std::move(changed)), m_today(clock.Today()) {}

CListConversion::State CListConversion::Step() {
    switch (m_phase) {
    case Phase::Opening:
        return Open();
    case Phase::Scanning:
        return Scan();
    case Phase::Fetching:
        return Fetch();
    case Phase::Converting:
        return Convert();
    case Phase::Finished:
        break;
    }
    return m_failure == Failure::None ? State::Done : State::Failed;
}

CListConversion::State CListConversion::Fail(Failure failure) {
    m_failure = failure;
    m_phase = Phase::Finished;
    m_written.reset(); // the temporary file goes
    m_reader.reset();
    m_file.reset();
    return State::Failed;
}

void CListConversion::Cancel() {
    if (m_phase != Phase::Finished) {
        m_series.Cancel();
        Fail(Failure::Cancelled);
    }
}

// The output's place is checked before the work: the input itself is
// never written, by any path.
CListConversion::State CListConversion::Open() {
    m_file = std::make_unique<CFileReader>(m_input);
    if (!m_file->IsOpen()) {
        return Fail(Failure::Unreadable);
    }
    if (m_file->Size() == 0) {
        return Fail(Failure::Empty);
    }
    if (m_file->IsSameFile(m_output)) {
        return Fail(Failure::InputAsOutput);
    }
    const FileNames::Parts output = FileNames::Split(m_output);
    m_written = std::make_unique<CFileReplacement>(CFileDirectory(output.directory), output.name,
                                                   FileSharing::AsUsual);
    if (!m_written->IsOpen()) {
        return Fail(Failure::NotWritable);
    }
    m_reader = std::make_unique<CExportReader>(*m_file, m_options.columns);
    m_phase = Phase::Scanning;
    return State::Working;
}

CListConversion::Question CListConversion::Ask(const ExportLine& line) const {
    Question question;
    const std::optional<ExportColumns>& columns = m_reader->Columns();
    if (!line.afterHeader || !columns) {
        return question;
    }
    const auto field = [&line](std::size_t index) {
        return index < line.fields.size() ? ExportText(line.Field(index)) : CString();
    };
    question.dayText = field(columns->date);
    question.amountText = field(columns->amount);
    question.day = ReadLineDay(question.dayText, columns->dateInUtc, m_today);
    const bool amount = HoldsAmount(question.amountText);
    if (!question.day && !amount) {
        return question; // a closing balance, a blank line: kept as it is
    }
    question.code = columns->currency
                        ? Capitals(field(*columns->currency))
                        : (!columns->noteCurrency.empty() ? columns->noteCurrency
                                                          : Capitals(m_options.accountCurrency));
    using Kind = Question::Kind;
    question.kind = line.fields.size() < m_reader->HeaderFields() ? Kind::FewerFields
                    : !question.day                               ? Kind::NoDay
                    : !amount                                     ? Kind::NoAmount
                    : question.code.empty()                       ? Kind::NoCurrency
                                                                  : Kind::Rate;
    return question;
}

CListConversion::Failure CListConversion::EndFailure(const CExportReader& reader) {
    if (reader.Failed()) {
        return Failure::Unreadable;
    }
    return reader.TooLong() ? Failure::TooLong : Failure::None;
}

CListConversion::Failure CListConversion::BeforeHeader(const ExportLine& line) {
    if (line.bytes.find('\0') != std::string_view::npos) {
        return Failure::Binary;
    }
    return line.number >= CExportReader::kHeaderSearchLines ? Failure::NoHeader : Failure::None;
}

// The first reading: the file's shape, its decimal mark and encoding, and
// which currencies need published rates for which days.
CListConversion::State CListConversion::Scan() {
    for (int i = 0; i < kLinesPerStep; ++i) {
        if (!m_reader->Next(m_line)) {
            if (const Failure failure = EndFailure(*m_reader); failure != Failure::None) {
                return Fail(failure);
            }
            if (!m_reader->Columns()) {
                return Fail(Failure::NoHeader);
            }
            Plan();
            m_phase = Phase::Fetching;
            return State::Working;
        }
        if (!m_reader->Columns()) {
            if (const Failure failure = BeforeHeader(m_line); failure != Failure::None) {
                return Fail(failure);
            }
        }
        m_utf8 = m_utf8 && IsValidUtf8(m_line.bytes);
        m_multiByte = m_multiByte || std::any_of(m_line.bytes.begin(), m_line.bytes.end(),
                                                 [](char c) { return (c & 0x80) != 0; });
        const Question question = Ask(m_line);
        if (question.kind == Question::Kind::Kept) {
            continue;
        }
        if (const std::optional<DecimalMark> shown = DecimalMarkShown(question.amountText)) {
            ++(*shown == DecimalMark::Comma ? m_commaVotes : m_pointVotes);
        }
        if (question.kind == Question::Kind::Rate) {
            NeedRate(question);
        }
    }
    return State::Working;
}

void CListConversion::NeedRate(const Question& question) {
    if (ChooseCurrencyRate(nullptr, question.code, *question.day, m_options.monthly, m_today)
            .problem != CurrencyRate::Problem::NeedsRates) {
        return;
    }
    const auto at = std::lower_bound(m_codes.begin(), m_codes.end(), question.code);
    if (at == m_codes.end() || *at != question.code) {
        m_codes.insert(at, question.code);
    }
    m_firstDay = m_firstDay ? std::min(*m_firstDay, *question.day) : *question.day;
    m_lastDay = m_lastDay ? std::max(*m_lastDay, *question.day) : *question.day;
}

// The file's range for all its currencies in parts small enough for one
// answer each; a part of days reaches a week back before its first day, so
// that every day finds its last publication in one part.
void CListConversion::Plan() {
    m_mark = m_pointVotes > m_commaVotes ? DecimalMark::Point : DecimalMark::Comma;
    m_utf8 = !m_reader->ByteOrderMark().empty() || (m_utf8 && m_multiByte);
    if (m_codes.empty()) {
        return;
    }
    const long long codes = static_cast<long long>(m_codes.size());
    if (m_options.monthly) {
        const long long monthsPerPart = std::max(1LL, kObservationsPerRequest / codes);
        for (CCalendarDate start = m_firstDay->FirstOfMonth(); start <= *m_lastDay;) {
            CCalendarDate end = start.FirstOfMonth(static_cast<int>(monthsPerPart - 1));
            end = std::min(end, m_lastDay->FirstOfMonth());
            m_parts.emplace_back(m_codes, start, end, SeriesFrequency::Monthly);
            start = end.FirstOfMonth(1);
        }
        return;
    }
    const long long daysPerPart =
        std::max(2 * RateChoice::kDaysBack, kObservationsPerRequest * 7 / 5 / codes);
    long long start = m_firstDay->DayNumber() - RateChoice::kDaysBack;
    for (;;) {
        const long long end = std::min(start + daysPerPart - 1, m_lastDay->DayNumber());
        m_parts.emplace_back(m_codes, CCalendarDate::FromDayNumber(start),
                             CCalendarDate::FromDayNumber(end), SeriesFrequency::Daily);
        if (end == m_lastDay->DayNumber()) {
            break;
        }
        start = end - RateChoice::kDaysBack;
    }
}

// Each part from the store's cache or the data service, one request at a
// time; a fault ends the conversion with nothing written.
CListConversion::State CListConversion::Fetch() {
    while (!m_parts.empty()) {
        const CSeriesRequest& part = m_parts.front();
        if (const std::shared_ptr<const HeldSeries> held = m_series.Load(part)) {
            m_rates.Add(held->days);
            m_parts.pop_front();
            m_asked = false;
            continue;
        }
        if (m_series.Fetching(part)) {
            return State::Waiting;
        }
        if (m_asked && m_series.Fault(part)) {
            m_fault = m_series.Fault(part);
            return Fail(Failure::FetchFailed);
        }
        m_asked = true; // an earlier run's fault is asked again
        if (!m_series.Fetch(part, m_changed)) {
            m_fault = m_series.Fault(part);
            return Fail(Failure::FetchFailed);
        }
        ++m_summary.requests;
        return State::Waiting;
    }
    m_file = std::make_unique<CFileReader>(m_input);
    if (!m_file->IsOpen()) {
        return Fail(Failure::Unreadable);
    }
    m_reader = std::make_unique<CExportReader>(*m_file, m_options.columns);
    m_phase = Phase::Converting;
    m_written->Write(m_reader->ByteOrderMark());
    return State::Working;
}

// The second reading: every line as it was, the four fields appended to
// the header and to each transaction.
CListConversion::State CListConversion::Convert() {
    for (int i = 0; i < kLinesPerStep; ++i) {
        if (!m_reader->Next(m_line)) {
            if (const Failure failure = EndFailure(*m_reader); failure != Failure::None) {
                return Fail(failure);
            }
            if (!m_written->Commit()) {
                return Fail(Failure::NotWritable);
            }
            m_phase = Phase::Finished;
            m_reader.reset();
            m_file.reset();
            return State::Done;
        }
        if (!m_written->Write(m_line.bytes) || !m_written->Write(Appended(m_line)) ||
            !m_written->Write(m_line.lineEnd)) {
            return Fail(Failure::NotWritable);
        }
    }
    return State::Working;
}

// What the line gets appended: nothing for a line that is no transaction.
CString CListConversion::Appended(const ExportLine& line) {
    if (line.header) {
        return Fields({CString(kHeaderNames[0]), CString(kHeaderNames[1]), CString(kHeaderNames[2]),
                       CString(kHeaderNames[3])});
    }
    const Question question = Ask(line);
    using Kind = Question::Kind;
    if (question.kind == Kind::Kept) {
        return {};
    }
    CString source;
    std::optional<LineAmount> amount;
    if (question.kind == Kind::FewerFields) {
        source = m_sentences.FewerFields(line.fields.size(), m_reader->HeaderFields());
    } else if (question.kind == Kind::NoDay) {
        source = m_sentences.NotADay(question.dayText);
    } else if (!(amount = ReadLineAmount(question.amountText, m_mark))) {
        source = m_sentences.NotAnAmount(question.amountText);
    } else if (question.kind == Kind::NoCurrency) {
        source = m_sentences.NoCurrency();
    } else {
        const CurrencyRate rate =
            ChooseCurrencyRate(&m_rates, question.code, *question.day, m_options.monthly, m_today);
        source = m_sentences.Source(rate);
        if (rate.problem == CurrencyRate::Problem::None) {
            ++m_summary.converted;
            return Fields({InMark(rate.rate, m_mark), RateDay(rate),
                           EuroAmount(*amount, rate.rate, m_mark), source});
        }
    }
    ++m_summary.withoutRate;
    if (m_summary.firstWithoutRate.size() < kListedLines) {
        m_summary.firstWithoutRate.push_back(line.number);
    }
    return Fields({{}, {}, {}, source});
}

// Each field after the file's separator, in its encoding; quoted when the
// header's fields all are, else where a field needs it. No field begins with
// "=", "+", "-" or "@" but a number, which a spreadsheet would run as a
// formula: every source begins with the program's own words or a quote
// mark, whatever the file smuggled into it.
CString CListConversion::Fields(std::initializer_list<CString> values) const {
    const char separator = m_reader->Separator();
    CString fields;
    for (const CString& text : values) {
        const bool quote = m_reader->HeaderQuoted() ||
                           text.find_first_of(CString(1, separator) + "\"\r\n") != CString::npos;
        fields += separator;
        if (!quote) {
            fields += Encoded(text);
            continue;
        }
        fields += '"';
        for (const char c : Encoded(text)) {
            fields += c == '"' ? CString("\"\"") : CString(1, c);
        }
        fields += '"';
    }
    return fields;
}

// UTF-8 for a file in UTF-8; Windows-1252 for every other, where a
// character that 1252 has not (none of the program's own) is a "?".
CString CListConversion::Encoded(const CString& text) const {
    if (m_utf8) {
        return text;
    }
    if (std::optional<CString> bytes = Utf8ToWindows1252(text)) {
        return *bytes;
    }
    CString bytes;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() && (text[i + length] & 0xC0) == 0x80) {
            ++length;
        }
        bytes += Utf8ToWindows1252(text.substr(i, length)).value_or("?");
        i += length;
    }
    return bytes;
}

double CListConversion::Progress() const {
    switch (m_phase) {
    case Phase::Opening:
        return 0;
    case Phase::Scanning:
    case Phase::Converting: {
        const double read = m_file && m_file->Size() > 0
                                ? double(m_reader->Consumed()) / double(m_file->Size())
                                : 0;
        return m_phase == Phase::Scanning ? kReadingShare * read
                                          : kReadingShare + (1 - kReadingShare) * read;
    }
    case Phase::Fetching:
        return kReadingShare;
    case Phase::Finished:
        break;
    }
    return 1;
}

CString CListConversion::Report() const {
    if (m_failure != Failure::None) {
        return ListFailureText(m_failure, m_input, m_output, m_fault, m_sentences);
    }
    return m_sentences.Summary(m_summary.converted, m_summary.firstWithoutRate,
                               m_summary.withoutRate, m_summary.requests,
                               FileNames::Split(m_output).name);
}

CString ListFailureText(CListConversion::Failure failure, const CString& input,
                        const CString& output, const std::optional<FetchFault>& fault,
                        const CListSentences& sentences) {
    using Failure = CListConversion::Failure;
    switch (failure) {
    case Failure::None:
        break;
    case Failure::Unreadable:
        return sentences.Unreadable(input);
    case Failure::Empty:
        return sentences.Empty(input);
    case Failure::Binary:
        return sentences.Binary(input);
    case Failure::TooLong:
        return sentences.TooLong(input);
    case Failure::NoHeader:
        return sentences.NoHeader(input, kDateNames, kAmountNames);
    case Failure::NotWritable:
        return sentences.NotWritable(output);
    case Failure::InputAsOutput:
        return sentences.InputAsOutput(output);
    case Failure::FetchFailed:
        return sentences.FetchFailed(*fault);
    case Failure::Cancelled:
        return sentences.Cancelled();
    }
    return {};
}

CString ListOutputFor(const CString& input) {
    const FileNames::Parts parts = FileNames::Split(input);
    const std::size_t dot = parts.name.rfind('.');
    const CString stem = dot == CString::npos || dot == 0 ? parts.name : parts.name.substr(0, dot);
    return input.substr(0, input.size() - parts.name.size()) + stem + "-EUR.csv";
}

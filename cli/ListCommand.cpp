/*
 * Runs one list conversion on a host's event loop. Start reads the arguments, then builds the
 * series store on the address from the settings file, and the conversion, and queues the first
 * Step. Each Step advances the conversion once and either queues itself again, waits for the
 * conversion's callback to queue it, or finishes. Finish acts only once: it clears the progress
 * line, says the closing line and quits the loop with the exit code. Interrupt cancels the
 * conversion and finishes with code 2.
 */
#include "cli/ListCommand.h"

#include "framework/FormatString.h"
#include "framework/Resources.h"
#include "profile/ProfileFile.h"
#include "res/Resources.h"
#include "res/Version.h"
#include "res/resource.h"
#include "settings/SettingsKeys.h"
#include "system/Download.h"
#include "system/Files.h"
#include "system/SharedDirectory.h"

#include <cmath>

namespace {

// Looks up the string resource and fills its placeholders with the arguments in order.
CString CommandText(unsigned id, std::initializer_list<CString> arguments = {}) {
    return FormatString(FindStringResource(id), arguments);
}

// The data service's address from the program's settings file, the
// dialog's, whatever this program is called.
CString SeriesAddress() {
    using namespace SettingsKeys;
    // The file is Ruvalo.INI in the settings directory, joined with the platform's first path
    // separator.
    const CIniDocument settings =
        CProfileFile(SettingsDirectory() + PathSeparators().front() + "Ruvalo.INI").Load();
    // A missing value in the source section falls back to the key's default address.
    return settings.Read(kQuelleSection, kZeitreihen.name)
        .value_or(CString(kZeitreihen.defaultValue));
}

} // namespace

CListCommand::CListCommand(std::vector<CString> arguments, CCommandHost& host)
    : m_arguments(std::move(arguments)), m_host(host), m_sentences(CDownload::kTimeLimit) {
    // Installed here, before Start, so that every CommandText, including the usage text that
    // ReadArguments shows, can be found.
    InstallResources(ProgramResources());
}

CListCommand::~CListCommand() = default;

// Options in any order, "--" ends them; one input.
bool CListCommand::ReadArguments() {
    std::vector<CString> inputs;
    bool options = true;
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        const CString& argument = m_arguments[i];
        // Copies the next argument into the given string and skips past it; at the end of the list
        // it fails, so an option left without its value, such as a final "-o", is reported as a
        // bad argument.
        const auto value = [&](CString& into) {
            if (i + 1 >= m_arguments.size()) {
                return false;
            }
            into = m_arguments[++i];
            return true;
        };
        // After "--", an empty argument, one not starting with '-', and a lone "-" all count as
        // inputs.
        if (!options || argument.empty() || argument[0] != '-' || argument == "-") {
            inputs.push_back(argument);
        } else if (argument == "--") {
            options = false;
        } else if (argument == "--hilfe" || argument == "--help") {
            m_host.Print(CommandText(IDS_LIST_USAGE) + "\n\n" + CommandText(IDS_LIST_HELP) + "\n");
            // Help ends the run with code 0 and no line on standard error; returning false keeps
            // Start from going on.
            Finish(kConverted, {});
            return false;
        } else if (argument == "--monat") {
            m_options.monthly = true;
        } else if (!(argument == "-o" && value(m_output)) &&
                   !(argument == "--datum" && value(m_options.columns.date)) &&
                   !(argument == "--betrag" && value(m_options.columns.amount)) &&
                   !(argument == "--waehrung" && value(m_options.columns.currency)) &&
                   !(argument == "--kontowaehrung" && value(m_options.accountCurrency))) {
            Finish(kNothingWritten, CommandText(IDS_LIST_BAD_ARGUMENT, {argument}) + "\n" +
                                        CommandText(IDS_LIST_USAGE));
            return false;
        }
    }
    // No input, or more than one, gives the usage text and code 2.
    if (inputs.size() != 1) {
        Finish(kNothingWritten, CommandText(IDS_LIST_USAGE));
        return false;
    }
    m_input = inputs.front();
    if (m_output.empty()) {
        m_output = ListOutputFor(m_input);
    }
    return true;
}

void CListCommand::Start() {
    if (!ReadArguments()) {
        return;
    }
    // The store creates its own downloads through this factory, each with CDownload's time limit.
    m_series = std::make_unique<CSeriesStore>(
        m_clock, [] { return CDownload::Create(CDownload::kTimeLimit); },
        "Ruvalo/" RUVALO_VERSION_DOTTED_TEXT);
    m_series->SetFlow(SeriesAddress());
    // The callback given to the conversion queues a Step on the host's loop; it is the only way a
    // Waiting step goes on.
    m_conversion = std::make_unique<CListConversion>(m_input, m_output, m_options, *m_series,
                                                     m_clock, m_sentences,
                                                     [this] { m_host.Later([this] { Step(); }); });
    // The first Step runs on a later turn of the loop, not inside Start.
    m_host.Later([this] { Step(); });
}

void CListCommand::Step() {
    // Steps still queued after Finish, for example after an Interrupt, do nothing.
    if (m_finished) {
        return;
    }
    switch (m_conversion->Step()) {
    case CListConversion::State::Working:
        m_host.Progress(CommandText(
            IDS_LIST_PROGRESS,
            {std::to_string(static_cast<int>(std::floor(m_conversion->Progress() * 100)))}));
        m_host.Later([this] { Step(); });
        return;
    case CListConversion::State::Waiting:
        m_host.Progress(CommandText(IDS_LIST_LOADING));
        return; // the request's end steps on
    case CListConversion::State::Done:
        // Done gives code 1 when any transaction was left without a rate, otherwise 0.
        Finish(m_conversion->Summary().withoutRate > 0 ? kSomeWithoutRate : kConverted,
               m_conversion->Report());
        return;
    case CListConversion::State::Failed:
        Finish(kNothingWritten, m_conversion->Report());
        return;
    }
}

void CListCommand::Interrupt() {
    if (m_conversion) {
        m_conversion->Cancel();
    }
    // If the run has already finished, Cancel is still called but Finish adds nothing.
    Finish(kNothingWritten, m_sentences.Cancelled());
}

void CListCommand::Finish(int code, const CString& line) {
    if (m_finished) {
        return;
    }
    m_finished = true;
    // An empty line clears any progress shown, before the closing line is written.
    m_host.Progress({});
    if (!line.empty()) {
        m_host.Say(line);
    }
    m_host.Quit(code);
}

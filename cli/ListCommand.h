#pragma once

#include "base/String.h"
#include "cli/CommandHost.h"
#include "list/ListConversion.h"
#include "rates/MachineClock.h"
#include "rates/SeriesStore.h"
#include "texts/ListSentences.h"

#include <memory>
#include <optional>
#include <vector>

// The command line program "ruvalo-liste": converts an export of
// transactions into euro (CListConversion), asking the data service that
// the program's settings file names, with the program's cache:
//   ruvalo-liste [--monat] [-o AUSGABE] [--datum SPALTE] [--betrag SPALTE]
//                [--waehrung SPALTE] [--kontowaehrung CODE] EINGABE
// Without -o it writes EINGABE-EUR.csv beside the input. It exits with 0
// when every transaction was converted, 1 when some were not (the file is
// written, their lines named), 2 when nothing was written; errors and the
// summary go to standard error, the progress too while it is a terminal.
class CListCommand {
public:
    static constexpr int kConverted = 0;
    static constexpr int kSomeWithoutRate = 1;
    static constexpr int kNothingWritten = 2;

    CListCommand(std::vector<CString> arguments, CCommandHost& host);
    ~CListCommand();

    // Starts the work on the host's event loop; it quits the loop with the
    // exit code.
    void Start();
    // A signal or Ctrl+C: nothing is left behind, the program exits with 2.
    void Interrupt();

private:
    bool ReadArguments();
    void Step();
    void Finish(int code, const CString& line);

    std::vector<CString> m_arguments;
    CCommandHost& m_host;
    ListOptions m_options;
    CString m_input;
    CString m_output;
    CMachineClock m_clock;
    CListSentences m_sentences;
    std::unique_ptr<CSeriesStore> m_series;
    std::unique_ptr<CListConversion> m_conversion;
    bool m_finished = false;
};

// The reference rates: reading the 90-day file, fetching it from a local
// server, an old day's rate fetched from the local data service and read,
// opening the dialog with a cache, one paint of the chart of the 90 days
// (laid out and drawn, at the scale QT_SCALE_FACTOR gives), and the longest stall of the
// window thread's event loop while a slow server trickles a file or a series
// (a key waits at most that long). Offscreen; scripts/bench-rates starts the local server
// and names it in RUVALO_BENCH_SERVER.
#include "dialog/ReferenceRateDlg.h"
#include "rates/RateChart.h"
#include "rates/RateChoice.h"
#include "rates/RateSeries.h"
#include "rates/SeriesRequest.h"
#include "res/resource.h"
#include "tests/qt/GuiTest.h"
#include "window/qt/Chart.h"
#include "window/qt/WindowSystem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::string Server() {
    const char* server = std::getenv("RUVALO_BENCH_SERVER");
    return server != nullptr ? server : "http://127.0.0.1:9";
}

std::string Fixture(const std::string& name) {
    return ReadBytes(std::string(RUVALO_RATES_FIXTURES) + "/" + name);
}

void BM_ReadHistoryFile(benchmark::State& state) {
    const std::string document = Fixture("hist-90d.xml");
    for (auto _ : state) {
        RatesProblem problem = RatesProblem::None;
        benchmark::DoNotOptimize(CReferenceRates::FromXml(document, problem));
    }
}
BENCHMARK(BM_ReadHistoryFile)->Unit(benchmark::kMillisecond);

void BM_FetchHistoryFromLocalServer(benchmark::State& state) {
    const CSourceAddress address = *CSourceAddress::Parse(Server() + "/hist-90d.xml");
    for (auto _ : state) {
        CRatesFetch fetch(CDownload::Create(), "Ruvalo/bench");
        QEventLoop loop;
        bool good = false;
        fetch.Start(address, [&](FetchResult result) {
            good = !result.fault;
            loop.quit();
        });
        loop.exec();
        if (!good) {
            state.SkipWithError("the local server did not serve the file");
            break;
        }
    }
}
BENCHMARK(BM_FetchHistoryFromLocalServer)->Unit(benchmark::kMillisecond);

// The question for a pair's month of ten years ago (two series of about 64
// days), the answer read and checked, the rate of the day chosen.
const CSeriesRequest kOldMonth("USD", "CHF", *CCalendarDate::FromIso("2016-12-26"),
                               *CCalendarDate::FromIso("2026-12-15"));

void BM_FetchOldDayFromLocalServer(benchmark::State& state) {
    const CSourceAddress address =
        *CSourceAddress::Parse(Server() + "/series/ok/" + kOldMonth.Query());
    for (auto _ : state) {
        CRatesFetch fetch(CDownload::Create(), "Ruvalo/bench");
        QEventLoop loop;
        RateChoice choice;
        fetch.Start(
            address,
            [&](FetchResult result) {
                choice = ChooseRate(result.rates, "USD", "CHF", "26.12.2016",
                                    *CCalendarDate::FromIso("2026-12-15"));
                loop.quit();
            },
            [](std::string_view document, RatesProblem& problem) {
                return ReadRateSeries(document, kOldMonth.Codes(), SeriesFrequency::Daily, problem);
            });
        loop.exec();
        if (!choice.rate) {
            state.SkipWithError("the local data service gave no rate");
            break;
        }
    }
}
BENCHMARK(BM_FetchOldDayFromLocalServer)->Unit(benchmark::kMillisecond);

// From the command to the window shown with the cached rates; the source is
// a closed port, so the fetch fails at once and costs nothing here.
void BM_OpenDialogWithCache(benchmark::State& state) {
    const TestDirectory cacheHome;
    std::filesystem::create_directories(cacheHome.Path() / "ruvalo");
    WriteBytes(cacheHome.File("ruvalo/eurofxref-daily.xml"), Fixture("daily.xml"));
    WriteBytes(cacheHome.File("ruvalo/eurofxref-hist-90d.xml"), Fixture("hist-90d.xml"));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(cacheHome.Path().string()));
    TestApp app;
    app.WriteSettings("[Quelle]\r\nTageskurse=http://127.0.0.1:9/daily.xml\r\n"
                      "Verlauf=http://127.0.0.1:9/hist-90d.xml\r\n");
    for (auto _ : state) {
        CReferenceRateDlg dialog("USD", "EUR");
        QTimer::singleShot(0, [&] {
            if (Text(*QtWindow(dialog), IDC_EZB_KURS).empty()) {
                state.SkipWithError("no cached rate shown");
            }
            QtWindow(dialog)->reject();
        });
        dialog.DoModal();
    }
}
BENCHMARK(BM_OpenDialogWithCache)->Unit(benchmark::kMillisecond);

// The chart as the dialog shows it, 213 x 56 dialog units of the template's
// font (320 x 84 pixels at scale 1), CHF per USD over the 90-day file with
// its newest day marked; each paint lays it out and draws it, in the
// screen's pixels (QT_SCALE_FACTOR=2 doubles them).
void BM_PaintChartOf90Days(benchmark::State& state) {
    RatesProblem problem = RatesProblem::None;
    const CReferenceRates rates = CReferenceRates::FromXml(Fixture("hist-90d.xml"), problem);
    const CRateChart chart(rates, "CHF", "USD", rates.Newest().date);
    ChartWidget widget(nullptr);
    widget.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    widget.resize(320, 84);
    widget.SetContent(
        {chart.Description(), [&chart](const ChartArea& area) { return chart.Layout(area); }});
    const double scale = widget.devicePixelRatioF();
    QImage image(static_cast<int>(320 * scale), static_cast<int>(84 * scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    for (auto _ : state) {
        image.fill(widget.palette().color(QPalette::Window));
        widget.render(&image);
    }
    state.counters["days"] = static_cast<double>(rates.Days().size());
    state.counters["scale"] = scale;
}
BENCHMARK(BM_PaintChartOf90Days)->Unit(benchmark::kMillisecond);

// A timer due every 10 ms; its greatest lateness over 5 s of a trickling
// download is the longest a key would wait.
void BM_LongestStallWhileTrickling(benchmark::State& state, const std::string& path) {
    const CSourceAddress address = *CSourceAddress::Parse(Server() + path);
    for (auto _ : state) {
        CRatesFetch fetch(CDownload::Create(), "Ruvalo/bench");
        fetch.Start(address, [](FetchResult) {});
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
            if (now > 5000) {
                loop.quit();
            }
        });
        tick.start(10);
        loop.exec();
        state.counters["longest_gap_ms"] = static_cast<double>(longest);
        state.counters["still_loading"] = fetch.Running() ? 1 : 0;
    }
}
BENCHMARK_CAPTURE(BM_LongestStallWhileTrickling, file, std::string("/slow"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestStallWhileTrickling, series, "/series/slow/" + kOldMonth.Query())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    InstallWindowSystem(QtWindowSystem()); // as the program's entry does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

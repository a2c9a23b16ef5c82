// One download with Qt Network through the network module, against the local
// server: each outcome, and the time limit for the whole request, which a
// test sets short.
#include "system/Download.h"

#include "tests/RatesServer.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;
using Outcome = DownloadResponse::Outcome;

std::optional<DownloadResponse> Fetch(const std::string& url,
                                      std::chrono::milliseconds timeLimit = CDownload::kTimeLimit) {
    const std::unique_ptr<CDownload> download = CDownload::Create(timeLimit);
    std::optional<DownloadResponse> answer;
    download->Start(url, "Ruvalo/test",
                    [&](const DownloadResponse& response) { answer = response; });
    EXPECT_TRUE(download->Running());
    EXPECT_FALSE(answer.has_value()) << "answered from inside Start";
    static_cast<void>(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
    return answer;
}

TEST(Download, EachWayARequestEnds) {
    const RatesServer server;
    const struct {
        const char* path;
        Outcome outcome;
        int status;
    } cases[] = {
        {"/daily.xml", Outcome::Answered, 200},
        {"/status/404", Outcome::Answered, 404},
        {"/redirect/local", Outcome::Answered, 302},
        {"/big", Outcome::TooLarge, 200},
        {"/break", Outcome::Broken, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<DownloadResponse> answer = Fetch(server.Url(c.path));
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->outcome, c.outcome);
        EXPECT_EQ(answer->status, c.status);
    }
    EXPECT_EQ(Fetch("http://127.0.0.1:9/daily.xml")->outcome, Outcome::NoConnection);
}

// The limit holds for the whole request: a server that sends a byte a second
// never stops answering, and one that never answers is given up as well.
TEST(Download, TheTimeLimitEndsTheWholeRequest) {
    const RatesServer server;
    for (const char* path : {"/slow", "/silent"}) {
        SCOPED_TRACE(path);
        const auto start = std::chrono::steady_clock::now();
        const std::optional<DownloadResponse> answer = Fetch(server.Url(path), 1500ms);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->outcome, Outcome::TimedOut);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    }
}

// Cancelled, a request's answer never comes, and nothing else of it does.
TEST(Download, ACancelledRequestIsNotAnswered) {
    const RatesServer server;
    const std::unique_ptr<CDownload> download = CDownload::Create();
    bool answered = false;
    download->Start(server.Url("/slow"), "Ruvalo/test",
                    [&](const DownloadResponse&) { answered = true; });
    QTest::qWait(300);
    download->Cancel();
    EXPECT_FALSE(download->Running());
    QTest::qWait(300);
    EXPECT_FALSE(answered);
}

} // namespace

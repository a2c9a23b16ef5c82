// Fetching a document of reference rates with made-up downloads: what is
// followed, what is taken, and how each fault is named.
#include "rates/RatesFetch.h"

#include "tests/rates/FakeNetwork.h"
#include "tests/rates/RatesFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = FetchFault::Kind;
using Outcome = DownloadResponse::Outcome;

// One publication with USD at 1.0432; a taken fetch must give back these exact bytes as its body.
const std::string kFile = RatesFile(Day("2026-11-27", Rate("USD", "1.0432")));

// An answer that reached the client, with its status, an optional Location and a body.
DownloadResponse Answer(int status, const std::string& body, const std::string& location = {}) {
    return {Outcome::Answered, status, location, body};
}

// One fetch of https://rates.test/daily.xml; the server's answers in turn,
// each to the request that runs.
struct Fetched {
    // Empty when Done never ran.
    std::optional<FetchResult> result;
    // Each request made, in order; its count tells how many answers the fetch used.
    std::vector<std::string> asked;
};

// Feeds the answers in turn and stops at the first one FakeNetwork::Answer does not deliver, as
// when no request waits any more; so a loop of ten redirects ends after six requests, the rest
// unused.
Fetched Fetch(const std::vector<DownloadResponse>& answers) {
    FakeNetwork network;
    CRatesFetch fetch(network.Downloads()(), "Ruvalo/test");
    Fetched fetched;
    // Done stores the result; the lambda captures fetched by reference, which lives until Fetch
    // returns.
    fetch.Start(*CSourceAddress::Parse("https://rates.test/daily.xml"),
                [&](FetchResult result) { fetched.result = std::move(result); });
    for (const DownloadResponse& answer : answers) {
        if (!network.Answer("", answer)) {
            break;
        }
    }
    fetched.asked = network.m_asked;
    return fetched;
}

DownloadResponse Redirect(const char* location) {
    return Answer(302, "", location);
}

// So many redirects, then what follows.
std::vector<DownloadResponse> Redirects(std::size_t count, const char* location,
                                        std::vector<DownloadResponse> then = {}) {
    // count copies of one redirect, then the answers in then.
    std::vector<DownloadResponse> answers(count, Redirect(location));
    answers.insert(answers.end(), then.begin(), then.end());
    return answers;
}

// Five redirects are followed (six requests) and a sixth is a fault, so the loop of ten ends as
// TooManyRedirects after six requests.
TEST(RatesFetch, TakesOnlyAPassingAnswerAndNamesEveryFault) {
    const struct {
        const char* what;
        std::vector<DownloadResponse> answers;
        std::optional<Kind> fault; // none: the file was taken
        std::size_t requests;
    } cases[] = {
        {"the file", {Answer(200, kFile)}, std::nullopt, 1},
        {"a redirect on the same host", Redirects(1, "/mirror/daily.xml", {Answer(200, kFile)}),
         std::nullopt, 2},
        {"five redirects", Redirects(5, "/again", {Answer(200, kFile)}), std::nullopt, 6},
        {"a redirect in a loop", Redirects(10, "/daily.xml"), Kind::TooManyRedirects, 6},
        {"a redirect to plain http elsewhere",
         {Redirect("http://mirror.example/daily.xml")},
         Kind::Redirect,
         1},
        {"another status", {Answer(404, "<html>Not Found</html>")}, Kind::Status, 1},
        {"a web page", {Answer(200, "<!DOCTYPE html><html></html>")}, Kind::Content, 1},
        {"no connection", {DownloadResponse{Outcome::NoConnection, 0, {}, {}}}, Kind::Download, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Fetched fetched = Fetch(c.answers);
        ASSERT_TRUE(fetched.result.has_value());
        EXPECT_EQ(fetched.asked.size(), c.requests);
        ASSERT_EQ(fetched.result->fault.has_value(), c.fault.has_value());
        if (c.fault) {
            EXPECT_EQ(fetched.result->fault->kind, *c.fault);
            // A fault carries no rates, whichever its kind.
            EXPECT_TRUE(fetched.result->rates.Empty());
        } else {
            EXPECT_EQ(fetched.result->rates.Newest().RateOf("USD"), "1.0432");
            EXPECT_EQ(fetched.result->body, kFile);
        }
    }
}

// Each kind fills its own detail: the HTTP status, the problem found in the content, or the
// download's outcome.
TEST(RatesFetch, AFaultSaysWhatWasWrong) {
    const Fetched status = Fetch({Answer(503, "busy")});
    EXPECT_EQ(status.result->fault->status, 503);
    EXPECT_EQ(status.result->body, "busy") << "kept, so that its text can be judged";
    const Fetched page = Fetch({Answer(200, "<!DOCTYPE html><html></html>")});
    // A 200 answer that is a web page is a Content fault whose problem is WebPage, as the reader
    // names it.
    EXPECT_EQ(page.result->fault->problem, RatesProblem::WebPage);
    const Fetched slow = Fetch({DownloadResponse{Outcome::TimedOut, 0, {}, {}}});
    EXPECT_EQ(slow.result->fault->outcome, Outcome::TimedOut);
}

// Cancelled, a fetch's Done never runs, also when an answer was on its way.
TEST(RatesFetch, ACancelledFetchIsNotDone) {
    FakeNetwork network;
    CRatesFetch fetch(network.Downloads()(), "Ruvalo/test");
    bool done = false;
    fetch.Start(*CSourceAddress::Parse("https://rates.test/daily.xml"),
                [&](FetchResult) { done = true; });
    // Running right after Start, before any answer.
    EXPECT_TRUE(fetch.Running());
    fetch.Cancel();
    EXPECT_FALSE(fetch.Running());
    // After Cancel the network has no request to deliver the answer to.
    EXPECT_FALSE(network.Answer("", Answer(200, kFile)));
    EXPECT_FALSE(done);
}

} // namespace

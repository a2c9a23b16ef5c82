#pragma once

// Downloads and a clock made up by the test: every request is recorded and
// stays open until the test answers it, and time passes only when the test
// says so.

#include "rates/RatesClock.h"
#include "system/Download.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FakeNetwork {
public:
    // Every address asked, in order.
    std::vector<std::string> m_asked;

    std::function<std::unique_ptr<CDownload>()> Downloads() {
        return [this] { return std::make_unique<Download>(*this); };
    }

    // Answers the running request whose address contains the text; false
    // when none runs.
    bool Answer(std::string_view addressPart, const DownloadResponse& response) {
        const auto found = std::find_if(m_running.begin(), m_running.end(), [&](Download* d) {
            return d->m_url.find(addressPart) != std::string::npos;
        });
        if (found == m_running.end()) {
            return false;
        }
        Download* download = *found;
        const CDownload::Done done = std::move(download->m_done);
        download->Stop(); // as the system's: the owner may start the next one in Done
        done(response);
        return true;
    }
    bool Answer(std::string_view addressPart, int status, const std::string& body) {
        return Answer(addressPart,
                      DownloadResponse{DownloadResponse::Outcome::Answered, status, {}, body});
    }
    bool Fail(std::string_view addressPart, DownloadResponse::Outcome outcome) {
        return Answer(addressPart, DownloadResponse{outcome, 0, {}, {}});
    }
    bool Running(std::string_view addressPart) const {
        return std::any_of(m_running.begin(), m_running.end(), [&](const Download* d) {
            return d->m_url.find(addressPart) != std::string::npos;
        });
    }
    // How many addresses asked contain the text.
    std::size_t Asked(std::string_view addressPart) const {
        return static_cast<std::size_t>(
            std::count_if(m_asked.begin(), m_asked.end(), [&](const std::string& url) {
                return url.find(addressPart) != std::string::npos;
            }));
    }

private:
    class Download final : public CDownload {
    public:
        explicit Download(FakeNetwork& network) : m_network(network) {}
        ~Download() override { Stop(); }

        void Start(const CString& url, const CString& /*userAgent*/, Done done) override {
            Stop();
            m_url = url;
            m_done = std::move(done);
            m_network.m_asked.push_back(url);
            m_network.m_running.push_back(this);
        }
        void Cancel() override {
            Stop();
            m_done = nullptr;
        }
        bool Running() const override {
            return std::find(m_network.m_running.begin(), m_network.m_running.end(), this) !=
                   m_network.m_running.end();
        }
        void Stop() { std::erase(m_network.m_running, this); }

        FakeNetwork& m_network;
        CString m_url;
        Done m_done;
    };

    std::vector<Download*> m_running;
};

class FakeClock final : public CRatesClock {
public:
    explicit FakeClock(const CCalendarDate& today) : m_today(today) {}

    std::chrono::steady_clock::time_point Now() const override { return m_now; }
    CCalendarDate Today() const override { return m_today; }
    void Advance(std::chrono::milliseconds time) { m_now += time; }

private:
    std::chrono::steady_clock::time_point m_now{};
    CCalendarDate m_today;
};

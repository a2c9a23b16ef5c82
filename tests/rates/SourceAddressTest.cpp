#include "rates/SourceAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SourceAddress, AllowsHttpsAndPlainHttpOnlyToLoopback) {
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml", true},
        {"HTTPS://mirror.example/rates.xml", true},
        {"http://127.0.0.1:8080/daily.xml", true},
        {"http://127.1.2.3/daily.xml", true},
        {"http://[::1]:8080/daily.xml", true},
        {"http://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml", false},
        {"http://localhost:8080/daily.xml", false}, // a name, resolved elsewhere
        {"http://128.0.0.1/daily.xml", false},
        {"http://127.0.0.1.example/daily.xml", false},
        {"http://127.0.0.256/daily.xml", false},
        {"http://127.0.0/daily.xml", false},
        {"http://[::2]/daily.xml", false},
        {"http://127.0.0.1@evil.example/daily.xml", false},
        {"https://user:secret@mirror.example/daily.xml", false},
        {"http://127.0.0.1:99999/daily.xml", false},
        {"http://127.0.0.1:/daily.xml", false},
        {"ftp://127.0.0.1/daily.xml", false},
        {"file:///etc/passwd", false},
        {"https://mirror.example/a b.xml", false},
        {"https:///daily.xml", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(CSourceAddress::Parse(c.address).has_value(), c.allowed);
    }
}

TEST(SourceAddress, RedirectsLeadOnlyToAllowedAddresses) {
    const CSourceAddress local = *CSourceAddress::Parse("http://127.0.0.1:8080/a/daily.xml");
    const struct {
        const char* location;
        const char* target; // null: refused
    } cases[] = {
        {"/b/daily.xml", "http://127.0.0.1:8080/b/daily.xml"},
        {"https://mirror.example/daily.xml", "https://mirror.example/daily.xml"},
        {"http://[::1]/daily.xml", "http://[::1]/daily.xml"},
        {"http://mirror.example/daily.xml", nullptr},
        {"//mirror.example/daily.xml", nullptr},
        {"daily2.xml", nullptr},
        {"file:///etc/passwd", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const std::optional<CSourceAddress> target = local.Resolve(c.location);
        ASSERT_EQ(target.has_value(), c.target != nullptr);
        if (target) {
            EXPECT_EQ(target->Text(), c.target);
        }
    }
}

} // namespace

#pragma once

// The local server of reference-rate files and failures
// (tests/rates/rates_server.py), for test programs with an event loop.

#include "tests/TestDirectory.h"

#include <QProcess>
#include <QStringList>
#include <QTest>

#include <string>

// Started for a test or a suite; it stops with the object, or by itself after
// ten minutes.
class RatesServer {
public:
    explicit RatesServer(const QStringList& options = {}) {
        m_process.start(QStringLiteral("python3"),
                        QStringList{QString::fromStdString(RUVALO_RATES_SERVER),
                                    QStringLiteral("--port-file"),
                                    QString::fromStdString(m_directory.File("port")),
                                    QStringLiteral("--lifetime"), QStringLiteral("600")} +
                            options);
        for (int i = 0; i < 100 && ReadBytes(m_directory.File("port")).empty(); ++i) {
            QTest::qWait(50);
        }
        m_port = ReadBytes(m_directory.File("port"));
    }
    ~RatesServer() {
        m_process.kill();
        m_process.waitForFinished();
    }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + m_port + path;
    }

private:
    TestDirectory m_directory;
    QProcess m_process;
    std::string m_port;
};

// Downloads with Qt Network, on the GUI thread's event loop.
#include "platform/Download.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

struct CDownload::Request {
    // Qt's objects are deleted by the event loop: a Done that starts the
    // next request runs inside a signal of this one's reply.
    ~Request() {
        // Deleting a reply ends its connection; an abort here could meet an
        // error already on its way and make the toolkit warn.
        if (reply != nullptr) {
            reply->disconnect();
            reply->deleteLater();
        }
        deadline->deleteLater();
        manager->deleteLater();
    }

    QPointer<QNetworkAccessManager> manager = new QNetworkAccessManager;
    QPointer<QNetworkReply> reply;
    QPointer<QTimer> deadline = new QTimer;
    Done done;
    QByteArray body;
    bool timedOut = false;
    bool tooLarge = false;
};

namespace {

// An answer whose status came with it: a server's or the content's error
// is still an answer for the caller to judge.
bool IsAnswer(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::NoError ||
           (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
}

DownloadResponse ResponseOf(QNetworkReply& reply, bool timedOut, bool tooLarge, QByteArray body) {
    DownloadResponse response;
    response.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply.error();
    using Outcome = DownloadResponse::Outcome;
    if (timedOut) {
        response.outcome = Outcome::TimedOut;
    } else if (tooLarge) {
        response.outcome = Outcome::TooLarge;
    } else if (response.status > 0 && IsAnswer(error)) {
        response.outcome = Outcome::Answered;
        response.location = reply.rawHeader("Location").toStdString();
        response.body = body.toStdString();
    } else if (error == QNetworkReply::SslHandshakeFailedError) {
        response.outcome = Outcome::SecureChannel;
    } else if (response.status > 0 || error == QNetworkReply::RemoteHostClosedError) {
        response.outcome = Outcome::Broken;
    } else {
        response.outcome = Outcome::NoConnection;
    }
    return response;
}

} // namespace

CDownload::CDownload(std::chrono::milliseconds timeLimit) : m_timeLimit(timeLimit) {}

CDownload::~CDownload() = default;

void CDownload::Start(const CString& url, const CString& userAgent, Done done) {
    static const bool systemProxies = (QNetworkProxyFactory::setUseSystemConfiguration(true), true);
    static_cast<void>(systemProxies);
    Cancel();
    auto request = std::make_shared<Request>();
    m_request = request;
    request->done = std::move(done);

    QNetworkRequest networkRequest(QUrl(QString::fromStdString(url), QUrl::StrictMode));
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(userAgent));
    networkRequest.setTransferTimeout(0); // the deadline below bounds the whole request
    QNetworkReply* reply = request->manager->get(networkRequest);
    request->reply = reply;

    Request* state = request.get(); // lives as long as its reply's connections
    QObject::connect(reply, &QIODevice::readyRead, reply, [state] {
        state->body += state->reply->read(static_cast<qint64>(kMaxBytes) + 1 - state->body.size());
        if (static_cast<std::size_t>(state->body.size()) > kMaxBytes) {
            state->tooLarge = true;
            state->reply->abort();
        }
    });
    state->deadline->setSingleShot(true);
    QObject::connect(state->deadline, &QTimer::timeout, reply, [state] {
        state->timedOut = true;
        state->reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, state] {
        state->deadline->stop();
        if (!state->tooLarge && !state->timedOut) {
            state->body +=
                state->reply->read(static_cast<qint64>(kMaxBytes) + 1 - state->body.size());
            state->tooLarge = static_cast<std::size_t>(state->body.size()) > kMaxBytes;
        }
        const DownloadResponse response =
            ResponseOf(*state->reply, state->timedOut, state->tooLarge, state->body);
        const Done done = std::move(state->done);
        state->reply->disconnect();
        state->reply->deleteLater();
        state->reply = nullptr;
        m_request.reset(); // may delete *state; nothing of it is used below
        if (done) {
            done(response);
        }
    });
    state->deadline->start(m_timeLimit);
}

void CDownload::Cancel() {
    m_request.reset();
}

bool CDownload::Running() const {
    return m_request != nullptr;
}

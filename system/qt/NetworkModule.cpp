// The network module: downloads with Qt Network on the window thread's
// event loop. Built as ruvalo-network.so and loaded by the program with its
// first download (see NetworkModule.h).
#include "system/qt/NetworkModule.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <type_traits>

namespace {

// An answer whose status came with it: a server's or the content's error
// is still an answer for the caller to judge. (Qt reports 400 Bad Request as
// an invalid operation of the protocol.)
bool IsAnswer(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::NoError ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
}

DownloadResponse ResponseOf(QNetworkReply& reply, bool timedOut, bool tooLarge,
                            const QByteArray& body) {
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

class QtNetworkRequest final : public CNetworkRequest {
public:
    QtNetworkRequest(const CString& url, const CString& userAgent,
                     std::chrono::milliseconds timeLimit, std::size_t maxBytes,
                     CDownload::Done done)
        : m_maxBytes(static_cast<qint64>(maxBytes)), m_done(std::move(done)) {
        static const bool systemProxies =
            (QNetworkProxyFactory::setUseSystemConfiguration(true), true);
        static_cast<void>(systemProxies);
        QNetworkRequest request(QUrl(QString::fromStdString(url), QUrl::StrictMode));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(userAgent));
        request.setTransferTimeout(0); // the deadline below bounds the whole request
        m_reply = m_manager->get(request);
        QObject::connect(m_reply, &QIODevice::readyRead, m_reply, [this] { ReadSome(); });
        QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { Finish(); });
        m_deadline->setSingleShot(true);
        QObject::connect(m_deadline, &QTimer::timeout, m_reply, [this] {
            m_timedOut = true;
            m_reply->abort();
        });
        m_deadline->start(timeLimit);
    }

    // Qt's objects go by the event loop: the Done that deletes this request
    // runs inside a signal of its reply. Deleting a reply ends its
    // connection; an abort here could meet an error already on its way and
    // make the toolkit warn.
    ~QtNetworkRequest() override {
        if (m_reply != nullptr) {
            m_reply->disconnect();
            m_reply->deleteLater();
        }
        m_deadline->deleteLater();
        m_manager->deleteLater();
    }

private:
    // Reading stops one byte past the limit: enough to know it was passed.
    void ReadSome() {
        m_body += m_reply->read(m_maxBytes + 1 - m_body.size());
        if (m_body.size() > m_maxBytes) {
            m_tooLarge = true;
            m_reply->abort();
        }
    }

    void Finish() {
        m_deadline->stop();
        if (!m_tooLarge && !m_timedOut) {
            ReadSome();
        }
        const DownloadResponse response = ResponseOf(*m_reply, m_timedOut, m_tooLarge, m_body);
        const CDownload::Done done = std::move(m_done);
        m_reply->disconnect();
        m_reply->deleteLater();
        m_reply = nullptr;
        done(response); // may delete this; nothing of it is used below
    }

    QPointer<QNetworkAccessManager> m_manager = new QNetworkAccessManager;
    QPointer<QNetworkReply> m_reply;
    QPointer<QTimer> m_deadline = new QTimer;
    const qint64 m_maxBytes;
    CDownload::Done m_done;
    QByteArray m_body;
    bool m_timedOut = false;
    bool m_tooLarge = false;
};

} // namespace

extern "C" Q_DECL_EXPORT CNetworkRequest*
RuvaloStartNetworkRequest(const CString& url, const CString& userAgent,
                          std::chrono::milliseconds timeLimit, std::size_t maxBytes,
                          CDownload::Done done) {
    return new QtNetworkRequest(url, userAgent, timeLimit, maxBytes, std::move(done));
}

// The definition has the type that the program takes the symbol for.
static_assert(std::is_same_v<decltype(&RuvaloStartNetworkRequest), StartNetworkRequest>);

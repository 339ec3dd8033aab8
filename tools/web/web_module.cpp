// vantrel-web.so: the program's GETs through Qt Network, loaded when the update check first runs.
#include "network_request.h"
#include "platform/web_module.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include <type_traits>

namespace {

using platform::WebError;

// The codes pass through by value.
constexpr bool sameCode(WebError ours, QNetworkReply::NetworkError theirs)
{
    return static_cast<int>(ours) == static_cast<int>(theirs);
}
static_assert(sameCode(WebError::NoError, QNetworkReply::NoError));
static_assert(sameCode(WebError::ConnectionRefusedError, QNetworkReply::ConnectionRefusedError));
static_assert(sameCode(WebError::RemoteHostClosedError, QNetworkReply::RemoteHostClosedError));
static_assert(sameCode(WebError::HostNotFoundError, QNetworkReply::HostNotFoundError));
static_assert(sameCode(WebError::TimeoutError, QNetworkReply::TimeoutError));
static_assert(sameCode(WebError::OperationCanceledError, QNetworkReply::OperationCanceledError));
static_assert(sameCode(WebError::InsecureRedirectError, QNetworkReply::InsecureRedirectError));
static_assert(sameCode(WebError::UnknownNetworkError, QNetworkReply::UnknownNetworkError));
static_assert(sameCode(WebError::ContentAccessDenied, QNetworkReply::ContentAccessDenied));
static_assert(sameCode(WebError::ContentNotFoundError, QNetworkReply::ContentNotFoundError));
static_assert(sameCode(WebError::UnknownContentError, QNetworkReply::UnknownContentError));
static_assert(sameCode(WebError::ProtocolUnknownError, QNetworkReply::ProtocolUnknownError));
static_assert(sameCode(WebError::InternalServerError, QNetworkReply::InternalServerError));
static_assert(sameCode(WebError::ServiceUnavailableError, QNetworkReply::ServiceUnavailableError));
static_assert(sameCode(WebError::UnknownServerError, QNetworkReply::UnknownServerError));

// Set on a reply that its deadline ended.
constexpr char TimedOutProperty[] = "vantrelTimedOut";

class NetworkWeb final : public platform::WebModule {
public:
    NetworkWeb() { manager_.setProxy(QNetworkProxy::NoProxy); }

    void get(const platform::WebRequest &request, std::function<void(const platform::WebReply &)> done) override
    {
        QNetworkReply *reply = manager_.get(networkRequest(request));
        const qint64 maxBytes = request.maxBytes;
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
            if (received > maxBytes)
                reply->abort();
        });
        // The request's own time-out counts only silence: a server that sends a byte now and then
        // would hold the fetch for ever. The whole exchange has its deadline.
        auto *deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
            reply->setProperty(TimedOutProperty, true);
            reply->abort();
        });
        deadline->start(request.deadlineMs);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, maxBytes, done = std::move(done)] {
            reply->deleteLater();
            platform::WebReply out;
            out.url = reply->url().toString();
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            out.httpStatus = status.isValid() ? status.toInt() : 0;
            out.error = static_cast<WebError>(reply->error());
            out.timedOut = reply->property(TimedOutProperty).toBool();
            // One byte past the limit tells a reply that came whole before its size was watched. A
            // reply given up (too large, or past its deadline) is closed and has nothing to give.
            if (reply->isOpen())
                out.content = reply->read(maxBytes + 1);
            done(out);
        });
    }

private:
    QNetworkAccessManager manager_;
};

} // namespace

extern "C" Q_DECL_EXPORT void vantrelMakeWebModule(std::unique_ptr<platform::WebModule> &module)
{
    static_assert(std::is_same_v<decltype(&vantrelMakeWebModule), platform::MakeWebModule>);
    module = std::make_unique<NetworkWeb>();
}

/*
 * Passes GETs to a web module loaded at the first one and reports each end through `finished`,
 * counting GETs not yet reported in pending_, which tell lowers just before it emits.
 */
#include "platform/web_fetcher.h"

#include "platform/module_loader.h"

#include <QPointer>

namespace platform {

QString webModulePath() { return besideProgram(WebModuleFileName); }

WebFetcher::WebFetcher(QObject *parent, QString modulePath) : QObject(parent), modulePath_(std::move(modulePath)) {}

WebFetcher::~WebFetcher()
{
    // The module's replies end with it: none is told any more.
    ending_ = true;
    module_.reset();
}

void WebFetcher::get(const WebRequest &request)
{
    if (!triedModule_) {
        triedModule_ = true;
        module_ = loadModule<WebModule>(modulePath_, MakeWebModuleSymbol, "the update check cannot fetch");
    }
    ++pending_;
    if (!module_) {
        WebReply failed;
        failed.url = request.url.toString();
        failed.error = WebError::UnknownNetworkError;
        // Queued, so even a GET that fails at once ends after get has returned, as a module's
        // reply would.
        QMetaObject::invokeMethod(
            this, [this, failed] { tell(failed); }, Qt::QueuedConnection);
        return;
    }
    // The QPointer drops a reply that arrives after the fetcher is gone; ending_ drops those that
    // come while the destructor resets the module.
    module_->get(request, [self = QPointer<WebFetcher>(this)](const WebReply &reply) {
        if (self && !self->ending_)
            self->tell(reply);
    });
}

void WebFetcher::tell(const WebReply &reply)
{
    --pending_;
    emit finished(reply);
}

} // namespace platform

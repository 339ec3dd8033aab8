#pragma once
#include "platform/web_module.h"

#include <QObject>

#include <memory>

namespace platform {

// The program's side of the web module: the module is loaded at the first GET, and tried only
// once. Without it every GET ends as a failed exchange (UnknownNetworkError), and one line on
// standard error says why.
class WebFetcher final : public QObject {
    Q_OBJECT
public:
    explicit WebFetcher(QObject *parent = nullptr, QString modulePath = webModulePath());
    ~WebFetcher() override;

    // The module's file, where it is looked for at the first GET; tests point it elsewhere.
    void setModulePath(const QString &path) { modulePath_ = path; }

    // Starts the GET; `finished` tells its end, later, from the event loop.
    void get(const WebRequest &request);
    // GETs started whose end has not been told yet.
    int pending() const { return pending_; }
    // Whether a GET has asked for the module yet.
    bool moduleTried() const { return triedModule_; }

signals:
    void finished(const platform::WebReply &reply);

private:
    void tell(const WebReply &reply);

    QString modulePath_;
    bool triedModule_ = false;
    bool ending_ = false;
    int pending_ = 0;
    std::unique_ptr<WebModule> module_;
};

} // namespace platform

#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// Fetching from the web lives in a module of its own beside the program, loaded when the update
// check first runs: linked into the program, Qt Network and what it brings (Kerberos, the proxy
// resolver, Brotli) would load at every start, for a check made at most once a day. The module
// is built from this header alone and links none of the program's libraries.
namespace platform {

// Why a fetch failed: the codes of Qt Network's replies, by value (the module checks that they
// agree), so that a code shown to the user means what it always meant. The module passes on
// codes not named here as they are.
enum class WebError : int {
    NoError = 0,
    ConnectionRefusedError = 1,
    RemoteHostClosedError = 2,
    HostNotFoundError = 3,
    TimeoutError = 4,
    OperationCanceledError = 5,
    InsecureRedirectError = 11,
    UnknownNetworkError = 99,
    ContentAccessDenied = 201,
    ContentNotFoundError = 203,
    UnknownContentError = 299,
    ProtocolUnknownError = 301,
    InternalServerError = 401,
    ServiceUnavailableError = 403,
    UnknownServerError = 499,
};

// One GET, made with no proxy, without the cache, and following at most `maxRedirects`
// redirects that never go from https to plain http.
struct WebRequest {
    QUrl url;
    // A reply that grows past this is given up as it arrives (OperationCanceledError); a small
    // one may come whole before that is seen, which `content` then shows by its length.
    qint64 maxBytes = 0;
    // The whole exchange, however the server trickles its reply: past it the fetch is given up
    // and reported as timed out.
    int deadlineMs = 0;
    // How long the connection may stay silent.
    int silenceMs = 0;
    int maxRedirects = 0;
};

struct WebReply {
    // The address the content came from, after any redirect.
    QString url;
    // The HTTP status; 0 when no HTTP answer came.
    int httpStatus = 0;
    WebError error = WebError::NoError;
    // At most maxBytes + 1 bytes of the body.
    QByteArray content;
    // The deadline ended the exchange.
    bool timedOut = false;
};

class WebModule {
public:
    virtual ~WebModule() = default;
    // Starts the GET; `done` is called once with its end, later, from the event loop.
    virtual void get(const WebRequest &request, std::function<void(const WebReply &)> done) = 0;
};

// The module's file, in the program's folder.
inline constexpr char WebModuleFileName[] = "vantrel-web.so";

// The one function the module exports, by this name: it hands over its fetcher.
inline constexpr char MakeWebModuleSymbol[] = "vantrelMakeWebModule";
using MakeWebModule = void (*)(std::unique_ptr<WebModule> &module);

// The module beside the running program.
QString webModulePath();

} // namespace platform

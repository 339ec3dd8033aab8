#pragma once
// A one-page HTTP server on this machine for the update check's tests: it answers every GET with
// the status and body it was given, and notes the paths asked for. With `unended`, it promises
// more than the body and, once the body is sent, keeps sending more of it for as long as the
// connection lasts, as a large download does: the reply can end only by being given up.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

class UpdateServer : public QObject {
public:
    int status = 200;
    QByteArray reason = "OK";
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    bool unended = false;
    QStringList paths;

    UpdateServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        more_.setInterval(20);
        connect(&more_, &QTimer::timeout, this, [this] {
            for (const QPointer<QTcpSocket> &socket : std::as_const(coming_))
                if (socket)
                    socket->write(QByteArray(4096, 'x'));
        });
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listening() const { return server_.isListening(); }
    QUrl url(const QString &path = QStringLiteral("/Vantrel_V.txt")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

private:
    void answer(QTcpSocket &socket)
    {
        QByteArray &request = pending_[&socket];
        request += socket.readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        paths.append(QString::fromLatin1(request.split(' ').value(1)));
        pending_.remove(&socket);
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
        reply += "Content-Type: " + contentType + "\r\n";
        reply += "Content-Length: " + QByteArray::number(unended ? 2 * body.size() + 1 : body.size()) + "\r\n";
        reply += "Connection: close\r\n\r\n";
        reply += body;
        socket.write(reply);
        if (!unended) {
            socket.disconnectFromHost();
            return;
        }
        coming_.append(&socket);
        more_.start();
    }

    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> pending_;
    QList<QPointer<QTcpSocket>> coming_;
    QTimer more_;
};

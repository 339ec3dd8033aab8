// The update check's deadline bounds the whole exchange: a server that keeps the connection
// alive by sending a byte now and then is given up once the deadline has passed, and the check
// reports a time-out, saying nothing on its own on the terminal.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "palette/winmain.h"
#include "shared/fncts_flags.h"
#include "shared/localisation.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Answers every GET with headers that promise a long body, then sends one byte of it at each
// tick, for ever: never silent for long, never done.
class TricklingServer : public QObject {
public:
    explicit TricklingServer(int tickMs)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        ticker_.setInterval(tickMs);
        connect(&ticker_, &QTimer::timeout, this, [this] {
            for (const QPointer<QTcpSocket> &socket : std::as_const(sockets_))
                if (socket)
                    socket->write("x");
        });
        ticker_.start();
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n") || sockets_.contains(socket))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n");
                    sockets_.append(socket);
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/Vantrel_V.txt").arg(server_.serverPort())); }
    bool listening() const { return server_.isListening(); }

private:
    QTcpServer server_;
    QTimer ticker_;
    QByteArray request_;
    QList<QPointer<QTcpSocket>> sockets_;
};

} // namespace

class UpdateDeadlineTest : public QObject, private FakeHome {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFakes();
        interfaceFreeAfresh();
        Fncts::AlertVerAjour = true;
    }

    void aTricklingServerIsGivenUpAtTheDeadline()
    {
        TricklingServer server(50);
        QVERIFY(server.listening());
        WinMain &palette = winMain();
        palette.VersionFileUrl = server.url();
        palette.UpdateExchangeTimeoutMs = 500;
        dialogs->answerButton(1);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

        palette.GetVersionFile();

        QTRY_COMPARE_WITH_TIMEOUT(dialogs->requestsOf(FakeDialogs::Kind::Message).size(), 1, 10000);
        const platform::MessageRequest shown = dialogs->requestsOf(FakeDialogs::Kind::Message).constFirst().message;
        QCOMPARE(shown.message, Localisation::Txt_Ver_MaJ_impo());
        QCOMPARE(shown.explanation, QStringLiteral("Server Error ") + QString::number(QNetworkReply::TimeoutError));
    }
};

VANTREL_APP_TEST_MAIN(UpdateDeadlineTest)
#include "update_deadline_test.moc"

// Peak memory of the capture window with a large picture: opening it, turning it a quarter and
// saving it, each as a multiple of the picture's own bytes (width x height x 4). The process
// measures itself: the kernel's high-water mark of resident memory (VmHWM) is reset before each
// step and read after it, and the resident size after the start-up is taken off, so the figures
// leave out Qt's own start-up memory and count what the window holds at once.
//
//   capture_memory --make FILE [WIDTHxHEIGHT]   writes a busy test picture (default 7680x4320)
//   capture_memory FILE                         measures; prints one line of ratios
#include "app/app.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "windows/winpref.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Sets the high-water mark back to the present resident size.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

bool idle()
{
    return app().ThrPt1.isEmpty() && app().ThrPn1 == -1 && !winMain().TimerAct->isActive() && Fncts::InterfaceFree();
}

int make(const QString &path, const QString &size)
{
    const QStringList sides = size.split(QLatin1Char('x'));
    const int width = sides.value(0).toInt();
    const int height = sides.value(1).toInt();
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return 1;
    // Screen-like content with some noise, so that no encoder shortcut makes it trivially small.
    quint32 state = 1;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int band = (x / 97 + y / 61) % 5;
            line[x] = band == 0 ? qRgb(state >> 24, state >> 16, state >> 8) : qRgb(40 * band, 255 - 30 * band, 128);
        }
    }
    return picture.save(path, "PNG", 90) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--make")
        return make(QString::fromLocal8Bit(argv[2]),
                    argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("7680x4320"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: capture_memory FILE | --make FILE [WxH]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App application(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir saveDir;
    WinCapt &capture = winCapt();
    winMain();
    Fncts::InterfaceReady();
    app().DossImg = FileRef(saveDir.path());
    app().ThrPn1 = -1;
    winPref().CheckBoxAffApEnreg->setChecked(false);
    QCoreApplication::processEvents();

    const qint64 baseKiB = statusKiB("VmRSS");
    if (!resetPeak()) {
        std::fprintf(stderr, "capture_memory: cannot reset the peak of resident memory\n");
        return 1;
    }
    capture.DebutCapt(FileRef(path), false);
    const QSize size = capture.imgCapt().size();
    if (size.isEmpty()) {
        std::fprintf(stderr, "capture_memory: cannot open %s\n", argv[1]);
        return 1;
    }
    const double pictureKiB = double(size.width()) * size.height() * 4 / 1024;
    const qint64 openKiB = statusKiB("VmHWM");

    resetPeak();
    capture.PushButtRotD->click();
    while (!idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::processEvents();
    const qint64 turnKiB = statusKiB("VmHWM");

    resetPeak();
    capture.TxtFieldNomSauv->setText(QStringLiteral("saved"));
    capture.PopMenuTypImg->setCurrentIndex(2); // BMP: the writer's own memory stays small
    capture.ActSauvF(false);
    const qint64 saveKiB = statusKiB("VmHWM");
    const bool saved = QFile::exists(QDir(saveDir.path()).filePath(QStringLiteral("saved.bmp")));

    std::printf("picture %dx%d (%.0f MiB); peak above start-up, x picture bytes: open %.2f, turn %.2f, save %.2f%s\n",
                size.width(), size.height(), pictureKiB / 1024, (openKiB - baseKiB) / pictureKiB,
                (turnKiB - baseKiB) / pictureKiB, (saveKiB - baseKiB) / pictureKiB, saved ? "" : " (save FAILED)");
    return saved ? 0 : 1;
}

#pragma once
// Common ground of the capture window's file and turn tests: fakes of every platform service, a
// capture folder and a Desktop in a temporary home, and pictures to open.
#include "busy_support.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"
#include "capture/wincapt.h"
#include "shared/fncts_flags.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

struct CaptureFixture {
    std::unique_ptr<FakePlatform> fakes;
    FakeDialogs *dialogs = nullptr;
    QTemporaryDir home;
    QString captureDir;
    QString sourceDir;

    // Once per test program, before any window is made.
    void setUp()
    {
        QVERIFY(home.isValid());
        fakes = std::make_unique<FakePlatform>();
        fakes->folders.setAllUnder(home.path());
        QVERIFY(QDir().mkpath(fakes->folders.desktopPath));
        captureDir = home.filePath(QStringLiteral("Captures"));
        sourceDir = home.filePath(QStringLiteral("Sources"));
        QVERIFY(QDir().mkpath(captureDir));
        QVERIFY(QDir().mkpath(sourceDir));
        dialogs = &FakeDialogs::install();
        app().DossImg = FileRef(captureDir);
        interfaceFreeAfresh();
        winCapt().InitCoulCapt();
    }

    // Every test leaves the script used up and no unexpected dialog behind.
    void checkDialogs() const
    {
        QCOMPARE(dialogs->unscripted(), 0);
        QCOMPARE(dialogs->unusedAnswers(), 0);
    }

    // The window back to its empty state with the interface free.
    void reset()
    {
        interfaceFreeAfresh();
        app().DossImg = FileRef(captureDir);
        fakes->keyboard.modifiersDown = {};
        WinCapt &capture = winCapt();
        capture.DrapSauverImg = false;
        capture.DebutCapt(FileRef(), false);
        capture.TxtFieldNomSauv->setText(QString());
        capture.PopMenuTypImg->setCurrentIndex(0);
    }

    int beeps() const { return fakes->sound.beeps; }
};

inline int dotsPerMeterOfDpi(int dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }

// A picture whose every pixel tells where it came from: red = x, green = y, blue = a constant.
inline QImage patternImage(int width, int height, int hDpi = 72, int vDpi = 72)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    image.setDotsPerMeterX(dotsPerMeterOfDpi(hDpi));
    image.setDotsPerMeterY(dotsPerMeterOfDpi(vDpi));
    return image;
}

inline QString writePng(const QString &folder, const QString &name, const QImage &image)
{
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "PNG"))
        qFatal("cannot write the test picture %s", qPrintable(path));
    return path;
}

// The picture as a file holds it, in 32 bits without alpha premultiplied.
inline QImage readBack(const QString &path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); }

// Same size and the same colour in every pixel, whatever the colour space tags say.
inline bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// The capture window is built after the palette shows, and takes the stored settings then: a
// window built later, or settings written before it was ever built, keep what the file held.
#include "app_test_main.h"
#include "fake_home.h"

#include "app/app.h"
#include "app/prefs_file.h"
#include "capture/wincapt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

namespace {

const QByteArray CaptureLines = "Fenetre WinCapt :@: 30,80,720,540\n"
                                "Ind Ext ImgCapt :@: 2\n"
                                "Couleur WC_Rect :@: &c0000FF00\n";

} // namespace

class PrefsCaptureWindowLaterTest : public QObject, private FakeHome {
    Q_OBJECT

    QString prefsPath() const { return QDir(app().DossierPref.path()).filePath(PrefsFile::FileName); }

    QByteArray readPrefs() const
    {
        QFile file(prefsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(installHomeWithPreferences());
        QFile file(prefsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Date Launch :@: 2026-01-02 03:04:05\nDeja Envoye Don 01 :@: True\n" + CaptureLines);
    }

    // Runs first, while the capture window has never been built: quitting then (a signal right
    // after the start) writes the capture window's stored settings back, not its defaults.
    void settingsWrittenBeforeTheWindowIsBuiltKeepItsValues()
    {
        QVERIFY(!app().PrefsCharger());
        QVERIFY(!winCaptBuilt());
        app().PrefsSauver();
        const QByteArray written = readPrefs();
        for (const QByteArray &line : CaptureLines.split('\n'))
            QVERIFY2(written.contains(line), line.constData());
    }

    void theWindowHoldsTheStoredSettings()
    {
        QVERIFY(!app().PrefsCharger());
        const WinCapt &capture = winCapt();
        QCOMPARE(capture.geometry().topLeft(), QPoint(30, 80));
        QCOMPARE(capture.PopMenuTypImg->currentIndex(), 2);
        QCOMPARE(capture.WC_RectColor, QColor(0, 0, 255));
        QVERIFY(!capture.WinCaptFront);
    }
};

VANTREL_APP_TEST_MAIN(PrefsCaptureWindowLaterTest)
#include "prefs_capture_window_later_test.moc"

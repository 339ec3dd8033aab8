// The time the settings reader takes on a large settings file, beside the time that reading the
// same bytes and splitting them into lines takes (the floor that no reader beats), at two sizes:
// a reader linear in the file's size keeps its milliseconds a megabyte.
//
//   prefs_read [MEBIBYTES...]   prints one line a size (default 1 and 4)
//
// The file repeats a whole settings file, its stored paths naming real folders, less the
// help-tag line, whose check of the open windows is a message of its own at each line once the
// windows exist.
#include "app/app.h"
#include "app/prefs_file.h"
#include "palette/winmain.h"
#include "shared/fncts_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QByteArray settingsBlock(const QString &folder)
{
    const QString path = Fncts::AbsPath_f(FileRef(folder), true);
    return QStringLiteral("Date Launch :@: 2026-05-06 07:08:09\n"
                          "Deja Envoye Don 01 :@: True\n"
                          "Auto Check Update :@: False\n"
                          "Chemin DossImgCapt :@: %1\n"
                          "Aff FichImg ap Enreg :@: False\n"
                          "Jouer Son Capt :@: True\n"
                          "Pas Capt Ombre :@: False\n"
                          "Capt Curseur :@: False\n"
                          "Fenetre WinMain :@: 900,100\n"
                          "BevButt Front :@: True\n"
                          "Disclos Triangle :@: True\n"
                          "Slider Transp :@: 60\n"
                          "WinTransp PleinEcran :@: False\n"
                          "Fenetre WinTransp :@: 100,100,240,160\n"
                          "Lancer Loupe :@: False\n"
                          "Quitter Loupe :@: False\n"
                          "Chemin Loupe :@: %2\n"
                          "Chemin Image Fond :@: %2\n"
                          "Couleur WT_Rect :@: 7F007F\n"
                          "Fenetre WinKey :@: 10,10\n"
                          "Fenetr Key Aff :@: False\n"
                          "Fenetre WinCapt :@: 20,50,600,400\n"
                          "Ind Ext ImgCapt :@: 0\n"
                          "Couleur WC_Rect :@: 7F007F\n")
        .arg(path, path.chopped(1))
        .toUtf8();
}

template <typename F>
double medianMs(F run)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty())
        sizes = {1, 4};
    int fakeArgc = 1;
    App application(fakeArgc, argv);
    QTemporaryDir folder;
    app().DossierPref = FileRef(folder.path());
    winMain();
    const QString file = QDir(folder.path()).filePath(PrefsFile::FileName);
    const QByteArray block = settingsBlock(folder.path());

    for (const int mebibytes : sizes) {
        // Just under the reader's limit at its largest.
        const qsizetype bytes = std::min<qsizetype>(qsizetype(mebibytes) * 1024 * 1024, PrefsFile::MaxBytes - block.size());
        QByteArray text;
        while (text.size() + block.size() <= bytes)
            text += block;
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size())
            return 1;
        out.close();
        const double reader = medianMs([] { app().PrefsCharger(); });
        qsizetype lines = 0;
        const double floor = medianMs([&file, &lines] {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            lines = in.readAll().split('\n').size();
        });
        const double megabytes = double(text.size()) / 1e6;
        std::printf("%.1f MB, %lld lines: reader %.1f ms (%.1f ms/MB), read and split %.1f ms (%.1f ms/MB), ratio %.1f\n",
                    megabytes, static_cast<long long>(lines), reader, reader / megabytes, floor, floor / megabytes,
                    reader / floor);
    }
    return 0;
}

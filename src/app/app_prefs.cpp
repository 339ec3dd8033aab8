// The preferences reader and writer: the settings of "Vantrel Prefs.txt" into the application's
// fields and the windows' controls at start-up, and back into the file at quit.
#include "app/app.h"
#include "app/quit_steps.h"
#include "app/prefs_file.h"
#include "shared/reason_text.h"
#include "capture/wincapt.h"
#include "formats/whole_file.h"
#include "palette/prefs_folder.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "platform/native_frame.h"
#include "platform/services.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_small.h"
#include "shared/fncts_text.h"
#include "shared/colour_text.h"
#include "shared/fixed_pixels.h"
#include "shared/localisation.h"
#include "shared/stored_window_place.h"
#include "windows/winpref.h"

#include <QCheckBox>

#include <cstdio>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QStandardPaths>
#include <QStringEncoder>
#include <algorithm>
#include <limits>

using PrefsFile::Entry;
using PrefsFile::Key;

namespace {

// The main screen in screen points; stored places are checked against it alone.
QRect mainScreen()
{
    if (QGuiApplication::screens().isEmpty() || !QGuiApplication::primaryScreen())
        return QRect(0, 0, 1024, 768);
    return QGuiApplication::primaryScreen()->geometry();
}

FileRef prefsFile() { return app().DossierPref.child(PrefsFile::FileName); }

// The key-code window's place as the settings keep it: where it lies whole on a monitor there is
// now, the monitors as the X server lists them. It was kept when the window closed, maybe on a
// monitor unplugged since. Only the settings' copy moves: the window, when it opens again, is put
// whole by itself, and writing the settings changes nothing on the screen.
PrefsFile::Position keyWindowPlaceToKeep(const App &a)
{
    QList<StoredWindowPlace::Screen> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens.append({primary->geometry(), primary->devicePixelRatio()});
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens.append({screen->geometry(), screen->devicePixelRatio()});
    QList<QRect> monitors = platform::monitorPixels();
    if (monitors.isEmpty())
        for (const StoredWindowPlace::Screen &screen : std::as_const(screens))
            monitors.append(QRect(screen.points.topLeft(), pixelsOfPoints(screen.points.size(), screen.ratio)));
    // The key-code window is closed: the decorations are those the window manager gives the
    // palette, a window of the same kind.
    const QMargins decorations = platform::frameExtents(winMain()).value_or(QMargins());
    const QPoint place =
        StoredWindowPlace::wholePlace(QPoint(a.WKeyL, a.WKeyT), PrefsFile::KeyWindowSize, decorations, monitors, screens);
    const auto clamp16 = [](int value) {
        return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max()));
    };
    return {clamp16(place.x()), clamp16(place.y())};
}

void setChecked(QAbstractButton &box, const std::optional<bool> &value)
{
    if (value)
        box.setChecked(*value);
}

FileRef itemOfColonPath(const QString &colonPath)
{
    return colonPath.isEmpty() ? FileRef() : Fncts::GetFitemAbsPath(colonPath, false);
}

// The item's colon path when it exists (a link is not followed), else the empty text.
QString colonPathOf(const FileRef &item, bool keepFolderMark)
{
    if (!Fncts::PasNil_Existe_Alias(item, false))
        return QString();
    QString path = Fncts::AbsPath_f(item, true);
    if (!keepFolderMark && path.endsWith(QLatin1Char(':')))
        path.chop(1);
    return path;
}

// The first magnifier of the usual X11 ones found on this system, else nil.
FileRef defaultMagnifier()
{
    for (const QString &name : {QStringLiteral("kmag"), QStringLiteral("xmag")}) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return FileRef(path);
    }
    return {};
}

void applyTransparency(std::int16_t stored)
{
    QSlider &slider = *winMain().SliderTransp;
    slider.setValue(std::clamp<int>(stored, slider.minimum(), slider.maximum()));
    winTransp().TranspWin(static_cast<std::int16_t>(slider.value()));
}

// A window's size once its layout has settled it, also before it was ever shown.
QSize settledSize(QWidget &window)
{
    if (QLayout *layout = window.layout())
        layout->activate();
    return window.size();
}

QRect frameRect(const PrefsFile::Frame &f) { return QRect(f.left, f.top, f.width, f.height); }

// The effect of one line of the file, in the file's order: the application's fields and the
// controls of the preferences window and of the palette take it at once; the window places,
// the transparency and the capture window's settings wait for the end of the file. The order
// matters: a line that reaches a window makes it, and the help-tag line then reports it.
void applyLine(App &a, Key key, const PrefsFile::StoredValues &v)
{
    switch (key) {
    case Key::DateLaunch:
        if (v.dateLaunch)
            a.DateDerLaunch = *v.dateLaunch;
        break;
    case Key::DejaEnvoyeDon01: a.DejaDonne = v.dejaDonne; break;
    case Key::AfficherHelpTag:
        a.AffHelpTag = v.affHelpTag;
        a.CtrlOuvFenetres();
        break;
    case Key::AutoCheckUpdate: setChecked(*winPref().CheckBoxAutoUpdt, v.autoCheckUpdate); break;
    case Key::AffFichImgApEnreg: setChecked(*winPref().CheckBoxAffApEnreg, v.affApEnreg); break;
    case Key::JouerSonCapt: setChecked(*winPref().CheckBoxCaptSon, v.jouerSon); break;
    case Key::PasCaptOmbre: setChecked(*winPref().CheckBoxCaptPasOmbre, v.pasOmbre); break;
    case Key::CaptCurseur: setChecked(*winPref().CheckBoxCaptCurseur, v.captCurseur); break;
    case Key::BevButtFront: setChecked(*winMain().BevButtFront, v.bevButtFront); break;
    case Key::DisclosTriangle:
        if (v.closeTriangle)
            winMain().DisclosTriang->setChecked(false);
        break;
    case Key::LancerLoupe: setChecked(*winMain().CheckBoxLcLoupe, v.lancerLoupe); break;
    case Key::QuitterLoupe: setChecked(*winMain().CheckBoxQtLoupe, v.quitterLoupe); break;
    case Key::CouleurWT_Rect:
        if (v.couleurWT)
            winMain().StTextCoordMouse->setText(*v.couleurWT);
        break;
    case Key::FenetreWinKey:
        a.WKeyL = v.winKey.left;
        a.WKeyT = v.winKey.top;
        break;
    case Key::FenetrKeyAff: a.WKeyAff = v.keyAff; break;
    case Key::FenetreWinMain:
    case Key::SliderTransp:
    case Key::WinTranspPleinEcran:
    case Key::FenetreWinTransp:
    case Key::FenetreWinCapt:
    case Key::IndExtImgCapt:
    case Key::CouleurWC_Rect: break; // working values, used after the last line
    case Key::CheminDossImgCapt:
    case Key::CheminLoupe:
    case Key::CheminImageFond:
        // Finding a colon path looks at every mounted volume: done once, for the last line of
        // each, so that a file of many such lines does not hold up the start.
        break;
    }
}

// What follows the last line, also when there was no file: the stored folders and files, window
// places checked against the screen, the transparency, the defaults that need the file system,
// the crop colour and format.
void applyAfterReading(App &a, const PrefsFile::StoredValues &v)
{
    a.DossImg = itemOfColonPath(v.cheminDossImg);
    a.LoupeElt = itemOfColonPath(v.cheminLoupe);
    winMain().ImgFondElt = itemOfColonPath(v.cheminImageFond);
    winPref().CheckBoxAffHlpTg->setChecked(a.AffHelpTag);

    const QRect screen = mainScreen();
    WinMain &palette = winMain();
    const PrefsFile::Position palettePlace = PrefsFile::checkPalette(v.winMain, screen, settledSize(palette));
    palette.setGeometry(QRect(QPoint(palettePlace.left, palettePlace.top), palette.size()));
    const QRect paletteRect = palette.geometry();
    const int paletteMaxHeight = WinMain::ContentMaxHeight + (palette.height() - palette.Content->height());

    WinTransp &veil = winTransp();
    veil.setGeometry(frameRect(PrefsFile::checkVeil(v.winTransp, screen, veil.minimumSize(), paletteRect)));
    if (v.pleinEcran)
        veil.SetFullScreen(true);

    applyTransparency(v.sliderTransp);

    if (!Fncts::PasNil_Existe_Alias(a.LoupeElt, true))
        a.LoupeElt = defaultMagnifier();
    if (!Fncts::PasNil_Existe_Alias(palette.ImgFondElt, true))
        palette.ImgFondElt = FileRef(platform::folders().pictures());

    const PrefsFile::Position key = PrefsFile::checkKeyWindow({a.WKeyL, a.WKeyT}, screen, paletteRect, paletteMaxHeight);
    a.WKeyL = key.left;
    a.WKeyT = key.top;

    // The capture window is built after the palette shows, and takes its settings then.
    whenWinCaptBuilt([frame = v.winCapt, colour = v.couleurWC, format = v.indExt](WinCapt &capture) {
        settledSize(capture);
        const PrefsFile::CaptureFrame captureFrame = PrefsFile::checkCapture(frame, mainScreen(), capture.minimumSize());
        const QSize captureSize = captureFrame.accepted ? QSize(captureFrame.frame.width, captureFrame.frame.height)
                                                        : capture.size();
        capture.setGeometry(QRect(QPoint(captureFrame.frame.left, captureFrame.frame.top), captureSize));
        capture.TxtFieldDim->setText(colour);
        capture.InitCoulCapt();
        if (format >= 0 && format < capture.PopMenuTypImg->count())
            capture.PopMenuTypImg->setCurrentIndex(format);
    });
}

// Why the file could not be written: the system's reason where it gave one.
Reason writeProblem(const WholeFile &file, bool notEncodable, qint64 expectedBytes)
{
    if (notEncodable)
        return Reasons::make(ReasonCode::SettingsNotEncodable);
    if (!file.why().isNone())
        return file.why();
    return Reasons::make(ReasonCode::SettingsShortWrite, file.written(), expectedBytes);
}

// The settings could not be written: the internal-error text, then what happened in the user's
// language (the system's reason, and whether the settings of the last launch are still there).
void tellSettingsNotWritten(const QString &reason, bool formerFileKept, App::Telling telling)
{
    if (telling == App::Telling::AlreadyTold)
        return;
    QString text = QStringLiteral("Error ! Please contact the authors.\nPrefsSauver, problem while writing file!");
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    text += QLatin1Char('\n') + (formerFileKept ? Localisation::Msg_PrefsKept() : Localisation::Msg_PrefsNotSaved());
    if (telling == App::Telling::StandardError) {
        std::fprintf(stderr, "vantrel: %s\n", qPrintable(text));
        return;
    }
    Fncts::BeepNbT(3);
    Fncts::PlainMessage(text);
    // A quit from outside closed the box: whoever started it hears what was lost, unless a save
    // of the session wrote the settings while the box was up.
    if (quitFromOutsidePending() && App::instance().settingsWriteFailed) {
        QString lost = reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
        lost.replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::fprintf(stderr, "vantrel: the settings of this session were not written%s\n", qPrintable(lost));
    }
}

} // namespace

bool App::PrefsCharger()
{
    DateDerLaunch = PrefsFile::readDate(PrefsFile::dateText(DateDuJour)).value_or(DateDuJour);
    DejaDonne = false;
    AffHelpTag = true;
    DossImg = FileRef();
    LoupeElt = FileRef();
    winMain().ImgFondElt = FileRef();
    WKeyL = -1;
    WKeyT = -1;
    WKeyAff = false;

    const QString path = prefsFile().path();
    const PrefsFile::FileContent content = PrefsFile::readFile(path);
    PrefsFile::StoredValues values;
    switch (content.state) {
    case PrefsFile::FileState::Missing: break;
    case PrefsFile::FileState::Failed:
        Fncts::BeepNbT(3);
        Fncts::PlainMessage(
            QStringLiteral("Error ! Please contact the authors.\nPrefsCharger, problem while reading file!"));
        applyTransparency(values.sliderTransp);
        return true;
    case PrefsFile::FileState::NotRegular:
        // Not an error of this program's: the user hears what stands there, and the start goes on
        // with every default, as without a file.
        Fncts::BeepNbT(1);
        Fncts::PlainMessage(Fncts::FracTexte(Localisation::Msg_PrefsNotRegular(), 1) + path
                            + Fncts::FracTexte(Localisation::Msg_PrefsNotRegular(), 2));
        applyAfterReading(*this, values);
        return true;
    case PrefsFile::FileState::Read:
        for (const Entry &entry : PrefsFile::parse(content.bytes)) {
            PrefsFile::readEntry(values, entry);
            applyLine(*this, entry.key, values);
        }
        break;
    }
    applyAfterReading(*this, values);
    return content.state == PrefsFile::FileState::Missing;
}

void App::PrefsSauver(Telling telling)
{
    if (DossierPref.isNull())
        return;
    // The folder may have been removed while the program ran (a clean-up of ~/.config): it is
    // made again, and when it cannot be, the user is told why.
    Reason folderProblem;
    if (!Fncts::PasNil_Existe_Alias(DossierPref, true) && !PrefsFolder::make(DossierPref.path(), folderProblem)) {
        settingsWriteFailed = true;
        tellSettingsNotWritten(ReasonText::text(folderProblem), false, telling);
        return;
    }

    // Something that is not a file stands where the settings go (a folder, a named pipe): it is
    // left as it is, and the user hears that the settings of this session are not kept.
    if (!PrefsFile::replaceable(prefsFile().path())) {
        settingsWriteFailed = true;
        tellSettingsNotWritten(ReasonText::text(Reasons::make(ReasonCode::SettingsNotRegular, prefsFile().path())), false,
                               telling);
        return;
    }

    const WinPref &pref = winPref();
    const WinMain &palette = winMain();
    const WinTransp &veil = winTransp();
    const WinCapt &capture = winCapt();
    auto frameText = [](const QRect &g) {
        return QStringLiteral("%1,%2,%3,%4").arg(g.left()).arg(g.top()).arg(g.width()).arg(g.height());
    };

    QList<Entry> entries;
    auto add = [&entries](Key key, const QString &value) { entries.append({key, value}); };
    using PrefsFile::boolText;
    add(Key::DateLaunch, PrefsFile::dateText(DateDuJour));
    add(Key::DejaEnvoyeDon01, boolText(DejaDonne));
    add(Key::AfficherHelpTag, boolText(AffHelpTag));
    add(Key::AutoCheckUpdate, boolText(pref.CheckBoxAutoUpdt->isChecked()));
    add(Key::CheminDossImgCapt, colonPathOf(DossImg, true));
    add(Key::AffFichImgApEnreg, boolText(pref.CheckBoxAffApEnreg->isChecked()));
    add(Key::JouerSonCapt, boolText(pref.CheckBoxCaptSon->isChecked()));
    add(Key::PasCaptOmbre, boolText(pref.CheckBoxCaptPasOmbre->isChecked()));
    add(Key::CaptCurseur, boolText(pref.CheckBoxCaptCurseur->isChecked()));
    add(Key::FenetreWinMain, QStringLiteral("%1,%2").arg(palette.geometry().left()).arg(palette.geometry().top()));
    add(Key::BevButtFront, boolText(palette.BevButtFront->isChecked()));
    add(Key::DisclosTriangle, boolText(palette.DisclosTriang->isChecked()));
    add(Key::SliderTransp, PrefsFile::intText(palette.SliderTransp->value()));
    // The veil's window frame is stored, also for a veil in full screen, which stays so.
    add(Key::WinTranspPleinEcran, boolText(veil.FullScreen()));
    add(Key::FenetreWinTransp, frameText(veil.WindowFrame()));
    add(Key::LancerLoupe, boolText(palette.CheckBoxLcLoupe->isChecked()));
    add(Key::QuitterLoupe, boolText(palette.CheckBoxQtLoupe->isChecked()));
    add(Key::CheminLoupe, colonPathOf(LoupeElt, false));
    add(Key::CheminImageFond, colonPathOf(palette.ImgFondElt, false));
    add(Key::CouleurWT_Rect, Fncts::ColConvEcrire(palette.WT_RectColor));
    add(Key::FenetreWinKey, PrefsFile::positionText(keyWindowPlaceToKeep(*this)));
    add(Key::FenetrKeyAff, boolText(WKeyAff));
    add(Key::FenetreWinCapt, frameText(capture.geometry()));
    add(Key::IndExtImgCapt, PrefsFile::intText(capture.PopMenuTypImg->currentIndex()));
    add(Key::CouleurWC_Rect, Fncts::ColConvEcrire(capture.WC_RectColor));

    QStringEncoder encoder(Fncts::DefAppEncod.value_or(QStringConverter::Utf8));
    const QByteArray bytes = encoder.encode(PrefsFile::format(entries));

    // Written beside the old file and renamed over it only once whole, so that a failed write
    // keeps every setting of the last launch. The size is checked before the rename because a
    // short write (a full disk, a file-size limit) can pass the write and the commit unnoticed.
    WholeFile file(prefsFile().path());
    const bool written = !encoder.hasError() && file.open() && file.write(bytes) == bytes.size()
                         && file.written() == bytes.size() && file.commit();
    settingsWriteFailed = !written;
    if (!written) {
        const QString reason = ReasonText::text(writeProblem(file, encoder.hasError(), bytes.size()));
        file.cancel();
        tellSettingsNotWritten(reason, QFileInfo(prefsFile().path()).isFile(), telling);
    }
}

// Loading an image into the capture window and building, centring and painting its view.
#include "capture/wincapt.h"
#include "shared/open_failure.h"

#include "app/app_state.h"
#include "capture/capture_view.h"
#include "formats/picture_reader.h"
#include "platform/native_frame.h"
#include "platform/services.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_paths.h"
#include "shared/localisation.h"
#include "shared/event_canvas.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

using namespace CaptureView;

namespace {

void complainUnlessUpdating(bool affEnCours, const char *where)
{
    if (!affEnCours)
        Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors, %1\nAffEnCours should be True !")
                                .arg(QLatin1String(where)));
}

// Gives the empty state its resolution 72 x 72 and factor 1.
QImage placeholderPicture()
{
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.setDotsPerMeterX(dotsPerMeterOfDpi(72));
    picture.setDotsPerMeterY(dotsPerMeterOfDpi(72));
    picture.fill(Qt::black);
    return picture;
}

// How a screen lies in a capture of the whole X screen. Qt keeps each screen's top-left corner
// in pixels as its top-left in points and scales only what lies beyond it.
ScreenPlace screenPlaceOf(const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect logical = screen->geometry();
    return {logical, logical.topLeft(), screen->devicePixelRatio()};
}

QString veilOutsideMessage(const QRect &cut, QSize capture)
{
    return QStringLiteral("The veil's area (%1 x %2 pixels at %3, %4) lies outside the captured screen (%5 x %6 "
                          "pixels): the whole capture is shown instead.")
        .arg(cut.width())
        .arg(cut.height())
        .arg(cut.x())
        .arg(cut.y())
        .arg(capture.width())
        .arg(capture.height());
}

} // namespace

bool WinCapt::DebutCapt(const FileRef &file, bool cropToVeil, const QString &keptNote)
{
    AffEnCours = true;
    // The picture on show goes before the next is read: only one of them is in memory.
    ImgCapt = QImage();
    QImage prepared = nextCapture_.take(); // dropped whatever happens to this file
    std::optional<PictureReader::Result> read;
    if (Fncts::PasNil_Existe_Alias(file, true)) {
        if (!isVisible()) {
            show();
            app().EnableMenuBoutons();
        }
        // Opened as given: the system follows the links, as it did for the check above.
        read = PictureReader::read(file.path(), devicePixelRatioF(), std::move(prepared));
    }
    return ShowPicture(file.name(), std::move(read), cropToVeil, keptNote);
}

bool WinCapt::ShowPicture(const QString &fileName, std::optional<PictureResult::Result> read, bool cropToVeil,
                          const QString &keptNote)
{
    AffEnCours = true;
    EchAff = 1;
    CoeffDim = 1;
    ImgCapt = QImage();
    nextCapture_.clear(); // memory for a capture that this picture does not come from
    QString whyNot;       // told once the window shows its empty state
    if (read) {
        if (!isVisible()) {
            show();
            app().EnableMenuBoutons();
        }
        ImgCapt = std::move(read->picture);
        if (ImgCapt.isNull()) {
            platform::sound().beep();
            whyNot = OpenFailure::message(fileName, *read);
            if (!keptNote.isEmpty())
                whyNot += QLatin1Char('\n') + keptNote;
        }
    }
    const bool placeholder = ImgCapt.isNull();
    if (placeholder)
        ImgCapt = placeholderPicture();
    ImgC_W = ImgCapt.width();
    ImgC_H = ImgCapt.height();
    ImgC_DpiH = dpiOfDotsPerMeter(ImgCapt.dotsPerMeterX());
    ImgC_DpiV = dpiOfDotsPerMeter(ImgCapt.dotsPerMeterY());
    InitCoeffDpi();
    if (cropToVeil && !placeholder) {
        // The capture is in pixels of the whole X screen, the veil's frame in points; only the
        // veil's own screen knows how one maps to the other.
        const AppState::VeilPlace veil = app().veilPlace();
        const ScreenPlace place = screenPlaceOf(veil.screen);
        // The server's own frame of the veil is exact; its frame in points, scaled, is a pixel
        // off wherever a point is not a whole pixel.
        const bool fullScreen = veil.fullScreen;
        const QRect cut = veilPixels({veil.pixels, veil.points, fullScreen}, place,
                                     fullScreen ? platform::monitorPixels() : QList<QRect>());
        if (!cut.intersects(ImgCapt.rect())) {
            // A cut of nothing would be a wholly transparent picture passed off as a capture:
            // the whole capture stays, and the user hears why.
            platform::sound().beep();
            Fncts::PlainMessage(veilOutsideMessage(cut, ImgCapt.size()));
        } else {
            // The pixels are those of the veil's screen, whose ratio may differ from the one
            // that the whole capture was stamped with.
            const std::int16_t dpi = screenDpi(place.ratio);
            ImgCapt = CropImg(ImgCapt, dpi, dpi, cut.x(), cut.y(), cut.width(), cut.height());
            ImgC_W = ImgCapt.width();
            ImgC_H = ImgCapt.height();
            ImgC_DpiH = dpi;
            ImgC_DpiV = dpi;
            InitCoeffDpi();
        }
    }
    InitCadrCrop();
    BaseDpiH = CaptureView::baseDpi(ImgC_DpiH, CoeffDpi);
    BaseDpiV = CaptureView::baseDpi(ImgC_DpiV, CoeffDpi);
    FaireImgDest(true, true);
    app().EnableMenuBoutons();
    if (placeholder) {
        ImgCapt = QImage();
        if (!ImgDest.isNull()) {
            AffEnCours = true;
            FaireImgDest(true, true);
        }
    }
    if (!whyNot.isEmpty())
        Fncts::PlainMessage(whyNot);
    return !placeholder;
}

void WinCapt::InitCoeffDpi() { CoeffDpi = dpiFactorFor(ImgC_DpiH, ImgC_DpiV); }

void WinCapt::InitCadrCrop()
{
    complainUnlessUpdating(AffEnCours, "InitCadrCrop");
    DrapRect = false;
    OrgX = -1;
    OrgY = -1;
    cropFrameShown_ = false;
    writeCropReadOut();
    app().EnableMenuBoutons();
}

QImage WinCapt::CropImg(const QImage &source, std::int16_t dpiH, std::int16_t dpiV, std::int32_t x, std::int32_t y,
                        std::int32_t width, std::int32_t height)
{
    complainUnlessUpdating(AffEnCours, "CropImgCapt");
    return cutPicture(source, QRect(x, y, width, height), dpiH, dpiV);
}

void WinCapt::FaireImgDest(bool withScale, bool centre)
{
    complainUnlessUpdating(AffEnCours, "FaireImgDestt");
    if (ImgCapt.isNull()) {
        ImgC_W = 0;
        ImgC_H = 0;
    }
    const ViewBuild view = build({ImgC_W, ImgC_H, BaseDpiH, BaseDpiV, CoeffDpi, CoeffDim, EchAff}, withScale);
    TxtFieldDim->setText(view.dimText);
    TxtFieldDpi->setText(view.dpiText);
    TxtFieldEch->setText(view.echText);
    ImgDest = ViewPicture();
    if (view.width >= 1 && view.height >= 1 && !ImgCapt.isNull()) {
        // No pixels are copied: the view shares the image and scales only what shows as it
        // paints, so no display scale is too large for it, and none takes the save away.
        ImgDest = ViewPicture(ImgCapt, QSize(view.width, view.height), dotsPerMeterOfDpi(view.outDpiH),
                              dotsPerMeterOfDpi(view.outDpiV));
        if (withScale && centre)
            CentrImg();
    }
    if (withScale)
        CanvImg->update();
    AffEnCours = false;
    app().EnableMenuBoutons();
}

QSizeF WinCapt::viewPoints() const
{
    return drawnSize(ImgDest.size(), outputDpi(BaseDpiH, CoeffDpi), outputDpi(BaseDpiV, CoeffDpi));
}

void WinCapt::CentrImg()
{
    const QPoint centre = canvasCentre(CanvImg->size());
    CanvX = static_cast<std::int16_t>(centre.x());
    CanvY = static_cast<std::int16_t>(centre.y());
}

void WinCapt::CanvImg_Paint(QPainter &g)
{
    const QRect whole(0, 0, CanvImg->width(), CanvImg->height());
    g.fillRect(whole, QColor(128, 128, 128));
    if (!ImgDest.isNull()) {
        // Drawn at the size its resolutions give, the geometry that the crop cuts from, so that
        // the frame always lies over the pixels that it will keep.
        const QSizeF points = viewPoints();
        ImgDest.draw(g, QRectF(CropGeometry::paintedCorner(viewTopLeft({CanvX, CanvY}, points), canvasPixels()), points));
    }
    g.setPen(Qt::black);
    g.drawRect(whole.adjusted(0, 0, -1, -1));
    if (cropFrame().exists()) {
        // The outline's own pixels, one of the screen's wide, on the pixels the frame was drawn
        // on: the frame's inside starts one pixel in from each edge.
        const QRect r = CropGeometry::outline(cropFrame());
        if (r.width() > 0 && r.height() > 0) {
            const CropGeometry::CanvasPixels pixels = canvasPixels();
            const auto fill = [&](const QRect &on) { g.fillRect(CropGeometry::paintedOn(on, pixels), WC_RectColor); };
            fill(QRect(r.left(), r.top(), r.width(), 1));
            fill(QRect(r.left(), r.bottom(), r.width(), 1));
            fill(QRect(r.left(), r.top(), 1, r.height()));
            fill(QRect(r.right(), r.top(), 1, r.height()));
        }
    }
}

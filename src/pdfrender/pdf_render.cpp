/*
 * Renders the first page of an in-memory PDF as an image at the screen's pixel ratio, or returns a
 * failure with its reason. The bytes are wrapped, without copying, in a read-only buffer that Qt
 * PDF loads, and each load error is sorted into unsupported, unreadable or damaged. The page's
 * size in points times the ratio gives its pixel size, which is checked before the page is drawn
 * onto white.
 */
#include "pdfrender/pdf_render.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <cmath>

namespace PdfPage {

using PictureResult::Failure;

PictureResult::Result render(QByteArrayView file, double screenRatio)
{
    // A ratio of zero or less falls back to 1, so the page renders at its point size.
    const double ratio = screenRatio > 0 ? screenRatio : 1.0;
    // The document reads from the buffer for as long as it lives.
    QByteArray bytes = QByteArray::fromRawData(file.data(), file.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    switch (document.error()) {
    case QPdfDocument::Error::None: break;
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PdfPassword));
    case QPdfDocument::Error::FileNotFound:
        return PictureResult::failed(Failure::Unreadable, Reasons::make(ReasonCode::PdfUnreadable));
    default: return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PdfNotReadByQt));
    }
    if (document.pageCount() < 1)
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PdfNoPage));
    const QSizeF points = document.pagePointSize(0);
    // Example: a page of 595.28 x 841.89 points at ratio 2 rounds to 1191 x 1684 pixels.
    const QSize size(static_cast<int>(std::lround(points.width() * ratio)),
                     static_cast<int>(std::lround(points.height() * ratio)));
    // A side under half a pixel rounds to zero, leaving nothing to draw.
    if (size.width() < 1 || size.height() < 1)
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PdfPageNoArea));
    if (PictureResult::tooLarge(size, 4))
        return PictureResult::tooLargeResult(size, 4);
    const QImage rendered = document.render(0, size);
    if (rendered.isNull())
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PdfPageNotDrawn));
    // A page's background is white paper, not the transparency that the renderer leaves.
    QImage page(size, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, rendered);
    // The resolution scales with the ratio, so pixels over resolution stay the same as at ratio 1.
    const int dpi = static_cast<int>(std::lround(PictureResult::DefaultDpi * ratio));
    return PictureResult::succeeded(std::move(page), dpi, dpi);
}

} // namespace PdfPage

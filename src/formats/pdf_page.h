#pragma once
#include "formats/picture_result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The first page of a PDF file, rendered on white through Qt PDF at 72 dpi times the screen's
// pixel ratio (a page of 612 x 792 points gives 1224 x 1584 pixels at 144 dpi on a screen of
// ratio 2), with that resolution. The rendering itself (PdfPage::render, pdfrender/pdf_render.h)
// runs in the helper: this side only starts it and reads its answer.
namespace PdfPage {

// How long the helper has to answer, in milliseconds.
inline constexpr int DeadlineMs = 20000;

// In the helper vantrel-pdf-page beside the program, which is given `deadlineMs` to answer: a
// file on which the PDF library never ends or crashes is refused as damaged, and the program
// goes on. A missing helper is said so.
PictureResult::Result renderApart(const QString &path, double screenRatio, int deadlineMs = DeadlineMs);

// The helper's answer on its standard output, and back.
QByteArray message(const PictureResult::Result &result);
PictureResult::Result fromMessage(QByteArrayView message);

} // namespace PdfPage

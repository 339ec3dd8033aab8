#pragma once
#include "capture/picture_result.h"

#include <QByteArrayView>

// The first page of a PDF file, rendered on white through Qt PDF at 72 dpi times the screen's
// pixel ratio (a page of 612 x 792 points gives 1224 x 1584 pixels at 144 dpi on a screen of
// ratio 2), with that resolution.
namespace PdfPage {

PictureResult::Result render(QByteArrayView file, double screenRatio);

} // namespace PdfPage

#pragma once
#include "formats/picture_result.h"

#include <QByteArrayView>

// The first page of a PDF rendered in this process, through Qt PDF. Only the PDF helper and the
// checks of the renderer link it: the program reads PDFs through the helper
// (PdfPage::renderApart), so that the PDF library is never loaded into it, nor can it hang or
// crash it.
namespace PdfPage {

PictureResult::Result render(QByteArrayView file, double screenRatio);

} // namespace PdfPage

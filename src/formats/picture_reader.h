#pragma once
#include "formats/picture_result.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

// Reads an image file of the types that the capture window offers into a 32-bit picture with its
// resolutions, refusing pictures over the allocation limit before any memory is taken for them.
//
// The format comes from the content where it has a signature (PNG, JPEG, GIF, BMP, TIFF, PICT,
// Photoshop, PDF) and from the extension otherwise (TGA, which has none). Qt's plugins read PNG,
// JPEG, GIF (its first frame), BMP and TIFF; the program's own readers PICT, Photoshop and TGA;
// Qt PDF renders a PDF's first page at 72 dpi times the screen's pixel ratio, in a helper process
// (PdfPage::renderApart). A file without a
// stored resolution opens at 72 dpi.
namespace PictureReader {

using PictureResult::AllocationLimitMiB;
using PictureResult::Failure;
using PictureResult::Result;

// screenRatio: device pixels per point of the screen, for the pages of a PDF.
// into: a 32-bit picture to decode into when the file's pixels fit it exactly (a capture of the
// whole screen), so that no new memory is taken for them; otherwise it is dropped.
// Only a regular file is read (RegularFile): a pipe or a device is refused at once. Its head names
// the format (PictureHead), and a file that no format names, or larger than any picture that is
// accepted, is refused without more of it being read. Its bytes are copied into memory, never
// mapped, so that a file that another program cuts short while it is read is told as damaged
// rather than ending the process.
Result read(const QString &path, double screenRatio = 1.0, QImage into = {});

// Renders a PDF's first page in this process: PdfPage::render, where the PDF library is linked.
using PdfRenderer = Result (*)(QByteArrayView file, double screenRatio);

// The same for a file's bytes already in memory; `fileName` gives the extension that names a
// format without a signature. Unlike read, it renders a PDF in this process, through
// `renderPdf`; without one a PDF is refused as unsupported.
Result decode(QByteArrayView data, const QString &fileName, double screenRatio = 1.0, QImage into = {},
              PdfRenderer renderPdf = nullptr);

} // namespace PictureReader

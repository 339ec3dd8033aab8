// vantrel-pdf-page FILE RATIO: writes to standard output the first page of the PDF file rendered
// at 72 dpi times RATIO, or why there is none, as PdfPage::message encodes it. Exit 0 once the
// message is written whole.
#include "formats/pdf_page.h"
#include "formats/regular_file.h"
#include "pdfrender/pdf_render.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantrel-pdf-page FILE RATIO\n");
        return 2;
    }
    // Nothing is shown: Qt PDF only wants an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The program looked at the path before it started the helper, but something else may stand
    // there by now: only a regular file is read, and no further than its size.
    RegularFile file(QString::fromLocal8Bit(argv[1]));
    PictureResult::Result result;
    QByteArray bytes;
    if (!file.isOpen() || !file.readUpTo(file.size(), bytes))
        result = PictureResult::failed(PictureResult::Failure::Unreadable, file.why());
    else
        result = PdfPage::render(bytes, QByteArray(argv[2]).toDouble());
    const QByteArray message = PdfPage::message(result);
    if (std::fwrite(message.constData(), 1, std::size_t(message.size()), stdout) != std::size_t(message.size())
        || std::fflush(stdout) != 0)
        return 1;
    return 0;
}

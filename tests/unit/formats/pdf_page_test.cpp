// A PDF's first page is rendered in a helper process: its answer travels whole, a wrong answer
// is refused, and a file on which the PDF library never ends is refused once the time is up.
// The bytes of a PDF are rendered in the process only where the renderer is linked and handed in.
#include "formats/pdf_page.h"
#include "formats/picture_reader.h"
#include "pdfrender/pdf_render.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using PictureResult::Failure;

// A one-page PDF of 8 x 6 points holding a red rectangle, whose page list is `kids`.
QByteArray smallPdf(const QByteArray &kids)
{
    const QByteArray content = "1 0 0 rg 0 0 8 6 re f";
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 8 6] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(PdfPageApart, APageComesBackWithItsPixelsAndResolution)
{
    QTemporaryDir dir;
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const PictureResult::Result r = PdfPage::renderApart(written(dir, "page.pdf", smallPdf("3 0 R")), ratio);
        ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
        EXPECT_EQ(r.picture.size(), QSize(8, 6) * ratio);
        EXPECT_EQ(r.picture.format(), QImage::Format_ARGB32);
        EXPECT_EQ(r.picture.pixel(4, 3), qRgb(255, 0, 0));
        EXPECT_EQ(qRound(r.picture.dotsPerMeterX() * 0.0254), qRound(72 * ratio));
    }
}

// The page list holds itself: the PDF library never ends on it.
TEST(PdfPageApart, AFileOnWhichThePdfLibraryNeverEndsIsRefusedInTime)
{
    QTemporaryDir dir;
    const QString path = written(dir, "loop.pdf", smallPdf("2 0 R"));
    const PictureResult::Result r = PdfPage::renderApart(path, 1.0, 2000);
    EXPECT_TRUE(r.picture.isNull());
    EXPECT_EQ(r.failure, Failure::Damaged);
    EXPECT_EQ(r.detail, Reasons::make(ReasonCode::PdfDeadline, 2)) << r.detail.toStdString();
}

TEST(PdfPageApart, AnswersTravelWholeAndWrongOnesAreRefused)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 40));
    picture.setPixel(2, 1, qRgba(1, 2, 3, 255));
    const PictureResult::Result page = PictureResult::succeeded(picture, 144, 144);
    const PictureResult::Result back = PdfPage::fromMessage(PdfPage::message(page));
    ASSERT_EQ(back.failure, Failure::None);
    EXPECT_EQ(back.picture, page.picture);
    EXPECT_EQ(back.picture.dotsPerMeterX(), page.picture.dotsPerMeterX());

    // A reason crosses as its code and values, never as words.
    for (const Reason &why : {Reasons::make(ReasonCode::PdfPassword), Reasons::make(ReasonCode::SysOther, "EXFULL", 54),
                              Reasons::make(ReasonCode::PsdChannelSize, 3, 10, 20)}) {
        const PictureResult::Result refusal = PictureResult::failed(Failure::Unsupported, why);
        const QByteArray message = PdfPage::message(refusal);
        EXPECT_FALSE(message.contains("password")) << message.toStdString();
        const PictureResult::Result told = PdfPage::fromMessage(message);
        EXPECT_EQ(told.failure, Failure::Unsupported);
        EXPECT_EQ(told.detail, refusal.detail) << told.detail.toStdString();
    }
    // A code the program does not know, or one without its values, makes no sense.
    for (const QByteArray &tail : {QByteArray("NoSuchCode"), QByteArray("PsdChannelSize 3")}) {
        QByteArray message = PdfPage::message(PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::None)));
        message.chop(4); // "None"
        message += tail;
        EXPECT_EQ(PdfPage::fromMessage(message).detail.code, ReasonCode::PdfNoSense) << tail.toStdString();
    }

    const QByteArray whole = PdfPage::message(page);
    for (const QByteArray &wrong :
         {QByteArray(), QByteArray("VPDF"), whole.left(whole.size() - 1), whole + "x", QByteArray("XPDF") + whole.mid(4)}) {
        const PictureResult::Result r = PdfPage::fromMessage(wrong);
        EXPECT_TRUE(r.picture.isNull());
        EXPECT_EQ(r.failure, Failure::Damaged);
    }
}

TEST(PdfPageInProcess, BytesAreRenderedOnlyByARendererHandedIn)
{
    // Qt PDF wants an application object, as in the helper.
    int argc = 1;
    char name[] = "pdf_page_test";
    char *argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    const QByteArray page = smallPdf("3 0 R");

    const PictureResult::Result rendered =
        PictureReader::decode(page, QStringLiteral("page.pdf"), 2.0, {}, PdfPage::render);
    ASSERT_EQ(rendered.failure, Failure::None) << rendered.detail.toStdString();
    EXPECT_EQ(rendered.picture.size(), QSize(16, 12));
    EXPECT_EQ(rendered.picture.pixel(8, 6), qRgb(255, 0, 0));
    EXPECT_EQ(qRound(rendered.picture.dotsPerMeterX() * 0.0254), 144);

    // The program links no PDF library: its decoder refuses the bytes with a reason, whatever
    // the file is named.
    for (const QString &fileName : {QStringLiteral("page.pdf"), QStringLiteral("page.png")}) {
        SCOPED_TRACE(fileName.toStdString());
        const PictureResult::Result refused = PictureReader::decode(page, fileName);
        EXPECT_TRUE(refused.picture.isNull());
        EXPECT_EQ(refused.failure, Failure::Unsupported);
        EXPECT_EQ(refused.detail.code, ReasonCode::PdfOnlyHelper);
    }
}

/*
 * Turns a reader's or writer's reason into text in the user's language. wordsOf maps each reason
 * code to its localised sentence, and filled then puts the reason's values into that sentence at
 * its markers, in order. text() joins the two steps and is what callers such as OpenFailure use. A
 * reason with code None always comes out empty, whatever its values.
 */
#include "shared/reason_text.h"

#include "shared/localisation.h"

namespace ReasonText {

namespace {

// The localised text of each code, a marker at each of its values. No default: a code without
// its text does not build.
QString wordsOf(ReasonCode code)
{
    namespace L = Localisation;
    // Each case returns at once. The switch lists the enumerators one by one, so a newly added
    // code shows up as an unhandled case.
    switch (code) {
    // An empty text here makes text() empty, and OpenFailure then leaves out its parenthesised
    // detail.
    case ReasonCode::None: return QString();
    // These codes describe what the path turned out to be rather than a picture, so each sentence
    // stands alone with no format involved.
    case ReasonCode::NoSuchFile: return L::Why_NoSuchFile();
    case ReasonCode::IsFolder: return L::Why_IsFolder();
    case ReasonCode::IsNamedPipe: return L::Why_IsNamedPipe();
    case ReasonCode::IsDevice: return L::Why_IsDevice();
    case ReasonCode::IsSocket: return L::Why_IsSocket();
    case ReasonCode::LinkNotFollowed: return L::Why_LinkNotFollowed();
    // The Sys codes each map to a sentence of their own; SysOther takes whatever system failure
    // has no sentence of its own.
    case ReasonCode::SysAccess: return L::Why_SysAccess();
    case ReasonCode::SysNoSpace: return L::Why_SysNoSpace();
    case ReasonCode::SysQuota: return L::Why_SysQuota();
    case ReasonCode::SysFileTooBig: return L::Why_SysFileTooBig();
    case ReasonCode::SysReadOnly: return L::Why_SysReadOnly();
    case ReasonCode::SysIo: return L::Why_SysIo();
    case ReasonCode::SysNameTooLong: return L::Why_SysNameTooLong();
    case ReasonCode::SysLinkLoop: return L::Why_SysLinkLoop();
    case ReasonCode::SysNotFolder: return L::Why_SysNotFolder();
    case ReasonCode::SysTooManyFiles: return L::Why_SysTooManyFiles();
    case ReasonCode::SysNoMemory: return L::Why_SysNoMemory();
    case ReasonCode::SysBusy: return L::Why_SysBusy();
    case ReasonCode::SysOther: return L::Why_SysOther();
    // Length problems come before format checks: an empty file, and data, a file or a header that
    // stops short.
    case ReasonCode::FileEmpty: return L::Why_FileEmpty();
    case ReasonCode::DataStopsShort: return L::Why_DataStopsShort();
    case ReasonCode::FileStopsShort: return L::Why_FileStopsShort();
    case ReasonCode::FileLargerThanPictures: return L::Why_FileLargerThanPictures();
    case ReasonCode::HeaderStopsShort: return L::Why_HeaderStopsShort();
    // The codes from here on belong to particular formats and readers, each group named by its
    // prefix.
    case ReasonCode::BmpNoChannels: return L::Why_BmpNoChannels();
    case ReasonCode::NoArea: return L::Why_NoArea();
    case ReasonCode::BitmapNoArea: return L::Why_BitmapNoArea();
    case ReasonCode::FrameNoArea: return L::Why_FrameNoArea();
    case ReasonCode::PackedRowShort: return L::Why_PackedRowShort();
    case ReasonCode::ScanLineShort: return L::Why_ScanLineShort();
    case ReasonCode::ColourTable: return L::Why_ColourTable();
    case ReasonCode::Region: return L::Why_Region();
    case ReasonCode::RowBytes: return L::Why_RowBytes();
    case ReasonCode::PictVectorOnly: return L::Why_PictVectorOnly();
    case ReasonCode::PictIndexedBits: return L::Why_PictIndexedBits();
    case ReasonCode::PictDirectBits: return L::Why_PictDirectBits();
    case ReasonCode::Pict16Packing: return L::Why_Pict16Packing();
    case ReasonCode::Pict32Packing: return L::Why_Pict32Packing();
    case ReasonCode::PictOpcode: return L::Why_PictOpcode();
    case ReasonCode::PictNoVersion: return L::Why_PictNoVersion();
    case ReasonCode::PsdNoSignature: return L::Why_PsdNoSignature();
    case ReasonCode::PsdLargeDocument: return L::Why_PsdLargeDocument();
    case ReasonCode::PsdVersion: return L::Why_PsdVersion();
    case ReasonCode::PsdColourMode: return L::Why_PsdColourMode();
    case ReasonCode::PsdChannelBits: return L::Why_PsdChannelBits();
    case ReasonCode::PsdChannels: return L::Why_PsdChannels();
    case ReasonCode::PsdChannelSize: return L::Why_PsdChannelSize();
    case ReasonCode::PsdCompression: return L::Why_PsdCompression();
    case ReasonCode::TgaHeaderType: return L::Why_TgaHeaderType();
    case ReasonCode::TgaPixelBits: return L::Why_TgaPixelBits();
    case ReasonCode::TgaColourMap: return L::Why_TgaColourMap();
    // These Decoder codes are generic and are not tied to one format.
    case ReasonCode::DecoderInvalidData: return L::Why_DecoderInvalidData();
    case ReasonCode::DecoderUnsupported: return L::Why_DecoderUnsupported();
    case ReasonCode::DecoderDevice: return L::Why_DecoderDevice();
    case ReasonCode::DecoderUnknown: return L::Why_DecoderUnknown();
    case ReasonCode::PdfNoHelper: return L::Why_PdfNoHelper();
    case ReasonCode::PdfOnlyHelper: return L::Why_PdfOnlyHelper();
    case ReasonCode::PdfNotStarted: return L::Why_PdfNotStarted();
    case ReasonCode::PdfDeadline: return L::Why_PdfDeadline();
    case ReasonCode::PdfFailed: return L::Why_PdfFailed();
    case ReasonCode::PdfNoSense: return L::Why_PdfNoSense();
    case ReasonCode::PdfPassword: return L::Why_PdfPassword();
    case ReasonCode::PdfUnreadable: return L::Why_PdfUnreadable();
    case ReasonCode::PdfNotReadByQt: return L::Why_PdfNotReadByQt();
    case ReasonCode::PdfNoPage: return L::Why_PdfNoPage();
    case ReasonCode::PdfPageNoArea: return L::Why_PdfPageNoArea();
    case ReasonCode::PdfPageNotDrawn: return L::Why_PdfPageNotDrawn();
    // The codes from here to the end come from writing, settings and capture, not from reading
    // pictures.
    case ReasonCode::FileTookNoMoreBytes: return L::Why_FileTookNoMoreBytes();
    case ReasonCode::FileNotOpen: return L::Why_FileNotOpen();
    case ReasonCode::NotWrittenWhole: return L::Why_NotWrittenWhole();
    case ReasonCode::NoPictureToWrite: return L::Why_NoPictureToWrite();
    case ReasonCode::TooLargeForPict: return L::Why_TooLargeForPict();
    case ReasonCode::EncoderFailed: return L::Why_EncoderFailed();
    case ReasonCode::SavedPictureTooLarge: return L::Why_SavedPictureTooLarge();
    case ReasonCode::SettingsNotEncodable: return L::Why_SettingsNotEncodable();
    case ReasonCode::SettingsShortWrite: return L::Why_SettingsShortWrite();
    case ReasonCode::SettingsNotRegular: return L::Why_SettingsNotRegular();
    case ReasonCode::CaptureBadArguments: return L::Why_CaptureBadArguments();
    case ReasonCode::CaptureNoXServer: return L::Why_CaptureNoXServer();
    case ReasonCode::CaptureNoScreenImage: return L::Why_CaptureNoScreenImage();
    case ReasonCode::CaptureNotEncoded: return L::Why_CaptureNotEncoded();
    case ReasonCode::CapturePickerNotStarted: return L::Why_CapturePickerNotStarted();
    case ReasonCode::CaptureInputHeld: return L::Why_CaptureInputHeld();
    case ReasonCode::CaptureKeyboardHeld: return L::Why_CaptureKeyboardHeld();
    case ReasonCode::CapturePointerHeld: return L::Why_CapturePointerHeld();
    case ReasonCode::CaptureNoSense: return L::Why_CaptureNoSense();
    }
    // This is reached only when the code holds a value outside the enumerators, for example one
    // cast from a stray integer. It gives an empty text, the same as None.
    return QString();
}

} // namespace

// The text is split at each marker, and the values go between the pieces in order. For example,
// "a¿%b¿%c" with values ["1"] gives "a1bc": the second marker has no value and becomes empty.
// Values beyond the number of markers are dropped. A text with no marker comes back unchanged.
QString filled(const QString &text, const QStringList &values)
{
    // The marker is the two characters together, so a lone ¿ or % stays in the text. Splitting
    // always yields at least one piece, even for empty text, so first() below always has a piece.
    const QStringList pieces = text.split(QStringLiteral("¿%"));
    QString out = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i)
        out += (i - 1 < values.size() ? values.at(i - 1) : QString()) + pieces.at(i);
    return out;
}

// The values are used only where the code's sentence has markers for them.
QString text(const Reason &reason) { return filled(wordsOf(reason.code), reason.values); }

} // namespace ReasonText

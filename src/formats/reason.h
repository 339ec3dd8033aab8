#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>

// Why a file could not be read or written, as a value: a code and the values it names (numbers,
// a path, an opcode), never words. The readers and writers stay free of the program's texts; the
// program puts a reason into words in one place, in the user's language (ReasonText::text), so
// that no reason can reach a message in any other language.
//
// Each reason with the count of the values it carries, in the order its text takes them.
#define VANTREL_REASONS(X) \
    X(None, 0) \
    /* What a path names, before anything is read from it. */ \
    X(NoSuchFile, 0) \
    X(IsFolder, 0) \
    X(IsNamedPipe, 0) \
    X(IsDevice, 0) \
    X(IsSocket, 0) \
    X(LinkNotFollowed, 0) \
    /* The system's refusals, by their error number; any other is SysOther (its name, number). */ \
    X(SysAccess, 0) \
    X(SysNoSpace, 0) \
    X(SysQuota, 0) \
    X(SysFileTooBig, 0) \
    X(SysReadOnly, 0) \
    X(SysIo, 0) \
    X(SysNameTooLong, 0) \
    X(SysLinkLoop, 0) \
    X(SysNotFolder, 0) \
    X(SysTooManyFiles, 0) \
    X(SysNoMemory, 0) \
    X(SysBusy, 0) \
    X(SysOther, 2) \
    /* The picture readers. */ \
    X(FileEmpty, 0) \
    X(DataStopsShort, 0) \
    X(FileStopsShort, 0) \
    X(FileLargerThanPictures, 2) \
    X(HeaderStopsShort, 0) \
    X(BmpNoChannels, 0) \
    X(NoArea, 0) \
    X(BitmapNoArea, 0) \
    X(FrameNoArea, 0) \
    X(PackedRowShort, 0) \
    X(ScanLineShort, 0) \
    X(ColourTable, 1) \
    X(Region, 1) \
    X(RowBytes, 2) \
    X(PictVectorOnly, 0) \
    X(PictIndexedBits, 1) \
    X(PictDirectBits, 1) \
    X(Pict16Packing, 1) \
    X(Pict32Packing, 1) \
    X(PictOpcode, 1) \
    X(PictNoVersion, 0) \
    X(PsdNoSignature, 0) \
    X(PsdLargeDocument, 0) \
    X(PsdVersion, 1) \
    X(PsdColourMode, 1) \
    X(PsdChannelBits, 1) \
    X(PsdChannels, 1) \
    X(PsdChannelSize, 3) \
    X(PsdCompression, 1) \
    X(TgaHeaderType, 1) \
    X(TgaPixelBits, 1) \
    X(TgaColourMap, 1) \
    /* Qt's decoders, by the kind of error they report. */ \
    X(DecoderInvalidData, 0) \
    X(DecoderUnsupported, 0) \
    X(DecoderDevice, 0) \
    X(DecoderUnknown, 0) \
    /* PDF files: the helper process, and Qt PDF inside it. */ \
    X(PdfNoHelper, 1) \
    X(PdfOnlyHelper, 0) \
    X(PdfNotStarted, 1) \
    X(PdfDeadline, 1) \
    X(PdfFailed, 0) \
    X(PdfNoSense, 0) \
    X(PdfPassword, 0) \
    X(PdfUnreadable, 0) \
    X(PdfNotReadByQt, 0) \
    X(PdfNoPage, 0) \
    X(PdfPageNoArea, 0) \
    X(PdfPageNotDrawn, 0) \
    /* Writing a file whole. */ \
    X(FileTookNoMoreBytes, 0) \
    X(FileNotOpen, 0) \
    X(NotWrittenWhole, 0) \
    X(NoPictureToWrite, 0) \
    X(TooLargeForPict, 0) \
    X(EncoderFailed, 0) \
    X(SavedPictureTooLarge, 2) \
    X(SettingsNotEncodable, 0) \
    X(SettingsShortWrite, 2) \
    X(SettingsNotRegular, 1) \
    /* The screenshot command; its keyboard and pointer reasons carry the seconds it waited. */ \
    X(CaptureBadArguments, 0) \
    X(CaptureNoXServer, 0) \
    X(CaptureNoScreenImage, 0) \
    X(CaptureNotEncoded, 0) \
    X(CapturePickerNotStarted, 1) \
    X(CaptureInputHeld, 1) \
    X(CaptureKeyboardHeld, 1) \
    X(CapturePointerHeld, 1) \
    X(CaptureNoSense, 0)

enum class ReasonCode {
#define VANTREL_REASON_ENUM(name, values) name,
    VANTREL_REASONS(VANTREL_REASON_ENUM)
#undef VANTREL_REASON_ENUM
};

struct Reason {
    ReasonCode code = ReasonCode::None;
    QStringList values;  // numbers as plain decimal text, paths as they are
    int systemError = 0; // the system's error number (errno) it stands for, for a tool's own log

    bool isNone() const { return code == ReasonCode::None; }
    // The code's name and its values, for a test's or a developer's eyes only ("RowBytes 12 40").
    std::string toStdString() const;
    friend bool operator==(const Reason &, const Reason &) = default;
};

namespace Reasons {

inline QString valueText(const QString &value) { return value; }
inline QString valueText(qint64 value) { return QString::number(value); }

// A reason with its values, numbers written as plain decimal text.
template <typename... Values>
Reason make(ReasonCode code, const Values &...values)
{
    return Reason{code, {valueText(values)...}};
}

// The reason for the system's error number `code` (errno).
Reason ofSystem(int code);

// The system's own words for its error number, for a tool's log; safe from any thread, where
// strerror shares one buffer between them.
QString systemWords(int code);

// What stands at a path that is not a regular file, by its type (st_mode of stat): a folder, a
// named pipe, a socket, else a device.
Reason ofFileType(unsigned int mode);

// Every code with the count of values it carries, in the order of the list above.
struct CodeInfo {
    ReasonCode code;
    const char *name;
    int valueCount;
};
inline constexpr auto all = std::to_array<CodeInfo>({
#define VANTREL_REASON_INFO(name, values) CodeInfo{ReasonCode::name, #name, values},
    VANTREL_REASONS(VANTREL_REASON_INFO)
#undef VANTREL_REASON_INFO
});

// How many values the code's text takes.
int valueCount(ReasonCode code);

// The code's name as written above ("SysNoSpace"), and back: how a reason crosses from a helper
// process to the program. Nothing for a name that is no code.
const char *nameOf(ReasonCode code);
std::optional<ReasonCode> fromName(QByteArrayView name);

// A reason as one line of plain ASCII, how it crosses from a helper process to the program: the
// code's name, then each value after a space, percent-encoded so that no value (a path with
// spaces or a line break) can end it or split it ("PdfNoHelper /opt/v%20t/pdfpage").
QByteArray line(const Reason &reason);
// The reason such a line gives; nothing for a code the program does not know (a newer or older
// helper) or for a count of values other than the code's.
std::optional<Reason> fromLine(QByteArrayView line);

// A helper's line of standard error that gives the program its reason, beside the words it writes
// there for a person at a terminal: "<program>: reason " and line(reason), with its line end.
QByteArray errorLine(QByteArrayView program, const Reason &reason);
// The reason of the last such line in a helper's standard error; `noSense` for one the program
// cannot read (a code of another version); nothing when there is none (the helper crashed, or
// gives no codes).
std::optional<Reason> lastErrorLine(QByteArrayView errorOutput, QByteArrayView program, ReasonCode noSense);

} // namespace Reasons

#pragma once
// Pictures whose pixels name their own coordinates, and the five ways of turning them, shared by
// the rotation tests.
#include "shared/fncts_flags.h"
#include "shared/fncts_rotation.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace rotation_test {

// Distinct for every (x, y) below 65536 x 65536; the top byte, read as alpha, is only data here.
inline QRgb code(int x, int y) { return (static_cast<QRgb>(x) << 16) | static_cast<QRgb>(y); }

inline void paintCodes(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = code(x, y);
    }
}

inline QImage coded(int width, int height, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    paintCodes(image);
    return image;
}

// A coded picture over a caller's buffer whose rows are longer than the pixels they hold; the
// slack is filled with a byte that no code contains in that place.
struct PaddedPicture {
    std::vector<uchar> buffer;
    QImage image;
};

inline std::unique_ptr<PaddedPicture> codedWithPadding(int width, int height)
{
    auto padded = std::make_unique<PaddedPicture>();
    const qsizetype stride = static_cast<qsizetype>(width + 3) * 4;
    padded->buffer.assign(static_cast<std::size_t>(stride * height), 0xAB);
    padded->image = QImage(padded->buffer.data(), width, height, stride, QImage::Format_ARGB32);
    paintCodes(padded->image);
    return padded;
}

enum class Op { Clockwise, Half, CounterClockwise, UpsideDown, LeftToRight };

inline const char *name(Op op)
{
    switch (op) {
    case Op::Clockwise: return "quarter turn clockwise";
    case Op::Half: return "half turn";
    case Op::CounterClockwise: return "quarter turn counter-clockwise";
    case Op::UpsideDown: return "upside down";
    case Op::LeftToRight: return "left to right";
    }
    return "?";
}

inline constexpr Op allOps[] = {Op::Clockwise, Op::Half, Op::CounterClockwise, Op::UpsideDown, Op::LeftToRight};

inline std::optional<QImage> apply(Op op, const QImage &source, bool stoppable = false)
{
    switch (op) {
    case Op::Clockwise: return Fncts::PivotImg(source, Fncts::PivotQuarterClockwise, stoppable);
    case Op::Half: return Fncts::PivotImg(source, Fncts::PivotHalf, stoppable);
    case Op::CounterClockwise: return Fncts::PivotImg(source, Fncts::PivotQuarterCounterClockwise, stoppable);
    case Op::UpsideDown: return Fncts::FlipImg(source, true);
    case Op::LeftToRight: return Fncts::FlipImg(source, false);
    }
    return std::nullopt;
}

inline bool isQuarter(Op op) { return op == Op::Clockwise || op == Op::CounterClockwise; }

inline QSize resultSize(Op op, QSize source) { return isQuarter(op) ? source.transposed() : source; }

// The source pixel that lands on (u, v) of the result of a width x height source.
inline QPoint sourceOf(Op op, int width, int height, int u, int v)
{
    switch (op) {
    case Op::Clockwise: return {v, height - 1 - u};
    case Op::Half: return {width - 1 - u, height - 1 - v};
    case Op::CounterClockwise: return {width - 1 - v, u};
    case Op::UpsideDown: return {u, height - 1 - v};
    case Op::LeftToRight: return {width - 1 - u, v};
    }
    return {};
}

// Checks every pixel of a result turned from a coded source; stops at the first wrong one.
inline ::testing::AssertionResult holdsTurnedCodes(Op op, QSize source, const QImage &result)
{
    if (result.size() != resultSize(op, source))
        return ::testing::AssertionFailure() << "size " << result.width() << "x" << result.height();
    for (int v = 0; v < result.height(); ++v) {
        const auto *row = reinterpret_cast<const QRgb *>(result.constScanLine(v));
        for (int u = 0; u < result.width(); ++u) {
            const QPoint from = sourceOf(op, source.width(), source.height(), u, v);
            if (row[u] != code(from.x(), from.y()))
                return ::testing::AssertionFailure() << "pixel (" << u << ", " << v << ") is " << std::hex << row[u]
                                                     << ", expected " << code(from.x(), from.y());
        }
    }
    return ::testing::AssertionSuccess();
}

// Every test starts with the flags as the capture window leaves them between rotations.
class RotationFlags : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        Fncts::ArretUrg = false;
        Fncts::FnctsPivImgNbre = 0;
    }
};

} // namespace rotation_test

#pragma once
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <span>

// Reading the fields of a binary file held in memory, for the readers of picture formats that
// come from outside: every read is checked against the end, and running past it throws
// ByteReader::ShortFile, which a reader turns into its "damaged" result.
class ByteReader {
public:
    struct ShortFile {};

    enum class Order { Big, Little };

    explicit ByteReader(QByteArrayView data, Order order = Order::Big) : data_(data), order_(order) {}

    qsizetype pos() const { return pos_; }
    qsizetype size() const { return data_.size(); }
    qsizetype remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }

    void seek(qsizetype pos)
    {
        if (pos < 0 || pos > data_.size())
            throw ShortFile{};
        pos_ = pos;
    }
    void skip(qint64 count)
    {
        if (count < 0 || count > remaining())
            throw ShortFile{};
        pos_ += static_cast<qsizetype>(count);
    }
    std::uint8_t u8()
    {
        need(1);
        return static_cast<std::uint8_t>(data_[pos_++]);
    }
    std::uint16_t u16()
    {
        const std::uint16_t a = u8();
        const std::uint16_t b = u8();
        return order_ == Order::Big ? std::uint16_t(a << 8 | b) : std::uint16_t(b << 8 | a);
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32()
    {
        const std::uint32_t a = u16();
        const std::uint32_t b = u16();
        return order_ == Order::Big ? (a << 16 | b) : (b << 16 | a);
    }
    // The next count bytes, which stay in the file's memory.
    std::span<const std::uint8_t> bytes(qint64 count)
    {
        if (count < 0 || count > remaining())
            throw ShortFile{};
        const auto *start = reinterpret_cast<const std::uint8_t *>(data_.data()) + pos_;
        pos_ += static_cast<qsizetype>(count);
        return {start, static_cast<std::size_t>(count)};
    }

private:
    void need(qsizetype count) const
    {
        if (count > remaining())
            throw ShortFile{};
    }

    QByteArrayView data_;
    Order order_;
    qsizetype pos_ = 0;
};

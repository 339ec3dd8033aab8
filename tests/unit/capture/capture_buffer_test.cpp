// The memory made for the next capture's picture while the capture command waits.
#include "capture/capture_buffer.h"

#include <gtest/gtest.h>

TEST(CaptureBuffer, TakeGivesThePreparedPictureOnceAndUnshared)
{
    CaptureBuffer buffer;
    EXPECT_TRUE(buffer.take().isNull()) << "nothing prepared";

    buffer.prepare(QSize(64, 48));
    QImage picture = buffer.take();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(64, 48));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    // A picture still shared would be copied whole at its first write, the cost it is made to save.
    EXPECT_TRUE(picture.isDetached());
    EXPECT_TRUE(buffer.take().isNull()) << "taken once";
}

TEST(CaptureBuffer, ANewPreparationOrAClearDropsTheOldOne)
{
    CaptureBuffer buffer;
    buffer.prepare(QSize(10, 10));
    buffer.prepare(QSize(20, 5));
    EXPECT_EQ(buffer.take().size(), QSize(20, 5));

    buffer.prepare(QSize(10, 10));
    buffer.clear();
    EXPECT_TRUE(buffer.take().isNull());

    buffer.prepare(QSize());
    EXPECT_TRUE(buffer.take().isNull()) << "an empty size makes nothing";
}

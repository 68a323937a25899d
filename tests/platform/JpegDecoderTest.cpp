#include "platform/JpegDecoder.h"
#include "platform/text/Errors.h"

#include <gtest/gtest.h>

#include <QFile>

#include <random>

using platform::JpegDecoder;

namespace {

QByteArray titlePicture() {
    QFile file(QStringLiteral(":/gralon/pictures/about.jpg"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}  // namespace

TEST(JpegDecoder, DecodesTheTitlePictureAt300By112) {
    const QImage image = JpegDecoder::decode(titlePicture());
    ASSERT_EQ(image.size(), QSize(300, 112));
    // The picture's ground is a dark blue.
    const QColor corner = image.pixelColor(1, 1);
    EXPECT_LT(corner.red(), 40);
    EXPECT_LT(corner.green(), 40);
    EXPECT_GT(corner.blue(), 60);
}

TEST(JpegDecoder, RefusesDataThatIsNoJpeg) {
    const QByteArray picture = titlePicture();
    const QByteArray cases[] = {
        QByteArray(),      QByteArray("GIF89a not a jpeg"), QByteArray(1000, '\0'),
        picture.left(2),    // the start marker only
        picture.left(120),  // cut inside the tables
    };
    for (const QByteArray& data : cases) {
        SCOPED_TRACE(data.size());
        EXPECT_THROW(JpegDecoder::decode(data), platform::Error);
    }
}

// Corrupted copies of a real picture either decode to its size or raise our error; libjpeg
// must never end the program or leave memory behind (run under the sanitizers).
TEST(JpegDecoder, SurvivesCorruptedPictures) {
    const QByteArray picture = titlePicture();
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> position(0, static_cast<int>(picture.size()) - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    int decoded = 0;
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = picture;
        const int flips = 1 + round % 8;
        for (int i = 0; i < flips; ++i) {
            damaged[position(rng)] = static_cast<char>(byte(rng));
        }
        if (round % 5 == 0) {
            damaged.truncate(position(rng));
        }
        try {
            const QImage image = JpegDecoder::decode(damaged);
            EXPECT_FALSE(image.isNull());
            ++decoded;
        } catch (const platform::Error& e) {
            EXPECT_FALSE(e.message().isEmpty());
            ++refused;
        }
    }
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refused, 0);
}

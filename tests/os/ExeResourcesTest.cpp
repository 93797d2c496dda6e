/*
 * Checks how makeIconGroup builds an icon group from eight images: which identifiers the images
 * take from an old group, which old ones are removed, and the bytes of the group's header and its
 * fourteen-byte entries. It also checks that replacing an icon group is unsupported on this
 * system.
 */
#include <os/ExeResources.h>

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

os::IconSet eightImages()
{
    os::IconSet icons;
    for (int size : {256, 128, 96, 64, 48, 32, 24, 16}) {
        os::IconImage image;
        // 256 does not fit in a byte, so that width is stored as 0; the entry check compares
        // against this stored byte.
        image.width = quint8(size == 256 ? 0 : size);
        image.height = image.width;
        image.planes = 1;
        image.bit_count = 32;
        image.bytes = QByteArray(size, 'x');
        icons.images.append(image);
    }
    return icons;
}

quint16 read16(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

TEST(ExeResources, IconGroup_OldIdentifiersKeptByPositionSurplusRemovedNewOnesCountedFromOne)
{
    const struct
    {
        const char *name;
        QVector<quint16> old_ids;
        QVector<quint16> ids;
        QVector<quint16> removed;
    } cases[] = {
        {"TenOldImages", {101, 102, 103, 104, 105, 106, 107, 108, 109, 110},
         {101, 102, 103, 104, 105, 106, 107, 108}, {109, 110}},
        {"NoGroup", {}, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {"ThreeOldImages", {7, 9, 11}, {7, 9, 11, 4, 5, 6, 7, 8}, {}},
    };
    const os::IconSet icons = eightImages();
    // For old ids {7, 9, 11}, positions 0 to 2 keep 7, 9 and 11, and positions 3 to 7 take their
    // position plus one, 4 to 8.
    for (const auto &c : cases) {
        const os::IconGroup group = os::makeIconGroup(c.old_ids, icons);

        EXPECT_EQ(group.image_ids, c.ids) << c.name;
        EXPECT_EQ(group.removed_ids, c.removed) << c.name;
        // Six header bytes, then one fourteen-byte entry per image: 6 + 14 * 8 = 118.
        ASSERT_EQ(group.data.size(), 6 + 14 * 8) << c.name;
        // The header's words at offsets 2 and 4 hold 1 and the image count, 8.
        EXPECT_EQ(read16(group.data, 2), 1) << c.name;
        EXPECT_EQ(read16(group.data, 4), 8) << c.name;
        for (int i = 0; i < 8; ++i) {
            const int entry = 6 + 14 * i;
            EXPECT_EQ(quint8(group.data[entry]), icons.images[i].width) << c.name;
            // At offset 8 an entry holds the image's byte count as 32 bits, and at offset 12 its
            // identifier.
            EXPECT_EQ(qFromLittleEndian<quint32>(group.data.constData() + entry + 8), quint32(icons.images[i].bytes.size()));
            EXPECT_EQ(read16(group.data, entry + 12), c.ids[i]) << c.name;
        }
    }
}

TEST(ExeResources, DefaultOnThisSystem_IsUnsupported)
{
    EXPECT_EQ(os::exeResources().replaceIconGroup("/tmp/app", "APPICON", 1033, eightImages()),
              os::ExeResources::Result::Unsupported);
}

} // namespace

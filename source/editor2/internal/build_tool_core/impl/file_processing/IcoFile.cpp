/*
 * Serializes images as ICO bytes and parses ICO files back into an os::IconSet. writeIcoFile
 * builds every image's bitmap first, so their sizes are known. It then writes a header and one
 * directory entry per image, each holding its bitmap's offset, followed by the bitmaps in the same
 * order. readIcoFile reads the header and the whole directory, then seeks to and reads each
 * image's bytes without decoding them.
 */
#include "IcoFile.h"

#include <QFile>
#include <QIODevice>
#include <QtEndian>

namespace build {

namespace {

// Byte sizes of the ICO header, of one directory entry, and of the bitmap info header that starts
// each image.
constexpr int HeaderSize = 6;
constexpr int EntrySize = 16;
constexpr int BitmapHeaderSize = 40;

// Values are stored little-endian whatever the host's byte order, as the format requires.
void put16(QByteArray &data, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    data.append(reinterpret_cast<const char *>(&le), 2);
}

void put32(QByteArray &data, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    data.append(reinterpret_cast<const char *>(&le), 4);
}

// A 32-bit BGRA bitmap of double height (colour rows, then the AND mask rows), bottom-up.
QByteArray bitmapOf(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    // Each mask row holds one bit per pixel, padded to 32 bits. Width 48 needs 48 bits, rounded up
    // to 64 bits, which is 8 bytes.
    const int mask_row = ((width + 31) / 32) * 4;
    QByteArray data;
    data.reserve(BitmapHeaderSize + width * height * 4 + mask_row * height);
    put32(data, BitmapHeaderSize);
    put32(data, quint32(width));
    // The header's height counts colour rows and mask rows together, hence twice the image height.
    put32(data, quint32(height * 2));
    // One plane and 32 bits per pixel, then compression 0 and the image data size; the last four
    // fields stay zero.
    put16(data, 1);
    put16(data, 32);
    put32(data, 0);
    // For a 16×16 image: 16 × 16 × 4 = 1024 colour bytes plus 4 × 16 = 64 mask bytes, 1088 in all.
    put32(data, quint32(width * height * 4 + mask_row * height));
    put32(data, 0);
    put32(data, 0);
    put32(data, 0);
    put32(data, 0);
    // Rows are written bottom row first, as bitmaps store them.
    for (int y = height - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            put32(data, row[x]); // ARGB32 in memory on little-endian is B, G, R, A
    }
    // The AND mask is all zeros, so it masks nothing out.
    data.append(QByteArray(mask_row * height, '\0'));
    return data;
}

quint16 get16(const char *at)
{
    return qFromLittleEndian<quint16>(at);
}

quint32 get32(const char *at)
{
    return qFromLittleEndian<quint32>(at);
}

} // namespace

bool writeIcoFile(QIODevice &device, const QVector<QImage> &images)
{
    QByteArray head;
    put16(head, 0);
    put16(head, 1);
    put16(head, quint16(images.size()));
    QVector<QByteArray> bitmaps;
    // The first bitmap starts right after the header and all entries; with eight images that is 6
    // + 16 × 8 = 134.
    quint32 offset = quint32(HeaderSize + EntrySize * images.size());
    for (const QImage &image : images) {
        bitmaps.append(bitmapOf(image));
        // 256 is written as 0.
        head.append(char(image.width() >= 256 ? 0 : image.width()));
        head.append(char(image.height() >= 256 ? 0 : image.height()));
        // A zero colour count and reserved byte, then one plane, 32 bits per pixel, the bitmap's
        // byte size and its offset.
        head.append(char(0));
        head.append(char(0));
        put16(head, 1);
        put16(head, 32);
        put32(head, quint32(bitmaps.last().size()));
        put32(head, offset);
        // Each following bitmap starts where the previous one ends, which matches the write order
        // below.
        offset += quint32(bitmaps.last().size());
    }
    // A short write of the header or of any bitmap fails the whole call; bytes already written
    // stay on the device.
    if (device.write(head) != head.size())
        return false;
    for (const QByteArray &bitmap : bitmaps)
        if (device.write(bitmap) != bitmap.size())
            return false;
    return true;
}

bool readIcoFile(const QString &path, os::IconSet &icons)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(HeaderSize);
    if (head.size() != HeaderSize)
        return false;
    icons.reserved = get16(head.constData());
    icons.type = get16(head.constData() + 2);
    // At most 65535 entries, so the directory read is at most 1,048,560 bytes. A zero count yields
    // an empty image list and success.
    const int count = get16(head.constData() + 4);
    const QByteArray entries = file.read(qint64(EntrySize) * count);
    if (entries.size() != EntrySize * count)
        return false;
    // The list is cleared only after the header and directory have been read. A later failure
    // leaves the images read so far in icons.
    icons.images.clear();
    for (int i = 0; i < count; ++i) {
        const char *entry = entries.constData() + EntrySize * i;
        os::IconImage image;
        // The width and height bytes are kept as stored, so a 256-pixel side reads back as 0.
        image.width = quint8(entry[0]);
        image.height = quint8(entry[1]);
        image.color_count = quint8(entry[2]);
        image.reserved = quint8(entry[3]);
        image.planes = get16(entry + 4);
        image.bit_count = get16(entry + 6);
        const quint32 size = get32(entry + 8);
        const quint32 offset = get32(entry + 12);
        // Checked against the file before anything is allocated for it.
        if (qint64(offset) + qint64(size) > file.size() || !file.seek(offset))
            return false;
        image.bytes = file.read(size);
        if (image.bytes.size() != qint64(size))
            return false;
        icons.images.append(image);
    }
    return true;
}

} // namespace build

/*
 * Builds icon-group resource bytes in little-endian order and holds the default ExeResources,
 * which answers Unsupported. A global pointer lets tests install other resources, and
 * setExeResources returns the ones it replaces so a scope can restore them.
 */
#include <os/ExeResources.h>

#include <QtEndian>

namespace os {

namespace {

ExeResources *installedResources = nullptr;

// Three 16-bit fields: reserved, type and image count.
constexpr int GroupHeaderSize = 6;
// Four one-byte fields, planes and bit count at 2 bytes each, the 4-byte image size and the 2-byte
// identifier: 14 bytes.
constexpr int GroupEntrySize = 14;

void append16(QByteArray &data, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    data.append(reinterpret_cast<const char *>(&le), 2);
}

void append32(QByteArray &data, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    data.append(reinterpret_cast<const char *>(&le), 4);
}

} // namespace

IconGroup makeIconGroup(const QVector<quint16> &old_ids, const IconSet &icons)
{
    IconGroup group;
    const int count = icons.images.size();
    group.data.reserve(GroupHeaderSize + GroupEntrySize * count);
    append16(group.data, icons.reserved);
    append16(group.data, icons.type);
    // The image count is stored in 16 bits.
    append16(group.data, quint16(count));
    for (int i = 0; i < count; ++i) {
        const IconImage &image = icons.images[i];
        // Example: old ids {7, 9, 4} with two images give ids {7, 9} and remove {4}; old ids {7}
        // with three images give {7, 2, 3}.
        const quint16 id = i < old_ids.size() ? old_ids[i] : quint16(i + 1);
        group.data.append(char(image.width));
        group.data.append(char(image.height));
        group.data.append(char(image.color_count));
        group.data.append(char(image.reserved));
        append16(group.data, image.planes);
        append16(group.data, image.bit_count);
        // Only the image's size goes into the group; the image bytes are written separately.
        append32(group.data, quint32(image.bytes.size()));
        append16(group.data, id);
        group.image_ids.append(id);
    }
    for (int i = count; i < old_ids.size(); ++i)
        group.removed_ids.append(old_ids[i]);
    return group;
}

ExeResources::Result ExeResources::replaceIconGroup(const QString &, const QByteArray &, quint16, const IconSet &)
{
    // Changes nothing on this system.
    return Result::Unsupported;
}

ExeResources &exeResources()
{
    static ExeResources defaultResources;
    return installedResources ? *installedResources : defaultResources;
}

ExeResources *setExeResources(ExeResources *resources)
{
    ExeResources *previous = installedResources;
    installedResources = resources;
    return previous;
}

} // namespace os

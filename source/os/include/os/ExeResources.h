#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace os {

// One image of an icon: its ICO directory fields and its bytes (a BMP or PNG image).
struct IconImage
{
    quint8 width = 0;
    quint8 height = 0;
    quint8 color_count = 0;
    quint8 reserved = 0;
    quint16 planes = 0;
    quint16 bit_count = 0;
    QByteArray bytes;
};

// The images of an ICO file with the header fields an icon group copies.
struct IconSet
{
    quint16 reserved = 0;
    quint16 type = 1;
    QVector<IconImage> images;
};

// What replacing an executable's icon group writes: the group resource and the identifier of
// each image, in the set's order, and the old images that no longer belong to the group.
struct IconGroup
{
    QByteArray data;
    QVector<quint16> image_ids;
    QVector<quint16> removed_ids;
};

// The group for `icons` in the icon-group resource layout (a 6-byte header, then a 14-byte entry
// per image). Image n keeps the identifier of the old group's entry n, or gets n (counted from 1)
// past the old group's end; old identifiers past the set's end are removed.
IconGroup makeIconGroup(const QVector<quint16> &old_ids, const IconSet &icons);

// The resources of a built executable: its icon group. This system's executables carry no
// resources, so the default answers Unsupported and changes nothing; tests install a recorder
// with setExeResources.
class ExeResources
{
public:
    enum class Result { Replaced, Failed, Unsupported };

    ExeResources() = default;
    virtual ~ExeResources() = default;
    ExeResources(const ExeResources &) = delete;
    ExeResources &operator=(const ExeResources &) = delete;

    // Replaces the icon group `group` of `language` (and its images) in the executable file.
    virtual Result replaceIconGroup(const QString &executable, const QByteArray &group, quint16 language,
                                    const IconSet &icons);
};

// The resources in use: the ones installed last, else the default.
ExeResources &exeResources();
// Installs `resources` (not owned; null brings the default back) and returns the ones it
// replaces, null for the default, so a scope can restore them.
ExeResources *setExeResources(ExeResources *resources);

} // namespace os

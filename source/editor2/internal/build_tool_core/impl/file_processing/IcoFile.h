#pragma once

#include <os/ExeResources.h>

#include <QImage>
#include <QString>
#include <QVector>

class QIODevice;

// ICO files in the published layout: a header, a 16-byte directory entry per image, then the
// images, here 32-bit bottom-up bitmaps with their (empty) AND mask, which Qt's "ico" image
// plugin reads back.

namespace build {

// Writes `images` (each at most 256 pixels a side) as one ICO file; false when `device` refuses
// the bytes.
bool writeIcoFile(QIODevice &device, const QVector<QImage> &images);

// Reads an ICO file's header, directory and image bytes; false for a file that cannot be read
// or whose images lie past its end.
bool readIcoFile(const QString &path, os::IconSet &icons);

} // namespace build
